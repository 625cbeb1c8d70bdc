#pragma once
#include "engine/platform/screen.h"

namespace curavel {

class Game;

// The result page of a treatment: the cured patient as the visit left them. Its
// Continue button reports "closePop" on the view once.
class shareClass : public engine::Screen {
public:
    // look: station + 1; client: the customer's look.
    shareClass(Game& game, engine::DisplayObject& parent, int look, int client);
    engine::DisplayObject& view() { return *view_; }

private:
    void fill(int look, int client);

    Game& game_;
    engine::DisplayPtr view_;
    bool done_ = false;
};

}  // namespace curavel
