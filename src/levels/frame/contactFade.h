#pragma once
#include <functional>

#include "engine/platform/screen.h"

namespace curavel {

// A layer that fades out while a tool rubs it: a full layer takes `fullSeconds`, a part-faded
// one the rest of that time. Lifting the tool off pauses the fade where it is; while a fade
// runs it keeps its own layer, even when the tool slides over another one on the way.
// The levels call `touching` every tick with the layer the tool is over (null for none).
class ContactFade {
public:
    using Done = std::function<void(engine::DisplayObject& layer)>;
    ContactFade(engine::Screen& owner, double fullSeconds = 2) : owner_(owner), fullSeconds_(fullSeconds) {}

    void touching(engine::DisplayObject* layer, const Done& done, const std::function<void()>& onUpdate = {});
    // Stops where it is, as when the tool is lifted.
    void pause();
    bool running() const { return fade_.running(); }
    engine::DisplayObject* layer() const { return running() ? layer_.lock().get() : nullptr; }

private:
    engine::Screen& owner_;
    double fullSeconds_;
    engine::DisplayHandle layer_;
    engine::Tweens::Handle fade_;
};

}  // namespace curavel
