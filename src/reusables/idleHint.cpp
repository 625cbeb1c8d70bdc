#include "reusables/idleHint.h"

#include <algorithm>
#include <cmath>

#include "reusables/hintOnShow.h"

namespace curavel {

using namespace engine;

namespace {

// The hand's picture around its fingertip, pointing up (level/hint_hand).
constexpr Rect kHand{-14, -10, 66, 88};
constexpr double kGap = 12, kBob = 10, kBobMs = 900, kSlideMs = 1400, kRestMs = 600;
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

// Above (below first if asked), below, right, left of the target, pointing at `at`: the first side where the whole
// hand shows and covers nothing of `avoid`; then the first that covers none of it that
// answers a press (`live`); then the first where it shows whole; failing that, the side that
// shows most of it. A target off the stage gets the hand at the edge nearest to it, pointing
// out toward it.
Placement placeFor(const Rect& b, Vec2 at, const std::vector<Rect>& avoid, const std::vector<bool>& live,
                   bool fromBelow, bool fromLeft) {
    Vec2 c = b.centre();
    if (!b.overlaps(kStage)) {
        double x = std::clamp(c.x, 70.0, 954.0), y = std::clamp(c.y, 70.0, 530.0);
        double dx = c.x - x, dy = c.y - y;
        if (std::abs(dx) >= std::abs(dy))
            return dx > 0 ? Placement{{1016, y}, 90, {-1, 0}} : Placement{{8, y}, -90, {1, 0}};
        return dy > 0 ? Placement{{x, 592}, 180, {0, -1}} : Placement{{x, 8}, 0, {0, 1}};
    }
    Placement sides[] = {{{at.x, b.y - kGap}, 180, {0, -1}},
                         {{at.x, b.bottom() + kGap}, 0, {0, 1}},
                         {{b.right() + kGap, at.y}, -90, {1, 0}},
                         {{b.x - kGap, at.y}, 90, {-1, 0}}};
    if (fromBelow) std::swap(sides[0], sides[1]);
    if (fromLeft) std::rotate(std::begin(sides), std::begin(sides) + 3, std::end(sides));
    const Placement *best = &sides[0], *clearOfLive = nullptr, *whole = nullptr;
    double bestArea = -1;
    for (auto& s : sides) {
        Rect r = handBox(s, kBob);
        double area = onStage(r);
        // A few pixels of the hand's edge beyond the screen still show it whole.
        if (area >= r.w * r.h * 0.92) {
            bool covers = false, coversLive = false;
            for (std::size_t i = 0; i < avoid.size(); ++i)
                if (avoid[i].overlaps(r)) covers = true, coversLive = coversLive || live[i];
            if (!covers) return s;
            if (!coversLive && !clearOfLive) clearOfLive = &s;
            if (!whole) whole = &s;
        }
        if (area > bestArea) bestArea = area, best = &s;
    }
    return clearOfLive ? *clearOfLive : whole ? *whole : *best;
}

Vec2 lerp(Vec2 a, Vec2 b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

// The point `t` (0 to 1) of the way along a path of straight strokes.
Vec2 along(const std::vector<Vec2>& path, double t) {
    double total = 0;
    for (std::size_t i = 1; i < path.size(); ++i) total += std::hypot(path[i].x - path[i - 1].x, path[i].y - path[i - 1].y);
    double left = t * total;
    for (std::size_t i = 1; i < path.size(); ++i) {
        double len = std::hypot(path[i].x - path[i - 1].x, path[i].y - path[i - 1].y);
        if (left <= len && len > 0) return lerp(path[i - 1], path[i], left / len);
        left -= len;
    }
    return path.back();
}

}  // namespace

idleHint::idleHint(Runtime& rt, hintOnShow& shown, DisplayObject& hand, Next next, Avoid avoid)
    : rt_(rt),
      shown_(shown),
      hand_(hand.handle()),
      next_(std::move(next)),
      avoid_(std::move(avoid)),
      lastUseful_(rt.clock().nowMs()) {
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
    shown_.useful();
    lastUseful_ = rt_.clock().nowMs();
    hide();
}

void idleHint::update() {
    auto now = rt_.clock().nowMs();
    if (auto t = target_.lock()) {
        // Gone, hidden, no longer what is next, or a guide came up: the hand goes and waits.
        auto aim = next_();
        if (!t->present() || !t->visible() || aim.target != t.get() || aim.from != from_.lock().get() ||
            !shown_.idleMayShow()) {
            hide();
            return;
        }
        // A slide and a moving target are followed every tick; the bob goes at its own pace.
        bool sliding = from_.lock() != nullptr;
        if (sliding || now >= nextPlaceMs_ || t->boundsOnStage() != placedFor_) {
            placedFor_ = t->boundsOnStage();
            place();
            nextPlaceMs_ = now + kStepMs;
        }
        return rt_.restUntil(scope_, sliding ? now : nextPlaceMs_);
    }
    // Until the hand may show, and between looks for something to point at, the loop may sleep.
    if (now - lastUseful_ < kIdleMs || now - lastTouch_ < kAfterTouchMs || rt_.input().pointerDownNow())
        return rt_.restUntil(scope_, std::max(lastUseful_ + kIdleMs, lastTouch_ + kAfterTouchMs));
    auto aim = next_();
    if (auto* t = aim.target;
        t && t->present() && t->visible() && !t->boundsOnStage().empty() && shown_.idleMayShow())
        show(aim);
    else
        rt_.restUntil(scope_, now + 250);
}

// Where a press reaches the target, as a child presses the part of it she can see; its
// centre when nothing of it answers a press there.
Vec2 idleHint::pointOn(DisplayObject& target) const {
    Rect b = target.boundsOnStage();
    const double f[] = {0.5, 0.35, 0.65, 0.2, 0.8};
    for (double fy : f)
        for (double fx : f) {
            Vec2 p{b.x + b.w * fx, b.y + b.h * fy};
            if (auto* hit = rt_.input().hitTest(p); hit && target.contains(*hit)) return p;
        }
    return b.centre();
}

void idleHint::show(const Aim& aim) {
    auto hand = hand_.lock();
    if (!hand) return;
    target_ = aim.target->handle();
    from_ = aim.from ? aim.from->handle() : DisplayHandle{};
    shift_ = aim.shift;
    then_ = aim.then;
    fromBelow_ = aim.fromBelow;
    fromLeft_ = aim.fromLeft;
    shownAt_ = rt_.clock().nowMs();
    if (auto* p = hand->parent()) p->bringToFront(*hand);
    hand->setVisible(true);
    place();
    shown_.idle(*hand, [this] {
        hintOnShow::Shown s;
        auto t = target_.lock();
        if (!t) return s;
        if (from_.lock()) {
            s.gesture = hintOnShow::Gesture::Drag;
            s.path = dragPath();
        } else {
            s.path = {pointOn(*t)};
        }
        return s;
    });
}

void idleHint::place() {
    auto hand = hand_.lock();
    auto t = target_.lock();
    if (!hand || !t) return;
    auto ms = double(rt_.clock().nowMs() - shownAt_);
    Vec2 at = pointOn(*t);
    Vec2 tip;
    double rotation;
    if (from_.lock()) {
        // Pointing up from below, the fingertip goes the way the finger has to.
        auto path = dragPath();
        double slide = kSlideMs * double(path.size() - 1);
        tip = along(path, std::min(1.0, std::fmod(ms, slide + kRestMs) / slide));
        rotation = 0;
    } else {
        std::vector<Rect> avoid;
        std::vector<bool> live;
        if (avoid_)
            for (auto* o : avoid_())
                if (o && o != t.get() && o->visible()) {
                    avoid.push_back(o->boundsOnStage());
                    live.push_back(rt_.input().hasHandler(*o, PointerKind::Press) ||
                                   rt_.input().hasHandler(*o, PointerKind::Tap));
                }
        Placement p = placeFor(t->boundsOnStage(), at, avoid, live, fromBelow_, fromLeft_);
        double bob = kBob * (0.5 - 0.5 * std::cos(ms / kBobMs * 2 * M_PI));
        tip = {p.tip.x + p.away.x * bob, p.tip.y + p.away.y * bob};
        rotation = p.rotation;
    }
    if (auto* parent = hand->parent()) tip = parent->stageToLocal(tip);
    hand->setPosition(tip.x, tip.y);
    hand->setRotation(rotation);
}

// From what is dragged to where the finger ends, then the strokes; a start off the stage is
// taken where it comes on, as a press anywhere picks up a tool.
std::vector<Vec2> idleHint::dragPath() const {
    auto f = from_.lock();
    auto t = target_.lock();
    if (!f || !t) return {};
    Vec2 at = pointOn(*t);
    Vec2 start = f->boundsOnStage().centre();
    start = {std::clamp(start.x, 40.0, 984.0), std::clamp(start.y, 40.0, 560.0)};
    std::vector<Vec2> path{start, {at.x + shift_.x, at.y + shift_.y}};
    for (auto d : then_) path.push_back({path.back().x + d.x, path.back().y + d.y});
    return path;
}

void idleHint::hide() {
    target_.reset();
    from_.reset();
    if (auto hand = hand_.lock()) {
        hand->setVisible(false);
        shown_.gone(*hand);
    }
}

}  // namespace curavel
