#pragma once
#include <string>
#include <vector>

#include "levels/frame/driver.h"

namespace curavel::autoplay {

// Plays the injury level through input alone, from its first choosing state up to the tap on
// the result page's Continue; `options` holds the option (0..2) of rows 1 to 4, bought with
// coins when not owned. False with `where` naming the state when nothing moves for 120
// simulated seconds.
bool playInjury(Driver& d, const std::vector<int>& options, std::string& where);
// The same, stopping when the result page is up.
bool playInjuryToResult(Driver& d, const std::vector<int>& options, std::string& where);
// Finishes the treatment of row `row`'s phase from wherever it stands, up to the next row
// (or the result page).
bool playInjuryPhase(Driver& d, int row, std::string& where);
// Only rows 1 to `rows`, stopping when the next row opens.
bool playInjuryRows(Driver& d, const std::vector<int>& options, int rows, std::string& where);

}  // namespace curavel::autoplay
