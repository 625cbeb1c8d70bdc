#pragma once
#include "engine/platform/screen.h"

namespace curavel {

class Game;

// The lobby controller, made anew for every lobby visit.
class Curavel : public engine::Screen {
public:
    Curavel(Game& game, engine::DisplayObject& root);
    void addStage();
    void updateStage();

private:
    Game& game_;
    engine::DisplayObject& root_;
};

}  // namespace curavel
