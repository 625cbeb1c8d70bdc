#pragma once
#include "engine/display/display_object.h"

namespace curavel {

class Game;

// The lobby's counters as the bonus screens update them while they are open over it.
// The number badge of a lobby button: its count, hidden once there is nothing left.
void showBadge(engine::DisplayObject& button, long count);
// The coin counter on show reads the record's coins.
void showPunctaj(Game& game);

}  // namespace curavel
