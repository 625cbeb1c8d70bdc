/*
 * Takes one parsed command line through a whole run and turns the outcome into an exit status.
 * Output files are probed first, then settings, SDL, a window or headless platform, a Runtime and
 * a Session are brought up in that order. Either the autoplay driver or the timed script steps
 * then drive the game, and both end by writing the screenshot and dump and returning a RunEnd. The
 * session is finished before finishRun() looks at the save record, and teardown runs backwards,
 * with SDL_Quit last.
 */
#include "shell/game_app.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>

#include "engine/display/dump.h"
#include "engine/platform/headless.h"
#include "engine/platform/window.h"
#include "reusables/SaveData.h"
#include "shell/Main.h"
#include "shell/Session.h"
#include "shell/autoplay/autoplay.h"
#include "shell/options.h"
#include "shell/runEnd.h"
#include "shell/runParts.h"
#include "shell/runTrace.h"
#include "shell/scriptPlayer.h"
#include "shell/stopSignals.h"

namespace curavel {

using namespace engine;

namespace {

const std::vector<SettingRule> kSettingRules = {
    {"ads_app_key", SettingKind::appKey}, {"ads_demo", SettingKind::flag},
    {"rating_demo", SettingKind::flag},   {"store_id", SettingKind::storeId},
    {"store_url", SettingKind::link},     {"debug_log", SettingKind::flag},
    {"assets", SettingKind::folder},      {"grown_up_gate", SettingKind::flag},
    {"promotion_server", SettingKind::server},
};

// Three places in turn: the setting, taken as given without looking at the disk; an assets folder
// next to the program, accepted if it holds layouts; then the path fixed at build time.
std::filesystem::path assetDir(const Settings& s) {
    if (auto a = s.get("assets")) return *a;
    if (char* base = SDL_GetBasePath()) {
        std::filesystem::path p = std::filesystem::path(base) / "assets";
        // SDL hands over ownership of this string; the path above already holds its own copy.
        SDL_free(base);
        if (std::filesystem::exists(p / "layouts")) return p;
    }
    return CURAVEL_DEFAULT_ASSETS;
}

std::filesystem::path recordDir(const Options& o) {
    if (o.record) return *o.record;
    if (char* pref = SDL_GetPrefPath("Curavel", "Curavel")) {
        std::filesystem::path p = pref;
        SDL_free(pref);
        return p;
    }
    return std::filesystem::current_path();
}

}  // namespace

const std::vector<SettingRule>& settingRules() { return kSettingRules; }

std::int64_t startEpochMs(const Options& o) {
    if (o.dateMs) return *o.dateMs;
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

namespace {

// What the autoplay driver reads: paths from the game's root, then from the stage.
DisplayObject* findFromRoot(Runtime& rt, Session& game, const std::string& path) {
    // A path not found under the game's root falls through to the stage, and so does every path
    // while there is no shell or root yet.
    if (game.shell() && game.shell()->gameRoot())
        if (auto* o = game.shell()->gameRoot()->find(path)) return o;
    return rt.stage().find(path);
}

// The stage as PNG bytes, so that writing them is checked like any other file (a full disk,
// /dev/full) instead of trusted to the encoder's own stdio.
std::optional<std::string> encodePng(Runtime& rt) {
    SDL_Surface* s = rt.snapshot();
    if (!s) return std::nullopt;
    std::string bytes;
    // A write-only stream whose target is the string above: data1 carries its address, so `bytes`
    // has to outlive the save call. Size and seek answer -1 and read answers 0 because there is
    // nothing to measure, rewind or read.
    SDL_RWops* rw = SDL_AllocRW();
    rw->hidden.unknown.data1 = &bytes;
    rw->size = [](SDL_RWops*) -> Sint64 { return -1; };
    rw->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    // SDL counts objects here, not bytes: size 4 and n 2 append 8 bytes but must return 2, or the
    // encoder takes it for a short write.
    rw->write = [](SDL_RWops* ctx, const void* p, size_t size, size_t n) -> size_t {
        static_cast<std::string*>(ctx->hidden.unknown.data1)->append(static_cast<const char*>(p), size * n);
        return n;
    };
    rw->close = [](SDL_RWops* ctx) {
        SDL_FreeRW(ctx);
        return 0;
    };
    // The final 1 makes SDL_image close the stream whether or not the save works. That runs the
    // close callback, which frees `rw`, so it must not be touched after this.
    bool ok = IMG_SavePNG_RW(s, rw, 1) == 0;
    SDL_FreeSurface(s);
    if (!ok) return std::nullopt;
    return bytes;
}

// Writes the whole file; a short write or a failed close is a failure, with its reason.
bool writeFile(const std::filesystem::path& file, const std::string& bytes, std::string& why) {
    // Cleared so that an old error is not reported as the reason; streams need not set errno,
    // hence the fallback text below.
    errno = 0;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Buffered bytes may reach the disk only now, so the stream is tested after closing and not
    // before.
    out.close();
    if (out) return true;
    why = errno ? std::strerror(errno) : "the write failed";
    return false;
}

// An output file that cannot be written is found before the run, not after it.
void checkWritable(const std::filesystem::path& file) {
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec))
        throw std::runtime_error("cannot write " + file.string() + ": it is a folder");
    const bool existed = std::filesystem::exists(file, ec);
    {
        // Append mode creates a missing file but leaves the contents of an existing one alone. The
        // block closes the probe before the removal below.
        std::ofstream probe(file, std::ios::app);
        if (!probe) throw std::runtime_error("cannot write " + file.string() + ": " + std::strerror(errno));
    }
    // Takes away just what the probe created, so a run that fails later leaves no empty file
    // behind.
    if (!existed) std::filesystem::remove(file, ec);
}

// The screenshot and the dump of the run's last tick; a failure to write makes `status` 1.
int writeOutputs(Runtime& rt, const Options& o, int status) {
    // An earlier failure keeps its status: 130 stays 130, while 0 becomes 1.
    auto fail = [&](const std::filesystem::path& file, const std::string& why) {
        std::cerr << "curavel: cannot write " << file.string() << ": " << why << "\n";
        status = status ? status : 1;
    };
    std::string why;
    if (o.screenshot) {
        auto png = encodePng(rt);
        if (!png)
            fail(*o.screenshot, SDL_GetError());
        else if (!writeFile(*o.screenshot, *png, why))
            fail(*o.screenshot, why);
    }
    // Tried even when the screenshot failed, so one bad file does not cost the other.
    if (o.dump && !writeFile(*o.dump, dumpTree(rt.stage()).dump(1) + "\n", why)) fail(*o.dump, why);
    return status;
}

}  // namespace

