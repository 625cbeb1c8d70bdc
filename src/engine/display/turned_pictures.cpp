/*
 * Supplies mirrored and quarter-turned copies of small textures. A transform is first reduced to a
 * bit code by orientation; copyOf then finds the copy kept for that owner, source and code, or has
 * make read the source back and build one. Kept copies belong to this object and count against a
 * pixel budget, with nothing evicted before clear. A failed readback sets refused_, after which
 * copyOf returns null at once.
 */
#include "engine/display/turned_pictures.h"

#include <SDL.h>

#include <cmath>
#include <vector>

#include "engine/core/geometry.h"

namespace engine {

namespace {
// Applies to each side on its own. Seven copies of 512 by 512 take 1,835,008 pixels; an eighth
// would pass the budget and is turned away.
constexpr int kLargestSide = 512;
constexpr std::int64_t kBudgetPixels = 2'000'000;  // 8 MiB

// Bit 0: picture columns run up the screen (or right to left); bit 1: rows run right to
// left (or bottom up); bit 2: columns run down the screen (a quarter turn).
constexpr int kFlipX = 1, kFlipY = 2, kTurned = 4;
}  // namespace

TurnedPictures::~TurnedPictures() { clear(); }

// Must run while the renderer still lives, since destroying an SDL renderer frees its textures
// too. refused_ stays as it is.
void TurnedPictures::clear() {
    for (auto& [key, t] : kept_) SDL_DestroyTexture(t);
    kept_.clear();
    pixels_ = 0;
}

int TurnedPictures::orientation(const Affine& m) {
    // A turn of 90 degrees leaves cos() a few ulps from zero.
    double scale = std::max(std::fabs(m.a) + std::fabs(m.b), std::fabs(m.c) + std::fabs(m.d));
    // Relative to the matrix's own size: a picture scaled to 0.001 is judged against 1e-12, as
    // strictly as one at full size.
    double eps = 1e-9 * scale;
    if (std::fabs(m.b) <= eps && std::fabs(m.c) <= eps) return (m.a < 0 ? kFlipX : 0) | (m.d < 0 ? kFlipY : 0);
    if (std::fabs(m.a) <= eps && std::fabs(m.d) <= eps)
        return kTurned | (m.b < 0 ? kFlipX : 0) | (m.c < 0 ? kFlipY : 0);
    return -1;
}

SDL_Texture* TurnedPictures::copyOf(const void* owner, SDL_Texture* source, int orientation) {
    if (refused_ || orientation <= 0) return nullptr;
    auto key = std::make_tuple(owner, source, orientation);
    if (auto it = kept_.find(key); it != kept_.end()) return it->second;
    int w = 0, h = 0;
    if (SDL_QueryTexture(source, nullptr, nullptr, &w, &h) != 0 || w > kLargestSide || h > kLargestSide ||
        pixels_ + std::int64_t(w) * h > kBudgetPixels)
        return nullptr;
    SDL_Texture* t = make(source, orientation);
    if (!t) return nullptr;
    pixels_ += std::int64_t(w) * h;
    return kept_[key] = t;
}

// Reads the picture back through a target texture, then lays its pixels out turned.
SDL_Texture* TurnedPictures::make(SDL_Texture* source, int orientation) {
    int w = 0, h = 0;
    SDL_QueryTexture(source, nullptr, nullptr, &w, &h);
    SDL_Texture* scratch = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!scratch) {
        refused_ = true;
        return nullptr;
    }
    SDL_Texture* before = SDL_GetRenderTarget(r_);
    SDL_Rect clip;
    bool clipped = SDL_RenderIsClipEnabled(r_);
    SDL_RenderGetClipRect(r_, &clip);
    SDL_BlendMode mode;
    Uint8 alpha, red, green, blue;
    SDL_GetTextureBlendMode(source, &mode);
    SDL_GetTextureAlphaMod(source, &alpha);
    SDL_GetTextureColorMod(source, &red, &green, &blue);

    std::vector<Uint32> in(std::size_t(w) * std::size_t(h));
    SDL_SetRenderTarget(r_, scratch);
    // With blending off and neutral modulation the pixels read back keep the source's own colour
    // and alpha. The saved settings are put back below because the caller goes on drawing with
    // this texture.
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_SetTextureAlphaMod(source, 255);
    SDL_SetTextureColorMod(source, 255, 255, 255);
    bool ok = SDL_RenderCopy(r_, source, nullptr, nullptr) == 0 &&
              SDL_RenderReadPixels(r_, nullptr, SDL_PIXELFORMAT_ARGB8888, in.data(), w * 4) == 0;
    SDL_SetTextureBlendMode(source, mode);
    SDL_SetTextureAlphaMod(source, alpha);
    SDL_SetTextureColorMod(source, red, green, blue);
    SDL_SetRenderTarget(r_, before);
    // SDL sets the clip on the current target, so this has to follow the return to the earlier
    // one.
    SDL_RenderSetClipRect(r_, clipped ? &clip : nullptr);
    SDL_DestroyTexture(scratch);
    if (!ok) {
        refused_ = true;
        return nullptr;
    }

    bool turned = orientation & kTurned;
    int ow = turned ? h : w, oh = turned ? w : h;
    std::vector<Uint32> out(in.size());
    // For a 3 by 2 picture with kTurned and kFlipY the output is 2 by 3: its pixel (0, 0) takes x
    // = 0, y = 1, which is in[3], and (1, 0) takes in[0], so the left column becomes the top row,
    // read from the bottom up.
    for (int j = 0; j < oh; ++j)
        for (int i = 0; i < ow; ++i) {
            // Output column i, row j shows picture pixel (x, y).
            int x = turned ? j : i, y = turned ? i : j;
            if (orientation & kFlipX) x = w - 1 - x;
            if (orientation & kFlipY) y = h - 1 - y;
            out[std::size_t(j) * std::size_t(ow) + std::size_t(i)] = in[std::size_t(y) * std::size_t(w) + std::size_t(x)];
        }
    SDL_Texture* t = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, ow, oh);
    // refused_ stays unset here, so a later call tries again.
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, out.data(), ow * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_ScaleMode scale;
    if (SDL_GetTextureScaleMode(source, &scale) == 0) SDL_SetTextureScaleMode(t, scale);
    return t;
}

}  // namespace engine
