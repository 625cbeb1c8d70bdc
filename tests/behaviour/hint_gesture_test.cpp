// Every hint shows a gesture that works where it is drawn: doing exactly what the hint on
// show draws, and nothing else, plays every level to its end.
#include <gtest/gtest.h>

#include <set>

#include "game/StartCuravel.h"
#include "harness.h"
#include "levels/bones/bonesSolver.h"
#include "lobby/Curavel.h"
#include "reusables/SaveData.h"
#include "reusables/hintOnShow.h"
#include "shell/Main.h"

namespace curavel::testing {
namespace {

// The hint drawings a level has; a child sees one at a time.
int hintsDrawn(Harness& h, const std::string& scene) {
    int n = h.visible("mcHand") ? 1 : 0;
    for (auto* name : {"mcSageata", "animSwipe", "animSwipe2", "mcTutAc"})
        if (auto* o = h.find(scene + "/" + name); o && o->visible() && o->present()) ++n;
    return n;
}

bool isHintDrawing(const engine::DisplayObject& o) {
    for (auto* name : {"mcHand", "mcSageata", "animSwipe", "animSwipe2", "mcTutAc"})
        if (o.name() == name) return true;
    return false;
}

// What the child has done so far, as the scene and its pop-ups show it: every look, showing
// opacity and place that is not an animation running on its own nor a hint. A tool let go
// has gone back to its place by the time this is read.
std::string progressShown(Harness& h, const std::string& scene) {
    std::string out;
    std::function<void(const engine::DisplayObject&)> walk = [&](const engine::DisplayObject& o) {
        if (isHintDrawing(o) || o.playing()) return;
        out += o.name() + ":" + std::to_string(o.look()) + (o.visible() ? "v" : "h") +
               std::to_string(int(o.alpha() * 20)) + "@" + std::to_string(std::lround(o.x())) + "," +
               std::to_string(std::lround(o.y())) + (o.text() ? o.text()->value : "") + ";";
        for (auto& c : o.children()) walk(*c);
    };
    if (auto* level = h.find(scene)) walk(*level);
    for (auto* pop : {"popUpBuy", "popUpCoins", "popUpShare"})
        if (auto* o = h.find(pop)) walk(*o);
    return out;
}

// The deepest object at a stage point that answers a press, a tap or a release.
engine::DisplayObject* answering(Harness& h, engine::Vec2 p) {
    auto& in = h.rt().input();
    for (auto* o = in.hitTest(p); o; o = o->parent())
        for (auto k : {engine::PointerKind::Press, engine::PointerKind::Tap, engine::PointerKind::Release})
            if (in.hasHandler(*o, k)) return o;
    return nullptr;
}

// Pressing the drawn hand itself must not work something else: its palm lies on nothing that
// answers, on what the hint's point answers with, or on the surface that holds it.
std::string underThePalm(Harness& h) {
    auto shown = shownHint(h);
    auto& hand = h.obj("mcHand");
    // A dragging hand lies on what it drags.
    if (!hand.visible() || !shown || shown->gesture == "drag") return "";
    auto* palm = answering(h, hand.boundsOnStage().centre());
    auto* pointed = answering(h, shown->path.back());
    return palm && !(pointed && palm->contains(*pointed)) ? palm->name() : "";
}

std::string describe(const std::optional<ShownHint>& s) {
    if (!s) return "none";
    std::string out = s->gesture;
    for (auto& p : s->path) out += " (" + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)) + ")";
    return out;
}

// A later visit of each station, played by doing what the hint on show draws, one gesture
// at a time: each must move the game on, with one hint drawn at a time, up to the lobby.
// CURAVEL_HINT_SHOTS=1 keeps a picture of each hint as it was followed.
TEST(HintGesture, FollowingOnlyTheHintsPlaysEveryLevelToItsEnd) {
    const char* scenes[] = {"level_dentist", "level_bones", "level_injury", "level_eye", "level_flu"};
    bool shots = std::getenv("CURAVEL_HINT_SHOTS") != nullptr;
    for (int station = 0; station < 5; ++station) {
        std::string scene = scenes[station];
        SCOPED_TRACE(scene);
        TempDir dir;
        StationVisit v;
        v.station = station;
        v.draw = shots;
        v.prepare = [](engine::Record& r) { r.set("firstStatie", nlohmann::json({2, 2, 2, 2, 2})); };
        auto h = visitStation(dir, v);
        bool ended = false;
        for (int gesture = 0; gesture < 150 && !ended; ++gesture) {
            std::string what, before;
            std::optional<ShownHint> done;
            bool shown = followHint(*h, what, &done, 15000, [&] {
                before = progressShown(*h, scene);
                EXPECT_EQ(underThePalm(*h), "");
                if (shots) h->saveScreenshot(scene + "_" + std::to_string(gesture));
            });
            ASSERT_TRUE(shown) << what << " after " << gesture << " gestures";
            SCOPED_TRACE("gesture " + std::to_string(gesture) + ": " + describe(done));
            h->ticks(40);
            bool moved = h->waitFor(
                [&] { return !h->shell()->title()->level() || progressShown(*h, scene) != before; }, 4000);
            ended = h->shell()->title()->level() == nullptr;
            ASSERT_TRUE(moved) << "the gesture changed nothing";
            EXPECT_LE(hintsDrawn(*h, scene), 1);
        }
        EXPECT_TRUE(ended) << "the hints never led back to the lobby";
    }
}

