#pragma once
#include <string>
#include <vector>

#include "levels/frame/driver.h"

namespace curavel::autoplay {

// Plays the bones level through input alone, from its first choosing state to the
// result page; `options` holds the option (0..2) of rows 1 to 4, bought with coins when
// not owned. Each returns false with `where` naming the stuck state when nothing moves
// for 120 simulated seconds.
bool playBonesXray(Driver& d, std::string& where);
// Plays phase 0 (X-ray, bt_0 pressed) to 4 (row 4 chosen) from its start to its close.
bool playBonesPhase(Driver& d, int phase, std::string& where);
bool playBonesRows(Driver& d, const std::vector<int>& options, std::string& where);
bool playBonesToResult(Driver& d, const std::vector<int>& options, std::string& where);
// The whole level from wherever it stands (at its start, inside a phase, with a pop-up
// open), ending with the tap on Continue: the station table's solver.
bool playBones(Driver& d, const std::vector<int>& options, std::string& where);

}  // namespace curavel::autoplay
