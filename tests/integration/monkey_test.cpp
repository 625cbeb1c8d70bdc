// Long stretches of simulated play: random taps, drags and pinches mixed with stretches of the
// autoplay (which takes the game on from wherever the random input left it), so that every
// built screen and pop-up is reached. After every event the game must still hold together.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "game/StartCuravel.h"
#include "harness.h"
#include "levels/bones/bonesSolver.h"
#include "lobby/Curavel.h"
#include "reusables/SaveData.h"
#include "shell/Main.h"
#include "shell/autoplay/autoplay.h"

namespace curavel::testing {
namespace {

const char* const kPopUps[] = {"settingsClass", "ratingDialog", "grownUpGate", "adDemo",
                               "spinMc",       "scratchMc",    "popUpLeave",   "popUpBuy",    "popUpCoins",
                               "popUpShare",    "mcPlaca",      "popDelete"};

// What must hold after every event, and what the run has met on the way.
struct Invariants {
    Harness& h;
    std::set<std::string> met;
    int broken = 0;

    bool onShow(const std::string& path) {
        auto* o = h.find(path);
        return o && o->present() && o->visible();
    }
    void fail(const std::string& what) {
        if (++broken <= 5) ADD_FAILURE() << "at " << h.rt().clock().nowSeconds() << " s: " << what;
    }
    void check() {
        auto* title = h.shell() ? h.shell()->title() : nullptr;
        if (!title) return;
        int look = title->root().look();
        met.insert(look == 1 ? "title" : look == 2 ? "lobby" : "level " + std::to_string(look - 3));
        if (auto& save = h.game().var().saveDataObject; save && save->i("punctaj") < 0)
            fail("coins below 0: " + std::to_string(save->i("punctaj")));
        std::string popUps;
        for (auto* p : kPopUps)
            if (onShow(p)) {
                popUps += popUps.empty() ? p : std::string(", ") + p;
                met.insert(p);
            }
        if (popUps.find(',') != std::string::npos) fail("pop-ups at once: " + popUps);
        if (title->lobby() && title->lobby()->shopOpen()) met.insert("shop");
        if (title->lobby() && onShow("lobbyMc")) checkChairs();
    }
    // A chair is taken in the process-wide values exactly when the lobby shows its customer,
    // except the one chair a customer is walking to.
    void checkChairs() {
        auto& var = h.game().var();
        int takenUnseen = 0;
        for (int i = 0; i < 5; ++i) {
            bool taken = var._arrLocuriScaune[std::size_t(i)] != 0, shown = onShow(chairPath(i));
            if (shown && !taken) fail("chair " + std::to_string(i) + " shows a customer but is free");
            if (taken && !shown) ++takenUnseen;
        }
        auto& walker = h.obj("lobbyMc/clientVenit");
        int walking = walker.visible() && walker.alpha() > 0 ? 1 : 0;
        if (takenUnseen > walking) fail(std::to_string(takenUnseen) + " chairs taken with nobody on them");
    }
};

// One random event, as a child's: half the time aimed at something on show.
void randomEvent(Harness& h, std::mt19937& gen) {
    std::uniform_real_distribution<double> x(0, 1024), y(0, 600);
    std::uniform_int_distribution<int> what(0, 9), wait(1, 40);
    engine::Vec2 p{x(gen), y(gen)};
    if (gen() % 2) {
        std::vector<engine::Vec2> targets;
        engine::forEachPresent(h.rt().stage(), [&](engine::DisplayObject& obj) {
            if (!obj.visible() || obj.ownRect().empty()) return;
            auto c = obj.boundsOnStage().centre();
            if (c.x > 0 && c.x < 1024 && c.y > 0 && c.y < 600) targets.push_back(c);
        });
        if (!targets.empty()) p = targets[gen() % targets.size()];
    }
    switch (what(gen)) {
        case 0:
            h.drag(p, {{x(gen), y(gen)}, {x(gen), y(gen)}}, 3);
            break;
        case 1:
            h.rt().input().pinch(0.8 + 0.4 * (gen() % 100) / 100.0, 1.0, p);
            break;
        case 2:
            h.pressAt(p);
            h.ticks(wait(gen));
            h.releaseAt(p);
            break;
        default:
            h.tapAt(p);
            break;
    }
    h.ticks(wait(gen));
}

// Sends a waiting customer to the bones station, as a child does, and waits for the level.
bool enterLevel(Harness& h, Invariants& inv) {
    auto* title = h.shell()->title();
    auto tapOn = [&](const std::string& path) {
        auto* o = h.find(path);
        auto p = o ? h.driver().reachable(*o) : std::nullopt;
        if (p) h.tapAt(*p);
        return p.has_value();
    };
    if (!title->lobby() || !title->lobby()->lobbyEnabled() || firstSeated(h) < 0) return false;
    if (!tapOn(chairPath(firstSeated(h)) + "/hit") || !tapOn("lobbyMc/loc_1")) return false;
    return h.waitFor(
        [&] {
            inv.check();
            return title->level() != nullptr;
        },
        6000);
}

TEST(Monkey, RandomInputMixedWithAutoplayKeepsTheGameWhole) {
    std::set<std::string> allMet;
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        HarnessOptions o;
        o.seed = seed;
        o.settings["ads_demo"] = "true";
        Harness h(o);
        h.finishLoading();
        Invariants inv{h, {}, 0};
        std::mt19937 gen(seed);
        int paid = 0;
        const double until = h.rt().clock().nowSeconds() + 20 * 60;
        while (h.rt().clock().nowSeconds() < until && !inv.broken) {
            // Every other time the random input goes on inside a level, at its start or with
            // the rows open.
            if (gen() % 2 && enterLevel(h, inv) && gen() % 2) {
                std::string where;
                EXPECT_TRUE(autoplay::playBonesXray(h.driver(), where)) << where;
            }
            for (int n = 20 + int(gen() % 100); n > 0; --n) {
                randomEvent(h, gen);
                inv.check();
            }
            autoplay::Limits limits;
            limits.maxSeconds = h.rt().clock().nowSeconds() + 900;
            limits.afterTick = [&] { inv.check(); };
            auto s = autoplay::play(h.session(), h.driver(), 1 + int(gen() % 2), limits);
            ASSERT_EQ(s.verdict, autoplay::Verdict::Done) << s.where;
            paid += s.customers;
        }
        allMet.insert(inv.met.begin(), inv.met.end());
        auto& save = *h.game().var().saveDataObject;
        std::string met;
        for (auto& m : inv.met) met += " " + m;
        std::printf("monkey seed %u: %d levels started, %d paid by the autoplay, %ld coins, met%s\n", seed,
                    h.shell()->title()->levelsStarted(), paid, save.i("punctaj"), met.c_str());
    }
    for (auto* screen :
         {"title", "lobby", "level 1", "popUpBuy", "popUpShare", "settingsClass", "adDemo", "shop"})
        EXPECT_TRUE(allMet.count(screen)) << "no run met " << screen;
}

}  // namespace
}  // namespace curavel::testing
