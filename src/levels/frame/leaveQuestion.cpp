/*
 * Shows the leave pop-up and turns the first answer, from either button or Back, into a single
 * report on the view; answered_ drops the rest.
 */
#include "levels/frame/leaveQuestion.h"

namespace curavel {

using namespace engine;

leaveQuestion::leaveQuestion(Runtime& rt, DisplayObject& parent)
    : Screen(rt), view_(rt.layouts().build("popup_leave_level")) {
    parent.addChild(view_);
    adopt(view_);
    buttons_.push_back(
        std::make_unique<ButtonClass>(rt, view_->at("bt_house"), [this] { answer("goHome"); }));
    buttons_.push_back(
        std::make_unique<ButtonClass>(rt, view_->at("bt_back"), [this] { answer("closePop"); }));
    rt.input().onBack(scope(), [this] {
        answer("closePop");
        return true;
    });
}

void leaveQuestion::answer(const char* report) {
    if (answered_) return;
    answered_ = true;
    // Takes the buttons out of use before listeners hear the report.
    for (auto& b : buttons_) b->removeAll();
    view_->report(report);
}

}  // namespace curavel
