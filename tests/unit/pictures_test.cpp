// Pictures in memory: decoded in slices, only for what can be shown, at the size shown.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

#include "engine/display/png_stream.h"
#include "engine/platform/runtime.h"
#include "harness.h"
#include "offscreen_runtime.h"

namespace {

using namespace engine;

// The decoder tests open PNG files under this directory themselves, while the runtime tests ask
// the art store for pictures by name, without the extension.
const std::filesystem::path kBuiltArt = std::filesystem::path(CURAVEL_DEFAULT_ASSETS) / "art";

// Gathers the decoded rows into one tightly packed buffer of four bytes a pixel. begin() must come
// before rows(), because it sets the width and sizes the buffer that rows() writes into without
// checking bounds.
struct Collect : PngStream::Sink {
    int w = 0, h = 0;
    std::vector<std::uint8_t> px;
    void begin(int width, int height) override {
        w = width, h = height;
        px.assign(std::size_t(w) * std::size_t(h) * 4, 0);
    }
    // Source rows lie pitch bytes apart and may be padded, the stored ones exactly w * 4. With w =
    // 100, first = 8 and i = 1, the row goes to byte 9 * 100 * 4 = 3600.
    void rows(int first, int count, const std::uint8_t* p, int pitch) override {
        for (int i = 0; i < count; ++i)
            std::memcpy(&px[std::size_t(first + i) * std::size_t(w) * 4], p + std::size_t(i) * std::size_t(pitch),
                        std::size_t(w) * 4);
    }
};

TEST(PngStream, SlicesGiveTheSamePixelsAsReadingTheWholeFile) {
    // Opaque, transparent, and a 2x picture.
    for (auto* file : {"title/cover.png", "title/play.png", "bones/xray_panel@2x.png"}) {
        SCOPED_TRACE(file);
        PngStream png(kBuiltArt / file);
        Collect got;
        // Starts at 1 because the call that returns true ends the loop uncounted, so steps is the
        // number of calls made. More than one proves that the decoding really was split.
        int steps = 1;
        while (!png.step(0, got)) ++steps;  // a deadline already past: the smallest slices
        EXPECT_GT(steps, 1);
        SDL_Surface* whole = IMG_Load((kBuiltArt / file).c_str());
        ASSERT_NE(whole, nullptr);
        // The sink's bytes are compared raw, so the reference must have the same order in memory:
        // blue, green, red, alpha on any machine.
        SDL_Surface* want = SDL_ConvertSurfaceFormat(whole, SDL_PIXELFORMAT_BGRA32, 0);
        // Sizes must agree before the loop below, which walks the rows of want but indexes got.px
        // with them.
        ASSERT_EQ(got.w, want->w);
        ASSERT_EQ(got.h, want->h);
        // Rows are compared one at a time because the surface's pitch may include padding that the
        // collected buffer does not have.
        int rowsDiffering = 0;
        for (int y = 0; y < want->h; ++y)
            rowsDiffering += std::memcmp(static_cast<Uint8*>(want->pixels) + y * want->pitch,
                                         &got.px[std::size_t(y) * std::size_t(got.w) * 4], std::size_t(got.w) * 4) != 0;
        EXPECT_EQ(rowsDiffering, 0);
        SDL_FreeSurface(want);
        SDL_FreeSurface(whole);
    }
}

TEST(PngStream, ABrokenFileFailsNamingIt) {
    curavel::testing::TempDir dir;
    std::ifstream in(kBuiltArt / "title/play.png", std::ios::binary);
    // The empty braces make a default iterator, which marks the end of the stream, so the whole
    // file is read.
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    // The first case starts as a real PNG and stops half way, the second does not even have the
    // PNG signature.
    struct Case {
        const char* name;
        std::vector<char> content;
    } cases[] = {
        {"cut.png", std::vector<char>(bytes.begin(), bytes.begin() + std::ptrdiff_t(bytes.size() / 2))},
        {"noise.png", std::vector<char>(4000, 'x')},
    };
    for (auto& c : cases) {
        auto file = dir.path() / c.name;
        // The stream is a temporary: it is closed, and its bytes written out, at the end of this
        // statement, before PngStream opens the file.
        std::ofstream(file, std::ios::binary).write(c.content.data(), std::streamsize(c.content.size()));
        Collect sink;
        try {
            // Construction is inside the try as well, so a bad file may be refused on opening or
            // at a later step. Either way the message must contain the file's name.
            PngStream png(file);
            while (!png.step(0, sink)) {
            }
            ADD_FAILURE() << c.name << " decoded";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.name), std::string::npos) << e.what();
        }
    }
    // A missing file is reported by the constructor, before any step.
    EXPECT_THROW(PngStream(dir.path() / "none.png"), std::runtime_error);
}

