#include "reusables/idleHint.h"

#include <cmath>

namespace curavel {

using namespace engine;

namespace {

// The hand's picture around its fingertip, pointing up (level/hint_hand).
constexpr Rect kHand{-14, -10, 66, 88};
constexpr double kGap = 12, kBob = 10, kBobMs = 900;
// A bob of a few units needs a new place ten times a second, not every tick.
constexpr std::int64_t kStepMs = 100;
constexpr Rect kStage{0, 0, 1024, 600};

struct Placement {
    Vec2 tip;
    double rotation;  // 0 points up, 180 down, 90 right, -90 left
    Vec2 away;        // the way the hand bobs back from its target
};

Rect handBox(const Placement& p, double bob) {
    Rect r = Affine::local(p.tip.x, p.tip.y, 1, 1, p.rotation).box(kHand);
    return r.united(Rect{r.x + p.away.x * bob, r.y + p.away.y * bob, r.w, r.h});
}

double onStage(const Rect& r) {
    double w = std::min(r.right(), kStage.right()) - std::max(r.x, kStage.x);
    double h = std::min(r.bottom(), kStage.bottom()) - std::max(r.y, kStage.y);
    return w > 0 && h > 0 ? w * h : 0;
}

// Above, below, right, left of the target: the first side where the whole hand shows;
// failing that, the side that shows most of it. A target off the stage gets the hand at
// the edge nearest to it, pointing out toward it.
Placement placeFor(const Rect& b) {
    Vec2 c = b.centre();
    if (!b.overlaps(kStage)) {
        double x = std::clamp(c.x, 70.0, 954.0), y = std::clamp(c.y, 70.0, 530.0);
        double dx = c.x - x, dy = c.y - y;
        if (std::abs(dx) >= std::abs(dy))
            return dx > 0 ? Placement{{1016, y}, 90, {-1, 0}} : Placement{{8, y}, -90, {1, 0}};
        return dy > 0 ? Placement{{x, 592}, 180, {0, -1}} : Placement{{x, 8}, 0, {0, 1}};
    }
    const Placement sides[] = {{{c.x, b.y - kGap}, 180, {0, -1}},
                               {{c.x, b.bottom() + kGap}, 0, {0, 1}},
                               {{b.right() + kGap, c.y}, -90, {1, 0}},
                               {{b.x - kGap, c.y}, 90, {-1, 0}}};
    const Placement* best = &sides[0];
    double bestArea = -1;
    for (auto& s : sides) {
        Rect r = handBox(s, kBob);
        double area = onStage(r);
        if (area >= r.w * r.h - 0.5) return s;
        if (area > bestArea) bestArea = area, best = &s;
    }
    return *best;
}

}  // namespace

idleHint::idleHint(Runtime& rt, DisplayObject& hand, Next next)
    : rt_(rt), hand_(hand.handle()), next_(std::move(next)), lastUseful_(rt.clock().nowMs()) {
    hand.setVisible(false);
    hand.setMouseEnabled(false);
    hand.setMouseChildren(false);
    rt_.onTick(scope_, [this] { update(); });
    rt_.input().watch(scope_, [this](PointerStep step, Vec2) {
        if (step != PointerStep::Down) return;
        lastTouch_ = rt_.clock().nowMs();
        hide();
    });
}

idleHint::~idleHint() { hide(); }

void idleHint::progress() {
    lastUseful_ = rt_.clock().nowMs();
    hide();
}

void idleHint::update() {
    auto now = rt_.clock().nowMs();
    if (auto t = target_.lock()) {
        // Gone, hidden or no longer what is next: the hand goes and waits for its turn.
        if (!t->present() || !t->visible() || next_() != t.get()) {
            hide();
            return;
        }
        // A moving target is followed at once; the bob itself goes at its own pace.
        if (now >= nextPlaceMs_ || t->boundsOnStage() != placedFor_) {
            place();
            nextPlaceMs_ = now + kStepMs;
        }
        return rt_.restUntil(scope_, nextPlaceMs_);
    }
    // Until the hand may show, and between looks for something to point at, the loop may sleep.
    if (now - lastUseful_ < kIdleMs || now - lastTouch_ < kAfterTouchMs || rt_.input().pointerDownNow())
        return rt_.restUntil(scope_, std::max(lastUseful_ + kIdleMs, lastTouch_ + kAfterTouchMs));
    if (auto* t = next_(); t && t->present() && t->visible() && !t->boundsOnStage().empty())
        show(*t);
    else
        rt_.restUntil(scope_, now + 250);
}

void idleHint::show(DisplayObject& target) {
    auto hand = hand_.lock();
    if (!hand) return;
    target_ = target.handle();
    shownAt_ = rt_.clock().nowMs();
    if (auto* p = hand->parent()) p->bringToFront(*hand);
    hand->setVisible(true);
    place();
}

void idleHint::place() {
    auto hand = hand_.lock();
    auto t = target_.lock();
    if (!hand || !t) return;
    placedFor_ = t->boundsOnStage();
    Placement p = placeFor(placedFor_);
    double phase = double(rt_.clock().nowMs() - shownAt_) / kBobMs * 2 * M_PI;
    double bob = kBob * (0.5 - 0.5 * std::cos(phase));
    Vec2 tip{p.tip.x + p.away.x * bob, p.tip.y + p.away.y * bob};
    if (auto* parent = hand->parent()) tip = parent->stageToLocal(tip);
    hand->setPosition(tip.x, tip.y);
    hand->setRotation(p.rotation);
}

void idleHint::hide() {
    target_.reset();
    if (auto hand = hand_.lock()) hand->setVisible(false);
}

}  // namespace curavel
