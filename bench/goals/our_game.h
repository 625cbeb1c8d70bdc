#pragma once
// The real game in a real window, as the binary starts it, for the children that measure it.
#include <SDL.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "child.h"
#include "engine/platform/window.h"
#include "game/StartCuravel.h"
#include "lobby/Curavel.h"
#include "shell/Main.h"
#include "shell/Session.h"

namespace goals {

struct OurGame {
    std::string recordDir;
    engine::WindowPlatform window;
    std::unique_ptr<engine::Runtime> rt;
    std::unique_ptr<curavel::Session> game;
    engine::Scope scope;

    OurGame(int w, int h, bool sound) : window(w, h, false) {
        char tmpl[] = "/tmp/curavel-goals-XXXXXX";
        recordDir = mkdtemp(tmpl);
        engine::RuntimeOptions o;
        o.assets = kAssets;
        o.seed = 4;
        o.audioDevice = sound;
        rt = std::make_unique<engine::Runtime>(o, window);
        rt->attachRenderer(window.renderer());
        rt->setDrawEachTick(true);
        rt->audio().loadLibrary(kAssets / "sounds");
        game = std::make_unique<curavel::Session>(*rt, recordDir);
        game->start();
    }
    ~OurGame() {
        game.reset();
        rt.reset();
        std::filesystem::remove_all(recordDir);
    }
    curavel::StartCuravel* title() { return game->shell() ? game->shell()->title() : nullptr; }
    engine::DisplayObject* root() { return game->shell() ? game->shell()->gameRoot() : nullptr; }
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
    // A press and, 100 ms later, its release at the centre of what `path` names.
    void tap(const std::string& path) {
        auto* o = root() ? root()->find(path) : nullptr;
        if (!o || o->boundsOnStage().empty()) return;
        engine::Vec2 at = o->boundsOnStage().centre();
        rt->input().pointerMove(at);
        rt->input().pointerDown(at);
        after(100, [this, at] { rt->input().pointerUp(at); });
    }
    // Play tapped on the title, as a child does; `then` half a second after the lobby shows.
    void inLobby(std::function<void()> then) {
        when([this] { return titleUp() && root() && root()->find("bt_play"); },
             [this, then] {
                 tapUntilLobby();
                 when([this] { return lobbyUp(); }, [this, then] { after(500, then); });
             });
    }

private:
    // Play may not take the first tap while the title settles: tap again until it does.
    void tapUntilLobby() {
        if (lobbyUp()) return;
        tap("bt_play");
        after(400, [this] { tapUntilLobby(); });
    }
};

// CPU and frames over a stretch of the loop.
// `notOurs` is CPU the measuring itself spent in the loop's thread, taken out of its figures.
struct Stretch {
    double wall0 = 0, cpu0 = 0, proc0 = 0, notOurs = 0;
    int frames0 = 0;
    void begin(engine::Runtime& rt) {
        wall0 = double(nowNs()) / 1e9, cpu0 = threadCpu(), proc0 = processCpu(), frames0 = rt.framesDrawn();
        notOurs = 0;
    }
    void end(engine::Runtime& rt, const char* prefix) {
        double wall = double(nowNs()) / 1e9 - wall0, cpu = threadCpu() - cpu0 - notOurs;
        std::string p = prefix;
        report((p + "_wall_s").c_str(), wall);
        report((p + "_cpu_pct").c_str(), 100 * cpu / wall);
        report((p + "_process_cpu_pct").c_str(), 100 * (processCpu() - proc0 - notOurs) / wall);
        report((p + "_measuring_cpu_pct").c_str(), 100 * notOurs / wall);
        report((p + "_frames").c_str(), rt.framesDrawn() - frames0);
        report((p + "_cpu_ms_per_frame").c_str(),
               rt.framesDrawn() > frames0 ? 1000 * cpu / (rt.framesDrawn() - frames0) : 0);
    }
};

// After `settleMs`, measures `forMs` of the loop as `name`, then sets `done`.
inline void measureLater(OurGame& g, Stretch& s, std::int64_t settleMs, std::int64_t forMs, const char* name,
                         bool& done) {
    g.after(settleMs, [&g, &s, forMs, name, &done] {
        s.begin(*g.rt);
        g.after(forMs, [&g, &s, name, &done] {
            s.end(*g.rt, name);
            done = true;
        });
    });
}

}  // namespace goals
