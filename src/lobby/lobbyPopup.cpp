/*
 * Builds the pop-up from its layout, puts it on the parent and turns a tap on the X into one
 * "closeGame" report on the view.
 */
#include "lobby/lobbyPopup.h"

namespace curavel {

using namespace engine;

lobbyPopup::lobbyPopup(Runtime& rt, DisplayObject& parent, const std::string& title)
    : Screen(rt), view_(rt.layouts().build("lobby_popup")) {
    parent.addChild(view_);
    adopt(view_);
    view_->at("txtHeader").setText(title);
    auto& close = view_->at("btX");
    close.setHandCursor(true);
    on(close, PointerKind::Tap, [this](const PointerEvent&) {
        // Listeners go first, so a second tap cannot report again.
        offAll(view_->at("btX"));
        view_->report("closeGame");
    });
}

}  // namespace curavel
