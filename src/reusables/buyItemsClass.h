#pragma once
#include "engine/platform/screen.h"

namespace curavel {

class Game;

// The in-level purchase pop-up for one item of a station. Reports "buyItems" (bought),
// "popCoins" (too few coins) or "closePop" on its view; acts once.
class buyItemsClass : public engine::Screen {
public:
    // `item` counts from 1: the option button's index + 1. `owned`, when given, is the
    // look of the item once owned: the picture shows the very tool the coins buy.
    buyItemsClass(Game& game, engine::DisplayObject& parent, int station, int item,
                  const engine::Look* owned = nullptr);
    engine::DisplayObject& view() { return *view_; }

private:
    void disableButtons();
    void buy();
    void close();

    Game& game_;
    engine::DisplayPtr view_;
    int station_, item_;
    bool closed_ = false;
};

}  // namespace curavel
