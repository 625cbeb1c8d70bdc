#include <SDL.h>
#include <emscripten/emscripten.h>

#include <cstdio>
#include <iostream>

#include "engine/display/dump.h"
#include "engine/platform/page.h"
#include "game/StartCuravel.h"
#include "shell/Main.h"
#include "shell/Session.h"
#include "shell/runParts.h"
#include "shell/web_app.h"

namespace curavel {

using namespace engine;

namespace {

// Where the page mounts the browser's storage, and where it unpacks the assets.
constexpr const char* kRecordDir = "/record";
constexpr const char* kAssetDir = "/assets";

// One game for the life of the tab.
struct Page {
    BrowserPlatform platform;
    Runtime rt;
    Session game;
    bool titleTold = false;

    Page(RuntimeOptions ro, const Options& o) : rt(std::move(ro), platform), game(rt, kRecordDir) {
        rt.clock().setEpochMs(startEpochMs(o));
        rt.attachRenderer(platform.renderer());
        rt.audio().loadLibrary(rt.assets() / "sounds");
        game.start();
    }

    // Play takes taps once the title shows it and nothing is loading.
    bool titleReady() {
        auto* shell = game.shell();
        if (!shell || !shell->loaded() || !shell->title() || shell->title()->lobby() || rt.loading()) return false;
        auto* play = shell->gameRoot() ? shell->gameRoot()->find("bt_play") : nullptr;
        return play && play->present() && play->visible();
    }
};

Page* page = nullptr;

}  // namespace

int runInBrowser(int argc, char** argv) {
    Options o;
    try {
        o = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const UsageError& e) {
        std::cerr << "curavel: " << e.what() << "\n";
        return 2;
    }
    try {
        Settings settings = Settings::load(o.config, settingRules());
        if (SDL_Init(SDL_INIT_EVENTS) != 0) throw std::runtime_error(std::string("SDL: ") + SDL_GetError());
        RuntimeOptions ro;
        ro.assets = kAssetDir;
        ro.seed = o.seeded ? o.seed : static_cast<std::uint64_t>(emscripten_get_now() * 1000);
        ro.audioDevice = true;
        ro.settings = settings;
        page = new Page(std::move(ro), o);
        if (o.autoplay) {
            // As on the command line: simulated time, as fast as the machine goes, drawn
            // once it is over; the game then plays on from where it stands.
            page->rt.setDrawEachTick(false);
            runAutoplay(page->rt, page->game, o);
            page->rt.setDrawEachTick(true);
            if (auto* r = page->rt.renderer()) r->forceRedraw();
        }
        page->platform.start(page->rt, [] {
            if (!page->titleTold && page->titleReady()) {
                page->titleTold = true;
                std::printf("curavel: title shown\n");
                std::fflush(stdout);
            }
            return false;
        });
    } catch (const std::exception& e) {
        std::cerr << "curavel: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace curavel

// For the page: the game's tree as --dump writes it (JSON), and whether Play takes taps.
extern "C" EMSCRIPTEN_KEEPALIVE const char* curavel_dump() {
    static std::string text;
    text = curavel::page ? engine::dumpTree(curavel::page->rt.stage()).dump(1) + "\n" : "";
    return text.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE int curavel_title_ready() { return curavel::page && curavel::page->titleReady(); }
