#pragma once
#include <string>
#include <vector>

#include "levels/frame/driver.h"

namespace curavel::autoplay {

// Plays the eye level through input alone. Each returns false with `where` naming the stuck
// state when nothing moves for the solver's stuck time.
// Chooses `option` of `row` (1..4), buying it when not owned, and plays that phase to its end.
bool playEyeRow(Driver& d, int row, int option, std::string& where);
// The phase of `row` once its option was chosen.
bool playEyePhase(Driver& d, int row, std::string& where);
// The whole level with option `options[r]` on row r + 1, ending with the tap on Continue.
bool playEye(Driver& d, const std::vector<int>& options, std::string& where);

}  // namespace curavel::autoplay
