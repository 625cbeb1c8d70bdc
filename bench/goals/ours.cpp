// The real game in a real window, measured from the inside: each function is one child.
#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "child.h"
#include "engine/platform/window.h"
#include "floor_draw.h"
#include "game/StartCuravel.h"
#include "lobby/Curavel.h"
#include "shell/Main.h"
#include "shell/autoplay/autoplay.h"
#include "shell/Session.h"

namespace goals {

using namespace engine;
using curavel::Session;

namespace {

// The game as the binary starts it, in a window of the given size.
struct OurGame {
    std::string recordDir;
    WindowPlatform window;
    std::unique_ptr<Runtime> rt;
    std::unique_ptr<Session> game;
    Scope scope;

    OurGame(int w, int h, bool sound) : window(w, h, false) {
        char tmpl[] = "/tmp/curavel-goals-XXXXXX";
        recordDir = mkdtemp(tmpl);
        RuntimeOptions o;
        o.assets = kAssets;
        o.seed = 4;
        o.audioDevice = sound;
        rt = std::make_unique<Runtime>(o, window);
        rt->attachRenderer(window.renderer());
        rt->setDrawEachTick(true);
        rt->audio().loadLibrary(kAssets / "sounds");
        game = std::make_unique<Session>(*rt, recordDir);
        game->start();
    }
    ~OurGame() {
        game.reset();
        rt.reset();
        std::filesystem::remove_all(recordDir);
    }
    curavel::StartCuravel* title() { return game->shell() ? game->shell()->title() : nullptr; }
    DisplayObject* root() { return game->shell() ? game->shell()->gameRoot() : nullptr; }
    // Runs `fn` after `ms` on the loop's own clock; a timer wakes a sleeping loop.
    void after(std::int64_t ms, std::function<void()> fn) { rt->timers().after(ms, scope, std::move(fn)); }
    // Polls `ready` every 50 ms, then runs `then`.
    void when(std::function<bool()> ready, std::function<void()> then) {
        if (ready()) return then();
        after(50, [this, ready, then] { when(ready, then); });
    }
    void run(const std::function<bool()>& stop) { window.run(*rt, stop); }
    bool titleUp() { return title() != nullptr; }
    bool lobbyUp() { return title() && title()->lobby() && root() && root()->look() == 2; }
    // Play tapped on the title; `then` half a second after the lobby shows.
    void inLobby(std::function<void()> then) {
        when([this] { return titleUp(); },
             [this, then] {
                 title()->goGame();
                 when([this] { return lobbyUp(); }, [this, then] { after(500, then); });
             });
    }
};

// CPU and frames over a stretch of the loop.
struct Stretch {
    double wall0 = 0, cpu0 = 0, proc0 = 0;
    int frames0 = 0;
    void begin(Runtime& rt) {
        wall0 = double(nowNs()) / 1e9, cpu0 = threadCpu(), proc0 = processCpu(), frames0 = rt.framesDrawn();
    }
    void end(Runtime& rt, const char* prefix) {
        double wall = double(nowNs()) / 1e9 - wall0;
        std::string p = prefix;
        report((p + "_wall_s").c_str(), wall);
        report((p + "_cpu_pct").c_str(), 100 * (threadCpu() - cpu0) / wall);
        report((p + "_process_cpu_pct").c_str(), 100 * (processCpu() - proc0) / wall);
        report((p + "_frames").c_str(), rt.framesDrawn() - frames0);
        report((p + "_cpu_ms_per_frame").c_str(),
               rt.framesDrawn() > frames0 ? 1000 * (threadCpu() - cpu0) / (rt.framesDrawn() - frames0) : 0);
    }
};

// After `settleMs`, measures `forMs` of the loop as `name`, then sets `done`.
void measureLater(OurGame& g, Stretch& s, std::int64_t settleMs, std::int64_t forMs, const char* name, bool& done) {
    g.after(settleMs, [&g, &s, forMs, name, &done] {
        s.begin(*g.rt);
        g.after(forMs, [&g, &s, name, &done] {
            s.end(*g.rt, name);
            done = true;
        });
    });
}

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

// 20 s of the title, or of a lobby where nothing moves, after everything has settled.
int oursIdle(bool lobby) {
    SDL_Init(SDL_INIT_EVENTS);
    OurGame g(1024, 600, false);
    Stretch s;
    bool done = false;
    auto measure = [&] {
        // A request that never finishes, under way through the measured stretch.
        if (const char* url = std::getenv("GOALS_STALLED_URL"))
            g.rt->net().get(url, {.maxBytes = 1024, .timeoutMs = 120000}, g.scope, [](HttpResult&) {});
        measureLater(g, s, 3000, 20000, "idle", done);
    };
    if (!lobby) {
        g.when([&] { return g.titleUp(); }, measure);
    } else {
        g.inLobby([&] {
            g.title()->lobby()->cancelAll();  // no more arrivals: the lobby as it stands, still
            measure();
        });
    }
    g.run([&] { return done; });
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

// The bones level on its first visit, waiting for the child: only the hint arrow moves.
int oursBones() {
    SDL_Init(SDL_INIT_EVENTS);
    OurGame g(1024, 600, false);
    Stretch s;
    bool done = false;
    g.inLobby([&] {
        g.title()->startLevel(1, 1);
        g.when([&] { return g.title()->level() != nullptr; },
               [&] { measureLater(g, s, 4000, 10000, "bones", done); });
    });
    g.run([&] { return done; });
    FloorDraw floor(g.window.renderer(), g.rt->stage());
    floor.run(5.0, "floor");
    return 0;
}

// Title, lobby, the bones level and back, in a 1280 x 800 window, as fast as it goes: the
// autoplay plays one customer through input and every tick draws.
int oursSession() {
    SDL_Init(SDL_INIT_EVENTS);
    OurGame g(1280, 800, false);
    curavel::autoplay::Driver d(*g.rt, [&](const std::string& p) -> DisplayObject* {
        if (auto* r = g.root())
            if (auto* o = r->find(p)) return o;
        return g.rt->stage().find(p);
    });
    auto summary = curavel::autoplay::play(*g.game, d, 1);
    report("session_customers", summary.customers);
    report("session_stuck", summary.verdict != curavel::autoplay::Verdict::Done);
    report("session_frames", g.rt->framesDrawn());
    auto& stats = g.rt->pictures().stats();
    report("session_largest_screen_mib", double(stats.largestShownBytes) / (1 << 20));
    report("session_peak_pictures_mib", double(stats.peakResidentBytes) / (1 << 20));

    return 0;
}

}  // namespace goals