// A runtime drawing into an offscreen picture of the given size.
struct PicturesRig : curavel::testing::OffscreenRuntime {
    using OffscreenRuntime::OffscreenRuntime;
    DisplayObject& picture(DisplayObject& parent, const std::string& name, const std::string& art) {
        auto o = DisplayObject::create(name);
        o->setLooks({Look{rt->art().get(art)}});
        o->setPosition(300, 300);
        return parent.addChild(o);
    }
    // Runs at least the given number of ticks and then goes on while anything is loading. If
    // loading ends during the fifth tick, settle(2) runs five. It does not return while loading()
    // stays true.
    void settle(int ticks = 2) {
        for (int i = 0; i < ticks || rt->loading(); ++i) rt->tick();
    }
    const Art& art(const std::string& name) { return *rt->art().get(name); }
    // Density counts from 1 but the array from 0: the 1x texture is scaled[0], the 2x one
    // scaled[1]. A null entry means that version is not in memory now.
    bool decoded(const std::string& name, int density = 1) { return art(name).scaled[density - 1] != nullptr; }
};

TEST(Pictures, OnlyWhatTheShownTreesCanShowIsDecodedAndWhatGoesIsReleased) {
    PicturesRig r;
    r.rt->pictures().setBudget(1);  // keep nothing that is not needed
    auto& scenes = r.rt->stage().addChild(DisplayObject::create("scenes", 2));
    r.picture(scenes, "first", "title/play").setPresentIn({1});
    // The parent rests in its first look, so this child is absent until gotoAndStop(2) below.
    r.picture(scenes, "second", "title/settings").setPresentIn({2});
    auto& hidden = r.picture(scenes, "hidden", "kit/close");
    hidden.setVisible(false);  // may be shown any moment
    auto& anim = r.rt->stage().addChild(DisplayObject::create("anim", 2));
    r.picture(anim, "later", "hud/badge").setPresentIn({2});
    // Taken off before the first tick, so no frame ever had it on the stage.
    r.picture(r.rt->stage(), "offStage", "hud/coin_plate").removeFromParent();
    auto& button = r.picture(r.rt->stage(), "button", "title/settings_hover");
    // Replaces the single look that picture() gave with two, to tell the look being shown from one
    // that is merely available.
    button.setLooks({Look{r.rt->art().get("title/settings_hover")}, Look{r.rt->art().get("hud/xp_star")}});
    r.settle();
    EXPECT_TRUE(r.decoded("title/settings_hover"));
    EXPECT_FALSE(r.decoded("hud/xp_star")) << "a look not shown, at rest";
    button.gotoAndStop(2);
    r.settle();
    EXPECT_TRUE(r.decoded("hud/xp_star"));
    // The button must go before the bytes are summed at the end: its two pictures are not in that
    // sum, so they have to be released by then.
    r.rt->stage().removeChild(button);
    EXPECT_TRUE(r.decoded("title/play"));
    EXPECT_TRUE(r.decoded("kit/close"));
    EXPECT_FALSE(r.decoded("title/settings")) << "absent in the parent's look";
    EXPECT_FALSE(r.decoded("hud/badge"));
    EXPECT_FALSE(r.decoded("hud/coin_plate")) << "not on the stage";

    anim.play();  // every child of a playing object takes its turn
    scenes.gotoAndStop(2);
    r.settle();
    EXPECT_TRUE(r.decoded("hud/badge"));
    EXPECT_TRUE(r.decoded("title/settings"));
    EXPECT_FALSE(r.decoded("title/play")) << "released once no shown tree can show it";
    // Counts four bytes for each pixel of the three pictures still needed. Comparing for equality,
    // not as a limit, also shows that the button's pictures and title/play no longer count as
    // resident.
    std::size_t held = 0;
    for (auto* a : {"title/settings", "kit/close", "hud/badge"}) {
        int w = 0, h = 0;
        SDL_QueryTexture(r.art(a).scaled[0], nullptr, nullptr, &w, &h);
        held += std::size_t(w) * std::size_t(h) * 4;
    }
    EXPECT_EQ(r.rt->pictures().stats().residentBytes, held);
}

TEST(Pictures, KeptWithinTheBudgetTheLeastRecentlyNeededGoFirst) {
    PicturesRig r;
    auto& stage = r.rt->stage();
    std::size_t last = 0;
    // Each picture is shown, decoded and removed before the next one, which fixes the order of
    // last need: title/play, title/settings, kit/close. At the end none is on the stage, so the
    // budget alone decides what stays.
    for (auto* a : {"title/play", "title/settings", "kit/close"}) {
        auto& o = r.picture(stage, a, a);
        r.settle();
        int w = 0, h = 0;
        SDL_QueryTexture(r.art(a).scaled[0], nullptr, nullptr, &w, &h);
        // Overwritten on each round, so after the loop it holds the size of kit/close.
        last = std::size_t(w) * std::size_t(h) * 4;
        stage.removeChild(o);
    }
    r.rt->pictures().setBudget(last);  // room for the last picture only
    r.settle();
    EXPECT_FALSE(r.decoded("title/play"));
    EXPECT_FALSE(r.decoded("title/settings"));
    EXPECT_TRUE(r.decoded("kit/close")) << "the last one needed stays";
}

