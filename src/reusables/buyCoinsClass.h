#pragma once
#include "engine/platform/screen.h"

namespace curavel {

class Game;

// "Not enough coins": one close button; reports "closePop" on its view once.
class buyCoinsClass : public engine::Screen {
public:
    buyCoinsClass(Game& game, engine::DisplayObject& parent);
    engine::DisplayObject& view() { return *view_; }

private:
    engine::DisplayPtr view_;
    bool closed_ = false;
};

}  // namespace curavel
