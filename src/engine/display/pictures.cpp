/*
 * Keeps the SDL textures of the pictures that object trees show, up to a 1x and a 2x version of
 * each. updateNeeds walks the trees and marks entries as needed, updateSharp and promoteStill mark
 * those shown large and still, and run decodes what is wanted until a deadline, keeping an
 * unfinished Job for the next call. Finished textures come in through publish and go out through
 * drop, which keep the byte totals and call recount for the counts behind missing and hasWork.
 * trim drops spare versions beyond the budget. No texture is made before attach has given a
 * renderer.
 */
#include "engine/display/pictures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

#include "engine/display/png_stream.h"
#include "engine/time/steady.h"

namespace engine {

namespace {
constexpr double kStaySharpAbove = 1.4;  // a little below kSharpAbove, so a zoom at the edge does not flicker
}  // namespace

// One picture being decoded into a texture of its own, published only once complete.
struct Pictures::Job : PngStream::Sink {
    // Points into entries_, whose elements stay in place when the map grows, but not when they are
    // erased.
    Entry* entry;
    int density;
    SDL_Renderer* renderer;
    PngStream png;
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;
    std::int64_t spentNs = 0;
    bool solid = true;  // no see-through pixel so far

    Job(Entry& e, int d, SDL_Renderer* r, std::filesystem::path file)
        : entry(&e), density(d), renderer(r), png(std::move(file)) {}
    ~Job() override {
        // Only an unfinished texture is still here: whoever publishes it first takes it out with
        // std::exchange.
        if (tex) SDL_DestroyTexture(tex);
    }
    void begin(int width, int height) override {
        w = width, h = height;
        // A failure leaves tex null, as a sink must not throw; step reports it once the decoder
        // has returned.
        tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_BGRA32, SDL_TEXTUREACCESS_STATIC, w, h);
        if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    }
    void rows(int first, int count, const std::uint8_t* pixels, int pitch) override {
        if (!tex) return;
        SDL_Rect band{0, first, w, count};
        SDL_UpdateTexture(tex, &band, pixels, pitch);
        // Alpha is the fourth byte of a BGRA pixel. The scan ends for good at the first value
        // other than 255, so pictures with see-through parts cost little here.
        for (int y = 0; y < count && solid; ++y)
            for (int x = 0; x < w && solid; ++x) solid = pixels[y * pitch + 4 * x + 3] == 255;
    }
    // Decodes until `untilNs`; true once the texture is whole.
    bool step(std::int64_t untilNs) {
        std::int64_t t0 = steadyNs();
        bool done = png.step(untilNs, *this);
        spentNs += steadyNs() - t0;
        if (png.fedBytes() > 0 && w > 0 && !tex)
            throw std::runtime_error(png.file().string() + ": no texture: " + SDL_GetError());
        return done;
    }
};

Pictures::Pictures(ArtLibrary& art) : art_(art) {}

Pictures::~Pictures() { attach(nullptr); }

void Pictures::attach(SDL_Renderer* r) {
    if (r == renderer_) return;
    // The jobs' textures belong to the old renderer, so they go before renderer_ changes, like the
    // published ones below.
    missingJob_.reset();
    sharpJob_.reset();
    for (auto& [key, e] : entries_)
        for (int d = 1; d <= 2; ++d) drop(e, d);
    renderer_ = r;
    structureSeen_ = 0;
    recountAll();
}

void Pictures::setBaseDensity(int density) {
    density = density == 2 ? 2 : 1;
    if (density == base_) return;
    base_ = density;
    structureSeen_ = 0;
    recountAll();
}

Pictures::Entry* Pictures::entry(const Art& art) {
    auto it = entries_.find(&art);
    if (it != entries_.end()) return &it->second;
    auto mine = art_.find(art.name);
    // The library may hold another object under the same name; only the very one asked about gets
    // an entry. Downloads were already found above, as fromMemory enters them by address.
    if (mine.get() != &art) return nullptr;
    Entry& e = entries_[&art];
    e.art = std::move(mine);
    for (int d = 1; d <= 2; ++d) {
        // For a rect of 10.5 by 20 units this gives 11 * 20 * 4 = 880 bytes at 1x and 21 * 40 * 4
        // = 3360 at 2x. publish puts the real size in its place.
        e.estimate[d - 1] = std::size_t(std::ceil(art.rect.w * d)) * std::size_t(std::ceil(art.rect.h * d)) * 4;
        e.file[d - 1] = art_.fileBytes(art.name, d);
    }
    return &e;
}

