#include "engine/display/renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <stdexcept>

#include "engine/display/pictures.h"

namespace engine {

namespace {
// Text is rasterised at twice the stage size, as the pictures once all were.
constexpr double kTextPixelsPerUnit = 2.0;
// Past this many separate rects, or this share of the frame, one redraw of all is cheaper.
constexpr std::size_t kMaxRects = 8;
constexpr double kWholeShare = 0.6;

// The lengths of the two transformed unit axes, of which the larger counts, so a picture stretched
// in one direction is judged by that direction.
double pixelsPerUnit(const Affine& m) { return std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d)); }

// The fewest output pixels that span a whole number of stage units (5 at a scale of 1.25),
// or 1 when no small number does.
int wholeUnitStep(double scale) {
    // A scale of 1.5 gives 3, as 3 pixels span 2 units while 1 and 2 pixels span fractions. The
    // tolerance absorbs rounding in the division.
    for (int n = 1; n <= 16; ++n)
        if (std::fabs(n / scale - std::round(n / scale)) < 1e-6) return n;
    return 1;
}

// The whole pixels a picture covers: both edges to whole pixels, each on its own, as the
// renderer would otherwise cut a place and a size and open a pixel between pictures laid
// edge to edge at some scales.
SDL_Rect pixelBox(const Rect& b) {
    auto pixel = [](double v) { return static_cast<int>(std::floor(v + 1e-6)); };
    int x0 = pixel(b.x), x1 = pixel(b.right()), y0 = pixel(b.y), y1 = pixel(b.bottom());
    return {x0, y0, x1 - x0, y1 - y0};
}

// A copy that replaces every pixel it covers: a picture without a see-through pixel, drawn
// as it is (untinted, opaque, unturned).
bool replacesPixels(SDL_Texture* t, const Art* picture, Color c, Uint8 a) {
    return picture && a == 255 && (c.r & c.g & c.b) == 255 &&
           ((t == picture->scaled[0] && picture->solid[0]) || (t == picture->scaled[1] && picture->solid[1]));
}

bool inside(const SDL_Rect& in, const SDL_Rect& out) {
    return in.x >= out.x && in.y >= out.y && in.x + in.w <= out.x + out.w && in.y + in.h <= out.y + out.h;
}

SDL_Rect outward(const Rect& r, int w, int h, int gx, int gy) {
    // One pixel more on each side for filtering at the edges, then out to the grid: a
    // scaled copy cut there starts sampling on a whole texel, as it does uncut.
    auto down = [](int v, int g) { return v - ((v % g) + g) % g; };
    auto up = [&](int v, int g) { return down(v + g - 1, g); };
    // On a grid of 5, an extent from 7.3 to 12.2 becomes 6 to 14 with the margin and then 5 to 15.
    // down also works below zero, where -3 gives -5; the result is then cut to the frame.
    int x0 = std::max(0, down(int(std::floor(r.x)) - 1, gx)), y0 = std::max(0, down(int(std::floor(r.y)) - 1, gy));
    int x1 = std::min(w, up(int(std::ceil(r.right())) + 1, gx)), y1 = std::min(h, up(int(std::ceil(r.bottom())) + 1, gy));
    // A rect wholly outside the frame gets a zero side, by which drawIfChanged leaves it out.
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}
}  // namespace

// A text field's rasterised copy, kept on the field until its text or style changes.
struct TextPicture {
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;
    ~TextPicture() {
        if (tex) SDL_DestroyTexture(tex);
    }
};

