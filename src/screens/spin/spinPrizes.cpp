/*
 * Turns one random draw into a prize by stepping through rising thresholds.
 */
#include "screens/spin/spinPrizes.h"

namespace curavel {

int spinPrizeFor(int n) {
    // A draw of 250 passes 245 but not 254: row 5.
    static constexpr std::array<int, 12> kUpper{10, 13, 213, 225, 245, 254, 304, 310, 410, 610, 640, 900};
    for (std::size_t row = 0; row < kUpper.size(); ++row)
        if (n < kUpper[row]) return static_cast<int>(row);
    return 12;
}

SpinDraw drawSpin(engine::Rng& rng) {
    int laps = rng.roundTimes(2) + 3;
    return {laps, spinPrizeFor(rng.roundTimes(1000))};
}

}  // namespace curavel
