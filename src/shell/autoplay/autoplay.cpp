#include "shell/autoplay/autoplay.h"

#include "lobby/Curavel.h"
#include "game/StartCuravel.h"
#include "reusables/SaveData.h"
#include "shell/Main.h"
#include "levels/stations.h"
#include "shell/Session.h"

namespace curavel::autoplay {

using namespace engine;

namespace {
// Nothing to do for this long (simulated) means the game is stuck.
constexpr std::int64_t kStuckMs = 120000;

bool tapPath(Driver& d, const std::string& path) {
    auto* o = d.find(path);
    if (!o || o->boundsOnStage().empty()) return false;
    d.tapAt(Driver::centre(*o));
    return true;
}

// Taps away an advertisement or the rating question, as a child would.
bool answerPopUp(Driver& d) {
    for (auto* answer : {"adDemo/btClose", "ratingDialog/btLater"})
        if (auto* o = d.find(answer); o && o->visible() && o->mouseEnabled()) {
            d.tapAt(Driver::centre(*o));
            return true;
        }
    return false;
}

// The station that treats a need: its own when unlocked and solvable, else bones (lost).
int stationFor(Driver& d, int need) {
    int s = need - 1;
    if (s >= 0 && s < 5 && stationBuilt(s) && stations()[std::size_t(s)].solve)
        if (auto* o = d.find(std::string("lobbyMc/") + stations()[std::size_t(s)].lobbyName);
            o && o->look() > 1)
            return s;
    return 1;
}
}  // namespace

Summary play(Session& game, Driver& d, int customers) {
    Summary s;
    auto fail = [&](const std::string& where) {
        s.stuck = true;
        s.where = where;
        return s;
    };
    auto title = [&] { return game.shell() ? game.shell()->title() : nullptr; };
    if (!d.waitFor([&] { return title() != nullptr; }, kStuckMs)) return fail("loading never finished");
    d.ticks(2);
    if (!tapPath(d, "bt_play")) return fail("title: no Play button");
    auto lobby = [&] { return title()->lobby(); };
    while (s.customers < customers) {
        // A waiting customer and a lobby that takes input.
        int chair = -1;
        bool ok = d.waitFor(
            [&] {
                if (answerPopUp(d)) return false;
                auto* l = lobby();
                if (!l || !l->lobbyEnabled()) return false;
                for (int i = 0; i < 5; ++i) {
                    auto* c = d.find("lobbyMc/clientS_" + std::to_string(i));
                    if (c && c->visible() && c->alpha() > 0) {
                        chair = i;
                        return true;
                    }
                }
                return false;
            },
            kStuckMs);
        if (!ok) return fail("lobby: no customer sat down");
        std::string base = "lobbyMc/clientS_" + std::to_string(chair);
        if (!tapPath(d, base + "/hit")) return fail("lobby: cannot tap " + base);
        int need = d.find(base + "/bula")->look();
        const int station = stationFor(d, need);
        int levelsBefore = title()->levelsStarted();
        if (!tapPath(d, "lobbyMc/loc_" + std::to_string(station))) return fail("lobby: no station to tap");
        if (need - 1 != station) {
            if (!d.waitFor([&] { return lobby() && lobby()->lobbyEnabled(); }, kStuckMs))
                return fail("lobby: a lost customer never let the lobby go on");
            continue;
        }
        auto& line = stations()[std::size_t(station)];
        if (!d.waitFor(
                [&] {
                    return !answerPopUp(d) && title()->levelsStarted() > levelsBefore && title()->level();
                },
                kStuckMs))
            return fail(std::string("lobby: the ") + line.scene + " level never started");
        d.ticks(2);
        std::string where;
        if (!line.solve(d, std::vector<int>(std::size_t(line.rows), 0), where))
            return fail(std::string(line.scene) + " level: " + where);
        // Back in the lobby: the coin over the station.
        std::string coin = "lobbyMc/ban_" + std::to_string(station);
        if (!d.waitFor(
                [&] {
                    // Every third customer brings an advertisement: close it as a child would.
                    if (answerPopUp(d)) return false;
                    auto* c = d.find(coin);
                    return lobby() && c && c->visible() && !c->playing() && c->lookCount() > 1;
                },
                kStuckMs))
            return fail("lobby: the coin never came");
        d.ticks(2);
        if (!tapPath(d, coin)) return fail("lobby: cannot tap the coin");
        if (!d.waitFor([&] { return lobby() && lobby()->lobbyEnabled(); }, kStuckMs))
            return fail("lobby: the reward never ended");
        ++s.customers;
        if (!goShopping(game, d, s.bought, where, [&] { return answerPopUp(d); })) return fail(where);
    }
    auto& save = *game.game().var().saveDataObject;
    s.coins = save.i("punctaj");
    s.xp = save.i("xp");
    s.level = save.i("level");
    s.seconds = d.rt().clock().nowSeconds();
    return s;
}

}  // namespace curavel::autoplay