Renderer::Renderer(SDL_Renderer* r, std::filesystem::path fontDir) : r_(r), fontDir_(std::move(fontDir)) {
    if (!TTF_WasInit() && TTF_Init() != 0)
        throw std::runtime_error(std::string("TTF_Init: ") + TTF_GetError());
    SDL_GetRendererOutputSize(r_, &map_.pixelW, &map_.pixelH);
    window_ = SDL_RenderGetWindow(r_);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(r_, &info);
    // The kind of output decides whether old pixels can be relied on. Without a software surface
    // or a target texture, each frame is drawn whole.
    if (!window_)
        output_ = Output::Offscreen;
    else if (info.flags & SDL_RENDERER_SOFTWARE)
        output_ = Output::WindowSurface;  // the window's own surface keeps the frame
    else if (info.flags & SDL_RENDERER_TARGETTEXTURE)
        output_ = Output::KeptFrame;
    else
        output_ = Output::WholeFrames;
    makeKeptFrame();
}

Renderer::~Renderer() {
    for (auto& [k, f] : fonts_) TTF_CloseFont(f);
    if (frame_) SDL_DestroyTexture(frame_);
}

void Renderer::makeKeptFrame() {
    if (output_ != Output::KeptFrame) return;
    if (frame_) SDL_DestroyTexture(frame_);
    frame_ = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, map_.pixelW, map_.pixelH);
    // Without a frame texture there is nothing to keep old pixels in, so drawing falls back to
    // whole frames.
    if (!frame_) output_ = Output::WholeFrames;
}

void Renderer::setOutputSize(int w, int h) {
    if (w == map_.pixelW && h == map_.pixelH) return;
    map_.pixelW = w, map_.pixelH = h;
    makeKeptFrame();
    // The new frame texture has no content yet, so a partial redraw would leave the rest
    // undefined.
    whole_ = true;
}

TTF_Font* Renderer::font(int px, bool bold) {
    auto key = std::make_pair(px, bold);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    auto file = (fontDir_ / (bold ? "Comfortaa-Bold.ttf" : "Comfortaa-Regular.ttf")).string();
    TTF_Font* f = TTF_OpenFont(file.c_str(), px);
    if (!f) throw std::runtime_error(file + ": " + TTF_GetError());
    return fonts_[key] = f;
}

// The window scale is applied after the root's own transform, so the boxes computed from it are in
// output pixels.
Affine Renderer::rootTransform(DisplayObject& root) const {
    return Affine{map_.sx(), 0, 0, map_.sy(), 0, 0} * root.localTransform();
}

void Renderer::draw(DisplayObject& root) {
    whole_ = true;
    // Makes drawObject wait for 2x versions instead of making do with what is in memory.
    exact_ = true;
    drawIfChanged(root);
    exact_ = false;
}

bool Renderer::drawIfChanged(DisplayObject& root) {
    if (&root != lastRoot_) whole_ = true, lastRoot_ = &root;
    // With nothing kept between frames the early return below is never taken, so every call draws.
    if (output_ == Output::WholeFrames) whole_ = true;
    if (!whole_ && drawnRevision_ == root.changes()) return false;
    changed_.clear();
    large_.clear();
    measure(root, rootTransform(root), root.alpha());
    drawnRevision_ = root.changes();
    // Comes before drawing, so the sharp flags already reflect this frame when drawObject asks for
    // textures.
    if (pictures_) pictures_->updateSharp(large_);

    damage_.clear();
    double area = 0;
    for (auto& r : changed_) area += r.w * r.h;
    // The rects in changed_ do not overlap, so their areas can simply be added. In a 1000 by 500
    // frame, more than 300,000 changed pixels lead to a whole redraw.
    if (whole_ || area > kWholeShare * map_.pixelW * map_.pixelH) {
        damage_.push_back({0, 0, map_.pixelW, map_.pixelH});
    } else {
        for (auto& r : changed_) {
            SDL_Rect p = outward(r, map_.pixelW, map_.pixelH, wholeUnitStep(map_.sx()), wholeUnitStep(map_.sy()));
            if (p.w > 0 && p.h > 0) damage_.push_back(p);
        }
    }
    // Cleared only now, since addDamage uses it during measure to skip collecting rects.
    whole_ = false;
    if (damage_.empty()) return false;

    drawCalls_ = 0;
    if (frame_) SDL_SetRenderTarget(r_, frame_);
    bool all = damage_.size() == 1 && damage_[0].w == map_.pixelW && damage_[0].h == map_.pixelH;
    if (all) {
        drawRegion(root, nullptr);
    } else {
        for (auto& d : damage_) drawRegion(root, &d);
    }
    if (frame_) SDL_SetRenderTarget(r_, nullptr);
    // Several draws may come before one present, so the rects are added up; beyond 32 they are
    // replaced by the whole frame.
    unpresented_.insert(unpresented_.end(), damage_.begin(), damage_.end());
    if (unpresented_.size() > 4 * kMaxRects) unpresented_ = {{0, 0, map_.pixelW, map_.pixelH}};
    return true;
}

