#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/core/geometry.h"

struct SDL_Texture;

namespace engine {

// Pictures are rasterised at 1x and 2x the stage size; 2x is for what is shown larger
// than 1.5 output pixels per stage unit.
constexpr double kSharpAbove = 1.5;
inline int densityFor(double pixelsPerUnit) { return pixelsPerUnit > kSharpAbove ? 2 : 1; }

// One picture: where it sits around its registration point, in stage units (known from
// the SVG without decoding anything), and its decoded versions while they are in memory.
struct Art {
    std::string name;
    Rect rect;
    std::array<SDL_Texture*, 2> scaled{};  // 1x and 2x; null while not in memory
    SDL_Texture* texture = nullptr;        // the sharpest version in memory, or null
    std::array<bool, 2> solid{};           // that version has no see-through pixel
    // A downloaded picture's file, one pixel a stage unit; null for the game's own art.
    std::shared_ptr<const std::string> encoded;

    // The version to draw at this many output pixels per stage unit, or null.
    SDL_Texture* forScale(double pixelsPerUnit) const {
        if (densityFor(pixelsPerUnit) == 2 && scaled[1]) return scaled[1];
        return scaled[0] ? scaled[0] : scaled[1];
    }
};

}  // namespace engine
