#pragma once
#include <algorithm>

#include "engine/display/display_object.h"

namespace curavel {

// Where an object stood among its siblings (place, turn and drawing order) while it is
// brought to the front to be used, so that it can be put back exactly there afterwards.
class KeptPlace {
public:
    void bringToFront(engine::DisplayObject& o) {
        object_ = o.handle();
        x_ = o.x();
        y_ = o.y();
        rotation_ = o.rotation();
        if (auto* parent = o.parent()) {
            index_ = parent->indexOf(o);
            parent->bringToFront(o);
        }
    }
    void putBack() {
        auto o = object_.lock();
        if (!o) return;
        o->setPosition(x_, y_);
        o->setRotation(rotation_);
        if (auto* parent = o->parent()) {
            auto keep = parent->removeChild(*o);
            parent->addChildAt(keep, std::min(index_, parent->children().size()));
        }
        object_.reset();
    }

private:
    engine::DisplayHandle object_;
    double x_ = 0, y_ = 0, rotation_ = 0;
    std::size_t index_ = 0;
};

}  // namespace curavel