// Maps the driver's verdict to an exit status: 0 for Done, 128 plus the signal for Stopped, 1 for
// the rest. `o.autoplay` is dereferenced unchecked, so callers must make sure it is set.
RunEnd runAutoplay(Runtime& rt, Session& game, const Options& o) {
    autoplay::Driver d(rt, [&](const std::string& p) { return findFromRoot(rt, game, p); });
    // Without --run-for, 10 customers get 120 + 300 * 10 = 3120 simulated seconds.
    autoplay::Limits limits;
    // Generous for any visit; a run that needs more than this is going nowhere.
    limits.maxSeconds = o.runFor ? *o.runFor : 120.0 + 300.0 * *o.autoplay;
    limits.stop = [] { return stopSignal() != 0; };
    limits.wholeGame = true;
    limits.days = o.autoplayDays;
    limits.server = !rt.settings().get("promotion_server", "").empty();
    auto s = autoplay::play(game, d, *o.autoplay, limits);
    RunEnd end;
    // An alias, so the cases below write straight into the RunEnd that is returned.
    int& status = end.status;
    switch (s.verdict) {
        case autoplay::Verdict::Done:
            std::printf("%s\n%s\n", autoplay::summaryLine(s).c_str(), s.bought.line().c_str());
            break;
        case autoplay::Verdict::Stuck:
            std::cerr << "autoplay: stuck after " << s.customers << " customers at " << s.seconds
                      << " s: " << s.where << "\n";
            status = 1;
            break;
        case autoplay::Verdict::OutOfTime:
            std::cerr << "autoplay: out of time: " << s.customers << " of " << *o.autoplay << " customers in "
                      << limits.maxSeconds << " simulated s (" << s.where << ")\n";
            status = 1;
            break;
        case autoplay::Verdict::Broken:
            std::cerr << "autoplay: broken after " << s.customers << " customers, " << s.where << "\n";
            status = 1;
            break;
        case autoplay::Verdict::Unreached:
            std::printf("%s\n%s\n", autoplay::summaryLine(s).c_str(), s.bought.line().c_str());
            std::cerr << "autoplay: never reached in " << s.customers << " customers: " << s.where << "\n";
            status = 1;
            break;
        case autoplay::Verdict::Stopped:
            // Kept in the RunEnd and not printed here, because finishRun() joins it with the state
            // of the record.
            end.stopped = "autoplay: stopped by signal " + std::to_string(stopSignal()) + " after " +
                          std::to_string(s.customers) + " customers";
            // SIGINT is 2, which gives 130; SIGTERM is 15, which gives 143.
            status = 128 + stopSignal();
            break;
    }
    std::fflush(stdout);
    status = writeOutputs(rt, o, status);
    return end;
}

