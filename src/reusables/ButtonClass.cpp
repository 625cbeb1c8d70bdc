/*
 * Wires pointer events on a display object to hover looks and an action, all under one scope so
 * that removeAll can undo them together. The target is held by a handle and locked at each use, so
 * one that is already gone is skipped.
 */
#include "reusables/ButtonClass.h"

namespace curavel {

using namespace engine;

ButtonClass::ButtonClass(Runtime& rt, DisplayObject& target, std::function<void()> action, bool hoverLooks,
                         bool glow)
    : rt_(rt), target_(target.handle()), _butBol(hoverLooks), _glowBol(glow) {
    DisplayHandle h = target_;
    rt_.input().on(target, PointerKind::Over, scope_, [h, this](const PointerEvent&) {
        if (auto t = h.lock(); t && _butBol) t->gotoAndStop(2);
    });
    rt_.input().on(target, PointerKind::Out, scope_, [h, this](const PointerEvent&) {
        auto t = h.lock();
        if (!t) return;
        // The scale goes back to 1 only when hover looks and glow are both off.
        if (_butBol)
            t->gotoAndStop(1);
        else if (!_glowBol)
            t->setScale(1);
    });
    rt_.input().on(target, PointerKind::Press, scope_, [action](const PointerEvent&) { action(); });
    target.setHandCursor(true);
}

void ButtonClass::removeAll() {
    // The destructor calls this as well, so a second call must do nothing.
    if (removed_) return;
    removed_ = true;
    if (auto t = target_.lock()) {
        rt_.input().offAll(*t, scope_);
        t->setHandCursor(false);
    }
    scope_.cancelAll();
}

}  // namespace curavel
