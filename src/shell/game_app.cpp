#include "shell/game_app.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>

#include "engine/display/dump.h"
#include "engine/platform/headless.h"
#include "engine/platform/window.h"
#include "shell/Main.h"
#include "shell/Session.h"
#include "shell/autoplay/autoplay.h"
#include "shell/options.h"

namespace curavel {

using namespace engine;

namespace {

// Every setting the game reads, with what it may hold.
const std::vector<SettingRule> kSettingRules = {
    {"ads_app_key", SettingKind::appKey}, {"ads_demo", SettingKind::flag},
    {"store_id", SettingKind::storeId},   {"store_url", SettingKind::link},
    {"debug_log", SettingKind::flag},     {"assets", SettingKind::folder},
    {"grown_up_gate", SettingKind::flag},
};

std::filesystem::path assetDir(const Settings& s) {
    if (auto a = s.get("assets")) return *a;
    if (char* base = SDL_GetBasePath()) {
        std::filesystem::path p = std::filesystem::path(base) / "assets";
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

// Where a scripted tap lands: paths are read from the game's root, then from the stage.
DisplayObject* findForTap(Runtime& rt, Session& game, const std::string& path) {
    if (game.shell() && game.shell()->gameRoot())
        if (auto* o = game.shell()->gameRoot()->find(path)) return o;
    return rt.stage().find(path);
}

bool writePng(Runtime& rt, const std::filesystem::path& file) {
    SDL_Surface* s = rt.snapshot();
    if (!s) return false;
    bool ok = IMG_SavePNG(s, file.string().c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

// An output file that cannot be written is found before the run, not after it.
void checkWritable(const std::filesystem::path& file) {
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec))
        throw std::runtime_error("cannot write " + file.string() + ": it is a folder");
    const bool existed = std::filesystem::exists(file, ec);
    {
        std::ofstream probe(file, std::ios::app);
        if (!probe) throw std::runtime_error("cannot write " + file.string() + ": " + std::strerror(errno));
    }
    if (!existed) std::filesystem::remove(file, ec);
}

// The screenshot and the dump at the end of a run; 1 when one of them could not be written.
int writeOutputs(Runtime& rt, const Options& o) {
    int status = 0;
    if (o.screenshot && !writePng(rt, *o.screenshot)) {
        std::cerr << "curavel: cannot write " << o.screenshot->string() << ": " << SDL_GetError() << "\n";
        status = 1;
    }
    if (o.dump) {
        std::ofstream out(*o.dump);
        out << dumpTree(rt.stage()).dump(1) << "\n";
        out.close();
        if (!out) {
            std::cerr << "curavel: cannot write " << o.dump->string() << "\n";
            status = 1;
        }
    }
    return status;
}

int run(const Options& o) {
    Settings settings = Settings::load(o.config, kSettingRules);
    for (auto& out : {o.screenshot, o.dump})
        if (out) checkWritable(*out);
    if (SDL_Init(SDL_INIT_EVENTS) != 0) throw std::runtime_error(std::string("SDL: ") + SDL_GetError());
    std::unique_ptr<Platform> platform;
    SDL_Renderer* renderer = nullptr;
    WindowPlatform* window = nullptr;
    if (o.headless) {
        auto h = std::make_unique<HeadlessPlatform>();
        renderer = h->renderer();
        platform = std::move(h);
    } else {
        auto w = std::make_unique<WindowPlatform>(1024, 600, o.fullscreen);
        renderer = w->renderer();
        window = w.get();
        platform = std::move(w);
    }
    RuntimeOptions ro;
    ro.assets = assetDir(settings);
    ro.seed = o.seeded
                  ? o.seed
                  : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    ro.audioDevice = !o.headless;
    ro.settings = settings;
    int status = 0;
    {
        Runtime rt(ro, *platform);
        // A seeded run is the same run tick for tick, dates included.
        rt.clock().setEpochMs(o.seeded ? 1'767'225'600'000 + std::int64_t(o.seed % 365) * 86'400'000
                                       : std::chrono::duration_cast<std::chrono::milliseconds>(
                                             std::chrono::system_clock::now().time_since_epoch())
                                             .count());
        rt.attachRenderer(renderer);
        // Nobody sees a headless run's frames: draw only the screenshot.
        rt.setDrawEachTick(!o.headless);
        rt.audio().loadLibrary(ro.assets / "sounds");
        Session game(rt, recordDir(o));
        game.start();
        if (o.autoplay) {
            autoplay::Driver d(rt, [&](const std::string& p) { return findForTap(rt, game, p); });
            auto s = autoplay::play(game, d, *o.autoplay);
            if (s.stuck) {
                std::cerr << "autoplay: stuck after " << s.customers << " customers at "
                          << rt.clock().nowSeconds() << " s: " << s.where << "\n";
                status = 1;
            } else {
                std::printf("autoplay: customers=%d coins=%ld xp=%ld level=%ld seconds=%.1f\n", s.customers,
                            s.coins, s.xp, s.level, s.seconds);
                std::printf("%s\n", s.bought.line().c_str());
            }
            return std::max(status, writeOutputs(rt, o));
        }

        auto taps = o.taps;
        std::stable_sort(taps.begin(), taps.end(), [](auto& a, auto& b) { return a.seconds < b.seconds; });
        std::size_t nextTap = 0;
        bool releasePending = false;
        std::string failure;
        double endAt = o.runFor
                           ? *o.runFor
                           : (o.headless ? std::max(10.0, taps.empty() ? 0 : taps.back().seconds + 1) : -1);
        Scope appScope;
        rt.onTickEnd(appScope, [&] {
            if (releasePending) {
                rt.input().pointerUp(rt.input().pointer());
                releasePending = false;
            }
            if (nextTap < taps.size() && rt.clock().nowSeconds() >= taps[nextTap].seconds) {
                auto& t = taps[nextTap++];
                DisplayObject* target = findForTap(rt, game, t.path);
                if (!target || target->boundsOnStage().empty()) {
                    failure =
                        "--tap: no object '" + t.path + "' to tap at " + std::to_string(t.seconds) + " s";
                    return;
                }
                Vec2 c = target->boundsOnStage().centre();
                rt.input().pointerMove(c);
                rt.input().pointerDown(c);
                releasePending = true;
            }
        });
        auto done = [&] { return !failure.empty() || (endAt >= 0 && rt.clock().nowSeconds() >= endAt); };
        if (window) {
            window->run(rt, done);
        } else {
            while (!done()) rt.tick();
        }
        if (!failure.empty()) {
            std::cerr << "curavel: " << failure << "\n";
            status = 2;
        }
        int written = writeOutputs(rt, o);
        status = status ? status : written;
    }
    platform.reset();
    SDL_Quit();
    return status;
}

}  // namespace

int runFromCommandLine(int argc, char** argv) {
    Options o;
    try {
        o = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const UsageError& e) {
        std::cerr << "curavel: " << e.what() << "\n";
        return 2;
    }
    if (o.help) {
        std::cout << usage();
        return 0;
    }
    try {
        return run(o);
    } catch (const std::exception& e) {
        std::cerr << "curavel: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace curavel
