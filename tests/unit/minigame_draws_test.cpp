// The bonus screens' draws as pure functions of the runtime's numbers: each threshold's
// edges, and half-way values rounding up.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/time/rng.h"
#include "screens/scratch/scratchDeal.h"
#include "screens/spin/spinPrizes.h"

namespace curavel {
namespace {

// Checks the last n of each row and the first n of the next, so a threshold moved by one fails.
// Prize 1, for example, covers just 10 to 12.
TEST(SpinDraw, EachThresholdPicksItsRowOnBothSides) {
    struct Case {
        int n, prize;
    };
    // Only the first element names Case: the list's type is deduced from it, and the other braces
    // convert to it.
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
    // The prize draw is scaled to 0 to 1000 and rounded: 0.0094 gives 9.4, so n = 9 and prize 0,
    // while 0.0095 gives 9.5, so n = 10 and prize 1. The laps match 3 plus the rounded double of
    // the draw: 0.25 gives 0.5, rounded to 1, so 4 laps.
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


TEST(ScratchDeal, EachSymbolThresholdOnBothSides) {
    struct Case {
        int n, symbol;
    };
    for (auto [n, symbol] : {Case{0, 1}, {329, 1}, {330, 2}, {589, 2}, {590, 3}, {789, 3}, {790, 4}, {889, 4},
                             {890, 5}, {939, 5}, {940, 6}, {969, 6}, {970, 7}, {981, 7}, {982, 8}, {990, 8},
                             {991, 9}, {996, 9}, {997, 10}, {1000, 10}})
        EXPECT_EQ(winningSymbolFor(n), symbol) << "n = " << n;
}

// The fixed seed makes every run deal the same cards, so a failure can be repeated from its deal
// number.
TEST(ScratchDeal, TenThousandDealsKeepTheirShapeAndWinAboutHalfTheTime) {
    engine::Rng rng(7);
    int wins = 0;
    std::map<int, int> teasers;
    for (int deal = 0; deal < 10000; ++deal) {
        ScratchCard c = dealCard(rng);
        std::map<int, int> count;
        for (int s : c.symbols) {
            ASSERT_GE(s, 1);
            ASSERT_LE(s, 10);
            ++count[s];
        }
        for (auto [s, n] : count) {
            if (s == c.symbol) {
                ASSERT_EQ(n, c.win ? 3 : 2) << "deal " << deal;
            } else {
                // Three of any other symbol would be a second win on the card, or a win on a
                // losing one.
                ASSERT_LE(n, 2) << "deal " << deal << ": symbol " << s;
            }
        }
        // The loop checks c.symbol only if it turns up on the card. Here a symbol that is missing
        // counts as 0 and fails.
        ASSERT_EQ(count[c.symbol], c.win ? 3 : 2);
        if (c.win) {
            ++wins;
            for (int cell : c.winning) ASSERT_EQ(c.symbols[std::size_t(cell)], c.symbol);
            // A sorted copy puts equal cells side by side, which adjacent_find needs to notice a
            // repeated one.
            std::array<int, 3> w = c.winning;
            std::sort(w.begin(), w.end());
            ASSERT_TRUE(std::adjacent_find(w.begin(), w.end()) == w.end()) << "three different cells";
        } else {
            ASSERT_GE(c.symbol, 8);
            ASSERT_LE(c.symbol, 10);
            ++teasers[c.symbol];
        }
    }
    // A card wins when the draw times 100 rounds to less than 50, so for draws below 0.495. The
    // spread for 10000 cards is about 0.5 points, which makes the tolerance three times that.
    EXPECT_NEAR(wins / 100.0, 49.5, 1.5) << "% of cards that win";
    EXPECT_EQ(teasers.size(), 3u) << "8, 9 and 10 all tease";
}

TEST(ScratchDeal, ScriptedDrawsGiveTheCardTheyDescribe) {
    // The 22 draws of the two shuffles, then a win (round(49.4) = 49 < 50), two pairs and
    // n = 997: symbol 10.
    engine::Rng rng;
    for (int i = 0; i < 22; ++i) rng.script(0.99999);
    rng.script({0.494, 0.5, 0.997});
    ScratchCard c = dealCard(rng);
    EXPECT_TRUE(c.win);
    EXPECT_EQ(c.symbol, 10);
    EXPECT_EQ(rng.scripted(), 0u);
    // round(49.5) = 50 is a losing card.
    for (int i = 0; i < 22; ++i) rng.script(0.99999);
    // The generator can be scripted again because the first card used up all its values. The final
    // 0.0 picks the lowest of the three teasing symbols, 8.
    rng.script({0.495, 0.0, 0.0});
    c = dealCard(rng);
    EXPECT_FALSE(c.win);
    EXPECT_EQ(c.symbol, 8);
}

}  // namespace
}  // namespace curavel