Rect Renderer::ownBox(DisplayObject& o, const Affine& m) {
    Rect own;
    const Look& look = o.lookAt(o.look());
    if (look.art) own = m.box(look.art->rect);
    if (o.text() && !o.text()->value.empty())
        if (auto* t = textPicture(o); t && t->tex) {
            const TextStyle& st = o.text()->style;
            double w = t->w / kTextPixelsPerUnit, h = t->h / kTextPixelsPerUnit;
            // A texture 120 pixels wide is 60 units; in a field of 100 it starts at 0, 20 or 40
            // for left, centre and right. drawText places the text by the same sums, and the two
            // have to agree or changes would miss part of it.
            double x = st.align == Align::Left ? 0 : st.align == Align::Center ? (st.w - w) / 2 : st.w - w;
            own = own.united(m.box({x, (st.h - h) / 2, w, h}));
        }
    return own;
}

// Finds what each object draws now, notes the old and new boxes of what changed, and
// which pictures are shown large on screen.
Rect Renderer::measure(DisplayObject& o, const Affine& m, double alpha) {
    auto& d = o.drawn();
    Rect box;
    if (o.visible() && o.present() && alpha > 0) {
        box = ownBox(o, m);
        const Rect screen{0, 0, double(map_.pixelW), double(map_.pixelH)};
        if (o.lookAt(o.look()).art && box.overlaps(screen)) {
            // The limit has to be no higher than kStaySharpAbove in pictures.cpp, or a sharp
            // picture between the two would go unreported and lose its 2x version.
            double ppu = pixelsPerUnit(m);
            if (ppu > 1.4) large_.push_back({o.lookAt(o.look()).art.get(), ppu, box});
        }
        for (auto& c : o.children()) box = box.united(measure(*c, m * c->localTransform(), alpha * c->alpha()));
    }
    // Both boxes are needed: the old one to wipe what was there, the new one to paint what is
    // there now. That is why d.box is replaced only at the end. A hidden object has an empty new
    // box, which addDamage ignores.
    if (d.dirty) {
        addDamage(d.box);
        addDamage(box);
    }
    if (!d.lost.empty()) addDamage(d.lost);
    d.lost = {};
    d.dirty = false;
    d.box = box;
    return box;
}

void Renderer::addDamage(Rect r) {
    if (r.empty() || whole_) return;
    // Overlapping rects become one; too many become their union.
    for (std::size_t i = 0; i < changed_.size();) {
        if (changed_[i].overlaps(r)) {
            r = r.united(changed_[i]);
            changed_.erase(changed_.begin() + std::ptrdiff_t(i));
            // The grown rect may now touch ones already passed, so the search starts over.
            i = 0;
        } else {
            ++i;
        }
    }
    changed_.push_back(r);
    // The ninth separate rect folds all of them into one.
    if (changed_.size() > kMaxRects) {
        Rect all;
        for (auto& c : changed_) all = all.united(c);
        changed_ = {all};
    }
}

