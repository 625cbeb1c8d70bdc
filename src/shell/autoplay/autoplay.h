#pragma once
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "levels/frame/driver.h"
#include "shell/autoplay/autoplayMinigames.h"
#include "shell/autoplay/autoplayShop.h"

namespace curavel {
class Session;
}

namespace curavel::autoplay {

enum class Verdict { Done, Stuck, OutOfTime, Stopped, Broken, Unreached };

struct Limits {
    double maxSeconds = 1e9;          // simulated time for the whole run
    std::function<bool()> stop;       // asked after every tick: end the run now
    std::function<void()> afterTick;  // run after every tick (a test's checks)
    bool shop = true;                 // shop between customers with what was earned
    // The whole game, as a child plays it for weeks: the game's date moved on a day at a
    // time this often, spread over the run; the more-games screen opened now and then; the
    // invariants checked after every tick (a broken one ends the run); and a verdict of
    // Unreached when a part of the game such a run must reach never came.
    bool wholeGame = false;
    int days = 0;
    bool server = false;  // a promotion server is set: the promotion and the list are asked
};

struct Summary {
    int customers = 0;  // treated and paid
    int lost = 0;       // needed a station nobody can play, so sent to another one and lost
    int tasks = 0;      // tasks completed
    int ambulances = 0;  // emergency coins collected
    long coins = 0, xp = 0, level = 0;
    double seconds = 0;
    std::map<std::string, int> popUps;  // how often each kind came up
    Verdict verdict = Verdict::Done;
    std::string where;  // what it was waiting for when it gave up
    Purchases bought;
    MiniGames used;  // spins and scratch cards
    int promotions = 0;  // the promotion's picture on show
    int moreGames = 0;   // the more-games screen opened
    int days = 0;        // the date moved on
    std::array<int, 5> stationLevels{};
    // What the record offered at the first lobby: a spin, a card; and whether it was a new
    // one, whose coins go to the first station levels and whose tasks start at the first.
    struct Offered {
        bool seen = false, spin = false, scratch = false, newRecord = false;
    } offered;
};

// Plays `customers` customers from wherever the game stands (the title, the lobby, a level
// under way), through input alone, as a child would:
// Play, follow the guided first game's arrows while it runs, choose a waiting customer, send
// her to the station she needs and play its level with the station table's solver, collect
// the coin, take most ambulance emergencies and their coin, shop with what was earned; answer every
// pop-up on the way (the interstitial, the rating prompt, the grown-up's gate, settings, a
// mini-game, the question to leave a level, the task list) and sit out the level-up. Now and
// then it opens Settings during a walk and closes it again in the level, and looks at the
// task list; its shopping goes for what the current task asks when it can. Every spin and
// scratch card the lobby's badges show is used as soon as the lobby takes input.
Summary play(Session& game, Driver& d, int customers, const Limits& limits = {});
// "autoplay: customers=N coins=C xp=X level=L seconds=S popups=kind:n,... lost=N tasks=N
// spins=N scratches=N ambulances=N stations=N promotions=N moregames=N days=N
// stations_at=L,L,L,L,L"
std::string summaryLine(const Summary& s);
// The parts of the game a run of `customers` with these limits, from what the record offered,
// must reach; each names its field in the summary line.
std::vector<std::string> asked(int customers, const Limits& limits, const Summary::Offered& offered);
// Those of `asked` the run never reached.
std::vector<std::string> unreached(const Summary& s, const std::vector<std::string>& asked);

}  // namespace curavel::autoplay
