#pragma once
// A runtime drawing into a picture in memory, through the same software renderer a window
// uses, for tests that read what was drawn.
#include <SDL.h>

#include <memory>

#include "engine/platform/headless.h"
#include "engine/platform/runtime.h"

namespace curavel::testing {

struct OffscreenRuntime {
    engine::HeadlessPlatform platform;
    SDL_Surface* target;
    SDL_Renderer* renderer;
    std::unique_ptr<engine::Runtime> rt;

    explicit OffscreenRuntime(int w = 1024, int h = 600) {
        target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(target);
        engine::RuntimeOptions o;
        o.assets = CURAVEL_DEFAULT_ASSETS;
        rt = std::make_unique<engine::Runtime>(o, platform);
        rt->attachRenderer(renderer);
    }
    ~OffscreenRuntime() {
        rt.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
    }
    OffscreenRuntime(const OffscreenRuntime&) = delete;
    OffscreenRuntime& operator=(const OffscreenRuntime&) = delete;
};

}  // namespace curavel::testing
