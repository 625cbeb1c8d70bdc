#pragma once
#include <vector>

#include "engine/display/display_object.h"

namespace curavel {

// A cell's cover as a mask of tiles: the coin rubs away the tiles it passes over, so only
// those places are drawn again.
class scratchCover {
public:
    explicit scratchCover(engine::DisplayObject& mcPeste);

    // Rubs away every tile whose centre lies within `radius` of the stroke from `a` to `b`
    // (stage units); returns how many went.
    int rub(engine::Vec2 a, engine::Vec2 b, double radius);
    // Every tile back, the cover shown.
    void reset();
    // The whole cover gone at once.
    void clear();
    int left() const { return left_; }

private:
    engine::DisplayRef cover_;
    std::vector<engine::Vec2> centres_;
    std::vector<bool> rubbed_;
    engine::Rect box_;
    int left_ = 0;
};

}  // namespace curavel
