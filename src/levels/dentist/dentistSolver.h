#pragma once
#include <string>
#include <vector>

#include "levels/frame/driver.h"

namespace curavel::autoplay {

// Waits for row `row` (1 to 4) to open, chooses `option` (bought when not owned) and treats
// every tooth of that phase, until the next row opens or the result page is up.
bool playDentistRow(Driver& d, int row, int option, std::string& where);
// Treats the teeth of the running phase of `row` until the phase closes.
bool finishDentistPhase(Driver& d, int row, std::string& where);
// Plays the dentist level through input alone, from its first choice to the result page;
// `options` holds the option (0..2) of rows 1 to 4, bought with coins when not owned.
// Returns false with `where` naming the stuck state when nothing moves for 120 simulated s.
bool playDentistToResult(Driver& d, const std::vector<int>& options, std::string& where);
// The whole level, ending with the tap on Continue.
bool playDentist(Driver& d, const std::vector<int>& options, std::string& where);

}  // namespace curavel::autoplay