void Renderer::drawRegion(DisplayObject& root, const SDL_Rect* clip) {
    SDL_RenderSetClipRect(r_, clip);
    SDL_Rect whole{0, 0, map_.pixelW, map_.pixelH};
    const SDL_Rect& box = clip ? *clip : whole;
    Rect area{double(box.x), double(box.y), double(box.w), double(box.h)};
    // A screenshot may decode sharper pictures as it goes, which the search cannot foresee.
    cover_ = exact_ ? nullptr : coverOf(root, rootTransform(root), root.alpha(), area, box, nullptr);
    if (!cover_) {
        SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
        if (clip) {
            SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
            SDL_RenderFillRect(r_, clip);
        } else {
            SDL_RenderClear(r_);
        }
    }
    drawObject(root, rootTransform(root), root.alpha(), area);
    cover_ = nullptr;
    SDL_RenderSetClipRect(r_, nullptr);
}

// The last object, in drawing order, whose picture replaces every pixel of `box`: nothing
// drawn before it there can be seen.
const DisplayObject* Renderer::coverOf(DisplayObject& o, const Affine& m, double alpha, const Rect& area,
                                       const SDL_Rect& box, const DisplayObject* found) {
    if (!o.visible() || !o.present() || alpha <= 0 || !o.drawn().box.overlaps(area)) return found;
    const Look& look = o.lookAt(o.look());
    if (look.art && TurnedPictures::orientation(m) == 0) {
        SDL_Texture* t = look.art->forScale(pixelsPerUnit(m));
        auto a = static_cast<Uint8>(std::lround(look.tint.a * alpha));
        if (t && replacesPixels(t, look.art.get(), look.tint, a) && inside(box, pixelBox(m.box(look.art->rect))))
            found = &o;
    }
    for (auto& c : o.children()) found = coverOf(*c, m * c->localTransform(), alpha * c->alpha(), area, box, found);
    return found;
}

void Renderer::drawObject(DisplayObject& o, const Affine& m, double alpha, const Rect& clip) {
    if (!o.visible() || !o.present() || alpha <= 0 || !o.drawn().box.overlaps(clip)) return;
    if (&o == cover_) cover_ = nullptr;
    // Under the cover: its children may still come after it.
    bool hidden = cover_ != nullptr;
    const Look& look = o.lookAt(o.look());
    if (look.art && !hidden) {
        double ppu = pixelsPerUnit(m);
        SDL_Texture* t = look.art->forScale(ppu);
        // A picture not in memory yet is decoded now; a whole draw (a screenshot) also
        // waits for the sharper version where it is shown large.
        bool sharper = exact_ && densityFor(ppu) == 2 && !look.art->scaled[1];
        if ((!t || sharper) && pictures_) t = pictures_->decodeNow(*look.art, densityFor(ppu));
        if (t && m.box(look.art->rect).overlaps(clip)) drawQuad(t, look.art->rect, m, look.tint, alpha, look.art.get());
    }
    if (o.text() && !o.text()->value.empty() && !hidden) drawText(o, m, alpha);
    for (auto& c : o.children()) drawObject(*c, m * c->localTransform(), alpha * c->alpha(), clip);
}

