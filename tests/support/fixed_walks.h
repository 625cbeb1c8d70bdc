#pragma once
#include <array>
#include <vector>

namespace curavel::testing {

// The walks to the stations as the game's designers fixed them, in station order: seconds
// per straight leg, and the legs during which the view pans along.
struct FixedWalk {
    std::vector<double> seconds;
    std::vector<int> pans;
};
inline const std::array<FixedWalk, 5> kFixedWalks = {{
    {{1.5, 3}, {0, 1}},               // dentist, 4.5 s
    {{1.5, 1.5}, {0, 1}},             // bones, 3 s
    {{0.7, 1}, {1}},                  // injury, 1.7 s
    {{1.5, 1.5, 0.8}, {0, 1, 2}},     // eye, 3.8 s
    {{1.5, 1.5, 1.5, 0.5}, {0, 1, 2}} // flu, 5 s
}};

}  // namespace curavel::testing
