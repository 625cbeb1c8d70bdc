#pragma once

namespace curavel {

class Game;

// The one rule set every completed purchase passes through: keeps the task chain in
// step with what was bought. kind 0 decoration, 1 station level, 2 in-level item; `sub`
// is the decoration sub-category or the station. Changes only the save record.
void purchaseEffects(Game& game, int kind, int sub, int entry);

}  // namespace curavel