TEST(Pictures, TwoTimesVersionsWhereTheWindowOrTheViewShowsPicturesLarge) {
    // The stage is 1024 by 600 units. A 1280x800 window gives 1.25 and 1.33 pixels a unit, below
    // the 1.5 limit; 1600x960 gives 1.56 and 1.6, above it.
    struct Case {
        int w, h;
        double scale;
        bool onScreen, oneTimes, twoTimes;
    } cases[] = {
        {1024, 600, 1, true, true, false},
        {1280, 800, 1, true, true, false},   // up to 1.5 pixels a unit: 1x
        {1600, 960, 1, true, false, true},   // a larger window: 2x only
        {1024, 600, 2, true, true, true},    // zoomed in: 2x as well, once still
        {1024, 600, 2, false, true, false},  // but not off screen
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " scale " + std::to_string(c.scale));
        PicturesRig r(c.w, c.h);
        // With no stillness to wait for, the zoomed cases can get their 2x version within the few
        // ticks run here.
        r.rt->pictures().setStillMs(0);
        auto& o = r.picture(r.rt->stage(), "o", "title/play");
        o.setScale(c.scale);
        if (!c.onScreen) o.setX(-2000);
        r.settle(4);
        EXPECT_EQ(r.decoded("title/play", 1), c.oneTimes);
        EXPECT_EQ(r.decoded("title/play", 2), c.twoTimes);
    }
}

TEST(Pictures, AViewMovingWhileZoomedInWaitsForStillnessBeforeTwoTimes) {
    PicturesRig r;
    // The loop makes 55 ticks a second, so the 20 ticks below last about 363 ms, far short of this
    // minute.
    r.rt->pictures().setStillMs(60'000);
    auto& o = r.picture(r.rt->stage(), "o", "title/play");
    o.setScale(2);
    for (int i = 0; i < 20; ++i) {
        o.setX(300 + i);
        r.rt->tick();
    }
    EXPECT_FALSE(r.decoded("title/play", 2));
    // The picture has stopped moving and the wait is now zero, so the same zoom that was refused
    // above brings in the 2x version.
    r.rt->pictures().setStillMs(0);
    r.settle(3);
    EXPECT_TRUE(r.decoded("title/play", 2));
}

TEST(Pictures, AScreenshotDrawsTheTwoTimesVersionItDecodesEvenWithNoRoomToKeepIt) {
    PicturesRig r;
    // One byte of budget and a minute of stillness leave the snapshot as the cause of the 2x
    // decode checked at the end.
    r.rt->pictures().setBudget(1);
    r.rt->pictures().setStillMs(60'000);  // no 2x from stillness
    auto& o = r.picture(r.rt->stage(), "o", "title/cover");
    o.setPosition(0, 0);
    o.setScale(2);
    r.settle();
    SDL_Surface* shot = r.rt->snapshot();
    ASSERT_NE(shot, nullptr);
    // Samples every tenth pixel both ways and ignores alpha, so opaque black counts as unlit. A
    // 1024x600 shot gives 103 * 60 = 6180 samples, of which more than 5000 must be lit.
    std::uint64_t lit = 0;
    for (int y = 0; y < shot->h; y += 10)
        for (int x = 0; x < shot->w; x += 10)
            lit += (static_cast<Uint32*>(shot->pixels)[y * shot->pitch / 4 + x] & 0xffffff) != 0;
    SDL_FreeSurface(shot);
    EXPECT_GT(lit, 5000u) << "the cover fills the stage";
    EXPECT_TRUE(r.decoded("title/cover", 2));
}

TEST(Pictures, WithoutFramesNothingIsDecodedUntilAScreenshot) {
    PicturesRig r;
    r.rt->setDrawEachTick(false);
    auto& title = r.rt->stage().addChild(r.rt->layouts().build("title"));
    for (int i = 0; i < 100; ++i) r.rt->tick();
    EXPECT_EQ(r.rt->pictures().stats().decodes, 0u);
    // Pictures that are wanted but not decoded must not count as loading here, or a loop that
    // ticks until loading ends would never finish.
    EXPECT_FALSE(r.rt->loading());
    // The caller owns the returned surface. It is freed at once because this test needs the
    // decoding, not the image.
    SDL_FreeSurface(r.rt->snapshot());
    EXPECT_GT(r.rt->pictures().stats().decodes, 0u);
    EXPECT_TRUE(r.decoded(title.at("bt_play").lookAt(1).art->name));
    EXPECT_FALSE(r.decoded(title.at("bt_play").lookAt(2).art->name)) << "a look not drawn is not decoded";
}

}  // namespace
