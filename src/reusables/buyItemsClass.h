#pragma once
#include "engine/platform/screen.h"

namespace curavel {

class Game;

// The in-level purchase pop-up for one item of a station. Reports "buyItems" (bought),
// "popCoins" (too few coins) or "closePop" on its view; acts once.
class buyItemsClass : public engine::Screen {
public:
    // `item` counts from 1: the option button's index + 1.
    buyItemsClass(Game& game, engine::DisplayObject& parent, int station, int item);
    engine::DisplayObject& view() { return *view_; }

private:
    void disableButtons();
    void buy();

    Game& game_;
    engine::DisplayPtr view_;
    int station_, item_;
};

}  // namespace curavel
