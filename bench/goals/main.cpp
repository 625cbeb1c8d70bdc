// Measures each performance goal of the game against a floor program in the same run and
// prints one table. Starts its own Xvfb; see bench/README.md.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "child.h"
#include "child_process.h"
#include "harness.h"
#include "window_support.h"

namespace {

using namespace curavel::testing;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

struct Result {
    std::map<std::string, double> v;
    double maxRssMiB = 0;
    double wallMs = 0;
    std::int64_t spawnNs = 0;
    std::string log;
    double at(const std::string& k) const {
        auto it = v.find(k);
        return it == v.end() ? -1 : it->second;
    }
};

class Runner {
public:
    Runner(fs::path self, std::string display, fs::path work)
        : self_(std::move(self)), display_(std::move(display)), work_(std::move(work)) {}

    pid_t start(const std::vector<std::string>& argv, std::map<std::string, std::string> env, Result& r) {
        if (!env.count("DISPLAY")) env["DISPLAY"] = display_;
        env["SDL_AUDIODRIVER"] = "dummy";
        r.spawnNs = goals::nowNs();
        return spawn(argv, env, work_ / ("child" + std::to_string(++count_) + ".log"));
    }
    void finish(pid_t pid, Result& r) {
        rusage u{};
        auto status = waitFor(pid, 600s, &u);
        r.wallMs = double(goals::nowNs() - r.spawnNs) / 1e6;
        r.maxRssMiB = double(u.ru_maxrss) / 1024.0;
        r.log = slurp(work_ / ("child" + std::to_string(countFor_[pid]) + ".log"));
        std::istringstream in(r.log);
        for (std::string line; std::getline(in, line);) {
            auto eq = line.find('=');
            if (eq == std::string::npos || eq == 0) continue;
            try {
                r.v[line.substr(0, eq)] = std::stod(line.substr(eq + 1));
            } catch (const std::exception&) {
            }
        }
        if (status != 0) std::cerr << "goals: a child failed (" << (status ? *status : -1) << "):\n" << r.log;
    }
    Result child(const std::string& name, std::map<std::string, std::string> env = {}) {
        Result r;
        pid_t pid = startChild(name, std::move(env), r);
        finish(pid, r);
        return r;
    }
    pid_t startChild(const std::string& name, std::map<std::string, std::string> env, Result& r) {
        pid_t pid = start({self_.string(), "--child", name}, std::move(env), r);
        countFor_[pid] = count_;
        return pid;
    }
    Result program(const std::vector<std::string>& argv) {
        Result r;
        pid_t pid = start(argv, {}, r);
        countFor_[pid] = count_;
        finish(pid, r);
        return r;
    }

private:
    fs::path self_;
    std::string display_;
    fs::path work_;
    int count_ = 0;
    std::map<pid_t, int> countFor_;
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

struct Row {
    std::string what, ours, floor, compare, goal;
    bool met;
};

std::string fmt(const char* f, double v) {
    char b[64];
    std::snprintf(b, sizeof b, f, v);
    return b;
}

int parent() {
    if (!onPath("Xvfb")) {
        std::cerr << "goals: Xvfb is not installed (tools/install-deps.sh installs it)\n";
        return 1;
    }
    TempDir work;
    XServer x(1280, 800, work.path());
    if (!x.running()) {
        std::cerr << "goals: Xvfb did not start\n";
        return 1;
    }
    Runner run(fs::read_symlink("/proc/self/exe"), x.display(), work.path());
    std::vector<Row> rows;
    std::cerr << "goals: start-up (5 runs each)...\n";
    std::vector<double> oursFirst, oursPlay, floorFirst, floorPlay;
    bool loadingFirst = true;
    for (int i = 0; i < 5; ++i) {
        Result o = run.child("ours-start"), f = run.child("floor-start");
        oursFirst.push_back(double(o.at("first_frame_ns") - double(o.spawnNs)) / 1e6);
        oursPlay.push_back(double(o.at("play_ns") - double(o.spawnNs)) / 1e6);
        floorFirst.push_back(double(f.at("first_frame_ns") - double(f.spawnNs)) / 1e6);
        floorPlay.push_back(double(f.at("play_ns") - double(f.spawnNs)) / 1e6);
        loadingFirst = loadingFirst && o.at("first_frame_is_loading") == 1;
    }
    double of = median(oursFirst), ff = median(floorFirst), op = median(oursPlay), fp = median(floorPlay);
    rows.push_back({"first visible frame (ms)", fmt("%.0f", of), fmt("%.0f", ff), fmt("%+.0f ms", of - ff),
                    "floor + 100", of - ff <= 100});
    rows.push_back({"  ... and it is the loading screen", loadingFirst ? "yes" : "no", "", "", "yes", loadingFirst});
    rows.push_back({"Play takes a tap (ms)", fmt("%.0f", op), fmt("%.0f", fp), fmt("%+.0f ms", op - fp),
                    "floor + 400", op - fp <= 400});

    std::cerr << "goals: memory of a session in a 1280 x 800 window...\n";
    Result session = run.child("ours-session");
    Result bare = run.child("floor-window", {{"GOALS_W", "1280"}, {"GOALS_H", "800"}, {"GOALS_SECONDS", "0"}});
    double largest = session.at("session_largest_screen_mib");
    bool memOk = session.maxRssMiB < 80 && (largest < 0 || session.maxRssMiB <= bare.maxRssMiB + 2 * largest);
    rows.push_back({"peak memory, title > lobby > bones > lobby, 1280x800 (MiB)", fmt("%.1f", session.maxRssMiB),
                    fmt("%.1f", bare.maxRssMiB), fmt("%+.1f MiB", session.maxRssMiB - bare.maxRssMiB),
                    largest < 0 ? std::string("< 80") : fmt("< 80 and floor + 2 x %.1f", largest), memOk});

    std::cerr << "goals: headless autoplay of 50 customers...\n";
    TempDir record;
    Result autoplay = run.program(
        {CURAVEL_BINARY, "--headless", "--autoplay", "50", "--seed", "1", "--record", record.path().string()});
    Result ticks = run.child("floor-ticks");
    double simSeconds = 0;
    if (auto at = autoplay.log.find("seconds="); at != std::string::npos)
        simSeconds = std::stod(autoplay.log.substr(at + 8));
    double speed = simSeconds / (autoplay.wallMs / 1000.0), floorSpeed = ticks.at("sim_per_wall");
    rows.push_back({"headless autoplay peak memory (MiB)", fmt("%.1f", autoplay.maxRssMiB), fmt("%.1f", ticks.maxRssMiB),
                    fmt("%+.1f MiB", autoplay.maxRssMiB - ticks.maxRssMiB), "< 40", autoplay.maxRssMiB < 40});
    rows.push_back({"headless autoplay, 50 customers (simulated s / wall s)", fmt("%.0f", speed), fmt("%.0f", floorSpeed),
                    fmt("%.3f of floor", speed / floorSpeed), ">= 2000", speed >= 2000});

    std::cerr << "goals: 20 s idle on the title and in a still lobby...\n";
    // Side by side, each on an X server of its own: a window closing on the same screen
    // would make the others redraw what it uncovers.
    XServer xa(1024, 600, work.path()), xb(1024, 600, work.path()), xc(1024, 600, work.path());
    Result idleTitle, idleLobby, idleFloor;
    pid_t a = run.startChild("ours-idle-title", {{"DISPLAY", xa.display()}}, idleTitle);
    pid_t b = run.startChild("ours-idle-lobby", {{"DISPLAY", xb.display()}}, idleLobby);
    pid_t c = run.startChild("floor-window",
                             {{"DISPLAY", xc.display()}, {"GOALS_W", "1024"}, {"GOALS_H", "600"}, {"GOALS_SECONDS", "20"}},
                             idleFloor);
    run.finish(a, idleTitle);
    run.finish(b, idleLobby);
    run.finish(c, idleFloor);
    for (auto* r : {&idleTitle, &idleLobby}) {
        double cpu = r->at("idle_cpu_pct"), frames = r->at("idle_frames");
        rows.push_back({r == &idleTitle ? "idle title, 20 s (% of a core, frames)" : "idle still lobby, 20 s (% of a core, frames)",
                        fmt("%.2f", cpu) + fmt(", %.0f", frames), fmt("%.2f", idleFloor.at("idle_cpu_pct")), "",
                        "< 0.5, 0 frames", cpu < 0.5 && frames == 0});
    }

    std::cerr << "goals: busy lobby...\n";
    Result busy = run.child("ours-busy");
    double fps = busy.at("busy_frames") / busy.at("busy_wall_s");
    double perFrame = busy.at("busy_cpu_ms_per_frame"), floorFrame = busy.at("floor_cpu_ms_per_frame");
    rows.push_back({"busy lobby, five walking (frames a second)", fmt("%.1f", fps), fmt("%.1f", busy.at("floor_fps")), "",
                    ">= 55", fps >= 54.5});
    rows.push_back({"busy lobby, CPU per frame (ms)", fmt("%.2f", perFrame), fmt("%.2f", floorFrame),
                    fmt("%.2f x floor", perFrame / floorFrame), "<= 1.2 x floor", perFrame <= 1.2 * floorFrame});

    std::cerr << "goals: bones level with the hint arrow...\n";
    Result bones = run.child("ours-bones");
    double bonesCpu = bones.at("bones_cpu_pct");
    rows.push_back({"bones level, hint arrow only (% of a core)", fmt("%.1f", bonesCpu), fmt("%.1f", bones.at("floor_cpu_pct")),
                    fmt("%.2f x floor", bonesCpu / bones.at("floor_cpu_pct")), "< 15", bonesCpu < 15});

    std::cerr << "goals: spin wheel rolling, then its coin rain...\n";
    Result spin = run.child("ours-spin");
    double spinFrame = spin.at("spin_cpu_ms_per_frame"), spinFloor = spin.at("floor_cpu_ms_per_frame");
    rows.push_back({"spin wheel roll and coin rain, CPU per frame (ms)", fmt("%.2f", spinFrame), fmt("%.2f", spinFloor),
                    fmt("%.2f x floor", spinFrame / spinFloor), "<= 1.2 x floor", spinFrame <= 1.2 * spinFloor});

    std::size_t w0 = 0;
    for (auto& r : rows) w0 = std::max(w0, r.what.size());
    std::printf("%-*s  %14s  %10s  %18s  %28s  %s\n", int(w0), "goal", "ours", "floor", "compared", "target", "met");
    for (auto& r : rows)
        std::printf("%-*s  %14s  %10s  %18s  %28s  %s\n", int(w0), r.what.c_str(), r.ours.c_str(), r.floor.c_str(),
                    r.compare.c_str(), r.goal.c_str(), r.met ? "yes" : "NO");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--child") == 0) {
        std::string c = argv[2];
        try {
            if (c == "ours-start") return goals::oursStart();
            if (c == "ours-idle-title") return goals::oursIdle(false);
            if (c == "ours-idle-lobby") return goals::oursIdle(true);
            if (c == "ours-busy") return goals::oursBusyLobby();
            if (c == "ours-bones") return goals::oursBones();
            if (c == "ours-session") return goals::oursSession();
            if (c == "ours-spin") return goals::oursSpinRoll();
            if (c == "floor-start") return goals::floorStart();
            if (c == "floor-window") return goals::floorWindow();
            if (c == "floor-ticks") return goals::floorTicks();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "goals %s: %s\n", c.c_str(), e.what());
            return 1;
        }
        std::fprintf(stderr, "goals: no child '%s'\n", c.c_str());
        return 2;
    }
    if (argc > 1) {
        std::fprintf(stderr, "usage: goals_bench   (runs every goal and prints one table)\n");
        return 2;
    }
    return parent();
}
