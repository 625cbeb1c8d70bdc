#include "shell/autoplay/autoplay.h"

#include "lobby/Curavel.h"
#include "game/StartCuravel.h"
#include "reusables/SaveData.h"
#include "shell/Main.h"
#include "levels/bones/bonesSolver.h"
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
                // The rating prompt (at level 3) waits for an answer: later, as a child might.
                if (auto* later = d.find("ratingDialog/btLater"); later && later->visible()) {
                    d.tapAt(Driver::centre(*later));
                    return false;
                }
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
        // Only the bones level has a solver so far: everyone goes there.
        const int station = 1;
        int levelsBefore = title()->levelsStarted();
        if (!tapPath(d, "lobbyMc/loc_" + std::to_string(station))) return fail("lobby: no bones station");
        if (need - 1 != station) {
            if (!d.waitFor([&] { return lobby() && lobby()->lobbyEnabled(); }, kStuckMs))
                return fail("lobby: a lost customer never let the lobby go on");
            continue;
        }
        if (!d.waitFor([&] { return title()->levelsStarted() > levelsBefore && title()->level(); }, kStuckMs))
            return fail("lobby: the bones level never started");
        d.ticks(2);
        std::string where;
        if (!playBones(d, {0, 0, 0, 0}, where)) return fail("bones level: " + where);
        // Back in the lobby: the coin over the station.
        std::string coin = "lobbyMc/ban_" + std::to_string(station);
        if (!d.waitFor(
                [&] {
                    // Every third customer brings an advertisement: close it as a child would.
                    if (auto* ad = d.find("adDemo/btClose"); ad && ad->visible() && ad->mouseEnabled()) {
                        d.tapAt(Driver::centre(*ad));
                        return false;
                    }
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
    }
    auto& save = *game.game().var().saveDataObject;
    s.coins = save.i("punctaj");
    s.xp = save.i("xp");
    s.level = save.i("level");
    s.seconds = d.rt().clock().nowSeconds();
    return s;
}

}  // namespace curavel::autoplay
