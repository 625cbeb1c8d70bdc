#pragma once
#include <functional>

#include "engine/platform/screen.h"

namespace curavel {

// Slides an object (a tray, a panel) along x into or out of view, then calls `then`.
inline engine::Tweens::Handle slideX(engine::Screen& owner, engine::DisplayObject& o, double x, double seconds,
                                     std::function<void()> then = {}) {
    engine::TweenOptions how;
    how.seconds = seconds;
    how.onComplete = std::move(then);
    return owner.tween(o, {{"x", x}}, how);
}

}  // namespace curavel
