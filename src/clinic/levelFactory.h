#pragma once
#include <memory>

#include "engine/platform/screen.h"

namespace curavel {

class Game;

// The one place that knows which level belongs to which station: moves the root to the
// station's scene and builds the level with the customer's look. Null for a station
// whose level does not exist yet.
std::unique_ptr<engine::Screen> makeLevel(Game& game, engine::DisplayObject& root, int station, int look);

}  // namespace curavel
