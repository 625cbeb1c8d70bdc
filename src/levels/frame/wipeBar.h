#pragma once
#include <vector>

#include "engine/display/display_object.h"

namespace curavel {

// The load bar over a wipe: its mask at kWipeBarEmpty while all the blood shows, sliding to
// 0 as the wounds get clean (blood no longer shown counts as clean).
constexpr double kWipeBarEmpty = -150;

inline void fillWipeBar(engine::DisplayObject& mask, const std::vector<engine::DisplayObject*>& blood) {
    double shown = 0;
    for (auto* b : blood) shown += b->visible() ? b->alpha() : 0;
    mask.setX(blood.empty() ? 0 : kWipeBarEmpty * shown / double(blood.size()));
}

}  // namespace curavel
