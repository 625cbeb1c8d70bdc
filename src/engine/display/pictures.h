#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/display/art_library.h"
#include "engine/display/display_object.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// Which pictures are in memory. A picture is needed while an object on a shown tree shows
// it (the look of every present object; every look and child of a playing one); needed
// pictures are decoded in slices, at the window's density. One shown larger than 1.5 pixels
// a unit, on screen, and held still there a moment, is also decoded at 2x (a passing zoom
// or a moving view is not worth it). Pictures no longer needed stay while they fit the
// budget, least recently needed going first.
class Pictures {
public:
    explicit Pictures(ArtLibrary& art);
    ~Pictures();
    Pictures(const Pictures&) = delete;
    Pictures& operator=(const Pictures&) = delete;

    // Textures are made on this renderer; null (or another one) releases everything.
    void attach(SDL_Renderer* r);
    bool attached() const { return renderer_ != nullptr; }

    // 1 up to a window scale of 1.5, 2 above.
    void setBaseDensity(int density);
    int baseDensity() const { return base_; }
    // Recomputes what is needed when the trees' make-up changed since the last call.
    void updateNeeds(const std::vector<DisplayObject*>& roots);
    void invalidateNeeds() { structureSeen_ = 0; }
    // The file bytes of what a tree would need once shown (for load progress).
    std::size_t fileBytesNeededBy(const DisplayObject& root);
    // What the last frame drew large: each picture's scale in output pixels per stage unit
    // and where on screen it was.
    struct Drawn {
        const Art* art;
        double pixelsPerUnit;
        Rect box;
    };
    void updateSharp(const std::vector<Drawn>& drawn);

    struct Missing {
        std::size_t count = 0, bytes = 0, fileBytes = 0;  // bytes decoded; bytes of the files
        std::size_t coming = 0;  // of `count`, pictures whose file is not in yet
    };
    // Needed pictures with no version in memory at all.
    Missing missing() const;
    // What decoding `m` would take, from the pace of the decodes so far.
    double estimateMs(const Missing& m) const;
    // Decodes until the steady clock passes `untilNs`: missing pictures first, then 2x
    // versions where wanted. Returns whether nothing is missing any more.
    bool decodeMissing(std::int64_t untilNs);
    bool decodeSharper(std::int64_t untilNs);
    // Anything to decode or to watch held still; kept as a count, asked every loop pass.
    bool hasWork() const { return working_ > 0; }
    // A picture about to be drawn with no version in memory: decoded whole, now.
    SDL_Texture* decodeNow(const Art& art, int density);

    // A picture that came as a file's bytes (a download): checked and measured now, decoded
    // when shown and released like the game's own. Null when the bytes are no picture.
    std::shared_ptr<const Art> fromMemory(const std::string& name, std::string bytes);

    // The most bytes kept for pictures not needed; 0 = an eighth of the largest needed set.
    void setBudget(std::size_t bytes);
    // How long a picture shown large must hold still before its 2x version is made.
    void setStillMs(std::int64_t ms) { stillNs_ = ms * 1'000'000; }

    struct Stats {
        std::size_t decodes = 0;        // pictures decoded since start
        std::size_t residentBytes = 0;  // decoded bytes in memory now
        std::size_t peakResidentBytes = 0;
        std::size_t largestShownBytes = 0;  // the most bytes ever needed at once
    };
    const Stats& stats() const { return stats_; }
    // Counts 2x versions made for pictures already shown: the screen looks sharper since.
    std::uint64_t upgrades() const { return upgrades_; }

private:
    struct Entry {
        std::shared_ptr<Art> art;
        bool needed = false, sharp = false;
        std::uint64_t lastNeeded = 0;
        std::int64_t stillSinceNs = 0;  // shown large at one place since; 0 when not
        Rect stillAt;
        std::size_t bytes[2] = {0, 0};  // decoded bytes held at 1x and 2x
        std::size_t estimate[2] = {0, 0};
        std::size_t file[2] = {0, 0};
        bool broken = false;  // a downloaded picture that would not decode
        bool missing = false, work = false;  // as last counted
    };
    struct Job;

    // The library's art has an entry; any other has none.
    Entry* entry(const Art& art);
    template <class F>
    static void forEachNeeded(const DisplayObject& o, F&& f);
    void mark(const DisplayObject& o);
    bool inUse(const Entry& e, int density) const;
    bool isMissing(const Entry& e) const;
    bool wantsSharper(const Entry& e) const;
    void promoteStill();
    // Brings the counts behind missing() and hasWork() up to date with one entry, or all.
    void recount(Entry& e);
    void recountAll();
    Entry* nextToDecode(bool sharpOnes);
    bool run(std::int64_t untilNs, bool sharpOnes);
    void publish(Entry& e, int density, SDL_Texture* t, std::size_t bytes, bool solid = false);
    SDL_Texture* decodeEncoded(Entry& e);
    void forgetUnusedDownloads();
    void drop(Entry& e, int density);
    void trim();
    std::size_t budget() const;

    ArtLibrary& art_;
    SDL_Renderer* renderer_ = nullptr;
    int base_ = 1;
    std::uint64_t structureSeen_ = 0, pass_ = 0;
    std::unordered_map<const Art*, Entry> entries_;
    std::size_t missing_ = 0, working_ = 0;
    std::unique_ptr<Job> missingJob_, sharpJob_;
    std::uint64_t upgrades_ = 0;
    std::size_t budget_ = 0;
    std::int64_t stillNs_ = 400'000'000;
    double nsPerByte_ = 4.0;  // learnt from the decodes
    Stats stats_;
};

}  // namespace engine
