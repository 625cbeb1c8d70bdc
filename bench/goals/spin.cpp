// The spin wheel rolling and then raining coins in a real window, measured from the inside,
// then the same sprites drawn whole every frame with raw SDL: one child.
#include <SDL.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <stdexcept>

#include "child.h"
#include "engine/platform/window.h"
#include "floor_draw.h"
#include "game/StartCuravel.h"
#include "lobby/Curavel.h"
#include "shell/Main.h"
#include "shell/Session.h"

namespace goals {

using namespace engine;

// Pulls the lever with the pointer, then measures from the strip's first move for 7 s: the
// laps, the stop and most of the coin rain, every tick drawn.
int oursSpinRoll() {
    SDL_Init(SDL_INIT_EVENTS);
    char tmpl[] = "/tmp/curavel-goals-XXXXXX";
    std::filesystem::path record = mkdtemp(tmpl);
    WindowPlatform window(1024, 600, false);
    RuntimeOptions o;
    o.assets = kAssets;
    o.seed = 4;
    o.audioDevice = false;
    auto rt = std::make_unique<Runtime>(o, window);
    rt->attachRenderer(window.renderer());
    rt->setDrawEachTick(true);
    rt->audio().loadLibrary(kAssets / "sounds");
    auto session = std::make_unique<curavel::Session>(*rt, record);
    session->start();
    Scope scope;
    auto title = [&] { return session->shell() ? session->shell()->title() : nullptr; };
    auto root = [&] { return session->shell() ? session->shell()->gameRoot() : nullptr; };
    enum { Title, Lobby, Opened, Pulling, Rolling, Measuring, Done } step = Title;
    int wait = 0, pulled = 0;
    double wall0 = 0, cpu0 = 0;
    int frames0 = 0;
    const Vec2 knob{808, 190};
    rt->onTick(scope, [&] {
        switch (step) {
        case Title:
            if (title()) title()->goGame(), step = Lobby;
            break;
        case Lobby:
            if (title()->lobby() && root()->look() == 2 && ++wait > 30) {
                title()->lobby()->cancelAll();  // no arrivals meanwhile
                title()->lobby()->goGameSpin();
                step = Opened, wait = 0;
            }
            break;
        case Opened:  // the wheel's pictures in, so the finger's steps come one a tick
            if (!rt->loading() && ++wait > 30) {
                rt->input().pointerMove(knob);
                rt->input().pointerDown(knob);
                step = Pulling;
            }
            break;
        case Pulling:
            // Eight steps down, one a tick; the finger lifts a tick after the last.
            if (++pulled <= 8)
                rt->input().pointerMove({knob.x, knob.y + 10.0 * pulled});
            else
                rt->input().pointerUp({knob.x, knob.y + 80}), step = Rolling;
            break;
        case Rolling:
            if (auto* strip = root()->find("spinMc/mcPrize/mc"); strip && strip->y() > 0) {
                wall0 = double(nowNs()) / 1e9, cpu0 = threadCpu(), frames0 = rt->framesDrawn();
                step = Measuring;
                rt->timers().after(7000, scope, [&] {
                    double wall = double(nowNs()) / 1e9 - wall0;
                    int frames = rt->framesDrawn() - frames0;
                    report("spin_wall_s", wall);
                    report("spin_frames", frames);
                    report("spin_cpu_ms_per_frame", frames > 0 ? 1000 * (threadCpu() - cpu0) / frames : 0);
                    step = Done;
                });
            }
            break;
        default:
            break;
        }
    });
    window.run(*rt, [&] { return step == Done; });
    if (step != Done) throw std::runtime_error("the wheel did not roll");
    FloorDraw floor(window.renderer(), rt->stage());
    floor.run(5.0, "floor");
    scope.cancelAll();
    session.reset();
    rt.reset();
    std::filesystem::remove_all(record);
    return 0;
}

}  // namespace goals
