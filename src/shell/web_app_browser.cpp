#include <SDL.h>
#include <emscripten/emscripten.h>

#include <cstdio>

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
    bool titleTold = false, startTold = false;

    Page(RuntimeOptions ro, const Options& o) : rt(std::move(ro), platform), game(rt, kRecordDir) {
        rt.clock().setEpochMs(startEpochMs(o));
        rt.attachRenderer(platform.renderer());
        rt.audio().loadLibrary(rt.assets() / "sounds");
        game.start(Main::Start::TitleFirst);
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
    return withOptions(argc, argv, [](const Options& o) {
        page = new Page(runtimeOptions(o, startSettings(o), kAssetDir, true), o);
        if (o.autoplay) {
            // As on the command line: simulated time, as fast as the machine goes, drawn
            // once it is over; the game then plays on from where it stands.
            page->rt.setDrawEachTick(false);
            runAutoplay(page->rt, page->game, o);
            page->rt.setDrawEachTick(true);
            if (auto* r = page->rt.renderer()) r->forceRedraw();
        }
        page->platform.start(page->rt, [] {
            // The pictures that come later are written in once the start's own load is over,
            // so that the title is not slowed by them.
            if (!page->startTold && page->game.shell() && page->game.shell()->loaded()) {
                page->startTold = true;
                EM_ASM(if (Module.curavelStarted) Module.curavelStarted(););
            }
            if (!page->titleTold && page->titleReady()) {
                page->titleTold = true;
                std::printf("curavel: title shown\n");
                std::fflush(stdout);
            }
            return false;
        });
        return 0;
    });
}

}  // namespace curavel

// For the page: the game's tree as --dump writes it (JSON), and whether Play takes taps.
extern "C" EMSCRIPTEN_KEEPALIVE const char* curavel_dump() {
    static std::string text;
    text = curavel::page ? engine::dumpTree(curavel::page->rt.stage()).dump(1) + "\n" : "";
    return text.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE int curavel_title_ready() { return curavel::page && curavel::page->titleReady(); }

// For the browser test: whether the game drops input now (loading), as a player sees it wait.
extern "C" EMSCRIPTEN_KEEPALIVE int curavel_loading() { return !curavel::page || curavel::page->rt.loading(); }

// For the page: a picture of the later pack is in the file system now (a path under the art
// folder); a screen waiting for it goes on.
extern "C" EMSCRIPTEN_KEEPALIVE void curavel_art_arrived(const char* file) {
    if (!curavel::page) return;
    curavel::page->rt.art().arrived(file);
    engine::BrowserPlatform::wake();
}
