// Memory and speed of whole sessions: one in a window that shows every frame, and the
// headless autoplay.
#include <sys/wait.h>

#include <thread>

#include "child.h"
#include "harness.h"
#include "runner.h"
#include "x_root.h"

namespace goals {
namespace {

using namespace std::chrono_literals;

// Three goals that judge whole sessions by peak memory, speed and what reaches the screen. The
// window session is watched from outside by sampling the X root while the child plays, and its
// peak is then set against a bare window of the same size. The headless lines run the game binary
// itself, one comparing its speed and memory with empty ticks, the other comparing a long run's
// peak with a short one's. Each line appends its finished rows, verdict included, to the shared
// table.
const Line session(20, "window session", [](Runner& run, std::vector<Row>& rows) {
    RootPixels root(run.display(), 1280, 800);
    Result r;
    pid_t pid = run.startChild("ours-session", {}, r);
    // Screenshots while it plays: a session that never presents leaves the screen flat.
    int colours = 0, shots = 0;
    // WNOWAIT leaves an exited child unreaped, so run.finish can still collect it. With WNOHANG,
    // si_pid stays 0 while the child runs; a failing waitid counts as not running.
    auto running = [pid] {
        siginfo_t info{};
        return waitid(P_PID, id_t(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
    };
    // 200 shots with half a second of sleep before each stop the sampling after about 100 seconds,
    // even if the child still runs.
    while (shots < 200 && running()) {
        std::this_thread::sleep_for(500ms);
        // A shot counts only when more than half of the root is drawn, and the richest one is
        // kept, so a plain screen at one moment does not spoil the result.
        if (root.open() && root.drawnShare() > 0.5) colours = std::max(colours, root.colours());
        ++shots;
    }
    run.finish(pid, r);
    // With 0 seconds the floor shows its picture and skips the waiting loop, so its peak is that
    // of opening and filling the window.
    Result bare = run.child("floor-window", {{"GOALS_W", "1280"}, {"GOALS_H", "800"}, {"GOALS_SECONDS", "0"}});
    double largest = r.at("session_largest_screen_mib");
    bool presented = colours >= 16 && r.at("session_presents") > 0;
    // With a bare window at 30 MiB and a largest screen of 10 MiB, the session may use 50 MiB. A
    // negative `largest` drops that bound and leaves only the 80 MiB one.
    bool ok = presented && r.maxRssMiB < 80 && (largest < 0 || r.maxRssMiB <= bare.maxRssMiB + 2 * largest);
    rows.push_back({"peak memory, a 1280x800 window presenting every frame (MiB)", fmt("%.1f", r.maxRssMiB),
                    fmt("%.1f", bare.maxRssMiB), fmt("%+.1f MiB", r.maxRssMiB - bare.maxRssMiB),
                    largest < 0 ? std::string("< 80") : fmt("< 80 and floor + 2 x %.1f", largest), ok});
    rows.push_back({"  ... its screen during it (colours seen)", fmt("%.0f", colours), "", "",
                    "not flat (>= 16)", presented});
});

const Line autoplay(30, "headless autoplay", [](Runner& run, std::vector<Row>& rows) {
    curavel::testing::TempDir record;
    Result a = run.program(
        {CURAVEL_BINARY, "--headless", "--autoplay", "50", "--seed", "1", "--record", record.path().string()});
    Result ticks = run.child("floor-ticks");
    double simSeconds = 0;
    // Skips the eight characters of "seconds=" and reads the number after its first occurrence.
    // Without it the speed stays 0 and the goal is not met.
    if (auto at = a.log.find("seconds="); at != std::string::npos) simSeconds = std::stod(a.log.substr(at + 8));
    double speed = simSeconds / (a.wallMs / 1000.0), floorSpeed = ticks.at("sim_per_wall");
    rows.push_back({"headless autoplay peak memory (MiB)", fmt("%.1f", a.maxRssMiB), fmt("%.1f", ticks.maxRssMiB),
                    fmt("%+.1f MiB", a.maxRssMiB - ticks.maxRssMiB), "< 40", a.maxRssMiB < 40});
    rows.push_back({"headless autoplay, 50 customers (simulated s / wall s)", fmt("%.0f", speed),
                    fmt("%.0f", floorSpeed), fmt("%.3f of floor", speed / floorSpeed), ">= 2000", speed >= 2000});
});

// A child's weeks in one run: peak memory after 300 customers over 30 days against that of
// the first 20 customers of the same seed and start. Each on a new record of its own.
const Line longRun(31, "long autoplay memory", [](Runner& run, std::vector<Row>& rows) {
    auto play = [&](const char* customers, const char* days) {
        curavel::testing::TempDir record;
        return run.program({CURAVEL_BINARY, "--headless", "--date", "2026-02-01", "--seed", "1", "--autoplay",
                            customers, "--autoplay-days", days, "--record", record.path().string()});
    };
    Result shortRun = play("20", "2"), longRun = play("300", "30");
    // A short run at 40 MiB allows the long one 42: 41 gives 1.025 and passes, 43 gives 1.075 and
    // fails.
    double ratio = longRun.maxRssMiB / shortRun.maxRssMiB;
    rows.push_back({"headless autoplay peak memory, 300 customers against 20 (MiB)", fmt("%.1f", longRun.maxRssMiB),
                    fmt("%.1f", shortRun.maxRssMiB), fmt("%.3f x", ratio), "<= 1.05 x", ratio <= 1.05});
});

}  // namespace
}  // namespace goals
