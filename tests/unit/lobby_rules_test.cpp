// The lobby's small rules: the need rule, the shuffle, the zoom step and the view limits.
#include <gtest/gtest.h>

#include <array>
#include <random>

#include "fixed_walks.h"
#include "reusables/needRule.h"
#include "reusables/shuffleArrayClass.h"
#include "lobby/lobbyCamera.h"
#include "levels/stations.h"
#include "lobby/lobbyWalks.h"

namespace curavel {
namespace {

// With nobody waiting, the position is round(r * (count - 1)); otherwise it is the one after
// pointer, wrapping at the end. With three stations and pointer 2, (2 + 1) % 3 = 0 gives the first
// again.
TEST(NeedRule, ScriptedDrawsGiveTheTableOfNeeds) {
    struct Case {
        std::vector<int> unlocked;
        int waiting, pointer;
        double r;
        int need, position;
    } cases[] = {
        {{2}, 0, 0, 0.99, 2, 0},        // one station: always it
        {{1, 2, 4}, 0, 0, 0.0, 1, 0},   // empty lobby: random, round(0) = 0
        {{1, 2, 4}, 0, 0, 0.24, 1, 0},  // round(0.48) = 0
        {{1, 2, 4}, 0, 0, 0.25, 2, 1},  // round(0.5) = 1: halves go up
        {{1, 2, 4}, 0, 0, 0.76, 4, 2},  // round(1.52) = 2
        {{1, 2, 4}, 2, 0, 0.9, 2, 1},   // someone waits: next in turn, draw ignored
        {{1, 2, 4}, 1, 2, 0.1, 1, 0},   // after the last, back to the first
        {{1, 2, 3, 4, 5}, 3, 3, 0.5, 5, 4},
    };
    for (auto& c : cases) {
        engine::Rng rng;
        rng.script(c.r);
        Need n = needRule(c.unlocked, c.waiting, c.pointer, rng);
        EXPECT_EQ(n.need, c.need) << "r=" << c.r << " waiting=" << c.waiting;
        EXPECT_EQ(n.position, c.position);
        // No scripted number may be left over, so the draw is taken even where its value is
        // ignored. Skipping it there would shift all later draws.
        EXPECT_EQ(rng.scripted(), 0u) << "every need takes one draw";
    }
}

// The factor is the full length at every step, not the part still to be shuffled: at i=3,
// floor(0.99 * 5) = 4, whereas 0.99 * 4 would give 3 and another order.
TEST(Shuffle, SwapsFromTheLastDownWithFloorOfRTimesLength) {
    engine::Rng rng;
    // i=4 swaps with 0, i=3 with 4, i=2 stays, i=1 with 0, i=0 stays.
    rng.script({0.0, 0.99, 0.5, 0.1, 0.0});
    std::array<int, 5> looks{1, 2, 3, 4, 5};
    shuffleArray(looks, rng);
    EXPECT_EQ(looks, (std::array<int, 5>{2, 5, 3, 1, 4}));
}

TEST(Shuffle, KeepsEveryElementOnce) {
    engine::Rng rng(99);
    for (int round = 0; round < 50; ++round) {
        std::array<int, 5> looks{1, 2, 3, 4, 5};
        shuffleArray(looks, rng);
        std::sort(looks.begin(), looks.end());
        EXPECT_EQ(looks, (std::array<int, 5>{1, 2, 3, 4, 5}));
    }
}

TEST(Zoom, StepClampsAtTheEnds) {
    struct Case {
        double s, fx, fy, expected;
    } cases[] = {
        {1.0, 1.2, 1.0, 1.1},    {1.0, 0.5, 0.5, 0.5},  {2.0, 1.1, 1.1, 2.2},  // may overshoot once
        {2.2, 1.0, 1.0, 2.0},    {2.1, 0.9, 0.9, 2.0},  {0.41, 0.9, 0.9, 0.369},
        {0.369, 1.5, 1.5, 0.41}, {0.4, 2.0, 2.0, 0.41},
    };
    for (auto& c : cases) EXPECT_NEAR(zoomStep(c.s, c.fx, c.fy), c.expected, 1e-9) << c.s << " x " << c.fx;
}

TEST(Camera, TheSceneCoversTheStageAtEveryLegalPositionAndZoom) {
    LobbyCamera cam;
    std::mt19937 gen(5);
    // Scales up to 2.2 are included because one zoom step can overshoot 2.0 that far. The fixed
    // seed makes a failure repeatable.
    std::uniform_real_distribution<double> scale(0.4, 2.2), pos(-4000, 4000);
    for (int i = 0; i < 2000; ++i) {
        double s = scale(gen);
        engine::Vec2 p = cam.clamp({pos(gen), pos(gen)}, s);
        double left = p.x, right = p.x + s * cam.w;
        double top = p.y, bottom = p.y + s * cam.h;
        // p is where the scene's top left corner lands on the 1024 by 600 stage. An edge inside
        // the stage would leave a bare strip.
        ASSERT_LE(left, 1e-9) << "s=" << s;
        ASSERT_GE(right, 1024 - 1e-9);
        ASSERT_LE(top, 1e-9);
        ASSERT_GE(bottom, 600 - 1e-9);
    }
}

TEST(Walks, StationTableHoldsTheFixedWalks) {
    // The values are compared exactly, so a changed walk has to be changed in both tables.
    for (std::size_t s = 0; s < 5; ++s) {
        EXPECT_EQ(stations()[s].walkSeconds, testing::kFixedWalks[s].seconds) << "station " << s;
        EXPECT_EQ(stations()[s].panLegs, testing::kFixedWalks[s].pans) << "station " << s;
    }
}

}  // namespace
}  // namespace curavel
