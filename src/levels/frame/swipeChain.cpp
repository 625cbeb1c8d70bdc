/*
 * Follows one finger along a chain of display objects and reports progress, completion or a break.
 * A press on the first point swaps the press listener for a per-tick follow; both live in scope_,
 * so cancelling it ends whichever is active.
 */
#include "levels/frame/swipeChain.h"

namespace curavel {

using namespace engine;

void SwipeChain::arm(const std::vector<DisplayObject*>& points, Reports reports) {
    disarm();
    for (auto* p : points) points_.push_back(p->handle());
    reports_ = std::move(reports);
    waitForPress();
}

void SwipeChain::disarm() {
    scope_.cancelAll();
    points_.clear();
    swiping_ = false;
    reached_ = 0;
}

// Null stands both for an index past the end and for an object that no longer exists.
DisplayObject* SwipeChain::point(int i) const {
    return i < int(points_.size()) ? points_[std::size_t(i)].lock().get() : nullptr;
}

void SwipeChain::waitForPress() {
    if (auto* first = point(0))
        owner_.rt().input().on(*first, PointerKind::Press, scope_, [this](const PointerEvent&) { begin(); });
}

void SwipeChain::begin() {
    if (swiping_) return;
    scope_.cancelAll();
    swiping_ = true;
    reached_ = 0;
    owner_.rt().onTick(scope_, [this] { follow(); });
}

void SwipeChain::follow() {
    auto& input = owner_.rt().input();
    if (!input.pointerDownNow()) {
        breakOff();
        return;
    }
    Vec2 finger = input.pointer();
    auto* next = point(reached_ + 1);
    auto* current = point(reached_);
    // The next point is tested before the current one, so overlapping points still advance, by one
    // point per tick. With three points, reaching index 2 gives 2 + 1 == 3 and completes.
    if (next && next->boundsOnStage().contains(finger)) {
        ++reached_;
        bool last = reached_ + 1 == int(points_.size());
        if (last) {
            scope_.cancelAll();
            swiping_ = false;
        }
        // Copies: a report may arm the chain again.
        auto reached = reports_.reached;
        auto completed = reports_.completed;
        if (reached) reached(reached_);
        if (last && completed) completed();
    } else if (!current || !current->boundsOnStage().contains(finger)) {
        breakOff();
    }
}

void SwipeChain::breakOff() {
    scope_.cancelAll();
    swiping_ = false;
    reached_ = 0;
    waitForPress();
    // Reported after the chain is listening again, so a handler that calls disarm or arm has the
    // last word.
    if (auto broken = reports_.broken) broken();
}

}  // namespace curavel