namespace {

RunEnd runScripted(Runtime& rt, const Options& o, WindowPlatform* window) {
    ScriptPlayer script(rt, o.input);
    // A negative end means no time limit, the default for a window. A headless run must end by
    // itself: if the script ends at 3 s the limit is 10, if it ends at 12 s the limit is 13.
    double endAt = o.runFor
                       ? *o.runFor
                       : (o.headless ? std::max(10.0, o.input.empty() ? 0 : script.endSeconds() + 1) : -1);
    auto done = [&] {
        return stopSignal() != 0 || !script.failure().empty() ||
               (endAt >= 0 && rt.clock().nowSeconds() >= endAt);
    };
    // A window's loop sleeps until something is due: the end is.
    Scope wake;
    // The callback is empty because being due is all the timer is for; an end of 2.5 s is set as
    // 2500 ms.
    if (endAt >= 0) rt.timers().after(std::llround(endAt * 1000), wake, [] {});
    // Without a window the ticks follow one another with no waiting, and a condition that is
    // already met runs none.
    if (window) {
        window->run(rt, done);
    } else {
        while (!done()) rt.tick();
    }
    RunEnd end;
    // A script failure outranks a signal: the status is 2 even if both happened.
    if (!script.failure().empty()) {
        std::cerr << "curavel: " << script.failure() << "\n";
        end.status = 2;
    } else if (stopSignal()) {
        end.status = 128 + stopSignal();
        end.stopped = "curavel: stopped by signal " + std::to_string(stopSignal());
    }
    // Written after a failed script too, so the files show the stage as it stood when the step
    // went wrong.
    end.status = writeOutputs(rt, o, end.status);
    return end;
}

// The window, or the headless stand-in, and the renderer it draws with.
struct Backend {
    // The owner. The two pointers below are borrowed from it and must not be used once it is
    // reset; `window` stays null in a headless run.
    std::unique_ptr<Platform> platform;
    SDL_Renderer* renderer = nullptr;
    WindowPlatform* window = nullptr;
};

Backend openBackend(const Options& o) {
    Backend b;
    if (o.headless) {
        auto h = std::make_unique<HeadlessPlatform>();
        b.renderer = h->renderer();
        b.platform = std::move(h);
    } else {
        auto w = std::make_unique<WindowPlatform>(1024, 600, o.fullscreen);
        b.renderer = w->renderer();
        // Taken before the move on the next line leaves `w` empty.
        b.window = w.get();
        b.platform = std::move(w);
    }
    return b;
}

int run(const Options& o) {
    // A throw from here ends in withOptions() as status 1, before SDL or a window has been
    // started.
    for (auto& out : {o.screenshot, o.dump, o.trace})
        if (out) checkWritable(*out);
    Settings settings = startSettings(o);
    catchStopSignals();
    auto [platform, renderer, window] = openBackend(o);
    RuntimeOptions ro = runtimeOptions(o, settings, assetDir(settings), !o.headless);
    // The title's clinic, cut square as the web page's icon is.
    if (window) window->setIcon(ro.assets / "art/title/cover.png", {45, 20, 520, 520});
    int status = 0;
    {
        // The enclosing block destroys the session and then the runtime while the platform they
        // run on still exists.
        Runtime rt(ro, *platform);
        // Set before the Session is made, so that the game starts on the day given by --date.
        rt.clock().setEpochMs(startEpochMs(o));
        rt.attachRenderer(renderer);
        // Nobody sees a headless run's frames: draw only the screenshot.
        rt.setDrawEachTick(!o.headless);
        rt.audio().loadLibrary(ro.assets / "sounds");
        Session game(rt, recordDir(o));
        game.start();
        std::optional<RunTrace> trace;
        if (o.trace) trace.emplace(rt, game, *o.trace);
        RunEnd end = o.autoplay ? runAutoplay(rt, game, o) : runScripted(rt, o, window);
        // One more pass for whatever changed since the last tick's end.
        if (trace) trace->atTickEnd();
        // Cancels the tick hook and closes the file while the session is still whole; what
        // finish() does is therefore not traced.
        trace.reset();
        game.finish();
        status = finishRun(end, game.game().var().saveDataObject.get());
    }
    // The platform goes before SDL_Quit, which would otherwise shut SDL down underneath it.
    platform.reset();
    SDL_Quit();
    return status;
}

}  // namespace

int runFromCommandLine(int argc, char** argv) {
    return withOptions(argc, argv, [](const Options& o) {
        // The options have all been parsed by now, so --help beside a wrong option still ends with
        // status 2. Help itself starts neither SDL nor the game.
        if (!o.help) return run(o);
        std::cout << usage();
        return 0;
    });
}

}  // namespace curavel
