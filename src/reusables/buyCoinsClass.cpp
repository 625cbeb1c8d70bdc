/*
 * Builds the pop-up; the close button and Back run one shared closure that reports on the view.
 */
#include "reusables/buyCoinsClass.h"

#include "reusables/Game.h"

namespace curavel {

using namespace engine;

buyCoinsClass::buyCoinsClass(Game& game, DisplayObject& parent) : Screen(game.rt()) {
    view_ = rt().layouts().build("popup_buy_coins");
    parent.addChild(view_);
    adopt(view_);
    auto& close = view_->at("bt_1");
    auto done = [this, close = DisplayRef(close)] {
        // offAll below clears only the button, so Back can still call this; the flag stops a
        // second report.
        if (closed_) return;
        closed_ = true;
        offAll(*close);
        view_->report("closePop");
    };
    on(close, PointerKind::Tap, [done](const PointerEvent&) { done(); });
    rt().input().onBack(scope(), [done] {
        done();
        return true;
    });
}

}  // namespace curavel
