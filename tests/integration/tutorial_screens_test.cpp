// Pictures of the guided first game, one for each place its arrow points at, kept in
// build/screenshots for people to look at; the checks only make sure each was drawn.
#include <gtest/gtest.h>

#include "game/StartCuravel.h"
#include "harness.h"
#include "lobby/Curavel.h"
#include "shell/Main.h"
#include "shell/autoplay/autoplay.h"

namespace curavel::testing {
namespace {

TEST(TutorialScreens, EveryArrowOfTheGuidedGame) {
    HarnessOptions o;
    o.draw = true;
    o.tutorial = true;
    Harness h(o);
    h.finishLoading();
    auto lobby = [&] { return h.shell()->title()->lobby(); };
    engine::DisplayObject* last = nullptr;
    int shots = 0;
    while (shots < 12) {
        engine::DisplayObject* target = nullptr;
        autoplay::Limits limits;
        limits.stop = [&] {
            auto* l = lobby();
            if (l && !l->tutorialRunning() && !l->completingTask()) return true;
            target = l ? l->tutorialTarget() : nullptr;
            return target && target != last;
        };
        auto s = autoplay::play(h.session(), h.driver(), 10, limits);
        ASSERT_EQ(s.verdict, autoplay::Verdict::Stopped) << s.where;
        if (!target) break;
        last = target;
        h.ticks(20);  // the view and the arrow come to rest
        h.saveScreenshot("tutorial_" + std::to_string(shots++) + "_" + target->name());
    }
    EXPECT_GE(shots, 8);
    h.saveScreenshot("tutorial_end");
}

}  // namespace
}  // namespace curavel::testing
