/*
 * Plays the lobby's two mini-games through finger input, the wheel first and then the scratch
 * card, each only if its badge is on show. After each gesture it waits for what the screen shows
 * before making the next, so the lobby must be taking input at the start. A wait that runs out or
 * a target that can't be reached throws MinigameStuck, which playMiniGames turns into false and a
 * reason. Spins and cards are added to the caller's MiniGames as they finish, so the counts stand
 * even after a failure.
 */
#include "shell/autoplay/autoplayMinigames.h"

#include <functional>

namespace curavel::autoplay {

using namespace engine;

namespace {

// The roll takes a few seconds and the coin rain 4.4; far longer is a screen that hangs.
constexpr std::int64_t kMinigameStuckMs = 30000;
// Finger travel per tick for the lever: well above the step the lever needs.
constexpr double kPullStep = 10;
constexpr int kPullTicks = 12;

struct MinigameStuck {
    std::string where;
};

class Treats {
public:
    Treats(Driver& d, MiniGames& used) : d_(d), used_(used) {}

    void run() {
        if (onShow("btSpin/bula")) spin();
        if (onShow("btScratch/bula")) scratch();
    }

private:
    bool onShow(const std::string& path) {
        auto* o = d_.find(path);
        return o && o->present() && o->visible();
    }
    // The condition is tested before the deadline and before any tick, so one that already holds
    // costs no time.
    void wait(const std::function<bool()>& pred, const std::string& what) {
        std::int64_t until = d_.rt().clock().nowMs() + kMinigameStuckMs;
        while (!pred()) {
            if (d_.rt().clock().nowMs() >= until) throw MinigameStuck{what};
            d_.tick();
        }
    }
    Vec2 reach(const std::string& path) {
        auto* o = d_.find(path);
        auto p = o ? d_.reachable(*o) : std::nullopt;
        if (!p) throw MinigameStuck{"cannot reach " + path};
        return *p;
    }
    void tap(const std::string& path) { d_.tapAt(reach(path)); }
    // Ready for a finger: a child sees the hand over it.
    bool ready(const std::string& path) {
        auto* o = d_.find(path);
        return o && o->present() && o->visible() && o->handCursor();
    }

    void spin() {
        tap("btSpin");
        wait([&] { return ready("spinMc/maneta"); }, "the wheel never opened");
        while (onShow("btSpin/bula")) {
            Vec2 at = reach("spinMc/maneta");
            d_.pressAt(at);
            // The moves are measured from the press point, not from the last move: 10, 20 and so
            // on down to 120 below it, where the finger lifts.
            for (int i = 1; i <= kPullTicks; ++i) d_.moveTo({at.x, at.y + kPullStep * i});
            d_.releaseAt({at.x, at.y + kPullStep * kPullTicks});
            wait([&] { return ready("spinMc/popUpWin/btX"); }, "the wheel's win pop-up never came");
            ++used_.spins;
            tap("spinMc/popUpWin/btX");
            // The badge is read again only after this, so the pop-up must be gone and the lever
            // ready before another pull starts.
            wait([&] { return !d_.find("spinMc/popUpWin") && ready("spinMc/maneta"); },
                 "the wheel never took the lever again");
        }
        tap("spinMc/btX");
        wait([&] { return !onShow("spinMc"); }, "the wheel never closed");
    }

    void scratch() {
        tap("btScratch");
        wait([&] { return ready("scratchMc/btX"); }, "the scratch card never opened");
        while (true) {
            playCard();
            ++used_.scratches;
            if (!onShow("btScratch/bula")) break;
            tap("scratchMc/btPlay");
            // playCard takes a visible btPlay as the end of a card. Without this wait the old
            // button would make the next card count as played with no rub.
            wait([&] { return !onShow("scratchMc/btPlay"); }, "Play again dealt no card");
        }
        tap("scratchMc/btX");
        wait([&] { return !onShow("scratchMc"); }, "the scratch card never closed");
    }
    // Rubs the first covered cell until the card ends, then sits out its coin rain.
    void playCard() {
        for (int rubs = 0; !onShow("scratchMc/btPlay") && !d_.find("scratchMc/animWinClass"); ++rubs) {
            int i = 0;
            while (i < 12 && !onShow("scratchMc/mc_" + std::to_string(i) + "/mcPeste")) ++i;
            // Index 12 means no covered cell is left though the card hasn't ended. The rub limit,
            // about three per cell, stops a cell that never clears from looping forever.
            if (i == 12 || rubs > 3 * 12) throw MinigameStuck{"the scratch card never ended"};
            auto* middle = d_.find("scratchMc/mc_" + std::to_string(i) + "/p_0");
            if (!middle) throw MinigameStuck{"no middle in cell " + std::to_string(i)};
            Vec2 c = Driver::centre(*middle);
            // The stroke is 24 wide and centred on the cell's middle: for a middle at x 300 it
            // runs from 288 to 312.
            d_.pressAt({c.x - 12, c.y});
            d_.glide({c.x - 12, c.y}, {c.x + 12, c.y}, 6);
            d_.releaseAt({c.x + 12, c.y});
        }
        wait([&] { return ready("scratchMc/btPlay"); }, "the card's coin rain never ended");
    }

    Driver& d_;
    MiniGames& used_;
};

}  // namespace

bool miniGamesOffered(Driver& d) {
    for (const char* badge : {"btSpin/bula", "btScratch/bula"})
        if (auto* o = d.find(badge); o && o->present() && o->visible()) return true;
    return false;
}

bool playMiniGames(Driver& d, MiniGames& used, std::string& where) {
    try {
        Treats(d, used).run();
        return true;
    } catch (const MinigameStuck& s) {
        where = "mini-games: " + s.where;
        return false;
    }
}

}  // namespace curavel::autoplay
