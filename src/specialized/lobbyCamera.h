#pragma once
#include "engine/core/geometry.h"

#include <algorithm>

namespace curavel {

// The lobby scene's view: the scene's reference point is its centre, so at scale s it may
// move within x from 1024 - s*w/2 to s*w/2 (and likewise y) and always covers the stage.
// A scene drawn smaller than the stage (only during a passing zoom event) is centred.
struct LobbyCamera {
    double w = 2600, h = 1540;  // the scene's size in its own units
    static constexpr double kStageW = 1024, kStageH = 600;

    // Limits of the scene's position, as a rect (x..right, y..bottom).
    engine::Rect limits(double s) const {
        double hw = s * w / 2, hh = s * h / 2;
        double x0 = kStageW - hw, x1 = hw, y0 = kStageH - hh, y1 = hh;
        if (x0 > x1) x0 = x1 = kStageW / 2;
        if (y0 > y1) y0 = y1 = kStageH / 2;
        return {x0, y0, x1 - x0, y1 - y0};
    }
    engine::Vec2 clamp(engine::Vec2 p, double s) const {
        auto l = limits(s);
        return {std::clamp(p.x, l.x, l.right()), std::clamp(p.y, l.y, l.bottom())};
    }
    // The position that puts a scene point (relative to the centre) mid-stage.
    engine::Vec2 positionFor(engine::Vec2 focus, double s) const {
        return clamp({kStageW / 2 - s * focus.x, kStageH / 2 - s * focus.y}, s);
    }
};

// The zoom rule of a pinch step: s*f while inside (0.4, 2.1); back to 2 once at or past
// 2.1, and to 0.41 once at or below 0.4.
inline double zoomStep(double s, double fx, double fy) {
    double f = (fx + fy) / 2;
    if (s > 0.4 && s < 2.1) return s * f;
    if (s > 0.4) return 2;
    return 0.41;
}

}  // namespace curavel
