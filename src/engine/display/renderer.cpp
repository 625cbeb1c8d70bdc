#include "engine/display/renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <stdexcept>

#include "engine/display/art_library.h"

namespace engine {

namespace {
struct TextCache {
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;
    ~TextCache() {
        if (tex) SDL_DestroyTexture(tex);
    }
};
}  // namespace

Renderer::Renderer(SDL_Renderer* r, std::filesystem::path fontDir) : r_(r), fontDir_(std::move(fontDir)) {
    if (!TTF_WasInit() && TTF_Init() != 0)
        throw std::runtime_error(std::string("TTF_Init: ") + TTF_GetError());
    SDL_GetRendererOutputSize(r_, &map_.pixelW, &map_.pixelH);
}

Renderer::~Renderer() {
    for (auto& [k, f] : fonts_) TTF_CloseFont(f);
}

TTF_Font* Renderer::font(int px, bool bold) {
    auto key = std::make_pair(px, bold);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    auto file = (fontDir_ / (bold ? "Comfortaa-Bold.ttf" : "Comfortaa-Regular.ttf")).string();
    TTF_Font* f = TTF_OpenFont(file.c_str(), px);
    if (!f) throw std::runtime_error(file + ": " + TTF_GetError());
    return fonts_[key] = f;
}

bool Renderer::drawIfChanged(DisplayObject& root) {
    if (!mustDraw_ && drawnRevision_ == root.changes()) return false;
    draw(root);
    return true;
}

void Renderer::draw(DisplayObject& root) {
    drawCalls_ = 0;
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
    SDL_RenderClear(r_);
    Affine toPixels{map_.sx(), 0, 0, map_.sy(), 0, 0};
    drawObject(root, toPixels * root.localTransform(), root.alpha());
    drawnRevision_ = root.changes();
    mustDraw_ = false;
}

void Renderer::drawObject(DisplayObject& o, const Affine& m, double alpha) {
    if (!o.visible() || !o.present() || alpha <= 0) return;
    const Look& look = o.lookAt(o.look());
    if (look.art && !look.art->texture && art_ && !look.art->name.empty()) art_->loadPicture(look.art->name);
    if (look.art && look.art->texture) drawQuad(look.art->texture, look.art->rect, m, look.tint, alpha);
    if (o.text() && !o.text()->value.empty()) drawText(o, m, alpha);
    for (auto& c : o.children()) drawObject(*c, m * c->localTransform(), alpha * c->alpha());
}

void Renderer::drawQuad(SDL_Texture* t, const Rect& r, const Affine& m, Color c, double alpha) {
    auto a = static_cast<Uint8>(std::lround(c.a * alpha));
    if (a == 0) return;
    ++drawCalls_;
    if (m.b == 0 && m.c == 0) {
        // Axis-aligned: the plain copy is the renderer's fastest path.
        Vec2 p0 = m.apply({r.x, r.y}), p1 = m.apply({r.right(), r.bottom()});
        SDL_FRect dst{static_cast<float>(std::min(p0.x, p1.x)), static_cast<float>(std::min(p0.y, p1.y)),
                      static_cast<float>(std::fabs(p1.x - p0.x)), static_cast<float>(std::fabs(p1.y - p0.y))};
        int flip = (m.a < 0 ? SDL_FLIP_HORIZONTAL : 0) | (m.d < 0 ? SDL_FLIP_VERTICAL : 0);
        SDL_SetTextureColorMod(t, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(t, a);
        SDL_RenderCopyExF(r_, t, nullptr, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
        return;
    }
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
    SDL_Color col{c.r, c.g, c.b, a};
    Vec2 q[4] = {m.apply({r.x, r.y}), m.apply({r.right(), r.y}), m.apply({r.right(), r.bottom()}),
                 m.apply({r.x, r.bottom()})};
    float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i)
        v[i] = {{static_cast<float>(q[i].x), static_cast<float>(q[i].y)}, col, {uv[i][0], uv[i][1]}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(r_, t, v, 4, idx, 6);
}

void Renderer::drawText(DisplayObject& o, const Affine& m, double alpha) {
    TextField& tf = *o.text();
    const TextStyle& st = tf.style;
    int px = std::max(1, static_cast<int>(std::lround(st.size * ArtLibrary::kPixelsPerUnit)));
    std::string key = tf.value + '\x1f' + std::to_string(px) + (st.bold ? "b" : "r") +
                      std::to_string(st.color.r) + "," + std::to_string(st.color.g) + "," +
                      std::to_string(st.color.b);
    if (!tf.cache || tf.cacheKey != key) {
        auto cache = std::make_shared<TextCache>();
        SDL_Surface* s = TTF_RenderUTF8_Blended(font(px, st.bold), tf.value.c_str(),
                                                SDL_Color{st.color.r, st.color.g, st.color.b, 255});
        if (s) {
            cache->tex = SDL_CreateTextureFromSurface(r_, s);
            cache->w = s->w, cache->h = s->h;
            SDL_FreeSurface(s);
            if (cache->tex) SDL_SetTextureBlendMode(cache->tex, SDL_BLENDMODE_BLEND);
        }
        tf.cache = cache;
        tf.cacheKey = key;
    }
    auto* cache = static_cast<TextCache*>(tf.cache.get());
    if (!cache->tex) return;
    double w = cache->w / ArtLibrary::kPixelsPerUnit, h = cache->h / ArtLibrary::kPixelsPerUnit;
    double x = st.align == Align::Left ? 0 : st.align == Align::Center ? (st.w - w) / 2 : st.w - w;
    double y = (st.h - h) / 2;
    drawQuad(cache->tex, {x, y, w, h}, m, {255, 255, 255, st.color.a}, alpha);
}

}  // namespace engine
