#pragma once
#include <memory>
#include <string>

#include "engine/platform/screen.h"

namespace curavel {

class Game;

// A fresh copy of a level's layout under the level HUD, with the coin counter on show.
engine::DisplayObject& buildLevelScene(Game& game, engine::DisplayObject& root, const std::string& layout);

// The station table's maker for a level class built as Level(game, scene, look).
template <class Level>
std::unique_ptr<engine::Screen> makeLevelOf(Game& game, engine::DisplayObject& scene, int look) {
    return std::make_unique<Level>(game, scene, look);
}

}  // namespace curavel
