#pragma once
#include <functional>

#include "engine/platform/runtime.h"

namespace curavel {

// A control on show that takes no press looks it: dimmed, not hidden.
constexpr double kAsleepAlpha = 0.45;

// Makes a drawn object a button: hover looks (look 2 under the pointer, look 1 otherwise)
// and an action that runs on the press, not on the release.
class ButtonClass {
public:
    ButtonClass(engine::Runtime& rt, engine::DisplayObject& target, std::function<void()> action,
                bool hoverLooks = true, bool glow = true);
    ~ButtonClass() { removeAll(); }
    ButtonClass(const ButtonClass&) = delete;
    ButtonClass& operator=(const ButtonClass&) = delete;

    void removeAll();

private:
    engine::Runtime& rt_;
    engine::DisplayHandle target_;
    bool _butBol, _glowBol;
    engine::Scope scope_;
    bool removed_ = false;
};

}  // namespace curavel
