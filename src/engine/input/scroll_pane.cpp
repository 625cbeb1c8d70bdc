/*
 * Scrolls a list sideways by moving its x: a scroll of s puts it at startX() - s. A press hands
 * the list to the input's drag, the tick handler measures its speed while the drag lasts, and a
 * release turns that speed into a glide that slows each tick. The glide has a scope of its own, so
 * a press or new content can end it without losing the handlers held by scope_.
 */
#include "engine/input/scroll_pane.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr double kFriction = 0.9;  // speed kept per tick while gliding
constexpr double kMinSpeed = 0.5;  // units per tick below which the glide stops
constexpr double kSlop = 10;       // how far a finger may move the list and still tap
}  // namespace

ScrollPane::ScrollPane(Runtime& rt, DisplayObject& pane, Rect viewport)
    : rt_(rt), pane_(pane.handle()), viewport_(viewport) {
    rt_.input().on(pane, PointerKind::Press, scope_, [this](const PointerEvent&) { press(); });
    rt_.input().on(pane, PointerKind::Release, scope_, [this](const PointerEvent&) { release(); });
    rt_.input().on(pane, PointerKind::ReleaseOutside, scope_, [this](const PointerEvent&) { release(); });
    // Speed is the distance covered since the previous tick, so a finger that rests for a tick
    // before lifting leaves no glide.
    rt_.onTick(scope_, [this] {
        if (!dragging_ || !content_) return;
        speed_ = content_->x() - lastX_;
        lastX_ = content_->x();
    });
}

ScrollPane::~ScrollPane() {
    if (dragging_ && rt_.input().dragging() == content_.get()) rt_.input().stopDrag();
    if (content_) content_->removeFromParent();
}

DisplayObject& ScrollPane::setContent(DisplayPtr list) {
    auto pane = pane_.lock();
    if (dragging_) rt_.input().stopDrag();
    dragging_ = false;
    glideScope_.cancelAll();
    if (content_) content_->removeFromParent();
    content_ = std::move(list);
    pane->addChild(content_);
    content_->setPosition(startX(), viewport_.y);
    pressX_ = startX();
    // The list's extent to the right of its origin, in the pane's units.
    Rect b = content_->boundsOnStage();
    double left = pane->stageToLocal({b.x, b.y}).x, right = pane->stageToLocal({b.right(), b.y}).x;
    width_ = b.empty() ? 0 : std::max(0.0, right - content_->x()) + std::max(0.0, content_->x() - left);
    return *content_;
}

double ScrollPane::maxScroll() const { return std::max(0.0, width_ - viewport_.w); }
double ScrollPane::scroll() const { return content_ ? startX() - content_->x() : 0; }
void ScrollPane::scrollTo(double s) {
    if (content_) content_->setX(startX() - std::clamp(s, 0.0, maxScroll()));
}

bool ScrollPane::scrolledSincePress() const { return content_ && std::fabs(content_->x() - pressX_) > kSlop; }

void ScrollPane::press() {
    if (!content_) return;
    glideScope_.cancelAll();
    dragging_ = true;
    lastX_ = pressX_ = content_->x();
    speed_ = 0;
    // With startX() 0, a viewport 300 wide and a list of 500, x may run from -200 to 0. The zero
    // height pins y.
    rt_.input().startDrag(*content_, Rect{startX() - maxScroll(), content_->y(), maxScroll(), 0});
}

void ScrollPane::release() {
    if (!dragging_) return;
    dragging_ = false;
    // Another object may have taken over the drag since the press, and that drag must go on.
    if (rt_.input().dragging() == content_.get()) rt_.input().stopDrag();
    if (std::fabs(speed_) >= kMinSpeed) rt_.onTick(glideScope_, [this] { glide(); });
}

void ScrollPane::glide() {
    speed_ *= kFriction;
    double before = content_->x();
    // Moving left is a negative speed but a growing scroll, hence the minus: -10 slows to -9 and
    // scrolls 9 further. An x left unchanged means an end was reached.
    scrollTo(scroll() - speed_);
    if (std::fabs(speed_) < kMinSpeed || content_->x() == before) glideScope_.cancelAll();
}

}  // namespace engine