// In the lobby the hints lead from a waiting customer to her station, and back from the
// level, to the coin waiting over it.
TEST(HintGesture, FollowingOnlyTheHintsInTheLobbySendsACustomerAndCollectsHerCoin) {
    TempDir dir;
    StationVisit v;
    v.station = 1;
    v.draw = std::getenv("CURAVEL_HINT_SHOTS") != nullptr;
    v.prepare = [](engine::Record& r) { r.set("firstStatie", nlohmann::json({2, 2, 2, 2, 2})); };
    auto h = visitStation(dir, v);
    std::string where;
    ASSERT_TRUE(autoplay::playBonesToResult(h->driver(), {0, 0, 0, 0}, where)) << where;
    std::string what;
    auto* title = h->shell()->title();
    // The result page's Continue, then the coin over the station.
    ASSERT_TRUE(followHint(*h, what)) << what;
    ASSERT_TRUE(h->waitFor([&] { return title->lobby() != nullptr; }, 20000)) << "Continue led nowhere";
    ASSERT_TRUE(h->waitFor([&] { return h->exists("lobbyMc/ban_1") && h->visible("lobbyMc/ban_1"); }, 20000));
    auto coins = h->game().var().saveDataObject->i("punctaj");
    std::optional<ShownHint> done;
    ASSERT_TRUE(followHint(*h, what, &done, 15000, [&] {
        if (v.draw) h->saveScreenshot("lobby_coin");
        EXPECT_EQ(underThePalm(*h), "");
        // From above, the hand would lie on the station's sign the coin stands in front of.
        EXPECT_GT(h->obj("mcHand").boundsOnStage().y, h->obj("lobbyMc/ban_1").boundsOnStage().y)
            << "the hand shows the station, not the coin";
    })) << what;
    EXPECT_TRUE(h->waitFor([&] { return h->game().var().saveDataObject->i("punctaj") > coins; }, 5000))
        << "the coin was not where the hint showed: " << describe(done);
    // A customer, then her station.
    ASSERT_TRUE(h->waitFor([&] { return title->lobby()->lobbyEnabled() && firstSeated(*h) >= 0; }, 120000));
    for (int gesture = 0; gesture < 4 && !title->level(); ++gesture) {
        ASSERT_TRUE(followHint(*h, what, &done, 15000,
                               [&] { EXPECT_EQ(underThePalm(*h), ""); }))
            << what;
        h->ticks(20);
    }
    EXPECT_TRUE(h->waitFor([&] { return title->level() != nullptr; }, 20000)) << "no level after " << describe(done);
}

// The level on show, by its scene's name; "" in the lobby.
std::string levelScene(Harness& h) {
    for (auto* scene : {"level_dentist", "level_bones", "level_injury", "level_eye", "level_flu"})
        if (h.exists(scene)) return scene;
    return "";
}

// The guided first game on a new record, played by doing only what its arrows and the
// guided first visits of its two levels draw: each gesture moves the game on, up to the end
// of the guide.
TEST(HintGesture, FollowingOnlyTheArrowsPlaysTheGuidedFirstGameToItsEnd) {
    HarnessOptions o;
    o.tutorial = true;
    o.draw = std::getenv("CURAVEL_HINT_SHOTS") != nullptr;
    Harness h(o);
    h.finishLoading();
    h.tap("bt_play");
    auto& save = *h.game().var().saveDataObject;
    // In a level, what its scene shows; in the lobby, the hint itself, which leaves its
    // target once that is done with, and the record.
    auto progress = [&] {
        std::string scene = levelScene(h);
        if (!scene.empty()) return scene + progressShown(h, scene);
        return describe(shownHint(h)) + std::to_string(save.i("pasTutorial")) + "/" +
               std::to_string(save.i("punctaj")) + "/" + std::to_string(save.i("xp"));
    };
    std::set<std::string> levels;
    for (int gesture = 0; gesture < 200 && save.b("_firstBol"); ++gesture) {
        std::string what, before;
        std::optional<ShownHint> done;
        bool shown = followHint(h, what, &done, 20000, [&] {
            before = progress();
            if (!save.b("_firstBol")) return;  // it ended while the hint came up
            EXPECT_EQ(underThePalm(h), "") << "gesture " << gesture << ": " << describe(shownHint(h));
            if (o.draw) h.saveScreenshot("tutorial_hint_" + std::to_string(gesture));
        });
        if (!save.b("_firstBol")) break;
        ASSERT_TRUE(shown) << what << " after " << gesture << " gestures, at step " << save.i("pasTutorial");
        SCOPED_TRACE("gesture " + std::to_string(gesture) + " at step " + std::to_string(save.i("pasTutorial")) +
                     ": " + describe(done));
        if (!levelScene(h).empty()) levels.insert(levelScene(h));
        h.ticks(40);
        bool moved = h.waitFor([&] { return !save.b("_firstBol") || progress() != before; }, 4000);
        ASSERT_TRUE(moved) << "the gesture changed nothing";
        std::string scene = levelScene(h);
        EXPECT_LE(hintsDrawn(h, scene.empty() ? "lobbyMc" : scene), 1);
    }
    EXPECT_FALSE(save.b("_firstBol")) << "the arrows never led to the end of the guided game";
    EXPECT_EQ(levels, (std::set<std::string>{"level_bones", "level_dentist"}));
}

}  // namespace
}  // namespace curavel::testing
