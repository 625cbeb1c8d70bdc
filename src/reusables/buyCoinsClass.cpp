#include "reusables/buyCoinsClass.h"

#include "reusables/Game.h"

namespace curavel {

using namespace engine;

buyCoinsClass::buyCoinsClass(Game& game, DisplayObject& parent) : Screen(game.rt()) {
    view_ = rt().layouts().build("popup_buy_coins");
    parent.addChild(view_);
    adopt(view_);
    auto& close = view_->at("bt_1");
    on(close, PointerKind::Tap, [this](const PointerEvent& e) {
        offAll(*e.current);
        view_->report("closePop");
    });
}

}  // namespace curavel
