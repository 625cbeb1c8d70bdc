#pragma once
// The floor of a drawing goal: the pictures our tree shows, at the places it shows them,
// drawn whole every frame with raw SDL calls at 55 frames a second.
#include <SDL.h>

#include <cmath>
#include <string>
#include <vector>

#include "child.h"
#include "engine/display/display_object.h"

namespace goals {

class FloorDraw {
public:
    FloorDraw(SDL_Renderer* r, engine::DisplayObject& stage) : r_(r) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(r, &w, &h);
        // Stretches a 1024 x 600 stage over the output: 1280 x 800 gives factors of 1.25 and
        // 1.333.
        engine::Affine toPixels{w / 1024.0, 0, 0, h / 600.0, 0, 0};
        collect(stage, toPixels * stage.localTransform(), stage.alpha());
    }

    // Draws for `seconds` of wall time, one frame per 1/55 s, and reports the cost.
    void run(double seconds, const std::string& prefix) {
        const std::int64_t tickNs = 1'000'000'000 / 55;
        std::int64_t start = nowNs(), next = start;
        double cpu0 = threadCpu();
        int frames = 0;
        while (nowNs() - start < std::int64_t(seconds * 1e9)) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
            }
            SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
            SDL_RenderClear(r_);
            for (auto& s : sprites_) {
                SDL_SetTextureAlphaMod(s.tex, s.alpha);
                SDL_RenderCopyExF(r_, s.tex, nullptr, &s.dst, 0, nullptr, s.flip);
            }
            SDL_RenderPresent(r_);
            ++frames;
            // Counted from the schedule and not from now, so one late frame does not delay all
            // later ones.
            next += tickNs;
            std::int64_t wait = next - nowNs();
            if (wait > 0) SDL_Delay(Uint32(wait / 1'000'000));
        }
        double wall = double(nowNs() - start) / 1e9, cpu = threadCpu() - cpu0;
        report((prefix + "_sprites").c_str(), double(sprites_.size()));
        report((prefix + "_fps").c_str(), frames / wall);
        report((prefix + "_cpu_pct").c_str(), 100 * cpu / wall);
        report((prefix + "_cpu_ms_per_frame").c_str(), 1000 * cpu / frames);
    }

private:
    struct Sprite {
        SDL_Texture* tex;
        SDL_FRect dst;
        Uint8 alpha;
        SDL_RendererFlip flip;
    };
    // A parent is stored before its children, so they are painted over it. A hidden node ends its
    // whole branch.
    void collect(engine::DisplayObject& o, const engine::Affine& m, double alpha) {
        if (!o.visible() || !o.present() || alpha <= 0) return;
        auto& look = o.lookAt(o.look());
        if (look.art && look.art->texture) {
            engine::Rect b = m.box(look.art->rect);
            // An upright box cannot hold a mirrored matrix, so the signs of its diagonal become
            // flips.
            int flip = (m.a < 0 ? SDL_FLIP_HORIZONTAL : 0) | (m.d < 0 ? SDL_FLIP_VERTICAL : 0);
            sprites_.push_back({look.art->texture,
                                {float(b.x), float(b.y), float(b.w), float(b.h)},
                                Uint8(std::lround(255 * alpha)),
                                SDL_RendererFlip(flip)});
        }
        for (auto& c : o.children()) collect(*c, m * c->localTransform(), alpha * c->alpha());
    }

    SDL_Renderer* r_;
    std::vector<Sprite> sprites_;
};

// The floor of a screen at rest: one full-screen picture, and over it `sprites` (texture and
// pixel box) bobbing 10 pixels at 55 frames a second, each frame redrawing and presenting
// only the old and new boxes of what moved, as cheaply as raw SDL does it.
struct Moving {
    SDL_Texture* tex;
    SDL_FRect box;
};

inline void runMovers(SDL_Renderer* r, SDL_Texture* background, const std::vector<Moving>& sprites, double seconds,
                      const std::string& prefix) {
    SDL_Window* window = SDL_RenderGetWindow(r);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_RenderCopy(r, background, nullptr, nullptr);
    SDL_RenderPresent(r);
    const std::int64_t tickNs = 1'000'000'000 / 55;
    std::int64_t start = nowNs(), next = start;
    double cpu0 = threadCpu();
    int frames = 0;
    // Nothing moves: the floor is a window waiting for events.
    while (sprites.empty() && nowNs() - start < std::int64_t(seconds * 1e9)) {
        SDL_Event e;
        SDL_WaitEventTimeout(&e, 1000);
    }
    std::vector<SDL_FRect> at(sprites.size());
    for (std::size_t i = 0; i < sprites.size(); ++i) at[i] = sprites[i].box;
    while (nowNs() - start < std::int64_t(seconds * 1e9)) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        double bob = 5 - 5 * std::cos(double(frames) / 55 * 2 * M_PI / 0.9);
        std::vector<SDL_Rect> damage;
        for (std::size_t i = 0; i < sprites.size(); ++i) {
            SDL_FRect now = sprites[i].box;
            now.y += float(bob);
            SDL_Rect box{int(std::floor(std::min(now.x, at[i].x))) - 1, int(std::floor(std::min(now.y, at[i].y))) - 1,
                         int(std::ceil(now.w)) + 3, int(std::ceil(std::fabs(now.y - at[i].y) + now.h)) + 3};
            damage.push_back(box);
            at[i] = now;
        }
        for (auto& d : damage) {
            SDL_RenderSetClipRect(r, &d);
            SDL_RenderCopy(r, background, nullptr, nullptr);
            for (std::size_t i = 0; i < sprites.size(); ++i) SDL_RenderCopyF(r, sprites[i].tex, nullptr, &at[i]);
        }
        SDL_RenderSetClipRect(r, nullptr);
        SDL_RenderFlush(r);
        SDL_UpdateWindowSurfaceRects(window, damage.data(), int(damage.size()));
        ++frames;
        next += tickNs;
        std::int64_t wait = next - nowNs();
        if (wait > 0) SDL_Delay(Uint32(wait / 1'000'000));
    }
    double wall = double(nowNs() - start) / 1e9, cpu = threadCpu() - cpu0;
    report((prefix + "_sprites").c_str(), double(sprites.size()));
    report((prefix + "_fps").c_str(), frames / wall);
    report((prefix + "_cpu_pct").c_str(), 100 * cpu / wall);
}

}  // namespace goals
