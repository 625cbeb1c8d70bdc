// One lobby tick with five customers seated and walking and every decoration slot
// filled (update + draw), against a floor that draws the same sprites with raw SDL.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "engine/platform/headless.h"
#include "game/StartCuravel.h"
#include "reusables/SaveData.h"
#include "shell/Main.h"
#include "shell/Session.h"
#include "lobby/Curavel.h"

namespace {

using namespace engine;

struct Sprite {
    SDL_Texture* tex;
    SDL_FRect dst;
};

void collect(DisplayObject& o, const Affine& m, std::vector<Sprite>& out) {
    if (!o.visible() || !o.present()) return;
    auto& look = o.lookAt(o.look());
    if (look.art && look.art->texture) {
        Rect b = m.box(look.art->rect);
        out.push_back({look.art->texture, {float(b.x), float(b.y), float(b.w), float(b.h)}});
    }
    for (auto& c : o.children()) collect(*c, m * c->localTransform(), out);
}

// A lobby in full swing: every slot decorated, five seated, one walking in.
struct BusyLobby {
    HeadlessPlatform platform;
    std::unique_ptr<Runtime> rt;
    std::unique_ptr<curavel::Session> game;
    std::string dir;

    BusyLobby() {
        char tmpl[] = "/tmp/curavel-bench-XXXXXX";
        dir = mkdtemp(tmpl);
        RuntimeOptions o;
        o.assets = CURAVEL_DEFAULT_ASSETS;
        rt = std::make_unique<Runtime>(o, platform);
        rt->attachRenderer(platform.renderer());
        rt->audio().loadLibrary(o.assets / "sounds");
        game = std::make_unique<curavel::Session>(*rt, dir);
        game->start();
        while (!game->shell()->title()) rt->tick();
        game->shell()->title()->goGame();
        rt->tick();
        while (rt->loading()) rt->tick();
        auto& save = *game->game().var().saveDataObject;
        nlohmann::json full = nlohmann::json::array();
        for (int n : {24, 7, 12}) full.push_back(std::vector<int>(static_cast<std::size_t>(n), 3));
        save.set("arrValElem", full);
        for (int i = 0; i < 5; ++i) game->game().var()._arrLocuriScaune[static_cast<std::size_t>(i)] = 1;
        // A fresh visit picks the record and the seated customers up.
        game->game().var()._finLevel = true;
        game->shell()->title()->goStartGame();
        rt->tick();
        rt->tick();
        while (rt->loading()) rt->tick();
    }
    ~BusyLobby() {
        game.reset();
        rt.reset();
        std::filesystem::remove_all(dir);
    }
};

void BM_LobbyTick(benchmark::State& state) {
    BusyLobby b;
    for (auto _ : state) {
        b.rt->renderer()->forceRedraw();
        b.rt->tick();
        SDL_RenderFlush(b.rt->renderer()->sdl());
    }
    std::vector<Sprite> sprites;
    collect(b.rt->stage(), Affine{}, sprites);
    state.counters["sprites"] = double(sprites.size());
}
BENCHMARK(BM_LobbyTick)->Unit(benchmark::kMillisecond);

void BM_LobbyIdleTick(benchmark::State& state) {
    BusyLobby b;
    // Let every arrival settle, then stop new ones: nothing moves.
    b.game->shell()->title()->lobby()->cancelAll();
    for (int i = 0; i < 200; ++i) b.rt->tick();
    int before = b.rt->framesDrawn();
    for (auto _ : state) b.rt->tick();
    state.counters["frames_drawn"] = double(b.rt->framesDrawn() - before);
}
BENCHMARK(BM_LobbyIdleTick)->Unit(benchmark::kMicrosecond);

void BM_Floor_SameSprites(benchmark::State& state) {
    BusyLobby b;
    std::vector<Sprite> sprites;
    collect(b.rt->stage(), Affine{}, sprites);
    // The same textures on the same renderer, placed where the tree draws them.
    SDL_Renderer* r = b.rt->renderer()->sdl();
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (auto& s : sprites) SDL_RenderCopyF(r, s.tex, nullptr, &s.dst);
        SDL_RenderFlush(r);
    }
    state.counters["sprites"] = double(sprites.size());
}
BENCHMARK(BM_Floor_SameSprites)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
