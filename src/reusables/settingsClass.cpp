/*
 * Opens the shared settings layout for one visit: the switches are set from the stored volumes, a
 * tap on the effects switch writes its volume back, and closing reports to the opener. The
 * constructor borrows the layout from VarClass and the destructor takes it out again.
 */
#include "reusables/settingsClass.h"

namespace curavel {

using namespace engine;

settingsClass::settingsClass(Runtime& rt, VarClass& var, DisplayObject& parent)
    : Screen(rt), var_(var), view_(DisplayObject::create("settingsClass")) {
    parent.addChild(view_);
    adopt(view_);
    auto& pop = *var_._popSettings;
    view_->addChild(var_._popSettings);
    pop.at("bt_soundM").gotoAndStop(var_._vol == 1 ? 1 : 2);
    pop.at("bt_soundE").gotoAndStop(var_._volE == 1 ? 1 : 2);
    on(pop.at("bt_soundE"), PointerKind::Tap, [this](const PointerEvent&) { soundOnOff(); });
    on(pop.at("btX"), PointerKind::Tap, [this](const PointerEvent&) { closePop(); });
    pop.at("btX").setHandCursor(true);
    rt.input().onBack(scope(), [this] {
        closePop();
        return true;
    });
}

settingsClass::~settingsClass() {
    // The layout is shared by every opening: hand it back untouched by this one.
    var_._popSettings->removeFromParent();
}

void settingsClass::soundOnOff() {
    auto& e = var_._popSettings->at("bt_soundE");
    // The frame on show is the state: 2 is off, so a tap there stores 1.
    if (e.look() == 2) {
        var_._volE = 1;
        e.gotoAndStop(1);
    } else {
        var_._volE = 0;
        e.gotoAndStop(2);
    }
}

void settingsClass::closePop() {
    // Both the X button and Back lead here, so the flag keeps the report to one.
    if (closed_) return;
    closed_ = true;
    auto& pop = *var_._popSettings;
    offAll(pop.at("btX"));
    offAll(pop.at("bt_soundE"));
    view_->report("closePop");
}

}  // namespace curavel