template <class F>
void Pictures::forEachNeeded(const DisplayObject& o, F&& f) {
    // A playing object shows every look and every child in turn; one at rest, its own.
    bool all = o.playing();
    // Looks count from 1. Visibility is not asked, so a present but invisible object still has its
    // picture kept ready. Objects may share a picture, so f can get the same one more than once.
    for (int n = 1; n <= o.lookCount(); ++n)
        if (auto& a = o.lookAt(n).art; a && (all || n == o.look())) f(*a);
    for (auto& c : o.children())
        if (all || c->present()) forEachNeeded(*c, f);
}

void Pictures::mark(const DisplayObject& root) {
    forEachNeeded(root, [this](const Art& a) {
        if (Entry* e = entry(a)) {
            e->needed = true;
            e->lastNeeded = pass_;
        }
    });
}

std::size_t Pictures::fileBytesNeededBy(const DisplayObject& root) {
    std::size_t bytes = 0;
    std::unordered_map<const Art*, bool> seen;
    forEachNeeded(root, [&](const Art& a) {
        if (!seen.emplace(&a, true).second) return;
        if (Entry* e = entry(a)) bytes += e->file[base_ - 1];
    });
    return bytes;
}

void Pictures::updateNeeds(const std::vector<DisplayObject*>& roots) {
    if (structureSeen_ == structureRevision()) return;
    structureSeen_ = structureRevision();
    ++pass_;
    // The marks are rebuilt from nothing, and only then can trim tell spare versions from used
    // ones. They are set without a recount, hence the recountAll at the end.
    for (auto& [key, e] : entries_) e.needed = false;
    for (auto* r : roots)
        if (r) mark(*r);
    forgetUnusedDownloads();
    trim();
    recountAll();
}

std::shared_ptr<const Art> Pictures::fromMemory(const std::string& name, std::string bytes) {
    // Decoded in full just to check and measure it; the surface is thrown away and the encoded
    // bytes are kept. The stream reads `bytes` in place, so they are moved into the art only after
    // the load.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* s = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!s) return nullptr;
    auto art = std::make_shared<Art>();
    art->name = name;
    art->rect = {0, 0, double(s->w), double(s->h)};
    SDL_FreeSurface(s);
    // The entry shares ownership of the art, so the address used as key cannot be taken by another
    // picture while the entry exists.
    Entry& e = entries_[art.get()];
    e.art = art;
    e.estimate[0] = e.estimate[1] = std::size_t(art->rect.w) * std::size_t(art->rect.h) * 4;
    e.file[0] = e.file[1] = bytes.size();
    art->encoded = std::make_shared<const std::string>(std::move(bytes));
    structureSeen_ = 0;
    return art;
}

// A download nobody holds any more goes with its bytes.
void Pictures::forgetUnusedDownloads() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        Entry& e = it->second;
        // A count of one means that only this entry still holds the art. Entries without encoded
        // bytes are the library's and stay.
        if (!e.art->encoded || e.art.use_count() > 1) {
            ++it;
            continue;
        }
        for (auto* job : {&missingJob_, &sharpJob_})
            if (*job && (*job)->entry == &e) job->reset();
        for (int d = 1; d <= 2; ++d) drop(e, d);
        it = entries_.erase(it);
    }
}

