// The real game in a real window, measured from the inside: each function is one child.
#include <vector>

#include "floor_draw.h"
#include "our_game.h"
#include "runner.h"
#include "shell/autoplay/autoplay.h"

namespace goals {

using namespace engine;
using curavel::Session;

namespace {

void pressRelease(Runtime& rt, Vec2 at, bool& pressed) {
    if (pressed) {
        rt.input().pointerUp(at);
    } else {
        rt.input().pointerMove(at);
        rt.input().pointerDown(at);
    }
    pressed = !pressed;
}

}  // namespace

// From nothing to the first frame on screen and to the first tap that Play takes: Play is
// tapped every other tick from the moment it exists until the root moves to the lobby.
int oursStart() {
    SDL_Init(SDL_INIT_EVENTS);
    OurGame g(1024, 600, true);
    std::int64_t firstFrame = -1;
    bool loadingFirst = false, pressed = false, done = false;
    g.rt->onTick(g.scope, [&] {
        auto* play = g.root() ? g.root()->find("bt_play") : nullptr;
        if (g.root() && g.root()->look() == 2) {
            reportNs("play_ns", nowNs());
            done = true;
        } else if (play && !play->boundsOnStage().empty()) {
            pressRelease(*g.rt, play->boundsOnStage().centre(), pressed);
        }
    });
    g.run([&] {
        if (firstFrame < 0 && g.rt->framesDrawn() > 0) {
            firstFrame = nowNs();
            loadingFirst = !g.game->shell()->loaded();
        }
        return done;
    });
    reportNs("first_frame_ns", firstFrame);
    report("first_frame_is_loading", loadingFirst);
    return 0;
}

namespace {
// Five customers walking to and fro across the hall, legs moving, as arrivals do.
void startWalkers(OurGame& g, std::vector<DisplayPtr>& walkers) {
    auto& lobbyMc = g.root()->at("lobbyMc");
    auto& art = g.rt->art();
    for (int i = 0; i < 5; ++i) {
        auto c = DisplayObject::create("benchWalker" + std::to_string(i));
        c->setLooks({Look{art.get("characters/customer_" + std::to_string(i + 1))}});
        auto legs = DisplayObject::create("walk");
        std::vector<Look> steps{Look{}};
        for (int n = 2; n <= 8; ++n) steps.push_back(Look{art.get("lobby/walk_" + std::to_string(n))});
        legs->setLooks(steps);
        c->addChild(legs);
        legs->play();
        c->setPosition(700 + 90 * i, 700 + 40 * (i % 3));
        lobbyMc.addChildAt(c, lobbyMc.indexOf(lobbyMc.at("clientVenit")));
        walkers.push_back(c);
    }
    for (std::size_t i = 0; i < walkers.size(); ++i) {
        auto turn = std::make_shared<std::function<void(bool)>>();
        DisplayObject* w = walkers[i].get();
        double x0 = w->x();
        *turn = [&g, w, x0, turn](bool out) {
            TweenOptions how;
            how.seconds = 2.5;
            how.onComplete = [turn, out] { (*turn)(!out); };
            w->setScaleX(out ? 1 : -1);
            g.rt->tweens().to(*w, {{"x", out ? x0 + 420 : x0}}, how, g.scope);
        };
        (*turn)(true);
    }
}
}  // namespace

// The lobby at its home view with five customers walking, then the same sprites drawn
// with raw SDL in the same window.
int oursBusyLobby() {
    SDL_Init(SDL_INIT_EVENTS);
    OurGame g(1024, 600, false);
    std::vector<DisplayPtr> walkers;
    Stretch s;
    bool done = false;
    g.inLobby([&] {
        g.title()->lobby()->cancelAll();
        startWalkers(g, walkers);
        measureLater(g, s, 2000, 5000, "busy", done);
    });
    g.run([&] { return done; });
    FloorDraw floor(g.window.renderer(), g.rt->stage());
    floor.run(5.0, "floor");
    return 0;
}

// Title, lobby, two customers treated and back, in a 1280 x 800 window, as fast as it goes:
// the autoplay plays through input, every tick draws and every frame is presented.
int oursSession() {
    SDL_Init(SDL_INIT_EVENTS);
    OurGame g(1280, 800, false);
    curavel::autoplay::Driver d(*g.rt, [&](const std::string& p) -> DisplayObject* {
        if (auto* r = g.root())
            if (auto* o = r->find(p)) return o;
        return g.rt->stage().find(p);
    });
    int presents = 0, presented = -1;
    curavel::autoplay::Limits limits;
    limits.afterTick = [&] {
        SDL_PumpEvents();
        if (g.rt->framesDrawn() == presented || !g.rt->renderer()) return;
        presented = g.rt->framesDrawn();
        g.rt->renderer()->present();
        ++presents;
    };
    auto summary = curavel::autoplay::play(*g.game, d, 2, limits);
    report("session_customers", summary.customers);
    report("session_stuck", summary.verdict != curavel::autoplay::Verdict::Done);
    report("session_frames", g.rt->framesDrawn());
    report("session_presents", presents);
    auto& stats = g.rt->pictures().stats();
    report("session_largest_screen_mib", double(stats.largestShownBytes) / (1 << 20));
    report("session_peak_pictures_mib", double(stats.peakResidentBytes) / (1 << 20));
    return 0;
}

const Child start("ours-start", oursStart), busy("ours-busy", oursBusyLobby), session("ours-session", oursSession);

const Line busyLine(50, "busy lobby", [](Runner& run, std::vector<Row>& rows) {
    Result b = run.child("ours-busy");
    double fps = b.at("busy_frames") / b.at("busy_wall_s");
    double perFrame = b.at("busy_cpu_ms_per_frame"), floorFrame = b.at("floor_cpu_ms_per_frame");
    rows.push_back({"busy lobby, five walking (frames a second)", fmt("%.1f", fps), fmt("%.1f", b.at("floor_fps")), "",
                    ">= 55", fps >= 54.5});
    rows.push_back({"busy lobby, CPU per frame (ms)", fmt("%.2f", perFrame), fmt("%.2f", floorFrame),
                    fmt("%.2f x floor", perFrame / floorFrame), "<= 1.2 x floor", perFrame <= 1.2 * floorFrame});
});

}  // namespace goals
