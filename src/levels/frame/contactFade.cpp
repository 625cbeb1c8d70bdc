/*
 * Fades the touched layer out and reports when it is gone.
 */
#include "levels/frame/contactFade.h"

namespace curavel {

using namespace engine;

void ContactFade::touching(DisplayObject* layer, const Done& done, const std::function<void()>& onUpdate) {
    if (!layer) {
        pause();
        return;
    }
    if (running()) return;
    layer_ = layer->handle();
    TweenOptions how;
    // With `fullSeconds_` at 2, a layer at alpha 0.5 needs 1 more second, so pauses don't change
    // the pace.
    how.seconds = fullSeconds_ * layer->alpha();
    how.onUpdate = onUpdate;
    how.onComplete = [this, done] {
        if (auto l = layer_.lock()) done(*l);
    };
    fade_ = owner_.tween(*layer, {{"alpha", 0}}, how);
}

void ContactFade::pause() { fade_.stop(); }

}  // namespace curavel
