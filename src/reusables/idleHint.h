#pragma once
#include <cstdint>
#include <functional>

#include "engine/platform/runtime.h"

namespace curavel {

// A screen that waits for the child rests whole after this long without a touch: a tablet
// left on the table must not spend its battery on arrivals and a bobbing hand.
constexpr std::int64_t kRestAfterIdleMs = 60000;

// The pointing hand that shows a child who cannot read what to do next. After kIdleMs
// without a useful action (`progress`), and with the finger up, it points at whatever
// `next` names (nothing while `next` gives null), from a side where it hides nothing of
// it, and bobs toward it. The next press sends it away; it comes back once the wait is
// over again and the finger has been off the screen for kAfterTouchMs. Presses alone do
// not restart the wait: a child panning around aimlessly is exactly who needs the hand.
class idleHint {
public:
    static constexpr std::int64_t kIdleMs = 6000;
    static constexpr std::int64_t kAfterTouchMs = 2000;
    using Next = std::function<engine::DisplayObject*()>;

    // `hand` is the drawn hand: fingertip at its origin, pointing up.
    idleHint(engine::Runtime& rt, engine::DisplayObject& hand, Next next);
    ~idleHint();
    idleHint(const idleHint&) = delete;
    idleHint& operator=(const idleHint&) = delete;

    // Something useful happened: the wait starts again and the hand goes.
    void progress();
    // What the hand points at now; null while it is away.
    engine::DisplayObject* target() const { return target_.lock().get(); }

private:
    void update();
    void show(engine::DisplayObject& target);
    void place();
    void hide();

    engine::Runtime& rt_;
    engine::DisplayHandle hand_;
    Next next_;
    engine::Scope scope_;
    std::int64_t lastUseful_ = 0, lastTouch_ = -kAfterTouchMs;
    engine::DisplayHandle target_;
    std::int64_t shownAt_ = 0, nextPlaceMs_ = 0;
    engine::Rect placedFor_;
};

}  // namespace curavel