SDL_Texture* Pictures::decodeEncoded(Entry& e) {
    auto& bytes = *e.art->encoded;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Texture* t = rw ? IMG_LoadTexture_RW(renderer_, rw, 1) : nullptr;
    if (!t) {
        // isMissing passes over broken entries; without the mark, run would pick this one again
        // and again.
        e.broken = true;
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    publish(e, 1, t, e.estimate[0]);
    return t;
}

void Pictures::updateSharp(const std::vector<Drawn>& drawn) {
    // At base 2 wantsSharper goes by `needed` and does not look at `sharp`.
    if (base_ == 2) return;
    struct Seen {
        double scale = 0;
        Rect box;
    };
    std::unordered_map<const Art*, Seen> seen;
    for (auto& d : drawn) {
        auto& s = seen[d.art];
        // A picture drawn in several places counts at its largest scale, and its place is the box
        // around them all.
        s.scale = std::max(s.scale, d.pixelsPerUnit);
        s.box = s.box.united(d.box);
    }
    bool changed = false;
    std::int64_t now = steadyNs();
    for (auto& [key, e] : entries_) {
        auto it = seen.find(key);
        double scale = it == seen.end() ? 0 : it->second.scale;
        // Two thresholds: an entry already sharp at 1.45 stays so, while one not yet sharp must
        // pass kSharpAbove. An undrawn picture has scale 0 and is never large, so `it` is valid in
        // the branch below.
        bool large = scale > kSharpAbove || (e.sharp && scale > kStaySharpAbove);
        if (!large) {
            if (e.sharp) changed = true;
            e.sharp = false;
            e.stillSinceNs = 0;
        } else if (!e.sharp) {
            const Rect& at = it->second.box;
            bool moved = at.x != e.stillAt.x || at.y != e.stillAt.y || at.w != e.stillAt.w || at.h != e.stillAt.h;
            // Any move or change of size restarts the wait. With the default 400 ms, a picture
            // first seen at 1000 ms and moved at 1300 turns sharp at 1700 at the earliest.
            if (!e.stillSinceNs || moved) e.stillSinceNs = now, e.stillAt = at;
        }
        if (!e.sharp && e.stillSinceNs && now - e.stillSinceNs >= stillNs_) e.sharp = true;
        recount(e);
    }
    // Only a picture that stopped being sharp can turn its 2x version into a spare one here.
    if (changed) trim();
}

// A still screen draws no new frames, so the renderer does not call updateSharp; this lets the
// wait run out all the same. Entries still waiting count in working_, so the early return misses
// none.
void Pictures::promoteStill() {
    if (working_ == 0) return;
    std::int64_t now = steadyNs();
    for (auto& [key, e] : entries_)
        if (!e.sharp && e.stillSinceNs && now - e.stillSinceNs >= stillNs_) {
            e.sharp = true;
            recount(e);
        }
}

void Pictures::recount(Entry& e) {
    bool missing = renderer_ && isMissing(e);
    bool work = renderer_ && (missing || wantsSharper(e) || (base_ == 1 && !e.sharp && e.stillSinceNs));
    // Counts change only when an entry's flag does, so repeated calls do no harm. Adding
    // std::size_t(-1) wraps round and takes one away: 3 becomes 2.
    if (missing != e.missing) missing_ += missing ? 1 : std::size_t(-1), e.missing = missing;
    if (work != e.work) working_ += work ? 1 : std::size_t(-1), e.work = work;
}

void Pictures::recountAll() {
    for (auto& [key, e] : entries_) recount(e);
}

// A 2x version is wanted where shown large, or for everything once the window is large
// (shown meanwhile from the 1x one, say after the window grew).
bool Pictures::wantsSharper(const Entry& e) const {
    if (e.art->encoded) return false;  // a download has one size
    // At base 2 an entry with no version at all is not wanted here: it is missing, and
    // decodeMissing makes it at 2x directly.
    return !e.art->scaled[1] && (base_ == 1 ? e.sharp : e.needed && e.art->scaled[0]);
}

bool Pictures::isMissing(const Entry& e) const {
    return e.needed && !e.broken && !e.art->scaled[0] && !e.art->scaled[1];
}

bool Pictures::inUse(const Entry& e, int density) const {
    // For density 1 or 2 the index here is 0 or 1, and `2 - density` below picks the other
    // version. At base 2 a needed picture's 1x version is thus in use only until the 2x one
    // arrives.
    if (!e.art->scaled[density - 1]) return false;
    if (e.needed && density == base_) return true;
    if (e.sharp && base_ == 1 && density == 2) return true;
    // The only version of a needed picture.
    return e.needed && !e.art->scaled[2 - density];
}

Pictures::Missing Pictures::missing() const {
    Missing m;
    if (missing_ == 0) return m;
    for (auto& [key, e] : entries_)
        if (isMissing(e)) {
            ++m.count;
            m.bytes += e.estimate[base_ - 1];
            m.fileBytes += e.file[base_ - 1];
            if (art_.coming(e.art->name)) ++m.coming;
        }
    // The part already fed to the decoder is no longer to come. The min keeps the unsigned
    // difference from wrapping below zero.
    if (missingJob_) m.fileBytes -= std::min(m.fileBytes, missingJob_->png.fedBytes());
    return m;
}

// At the starting pace of 4 ns a byte, a 1000 by 1000 picture, 4,000,000 bytes, is put at 16 ms.
double Pictures::estimateMs(const Missing& m) const { return double(m.bytes) * nsPerByte_ / 1e6; }

Pictures::Entry* Pictures::nextToDecode(bool sharpOnes) {
    for (auto& [key, e] : entries_) {
        // Pictures whose file is still coming are passed over, so run can return true while
        // missing() still counts them.
        if (!e.art->encoded && art_.coming(e.art->name)) continue;
        if (!sharpOnes && isMissing(e)) return &e;
        if (sharpOnes && wantsSharper(e)) return &e;
    }
    return nullptr;
}

bool Pictures::run(std::int64_t untilNs, bool sharpOnes) {
    if (!renderer_) return true;
    auto& job = sharpOnes ? sharpJob_ : missingJob_;
    for (;;) {
        // A picture nobody wants any more is not worth finishing.
        if (job && !(sharpOnes ? wantsSharper(*job->entry) : isMissing(*job->entry))) job.reset();
        if (!job) {
            Entry* e = nextToDecode(sharpOnes);
            if (!e) return true;
            if (e->art->encoded) {
                decodeEncoded(*e);
                // A download is decoded whole, so the deadline can only be checked afterwards.
                if (steadyNs() >= untilNs) return !nextToDecode(sharpOnes);
                continue;
            }
            int d = sharpOnes ? 2 : base_;
            job = std::make_unique<Job>(*e, d, renderer_, art_.pictureFile(e->art->name, d));
        }
        if (job->step(untilNs)) {
            std::size_t bytes = std::size_t(job->w) * std::size_t(job->h) * 4;
            // A moving average: at a pace of 4, a decode that took 2 ns a byte gives 0.7 * 4 + 0.3
            // * 2 = 3.4.
            if (bytes > 0) nsPerByte_ = 0.7 * nsPerByte_ + 0.3 * double(job->spentNs) / double(bytes);
            SDL_Texture* t = std::exchange(job->tex, nullptr);
            publish(*job->entry, job->density, t, bytes, job->solid);
            if (sharpOnes) ++upgrades_;
            job.reset();
        }
        if (steadyNs() >= untilNs) return !nextToDecode(sharpOnes);
    }
}

bool Pictures::decodeMissing(std::int64_t untilNs) { return run(untilNs, false); }
bool Pictures::decodeSharper(std::int64_t untilNs) {
    if (working_ == 0 && !sharpJob_) return true;
    // Pictures whose wait has just ended are then picked up in this same call.
    promoteStill();
    return run(untilNs, true);
}

SDL_Texture* Pictures::decodeNow(const Art& art, int density) {
    Entry* found = renderer_ ? entry(art) : nullptr;
    if (!found) return nullptr;
    Entry& e = *found;
    // It is being drawn, at this density: needed, until the next look at what the trees need
    // and what is shown large says otherwise.
    e.needed = true;
    e.lastNeeded = pass_;
    if (e.art->encoded) return e.art->scaled[0] ? e.art->scaled[0] : e.broken ? nullptr : decodeEncoded(e);
    // Marks the 2x version as in use; otherwise the trim inside publish could drop it as spare
    // before it is returned.
    if (density == 2 && base_ == 1) e.sharp = true;
    if (art_.coming(art.name)) return nullptr;  // drawn once its file is in
    recount(e);
    if (auto* t = e.art->scaled[density - 1]) return t;
    // Finish the slices already decoded rather than start again.
    std::unique_ptr<Job> job;
    for (auto* slot : {&missingJob_, &sharpJob_})
        if (*slot && (*slot)->entry == &e && (*slot)->density == density) job = std::move(*slot);
    if (!job) job = std::make_unique<Job>(e, density, renderer_, art_.pictureFile(art.name, density));
    job->step(std::numeric_limits<std::int64_t>::max());
    SDL_Texture* t = std::exchange(job->tex, nullptr);
    publish(e, density, t, std::size_t(job->w) * std::size_t(job->h) * 4, job->solid);
    return t;
}

void Pictures::publish(Entry& e, int density, SDL_Texture* t, std::size_t bytes, bool solid) {
    // A version already held at this density is destroyed and its bytes taken off before the new
    // one is counted.
    drop(e, density);
    e.art->scaled[density - 1] = t;
    e.art->solid[std::size_t(density - 1)] = solid && t;
    e.art->texture = e.art->scaled[1] ? e.art->scaled[1] : e.art->scaled[0];
    e.bytes[density - 1] = bytes;
    e.estimate[density - 1] = bytes;
    ++stats_.decodes;
    stats_.residentBytes += bytes;
    recount(e);
    trim();
}

void Pictures::drop(Entry& e, int density) {
    auto& t = e.art->scaled[density - 1];
    if (!t) return;
    SDL_DestroyTexture(t);
    t = nullptr;
    e.art->solid[std::size_t(density - 1)] = false;
    e.art->texture = e.art->scaled[1] ? e.art->scaled[1] : e.art->scaled[0];
    // The held size must still be known here, so it is cleared only afterwards.
    stats_.residentBytes -= e.bytes[density - 1];
    e.bytes[density - 1] = 0;
    recount(e);
}

void Pictures::setBudget(std::size_t bytes) {
    budget_ = bytes;
    trim();
}

// An eighth of the largest set needed so far: the little pictures met again and again
// (buttons, counters) stay, and the peak stays near one screen's worth; a screen come back
// to is decoded again, in slices.
std::size_t Pictures::budget() const { return budget_ ? budget_ : stats_.largestShownBytes / 8; }

void Pictures::trim() {
    // What the shown screens need, as drawn: it sets the default budget.
    std::size_t shown = 0;
    for (auto& [key, e] : entries_) {
        if (e.needed) shown += e.estimate[base_ - 1];
        // Both versions of a sharp picture are held at base 1: one of 100 by 100 units counts
        // 40,000 + 160,000 bytes. The largest sum only grows, and so does the default budget.
        if (e.sharp && base_ == 1) shown += e.estimate[1];
    }
    stats_.largestShownBytes = std::max(stats_.largestShownBytes, shown);
    struct Spare {
        Entry* e;
        int density;
    };
    std::vector<Spare> spare;
    std::size_t spareBytes = 0;
    for (auto& [key, e] : entries_)
        for (int d = 1; d <= 2; ++d)
            if (e.art->scaled[d - 1] && !inUse(e, d)) {
                spare.push_back({&e, d});
                spareBytes += e.bytes[d - 1];
            }
    if (spareBytes > budget()) {
        // Lowest pass number first. With a budget of 10 and spares of 6, 5 and 4 in that order,
        // dropping the 6 leaves 9 and the loop stops.
        std::sort(spare.begin(), spare.end(), [](auto& a, auto& b) { return a.e->lastNeeded < b.e->lastNeeded; });
        for (auto& s : spare) {
            if (spareBytes <= budget()) break;
            // Must come before drop, which sets these bytes to zero.
            spareBytes -= s.e->bytes[s.density - 1];
            drop(*s.e, s.density);
        }
    }
    // Taken after the drops, so the brief excess between a publish and its trim is not counted.
    stats_.peakResidentBytes = std::max(stats_.peakResidentBytes, stats_.residentBytes);
}

}  // namespace engine