void Renderer::drawQuad(SDL_Texture* t, const Rect& r, const Affine& m, Color c, double alpha, const Art* picture) {
    auto a = static_cast<Uint8>(std::lround(c.a * alpha));
    if (a == 0) return;
    ++drawCalls_;
    int turn = TurnedPictures::orientation(m);
    if (turn >= 0) {
        // Axis-aligned: the plain copy is the renderer's fastest path.
        SDL_Rect dst = pixelBox(m.box(r));
        if (dst.w == 0 || dst.h == 0) return;
        SDL_Texture* plain = turn == 0 ? t : picture ? turned_.copyOf(picture, t, turn) : nullptr;
        if (plain) {
            // A solid picture drawn as it is needs no blending: a plain copy of its pixels.
            bool solid = plain == t && replacesPixels(t, picture, c, a);
            SDL_SetTextureBlendMode(plain, solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetTextureColorMod(plain, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(plain, a);
            SDL_RenderCopy(r_, plain, nullptr, &dst);
            return;
        }
        if (turn < 4) {
            int flip = (m.a < 0 ? SDL_FLIP_HORIZONTAL : 0) | (m.d < 0 ? SDL_FLIP_VERTICAL : 0);
            SDL_SetTextureColorMod(t, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(t, a);
            SDL_RenderCopyEx(r_, t, nullptr, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
            return;
        }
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

// A line wider than its box is set smaller until it fits: a long task or a name from the
// server must not run over the picture beside it.
int Renderer::fittedPixels(const TextField& tf) {
    const TextStyle& st = tf.style;
    int px = std::max(1, static_cast<int>(std::lround(st.size * kTextPixelsPerUnit)));
    const double room = st.w * kTextPixelsPerUnit;
    int w = 0;
    while (px > 1 && TTF_SizeUTF8(font(px, st.bold), tf.value.c_str(), &w, nullptr) == 0 && w > room)
        px = std::max(1, std::min(px - 1, static_cast<int>(px * room / w)));
    return px;
}

TextPicture* Renderer::textPicture(DisplayObject& o) {
    TextField& tf = *o.text();
    const TextStyle& st = tf.style;
    std::string key = tf.value + '\x1f' + std::to_string(st.size) + "/" + std::to_string(st.w) +
                      (st.bold ? "b" : "r") + std::to_string(st.color.r) + "," +
                      std::to_string(st.color.g) + "," + std::to_string(st.color.b);
    if (!tf.cache || tf.cacheKey != key) {
        auto cache = std::make_shared<TextPicture>();
        SDL_Surface* s = TTF_RenderUTF8_Blended(font(fittedPixels(tf), st.bold), tf.value.c_str(),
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
    return static_cast<TextPicture*>(tf.cache.get());
}

void Renderer::drawText(DisplayObject& o, const Affine& m, double alpha) {
    auto* cache = textPicture(o);
    if (!cache || !cache->tex) return;
    const TextStyle& st = o.text()->style;
    double w = cache->w / kTextPixelsPerUnit, h = cache->h / kTextPixelsPerUnit;
    double x = st.align == Align::Left ? 0 : st.align == Align::Center ? (st.w - w) / 2 : st.w - w;
    double y = (st.h - h) / 2;
    // The colour is already in the texture, so the tint is white and only the style's alpha is
    // passed on.
    drawQuad(cache->tex, {x, y, w, h}, m, {255, 255, 255, st.color.a}, alpha);
}

void Renderer::present() {
    switch (output_) {
        case Output::Offscreen:
            SDL_RenderFlush(r_);
            break;
        case Output::WindowSurface:
            // The renderer draws into the window's surface: hand over only what changed.
            SDL_RenderFlush(r_);
            if (!unpresented_.empty())
                SDL_UpdateWindowSurfaceRects(window_, unpresented_.data(), int(unpresented_.size()));
            break;
        case Output::KeptFrame:
            // The whole kept frame is copied each time, because the back buffer's content cannot
            // be relied on after a present.
            SDL_RenderCopy(r_, frame_, nullptr, nullptr);
            SDL_RenderPresent(r_);
            break;
        case Output::WholeFrames:
            SDL_RenderPresent(r_);
            break;
    }
    unpresented_.clear();
}

bool Renderer::readPixels(SDL_Surface* into) {
    // Where a frame is kept, it holds the latest drawing even if that has not been presented. The
    // caller's surface has to use the ARGB8888 layout and be large enough for the full output.
    if (frame_) SDL_SetRenderTarget(r_, frame_);
    bool ok = SDL_RenderReadPixels(r_, nullptr, SDL_PIXELFORMAT_ARGB8888, into->pixels, into->pitch) == 0;
    if (frame_) SDL_SetRenderTarget(r_, nullptr);
    return ok;
}

}  // namespace engine
