/*
 * Sets up SDL's software renderer over a surface in memory and frees both at the end.
 */
#include "engine/platform/headless.h"

#include <SDL.h>
#include <SDL_image.h>

#include <stdexcept>

namespace engine {

HeadlessPlatform::HeadlessPlatform() {
    IMG_Init(IMG_INIT_PNG);
    surface_ =
        SDL_CreateRGBSurfaceWithFormat(0, int(kStageWidth), int(kStageHeight), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) throw std::runtime_error(std::string("offscreen surface: ") + SDL_GetError());
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) throw std::runtime_error(std::string("offscreen renderer: ") + SDL_GetError());
    // Textures read this hint when they are created, so later ones scale linearly.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
}

HeadlessPlatform::~HeadlessPlatform() {
    // The renderer draws into the surface, so it goes first.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

}  // namespace engine
