// Floor programs: what the same work costs with raw SDL and nothing of ours on top.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "child.h"
#include "runner.h"
#include "engine/platform/headless.h"
#include "engine/platform/runtime.h"

namespace goals {

namespace {

// Reference programs, each run as a child process of its own. One stamps the moments after a
// picture and then four more have been presented, one measures the thread's CPU while a shown
// window waits for events, and one steps a runtime on the headless platform with no window. The
// first two draw through RawWindow, whose constructor must finish setting up SDL, the window and a
// software renderer before a picture can be loaded or shown. Figures leave as report lines on
// stdout, and the Child objects at the end tie each function to its name.
struct RawWindow {
    SDL_Window* window = nullptr;
    SDL_Renderer* r = nullptr;
    RawWindow(int w, int h) {
        // SDL reads these hints when it sets up the window surface and creates textures, so they
        // are set before either exists.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) throw std::runtime_error(SDL_GetError());
        IMG_Init(IMG_INIT_PNG);
        window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, 0);
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        if (!window || !r) throw std::runtime_error(SDL_GetError());
    }
    ~RawWindow() {
        // Destroying the renderer also frees the textures picture() made from it, so callers keep
        // no list of them. It goes before the window it draws into.
        SDL_DestroyRenderer(r);
        SDL_DestroyWindow(window);
        SDL_Quit();
    }
    SDL_Texture* picture(const std::string& name) {
        SDL_Surface* s = IMG_Load((kAssets / "art" / (name + ".png")).c_str());
        if (!s) throw std::runtime_error(IMG_GetError());
        SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
        SDL_FreeSurface(s);
        return t;
    }
    void show(const std::vector<SDL_Texture*>& pictures) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (auto* t : pictures) SDL_RenderCopy(r, t, nullptr, nullptr);
        SDL_RenderPresent(r);
    }
};

}  // namespace

// A window showing one full-screen picture, then the title's pictures.
int floorStart() {
    RawWindow w(1024, 600);
    w.show({w.picture("loading/background")});
    reportNs("first_frame_ns", nowNs());
    std::vector<SDL_Texture*> title;
    for (auto* n : {"title/cover", "title/banner", "title/play", "title/settings"}) title.push_back(w.picture(n));
    w.show(title);
    reportNs("play_ns", nowNs());
    return 0;
}

// A window of the given size showing one picture, then waiting for events for a while.
int floorWindow() {
    int width = std::atoi(std::getenv("GOALS_W")), height = std::atoi(std::getenv("GOALS_H"));
    double seconds = std::atof(std::getenv("GOALS_SECONDS"));
    RawWindow w(width, height);
    w.show({w.picture("loading/background")});
    std::int64_t start = nowNs();
    double cpu0 = threadCpu();
    while (nowNs() - start < std::int64_t(seconds * 1e9)) {
        SDL_Event e;
        // One wait can last a second, so the loop may run past `seconds`; the percentage below
        // therefore divides by the time really elapsed.
        SDL_WaitEventTimeout(&e, 1000);
    }
    report("idle_cpu_pct", 100 * (threadCpu() - cpu0) / (double(nowNs() - start) / 1e9));
    return 0;
}

// An empty runtime ticking in simulated time: how fast the loop itself goes.
int floorTicks() {
    SDL_Init(SDL_INIT_EVENTS);
    engine::HeadlessPlatform platform;
    engine::RuntimeOptions o;
    o.assets = kAssets;
    engine::Runtime rt(o, platform);
    std::int64_t start = nowNs();
    // 110,000 ticks at 55 a second are 2000 simulated seconds; done in half a second of wall time,
    // they report 4000.
    const int ticks = 55 * 2000;
    for (int i = 0; i < ticks; ++i) rt.tick();
    report("sim_per_wall", (ticks / 55.0) / (double(nowNs() - start) / 1e9));
    return 0;
}

const Child start("floor-start", floorStart), window("floor-window", floorWindow), ticks("floor-ticks", floorTicks);

}  // namespace goals
