// Start-up cost: from nothing to the first drawn title frame and to Play taking taps,
// against a floor that opens the same kind of renderer and draws one picture.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>

#include "engine/platform/headless.h"
#include "game/StartCuravel.h"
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

// Whole start: platform, runtime, sounds, shell, loading every picture, the title drawn.
void BM_StartToTitle(benchmark::State& state) {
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
        while (!(game.shell()->loaded() && game.shell()->title())) rt.tick();
        firstFrameMs += ms();
        playMs += ms();  // Play takes taps in the tick that shows the title
        std::filesystem::remove_all(dir);
    }
    state.counters["title_ms"] = firstFrameMs / double(state.iterations());
    state.counters["play_enabled_ms"] = playMs / double(state.iterations());
    state.counters["peak_MiB"] = peakMiB();
}
BENCHMARK(BM_StartToTitle)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
