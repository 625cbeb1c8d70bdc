// Start-up: from exec to the first frame, inside the process and on the screen, and to the
// first tap that Play takes.
#include "runner.h"
#include "x_root.h"

namespace goals {
namespace {

// Times start-up from the spawn of a process to its first frame and to Play, for the game and for
// the raw SDL floor. startOnce runs one child, watches the X root while it lives, then turns its
// stamps into milliseconds since the spawn. The line repeats this five times for both programs and
// compares medians, so that one slow run does not decide a goal. A time of -1 on screen means that
// no drawing was seen.
struct StartRun {
    double inProcess = -1, onScreen = -1, play = -1;
    bool loadingFirst = false;
};

StartRun startOnce(Runner& run, const std::string& child) {
    RootPixels root(run.display(), 1024, 600);
    Result r;
    pid_t pid = run.startChild(child, {}, r);
    std::int64_t seen = root.open() ? root.waitDrawn(10000) : -1;
    run.finish(pid, r);
    StartRun s;
    // Both stamps are in nanoseconds on one clock: a spawn at 2,000,000,000 and a frame at
    // 2,150,000,000 give 150 ms.
    s.inProcess = (r.at("first_frame_ns") - double(r.spawnNs)) / 1e6;
    s.onScreen = seen < 0 ? -1 : double(seen - r.spawnNs) / 1e6;
    s.play = (r.at("play_ns") - double(r.spawnNs)) / 1e6;
    s.loadingFirst = r.at("first_frame_is_loading") == 1;
    return s;
}

const Line start(10, "start-up", [](Runner& run, std::vector<Row>& rows) {
    std::vector<double> of, op, os, ff, fp, fs;
    bool loadingFirst = true;
    for (int i = 0; i < 5; ++i) {
        // The two programs take turns, so a slow change in the machine's load falls on both.
        StartRun o = startOnce(run, "ours-start"), f = startOnce(run, "floor-start");
        of.push_back(o.inProcess), os.push_back(o.onScreen), op.push_back(o.play);
        ff.push_back(f.inProcess), fs.push_back(f.onScreen), fp.push_back(f.play);
        loadingFirst = loadingFirst && o.loadingFirst;
    }
    double a = median(os), b = median(fs);
    // An unseen run enters as -1 and sorts first, so three misses in five make the median negative
    // and the goal unmet.
    bool seen = a >= 0 && b >= 0;
    rows.push_back({"first frame as pixels on the X root (ms)", seen ? fmt("%.0f", a) : "not seen", fmt("%.0f", b),
                    fmt("%+.0f ms", a - b), "floor + 100", seen && a - b <= 100});
    a = median(of), b = median(ff);
    rows.push_back({"first frame drawn, stamped in the process (ms)", fmt("%.0f", a), fmt("%.0f", b),
                    fmt("%+.0f ms", a - b), "floor + 100", a - b <= 100});
    rows.push_back({"  ... and it is the loading screen", loadingFirst ? "yes" : "no", "", "", "yes", loadingFirst});
    a = median(op), b = median(fp);
    rows.push_back({"Play takes a tap (ms)", fmt("%.0f", a), fmt("%.0f", b), fmt("%+.0f ms", a - b), "floor + 400",
                    a - b <= 400});
});

}  // namespace
}  // namespace goals
