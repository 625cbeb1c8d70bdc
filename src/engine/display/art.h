#pragma once
#include <string>

#include "engine/core/geometry.h"

struct SDL_Texture;

namespace engine {

// One rasterised picture: its texture and where it sits around the registration point,
// in stage units.
struct Art {
    SDL_Texture* texture = nullptr;
    Rect rect;
    int pixelW = 0, pixelH = 0;
    std::string name;
};

}  // namespace engine
