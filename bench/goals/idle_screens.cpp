// Screens left alone, as the game leaves them: the title, the lobby (arrivals go on, the
// idle hand shows), the shop open and each level waiting for the child. Each is measured
// from 30 s on over 20 s, then over 10 s once a minute without input has passed, then its
// floor animates as many sprites as it moved at most at once, in the same window.
#include <SDL_image.h>

#include <atomic>
#include <thread>
#include <unordered_map>

#include "floor_draw.h"
#include "our_game.h"
#include "runner.h"
#include "window_support.h"

namespace goals {

using namespace engine;

namespace {

constexpr std::int64_t kIdleFrom = 30000, kIdleTo = 50000, kRestFrom = 62000, kRestTo = 72000;

// Which drawn objects change on screen from one tick to the next: the most at once, with
// their pictures and boxes.
class Movers {
public:
    void sample(DisplayObject& stage) {
        std::vector<Moving> moved;
        std::vector<std::string> names;
        walk(stage, Affine{}, 1, moved, names);
        if (moved.size() > most_.size()) most_ = moved, names_ = names;
    }
    const std::vector<Moving>& most() const { return most_; }
    const std::vector<std::string>& names() const { return names_; }

private:
    struct Seen {
        Rect box;
        double alpha;
        int look;
    };
    void walk(DisplayObject& o, const Affine& parent, double alpha, std::vector<Moving>& moved,
              std::vector<std::string>& names) {
        if (!o.visible() || !o.present() || alpha <= 0) return;
        Affine m = parent * o.localTransform();
        double a = alpha * o.alpha();
        auto& look = o.lookAt(o.look());
        if (look.art && look.art->texture) {
            Seen now{m.box(look.art->rect), a, o.look()};
            auto it = seen_.find(&o);
            if (it != seen_.end() && (it->second.box.x != now.box.x || it->second.box.y != now.box.y ||
                                      it->second.box.w != now.box.w || it->second.box.h != now.box.h ||
                                      it->second.alpha != a || it->second.look != now.look)) {
                moved.push_back({look.art->texture, {float(now.box.x), float(now.box.y), float(now.box.w), float(now.box.h)}});
                std::string path = o.name();
                for (auto* p = o.parent(); p; p = p->parent()) path = p->name() + "/" + path;
                names.push_back(path);
            }
            seen_[&o] = now;
        }
        for (auto& c : o.children()) walk(*c, m, a, moved, names);
    }
    std::unordered_map<const DisplayObject*, Seen> seen_;
    std::vector<Moving> most_;
    std::vector<std::string> names_;
};

// Wakes the loop at each mark of wall time, so that a loop sleeping without a deadline
// still reaches its stop check; the event itself is nobody's input.
class Alarm {
public:
    Alarm(std::int64_t t0Ns, std::vector<std::int64_t> marksMs)
        : thread_([this, t0Ns, marksMs] {
              for (auto ms : marksMs) {
                  while (!quit_ && nowNs() < t0Ns + (ms + 2) * 1'000'000) SDL_Delay(20);
                  if (quit_) return;
                  SDL_Event e{};
                  e.type = SDL_USEREVENT;
                  SDL_PushEvent(&e);
              }
          }) {}
    ~Alarm() {
        quit_ = true;
        thread_.join();
    }

private:
    std::atomic<bool> quit_{false};
    std::thread thread_;
};

int oursIdleScreen() {
    std::string screen = std::getenv("GOALS_SCREEN");
    SDL_Init(SDL_INIT_EVENTS);
    OurGame g(1024, 600, false);
    std::int64_t t0 = -1;
    std::unique_ptr<Alarm> alarm;
    auto ready = [&] {
        t0 = nowNs();
        alarm = std::make_unique<Alarm>(t0, std::vector<std::int64_t>{kIdleFrom, kIdleTo, kRestFrom, kRestTo});
    };
    if (screen == "title") {
        g.when([&] { return g.titleUp(); }, ready);
    } else if (screen == "lobby") {
        g.inLobby(ready);
    } else if (screen == "shop") {
        g.inLobby([&] {
            g.tap("btShop");
            ready();
        });
    } else {
        int station = std::stoi(screen.substr(5));
        g.inLobby([&, station] {
            g.title()->startLevel(station, 1);
            g.when([&] { return g.title()->level() != nullptr; }, ready);
        });
    }
    Stretch s;
    Movers movers;
    std::optional<Scope> sampling;
    int phase = 0;
    g.run([&] {
        if (t0 < 0) return false;
        std::int64_t ms = (nowNs() - t0) / 1'000'000;
        if (phase == 0 && ms >= kIdleFrom) {
            s.begin(*g.rt);
            sampling.emplace();
            // The sampler's own time is not the game's.
            g.rt->onTickEnd(*sampling, [&] {
                double t = threadCpu();
                movers.sample(g.rt->stage());
                s.notOurs += threadCpu() - t;
            });
            phase = 1;
        } else if (phase == 1 && ms >= kIdleTo) {
            s.end(*g.rt, "idle");
            double px = 0;
            for (auto& d : g.rt->renderer()->lastDamage()) px += double(d.w) * d.h;
            report("idle_last_damage_px", px);
            report("idle_last_draw_calls", g.rt->renderer()->drawCalls());
            sampling.reset();
            phase = 2;
        } else if (phase == 2 && ms >= kRestFrom) {
            s.begin(*g.rt);
            phase = 3;
        } else if (phase == 3 && ms >= kRestTo) {
            s.end(*g.rt, "rest");
            phase = 4;
        }
        return phase == 4;
    });
    alarm.reset();
    SDL_Surface* bg = IMG_Load((kAssets / "art" / "loading" / "background.png").c_str());
    SDL_Texture* background = SDL_CreateTextureFromSurface(g.window.renderer(), bg);
    SDL_FreeSurface(bg);
    report("idle_movers", double(movers.most().size()));
    // What moved, for whoever reads the child's log.
    for (auto& n : movers.names()) std::fprintf(stderr, "moving: %s\n", n.empty() ? "(unnamed)" : n.c_str());
    runMovers(g.window.renderer(), background, movers.most(), 10.0, "floor");
    return 0;
}

const Child idle("ours-idle", oursIdleScreen);

const std::vector<std::pair<std::string, std::string>> kScreens = {
    {"title", "title"},         {"lobby", "lobby"},         {"shop", "shop open"},
    {"level0", "dentist level"}, {"level1", "bones level"}, {"level2", "injury level"},
    {"level3", "eye level"},     {"level4", "flu level"}};

// Side by side, each on an X server of its own: a window closing on the same screen would
// make the others redraw what it uncovers.
const Line idleLines(40, "idle screens", [](Runner& run, std::vector<Row>& rows) {
    std::vector<std::unique_ptr<curavel::testing::XServer>> xs;
    std::vector<Result> results(kScreens.size());
    std::vector<pid_t> pids;
    for (std::size_t i = 0; i < kScreens.size(); ++i) {
        xs.push_back(std::make_unique<curavel::testing::XServer>(1024, 600, run.work()));
        pids.push_back(run.startChild("ours-idle", {{"DISPLAY", xs.back()->display()}, {"GOALS_SCREEN", kScreens[i].first}},
                                      results[i]));
    }
    for (std::size_t i = 0; i < kScreens.size(); ++i) run.finish(pids[i], results[i]);
    for (std::size_t i = 0; i < kScreens.size(); ++i) {
        const Result& r = results[i];
        const std::string& name = kScreens[i].second;
        double cpu = r.at("idle_cpu_pct"), floor = r.at("floor_cpu_pct"), fps = r.at("idle_frames") / r.at("idle_wall_s");
        // With nothing moving the floor is a window waiting, and a ratio to it says nothing.
        bool still = r.at("floor_sprites") == 0;
        rows.push_back({name + " left alone, 30-50 s (% of a core, frames/s)", fmt("%.2f", cpu) + fmt(", %.1f", fps),
                        fmt("%.2f", floor) + fmt(", %.0f sprites", r.at("floor_sprites")),
                        still ? "" : fmt("%.2f x floor", cpu / floor), still ? "< 0.5, 0 frames" : "<= 1.2 x floor",
                        still ? cpu < 0.5 && fps == 0 : cpu <= 1.2 * floor});
        double restCpu = r.at("rest_cpu_pct"), restFrames = r.at("rest_frames");
        rows.push_back({name + " at rest, 62-72 s (% of a core, frames)", fmt("%.2f", restCpu) + fmt(", %.0f", restFrames),
                        "", "", "0 frames", restFrames == 0});
    }
});

}  // namespace
}  // namespace goals
