#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/platform/runtime.h"

namespace curavel {

class hintOnShow;

// A screen that waits for the child rests whole after this long without a touch: a tablet
// left on the table must not spend its battery on arrivals and a bobbing hand.
constexpr std::int64_t kRestAfterIdleMs = 60000;

// The pointing hand that shows a child who cannot read what to do next. After kIdleMs
// without a useful action (`progress`), and with the finger up, it points at whatever
// `next` names (nothing while `next` gives null), from a side where it hides nothing of
// it nor of the controls `avoid` names, and bobs toward it; for something to be brought
// there it slides the way the finger goes instead. The next press sends it away; it comes
// back once the wait is over again and the finger has been off the screen for
// kAfterTouchMs. Presses alone do not restart the wait: a child panning around aimlessly
// is exactly who needs the hand. While a guide is on show the hand stays away.
class idleHint {
public:
    static constexpr std::int64_t kIdleMs = 6000;
    static constexpr std::int64_t kAfterTouchMs = 2000;
    struct Aim {
        Aim(engine::DisplayObject* t = nullptr) : target(t) {}
        engine::DisplayObject* target = nullptr;
        // Something to drag from here onto the target, and where the finger must end for
        // what it carries to land there, from the target's point.
        engine::DisplayObject* from = nullptr;
        engine::Vec2 shift{};
        // Strokes to go on with once there, each from the end of the last.
        std::vector<engine::Vec2> then;
        // Pointed at from below first: for something that stands in front of a bigger thing,
        // whose top a hand from above would seem to show.
        bool fromBelow = false;
        // Pointed at from the left first: a pop-up's corner button, the hand on the pop-up.
        bool fromLeft = false;
    };
    using Next = std::function<Aim()>;
    using Avoid = std::function<std::vector<engine::DisplayObject*>()>;

    // `hand` is the drawn hand: fingertip at its origin, pointing up.
    idleHint(engine::Runtime& rt, hintOnShow& shown, engine::DisplayObject& hand, Next next, Avoid avoid = {});
    ~idleHint();
    idleHint(const idleHint&) = delete;
    idleHint& operator=(const idleHint&) = delete;

    // Something useful happened: the wait starts again and the hand goes.
    void progress();
    // What the hand points at now; null while it is away.
    engine::DisplayObject* target() const { return target_.lock().get(); }

private:
    void update();
    void show(const Aim& aim);
    void place();
    void hide();
    engine::Vec2 pointOn(engine::DisplayObject& target) const;
    std::vector<engine::Vec2> dragPath() const;

    engine::Runtime& rt_;
    hintOnShow& shown_;
    engine::DisplayHandle hand_;
    Next next_;
    Avoid avoid_;
    engine::Scope scope_;
    std::int64_t lastUseful_ = 0, lastTouch_ = -kAfterTouchMs;
    engine::DisplayHandle target_, from_;
    engine::Vec2 shift_{};
    std::vector<engine::Vec2> then_;
    bool fromBelow_ = false, fromLeft_ = false;
    std::int64_t shownAt_ = 0, nextPlaceMs_ = 0;
    engine::Rect placedFor_;
};

}  // namespace curavel
