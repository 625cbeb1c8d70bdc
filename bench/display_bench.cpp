// What a busy frame costs: our whole tick (update + draw) against the same drawing done
// with raw SDL on an identical offscreen software renderer, and what an idle tick costs.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/display/art_library.h"
#include "engine/display/display_object.h"
#include "engine/platform/headless.h"
#include "engine/platform/runtime.h"
#include "engine/tween/tweens.h"

namespace {

using namespace engine;

// scene() moves every kSprites / kMoving-th sprite, an integer division: 300 / 60 = 5. The count
// of movers is exact only while kMoving divides kSprites, and a kMoving above kSprites would make
// that step zero and the modulo there undefined.
constexpr int kSprites = 300;
constexpr int kMoving = 60;
constexpr double kDrawnSize = 128;  // stage units, the longer side
constexpr double kSpinSeconds = 2, kPulseSeconds = 0.5, kPulse = 1.25;

// Names relative to the art directory. The ten repeat through the 300 sprites, and since every
// fifth one moves, the movers are those at index 0 and 5 here: characters/customer_1 and
// kit/button_pill.
const char* const kArtNames[] = {
    "characters/customer_1", "characters/customer_2",
    "characters/customer_3", "characters/customer_4",
    "characters/customer_5", "kit/button_pill",
    "kit/button_pill_green", "kit/close",
    "kit/icon_button",       "kit/panel",
};

struct Sprite {
    std::string art;
    double x, y;
    bool moving;
};

// The same scene for every benchmark: every fifth sprite moves.
std::vector<Sprite> scene() {
    // The fixed seed makes each call return the same positions, so the benchmarks draw the same
    // scene although each calls scene() for itself.
    std::mt19937 gen(20260101);
    std::uniform_real_distribution<double> ux(0, kStageWidth), uy(0, kStageHeight);
    std::vector<Sprite> out;
    for (int i = 0; i < kSprites; ++i) {
        // Two separate declarators fix the order of the draws, x before y. As arguments of one
        // call their order would be unspecified.
        double x = ux(gen), y = uy(gen);
        out.push_back({kArtNames[i % std::size(kArtNames)], x, y, i % (kSprites / kMoving) == 0});
    }
    return out;
}

// Scales the longer side to 128: a 256 x 64 rect gives 0.5 and is drawn 128 x 32. The longer side
// must not be zero.
double fitScale(const Rect& r) { return kDrawnSize / std::max(r.w, r.h); }

// Member order matters: rt is built on platform, so platform is declared first and destroyed last.
// The two lambdas capture this, so a scene must stay at the address where it was built.
struct OurScene {
    HeadlessPlatform platform;
    std::unique_ptr<Runtime> rt;
    Scope scope;
    // Borrowed pointers to children added to the stage; they are valid only while the stage keeps
    // them.
    std::vector<DisplayObject*> moving;
    std::function<void(DisplayObject&)> spin;
    std::function<void(DisplayObject&, double, bool)> pulse;

