// The spin wheel rolling and then raining coins, measured from the inside, then the same
// sprites drawn whole every frame with raw SDL in the same window.
#include "floor_draw.h"
#include "our_game.h"
#include "runner.h"

namespace goals {

using namespace engine;

namespace {

// The lever pulled with the pointer, one step a tick; then 7 s from the strip's first move:
// the laps, the stop and most of the coin rain, every tick drawn.
int oursSpinRoll() {
    SDL_Init(SDL_INIT_EVENTS);
    OurGame g(1024, 600, false);
    const Vec2 knob{808, 190};
    int pulled = 0;
    bool done = false;
    double wall0 = 0, cpu0 = 0;
    int frames0 = 0;
    auto measure = [&] {
        wall0 = double(nowNs()) / 1e9, cpu0 = threadCpu(), frames0 = g.rt->framesDrawn();
        g.after(7000, [&] {
            double wall = double(nowNs()) / 1e9 - wall0;
            int frames = g.rt->framesDrawn() - frames0;
            report("spin_wall_s", wall);
            report("spin_frames", frames);
            report("spin_cpu_ms_per_frame", frames > 0 ? 1000 * (threadCpu() - cpu0) / frames : 0);
            done = true;
        });
    };
    auto rolling = [&] {
        auto* strip = g.root()->find("spinMc/mcPrize/mc");
        return strip && strip->y() > 0;
    };
    g.inLobby([&] {
        g.title()->lobby()->cancelAll();  // no arrivals meanwhile
        g.title()->lobby()->goGameSpin();
        // Once its pictures are in, so that the finger's steps come one a tick.
        g.when([&] { return !g.rt->loading(); },
               [&] {
                   g.after(500, [&] {
                       g.rt->input().pointerMove(knob);
                       g.rt->input().pointerDown(knob);
                       g.rt->onTick(g.scope, [&] {
                           // Eight steps down; the finger lifts a tick after the last.
                           if (++pulled <= 8)
                               g.rt->input().pointerMove({knob.x, knob.y + 10.0 * pulled});
                           else if (pulled == 9)
                               g.rt->input().pointerUp({knob.x, knob.y + 80});
                       });
                       g.when(rolling, measure);
                   });
               });
    });
    g.run([&] { return done; });
    FloorDraw floor(g.window.renderer(), g.rt->stage());
    floor.run(5.0, "floor");
    return 0;
}

}  // namespace

const Child spin("ours-spin", oursSpinRoll);

const Line spinLine(55, "spin wheel", [](Runner& run, std::vector<Row>& rows) {
    Result s = run.child("ours-spin");
    double perFrame = s.at("spin_cpu_ms_per_frame"), floorFrame = s.at("floor_cpu_ms_per_frame");
    rows.push_back({"spin wheel roll and coin rain, CPU per frame (ms)", fmt("%.2f", perFrame), fmt("%.2f", floorFrame),
                    fmt("%.2f x floor", perFrame / floorFrame), "<= 1.2 x floor", perFrame <= 1.2 * floorFrame});
});

}  // namespace goals
