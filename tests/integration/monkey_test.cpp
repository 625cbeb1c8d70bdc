// Random taps, drags and pinches for a long stretch of simulated play: nothing may throw,
// the save record must stay readable and the game must still answer.
#include <gtest/gtest.h>

#include <random>

#include "game/StartCuravel.h"
#include "harness.h"
#include "reusables/SaveData.h"
#include "shell/Main.h"

namespace curavel::testing {
namespace {

TEST(Monkey, TenSimulatedMinutesOfRandomInputBreakNothing) {
    for (unsigned seed : {1u, 2u, 3u}) {
        HarnessOptions o;
        o.seed = seed;
        Harness h(o);
        h.finishLoading();
        h.tap("bt_play");
        std::mt19937 gen(seed);
        std::uniform_real_distribution<double> x(0, 1024), y(0, 600);
        std::uniform_int_distribution<int> what(0, 9), wait(1, 40);
        const std::int64_t until = h.rt().clock().nowMs() + 10 * 60 * 1000;
        while (h.rt().clock().nowMs() < until) {
            engine::Vec2 p{x(gen), y(gen)};
            // Half the time aim at something on show, as a child goes for what stands out.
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
        auto& save = *h.game().var().saveDataObject;
        EXPECT_GE(save.i("punctaj"), 0) << "seed " << seed;
        EXPECT_GE(save.i("level"), 1);
        EXPECT_TRUE(h.exists("StartCuravel") || h.exists("Main/_main/StartCuravel"));
        std::printf("monkey seed %u: %d levels started, %d customers paid, %ld coins\n", seed,
                    h.shell()->title()->levelsStarted(), h.game().var()._nrCliente, save.i("punctaj"));
    }
}

}  // namespace
}  // namespace curavel::testing
