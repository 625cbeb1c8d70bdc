// The bonus screens' draws as pure functions of the runtime's numbers: each threshold's
// edges, and half-way values rounding up.
#include <gtest/gtest.h>

#include "engine/time/rng.h"
#include "screens/spin/spinPrizes.h"

namespace curavel {
namespace {

TEST(SpinDraw, EachThresholdPicksItsRowOnBothSides) {
    struct Case {
        int n, prize;
    };
    for (auto [n, prize] : {Case{0, 0},    {9, 0},    {10, 1},   {12, 1},   {13, 2},   {212, 2},  {213, 3},
                            {224, 3},      {225, 4},  {244, 4},  {245, 5},  {253, 5},  {254, 6},  {303, 6},
                            {304, 7},      {309, 7},  {310, 8},  {409, 8},  {410, 9},  {609, 9},  {610, 10},
                            {639, 10},     {640, 11}, {899, 11}, {900, 12}, {1000, 12}})
        EXPECT_EQ(spinPrizeFor(n), prize) << "n = " << n;
}

TEST(SpinDraw, LapsThenPrizeFromFreshDrawsRoundingHalvesUp) {
    struct Case {
        double lapsDraw, prizeDraw;
        int laps, prize;
    };
    for (auto c : {Case{0.0, 0.0, 3, 0}, {0.2499, 0.0094, 3, 0}, {0.25, 0.0095, 4, 1}, {0.7499, 0.2124, 4, 2},
                   {0.75, 0.2125, 5, 3}, {0.9999, 0.9999, 5, 12}}) {
        engine::Rng rng;
        rng.script({c.lapsDraw, c.prizeDraw});
        SpinDraw d = drawSpin(rng);
        EXPECT_EQ(d.laps, c.laps) << c.lapsDraw;
        EXPECT_EQ(d.prize, c.prize) << c.prizeDraw;
        EXPECT_EQ(rng.scripted(), 0u) << "two draws, no more";
    }
}

}  // namespace
}  // namespace curavel
