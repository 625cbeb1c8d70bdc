#pragma once
#include <string>
#include <vector>

namespace curavel {

class Game;

// The one rule set every completed purchase passes through, in the shop (after the lobby's
// confirmation) and in a level: counts the purchase for the current task, or removes the
// tasks it has made pointless. kind 0 decoration, 1 station level, 2 item; `sub` is the
// decoration sub-category or the station. Changes only the save record; the task check
// that may complete the task is the caller's.
void verifyElemShopClass(Game& game, int kind, int sub, int entry);

// The task types a decoration sub-category (0 flowers .. 7 walls) counts for.
const std::vector<std::string>& decorationTaskTypes(int sub);

}  // namespace curavel
