// Start-up cost, in one process, headless: from nothing to the first frame and to the first
// tap that Play takes, against a floor that opens the same kind of renderer and draws one
// picture. goals_bench measures the same in a real window, process start included.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>

#include "engine/platform/headless.h"
#include "shell/Main.h"
#include "shell/Session.h"

namespace {

const std::filesystem::path kAssets = CURAVEL_DEFAULT_ASSETS;

double peakMiB() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024.0;
}

void BM_Floor_OneTexture(benchmark::State& state) {
    for (auto _ : state) {
        SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 1024, 600, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
        SDL_Surface* s = IMG_Load((kAssets / "art/title/cover.png").c_str());
        SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
        SDL_RenderClear(r);
        SDL_RenderCopy(r, t, nullptr, nullptr);
        SDL_RenderPresent(r);
        benchmark::DoNotOptimize(target->pixels);
        SDL_DestroyTexture(t);
        SDL_FreeSurface(s);
        SDL_DestroyRenderer(r);
        SDL_FreeSurface(target);
    }
    state.counters["peak_MiB"] = peakMiB();
}
BENCHMARK(BM_Floor_OneTexture)->Unit(benchmark::kMillisecond);

// Whole start: platform, runtime, sounds, shell, loading, the first frame; then Play is
// tapped every other tick from the moment it exists until a tap takes.
void BM_StartToPlay(benchmark::State& state) {
    double firstFrameMs = 0, playMs = 0;
    for (auto _ : state) {
        auto t0 = SDL_GetPerformanceCounter();
        auto ms = [&] {
            return 1000.0 * double(SDL_GetPerformanceCounter() - t0) / double(SDL_GetPerformanceFrequency());
        };
        engine::HeadlessPlatform platform;
        engine::RuntimeOptions o;
        o.assets = kAssets;
        engine::Runtime rt(o, platform);
        rt.attachRenderer(platform.renderer());
        rt.audio().loadLibrary(kAssets / "sounds");
        char dir[] = "/tmp/curavel-bench-XXXXXX";
        mkdtemp(dir);
        curavel::Session game(rt, dir);
        game.start();
        double first = -1;
        bool pressed = false;
        for (;;) {
            rt.tick();
            if (first < 0 && rt.framesDrawn() > 0) first = ms();
            auto* root = game.shell()->gameRoot();
            if (root && root->look() == 2) break;
            auto* play = root ? root->find("bt_play") : nullptr;
            if (!play || play->boundsOnStage().empty()) continue;
            engine::Vec2 c = play->boundsOnStage().centre();
            if (pressed) {
                rt.input().pointerUp(c);
            } else {
                rt.input().pointerMove(c);
                rt.input().pointerDown(c);
            }
            pressed = !pressed;
        }
        firstFrameMs += first;
        playMs += ms();
        std::filesystem::remove_all(dir);
    }
    state.counters["first_frame_ms"] = firstFrameMs / double(state.iterations());
    state.counters["play_takes_tap_ms"] = playMs / double(state.iterations());
    state.counters["peak_MiB"] = peakMiB();
}
BENCHMARK(BM_StartToPlay)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