    explicit OurScene(bool animate) {
        RuntimeOptions o;
        o.assets = CURAVEL_DEFAULT_ASSETS;
        rt = std::make_unique<Runtime>(o, platform);
        rt->attachRenderer(platform.renderer());
        for (auto& s : scene()) {
            auto art = rt->art().get(s.art);
            rt->pictures().decodeNow(*art, 1);
            auto d = DisplayObject::create();
            d->setLooks({Look{art}});
            d->setPosition(s.x, s.y);
            d->setScale(fitScale(art->rect));
            auto& added = rt->stage().addChild(d);
            if (s.moving) moving.push_back(&added);
        }
        // Loops restarted from their own completion, as the game's idle animations are.
        spin = [this](DisplayObject& d) {
            // Each turn starts again from 0. Left at 360 by the turn before, the next tween to 360
            // would have no distance to cover.
            d.setRotation(0);
            TweenOptions t;
            t.seconds = kSpinSeconds;
            // d is a reference, so this captures the display object itself and not the parameter,
            // which is gone by the time the tween completes.
            t.onComplete = [this, &d] { spin(d); };
            rt->tweens().to(d, {{"rotation", 360}}, t, scope);
        };
        // base is handed on unchanged from one half to the next, so the size cannot drift: a base
        // of 0.5 goes to 0.625, back to 0.5, and so on.
        pulse = [this](DisplayObject& d, double base, bool up) {
            TweenOptions t;
            t.seconds = kPulseSeconds;
            t.onComplete = [this, &d, base, up] { pulse(d, base, !up); };
            rt->tweens().to(d, {{"scale", up ? base * kPulse : base}}, t, scope);
        };
        if (animate)
            for (auto* d : moving) {
                spin(*d);
                pulse(*d, d->scaleX(), true);
            }
        // The first frame, and the sharper versions of what is drawn large.
        rt->pictures().setStillMs(0);
        // Ticks at least once, then until nothing is loading and no picture work is left, so that
        // this work stays out of the timed loops.
        do rt->tick();
        while (rt->loading() || rt->pictures().hasWork());
    }
};

void BM_OurTick(benchmark::State& state) {
    OurScene s(true);
    // Frames drawn during set-up are subtracted from the counter below.
    int drawn = s.rt->framesDrawn();
    for (auto _ : state) {
        // Asks for a full redraw ahead of each tick, to match the floor, which clears and draws
        // everything in each iteration.
        s.rt->renderer()->forceRedraw();
        s.rt->tick();
    }
    // Averaged over the iterations: 1 means that each timed tick drew a frame, and less means that
    // some were skipped and the time is not that of a full draw.
    state.counters["framesDrawn"] =
        benchmark::Counter(s.rt->framesDrawn() - drawn, benchmark::Counter::kAvgIterations);
    state.counters["drawCalls"] = s.rt->renderer()->drawCalls();
    state.counters["tweens"] = static_cast<double>(s.rt->tweens().running());
}

void BM_IdleTick(benchmark::State& state) {
    OurScene s(false);
    int drawn = s.rt->framesDrawn();
    for (auto _ : state) s.rt->tick();
    // A plain total, not an average, so that even one frame drawn among thousands of idle ticks
    // shows.
    state.counters["framesDrawn"] = s.rt->framesDrawn() - drawn;
}

// The floor: the same textures at the same places, drawn with plain SDL calls.
void BM_RawSdlFloor(benchmark::State& state) {
    // SDL reads this hint when a texture is created, so it has to be set before the loading loop.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");  // as the headless platform draws
    SDL_Surface* target =
        SDL_CreateRGBSurfaceWithFormat(0, int(kStageWidth), int(kStageHeight), 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    // Also catches a failed surface, since SDL makes no renderer for a null one.
    if (!r) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    const auto artDir = std::filesystem::path(CURAVEL_DEFAULT_ASSETS) / "art";
    struct Tex {
        SDL_Texture* tex;
        Rect rect;
    };
    std::map<std::string, Tex> textures;
    for (const char* name : kArtNames) {
        SDL_Surface* loaded = IMG_Load((artDir / (std::string(name) + ".png")).c_str());
        if (!loaded) {
            state.SkipWithError(IMG_GetError());
            return;
        }
        // Brings each picture to the pixel format of the target surface before it becomes a
        // texture.
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        SDL_Texture* t = SDL_CreateTextureFromSurface(r, argb);
        SDL_FreeSurface(argb);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        textures[name] = {t, readViewBox(artDir / (std::string(name) + ".svg"))};
    }
    auto sprites = scene();
    std::int64_t frame = 0;
    for (auto _ : state) {
        // Time advances by one tick per iteration and not by the wall clock, so the poses do not
        // depend on how fast the machine draws.
        ++frame;
        // The moving ones turn a full circle in 2 s and pulse in 0.5 s halves, like ours.
        double seconds = double(frame * 1000 / Clock::kTicksPerSecond) / 1000;
        // At 0.5 s a quarter of the 2 s turn is done, which gives 90 degrees.
        double angle = std::fmod(seconds / kSpinSeconds, 1.0) * 360;
        double half = std::fmod(seconds / kPulseSeconds, 2.0);
        // A triangle wave between 1 and 1.25: at 0.75 s half is 1.5, so the factor is 1 + 0.25 *
        // 0.5 = 1.125, on its way down.
        double pulse = 1 + (kPulse - 1) * (half < 1 ? half : 2 - half);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (auto& s : sprites) {
            const Tex& t = textures[s.art];
            double k = fitScale(t.rect) * (s.moving ? pulse : 1);
            // The sprite's position is the origin of its art, not its corner. A rect at -50, -50
            // of 100 x 100 has k = 1.28 at rest, so its corner lies 64 units left of and above the
            // position.
            SDL_FRect dst{float(s.x + t.rect.x * k), float(s.y + t.rect.y * k), float(t.rect.w * k),
                          float(t.rect.h * k)};
            if (s.moving) {
                // SDL measures the centre from the corner of dst, so this is the art's origin
                // again, 64, 64 in the same case, and the sprite turns about its position.
                SDL_FPoint centre{float(-t.rect.x * k), float(-t.rect.y * k)};
                SDL_RenderCopyExF(r, t.tex, nullptr, &dst, angle, &centre, SDL_FLIP_NONE);
            } else {
                SDL_RenderCopyF(r, t.tex, nullptr, &dst);
            }
        }
        benchmark::DoNotOptimize(target->pixels);
    }
    // Textures go before the renderer that made them, and the surface last because the renderer
    // draws into it.
    for (auto& [n, t] : textures) SDL_DestroyTexture(t.tex);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
}

BENCHMARK(BM_OurTick)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawSdlFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdleTick)->Unit(benchmark::kMicrosecond);

// Prints the console table as usual and remembers each benchmark's time per iteration.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Colour only on a terminal, so logs stay plain text.
    RatioReporter() : ConsoleReporter(isatty(1) ? OO_ColorTabular : OO_Tabular) {}
    std::map<std::string, double> ms;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (auto& run : runs) {
            // A failed benchmark leaves no entry, and main then prints no ratio.
            if (run.error_occurred) continue;
            // With repetitions, the mean is reported after the single runs and overwrites them
            // under the same name; other aggregates, such as the deviation, are passed over.
            bool mean = run.run_type == Run::RT_Aggregate && run.aggregate_name == "mean";
            if (run.run_type != Run::RT_Iteration && !mean) continue;
            // The multiplier is units per second, so any unit becomes milliseconds: 800 us gives
            // 800 / 1e6 * 1000 = 0.8.
            double t = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1000;
            ms[run.run_name.function_name] = t;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    auto ours = reporter.ms.find("BM_OurTick"), floor = reporter.ms.find("BM_RawSdlFloor");
    // Either entry is absent when a filter left its benchmark out or it failed; the last test
    // guards the division.
    if (ours != reporter.ms.end() && floor != reporter.ms.end() && floor->second > 0)
        std::printf("ours/floor = %.2f (our tick %.2f ms, raw SDL draw %.2f ms, of an 18.2 ms tick)\n",
                    ours->second / floor->second, ours->second, floor->second);
    return 0;
}
