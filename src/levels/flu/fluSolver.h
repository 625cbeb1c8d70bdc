#pragma once
#include <string>
#include <vector>

#include "levels/frame/driver.h"

namespace curavel::autoplay {

// Plays the flu level through input alone. `playFluRow` chooses `option` (0..2) of `row`
// (1..5), buying it with coins when not owned, and carries out that phase until the next row
// opens (or the result page comes up after row 5); `playFluPhase` carries out the phase of
// `row` from wherever it stands. `options` holds the option of each row. Each returns false
// with `where` naming the stuck state when nothing moves for 120 simulated seconds.
bool playFluPhase(Driver& d, int row, std::string& where);
bool playFluRow(Driver& d, int row, int option, std::string& where);
bool playFluToResult(Driver& d, const std::vector<int>& options, std::string& where);
// The whole level, ending with the tap on Continue.
bool playFlu(Driver& d, const std::vector<int>& options, std::string& where);

}  // namespace curavel::autoplay
