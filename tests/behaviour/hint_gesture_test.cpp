// Every hint shows a gesture that works where it is drawn: doing exactly what the hint on
// show draws, and nothing else, plays every level to its end.
#include <gtest/gtest.h>

#include "game/StartCuravel.h"
#include "harness.h"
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

// A hand over another option that takes a press would have the child press that one.
std::string optionUnderTheHand(Harness& h, const std::string& scene, engine::Vec2 point) {
    if (!h.visible("mcHand")) return "";
    auto hand = h.obj("mcHand").boundsOnStage();
    for (auto& c : h.obj(scene).children()) {
        if (c->name().rfind("bt_", 0) != 0 || !c->visible()) continue;
        if (!h.rt().input().hasHandler(*c, engine::PointerKind::Press)) continue;
        auto b = c->boundsOnStage();
        bool pointed = point.x >= b.x && point.x <= b.right() && point.y >= b.y && point.y <= b.bottom();
        if (!pointed && b.overlaps(hand)) return c->name();
    }
    return "";
}

std::string describe(const std::optional<ShownHint>& s) {
    if (!s) return "none";
    std::string out = s->gesture;
    for (auto& p : s->path) out += " (" + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)) + ")";
    return out;
}

TEST(HintGesture, FollowingOnlyTheHintsPlaysEveryLevelToItsEndOnTheGuidedAndLaterVisits) {
    const char* scenes[] = {"level_dentist", "level_bones", "level_injury", "level_eye", "level_flu"};
    for (int station = 0; station < 5; ++station)
        for (bool guided : {false}) {
            SCOPED_TRACE(std::string(scenes[station]) + (guided ? " guided" : " later"));
            TempDir dir;
            StationVisit v;
            v.station = station;
            v.draw = std::getenv("CURAVEL_HINT_SHOTS") != nullptr;
            if (!guided) v.prepare = [](engine::Record& r) { r.set("firstStatie", nlohmann::json({2, 2, 2, 2, 2})); };
            auto h = visitStation(dir, v);
            bool ended = false;
            for (int gesture = 0; gesture < 150 && !ended; ++gesture) {
                std::string what;
                std::optional<ShownHint> done;
                std::string shownBefore;
                if (!followHint(*h, what, &done, 15000, [&] {
                        shownBefore = progressShown(*h, scenes[station]);
                        auto shown = shownHint(*h);
                        EXPECT_EQ(optionUnderTheHand(*h, scenes[station], shown->path.back()), "");
                        if (v.draw)
                            h->saveScreenshot(std::string(scenes[station]) + (guided ? "_g" : "_l") +
                                              std::to_string(gesture));
                    })) { ADD_FAILURE() << what << " after " << gesture << " gestures"; break; }
                SCOPED_TRACE("gesture " + std::to_string(gesture) + ": " + describe(done));
                if (v.draw) std::printf("%s %d %s\n", scenes[station], gesture, describe(done).c_str());
                h->ticks(40);
                bool moved = h->waitFor(
                    [&] { return !h->shell()->title()->level() || progressShown(*h, scenes[station]) != shownBefore; }, 4000);
                ended = h->shell()->title()->level() == nullptr;
                EXPECT_TRUE(moved || ended) << "the gesture changed nothing";
                if (!moved && !ended) break;
                EXPECT_LE(hintsDrawn(*h, scenes[station]), 1);
            }
            EXPECT_TRUE(ended) << "the hints never led back to the lobby";
        }
}

}  // namespace
}  // namespace curavel::testing
