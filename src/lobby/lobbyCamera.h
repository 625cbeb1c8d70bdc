#pragma once
#include <algorithm>

#include "engine/core/geometry.h"

namespace curavel {

// The lobby scene's view. The scene is drawn from its top-left corner; its position at
// scale s may range over x from 1024 - s*w to 0 (likewise y), so the scene always covers
// the stage. Zooming keeps the scene's centre where it is on the stage, as if the scene
// hung from its centre. A scene drawn smaller than the stage would be centred.
struct LobbyCamera {
    double w = 2560, h = 1500;  // the scene's size in its own units
    static constexpr double kStageW = 1024, kStageH = 600;

    // Limits of the scene's position, as a rect (x..right, y..bottom).
    engine::Rect limits(double s) const {
        double x0 = kStageW - s * w, y0 = kStageH - s * h, x1 = 0, y1 = 0;
        if (x0 > 0) x0 = x1 = x0 / 2;
        if (y0 > 0) y0 = y1 = y0 / 2;
        return {x0, y0, x1 - x0, y1 - y0};
    }
    engine::Vec2 clamp(engine::Vec2 p, double s) const {
        auto l = limits(s);
        return {std::clamp(p.x, l.x, l.right()), std::clamp(p.y, l.y, l.bottom())};
    }
    // The smallest scale at which the scene still covers the stage.
    double coverScale() const { return std::max(kStageW / w, kStageH / h); }
    // The position that puts a scene point mid-stage.
    engine::Vec2 positionFor(engine::Vec2 focus, double s) const {
        return clamp({kStageW / 2 - s * focus.x, kStageH / 2 - s * focus.y}, s);
    }
    // The position after a zoom from s0 to s1 about the scene's centre, kept in limits.
    engine::Vec2 zoomed(engine::Vec2 p, double s0, double s1) const {
        return clamp({p.x + (s0 - s1) * w / 2, p.y + (s0 - s1) * h / 2}, s1);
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
