// Frames are redrawn in part: only the old and new places of what changed.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/platform/runtime.h"
#include "offscreen_runtime.h"

namespace {

using namespace engine;

// A runtime drawing the title's layout into an offscreen picture of the given size.
struct RedrawScene : curavel::testing::OffscreenRuntime {
    // Points into the stage's tree and is not owned here; it is valid while the layout stays on
    // the stage.
    DisplayObject* title;

    // Ticks until loading ends, so that pictures arriving late do not add redrawn places to the
    // steps a test measures. The first tick comes before the question, since loading may not have
    // begun until then.
    RedrawScene(int w, int h) : OffscreenRuntime(w, h) {
        title = &rt->stage().addChild(rt->layouts().build("title"));
        do rt->tick();
        while (rt->loading());
    }
    // Copies what the renderer holds now without drawing anything. The caller must free the
    // surface.
    SDL_Surface* frame() {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, target->w, target->h, 32, SDL_PIXELFORMAT_ARGB8888);
        rt->renderer()->readPixels(s);
        return s;
    }
};

// The largest difference of any channel of any pixel.
int largestDifference(SDL_Surface* a, SDL_Surface* b) {
    // Both surfaces must have the same size and four bytes a pixel, since a's width and height
    // bound the reads from b. Their pitches may differ. Alpha is compared like the colours.
    int worst = 0;
    for (int y = 0; y < a->h; ++y) {
        auto* ra = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
        auto* rb = static_cast<const Uint8*>(b->pixels) + y * b->pitch;
        for (int x = 0; x < a->w * 4; ++x) worst = std::max(worst, std::abs(int(ra[x]) - int(rb[x])));
    }
    return worst;
}

using Frame = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

void settle(curavel::testing::OffscreenRuntime& o) {
    do o.rt->tick();
    while (o.rt->loading());
}

// Like RedrawScene::frame(), but the returned Frame frees its surface itself.
Frame frameOf(curavel::testing::OffscreenRuntime& o) {
    SDL_Surface* f = SDL_CreateRGBSurfaceWithFormat(0, o.target->w, o.target->h, 32, SDL_PIXELFORMAT_ARGB8888);
    o.rt->renderer()->readPixels(f);
    return Frame(f, SDL_FreeSurface);
}

std::size_t pixelsRedrawn(Renderer& r) {
    // Adds up the boxes of the last draw in window pixels. Places where boxes overlap would count
    // twice, so the sum is never less than the area touched.
    std::size_t n = 0;
    for (auto& d : r.lastDamage()) n += std::size_t(d.w) * std::size_t(d.h);
    return n;
}

TEST(Redraw, ChangesRedrawOnlyTheirOldAndNewPlacesAndMatchAWholeFrame) {
    struct Case {
        int w, h, tolerance;
    } cases[] = {
        {1024, 600, 0},  // one pixel a unit: every copy is exact
        {1280, 800, 8},  // scaled copies cut by the clip may sample a hair off
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        RedrawScene s(c.w, c.h);
        auto& r = *s.rt->renderer();
        std::size_t whole = std::size_t(c.w) * std::size_t(c.h);
        auto& play = s.title->at("bt_play");
        auto& gear = s.title->at("bt_settings0");
        auto& name = s.title->at("mcTitle/txtTitle");
        struct Step {
            const char* what;
            // The steps run in order on one scene and build on each other. Removing play comes
            // last because the first step still uses that reference, which may not outlive the
            // removal.
            std::function<void()> change;
        } steps[] = {
            {"a button moves", [&] { play.setX(play.x() + 37); }},
            {"a look changes", [&] { gear.gotoAndStop(2); }},
            {"a text changes", [&] { name.setText("Curavel!"); }},
            {"an object hides", [&] { gear.setVisible(false); }},
            {"an object goes", [&] { s.title->removeChild(play); }},
        };
        for (auto& step : steps) {
            SCOPED_TRACE(step.what);
            // One change and one tick must give exactly one new frame, so the damage read below
            // belongs to this step alone.
            int before = s.rt->framesDrawn();
            step.change();
            s.rt->tick();
            ASSERT_FALSE(s.rt->loading());
            ASSERT_EQ(s.rt->framesDrawn(), before + 1);
            // At 1024x600 the limit is 614400 / 5 = 122880 pixels. It is checked before the
            // r.draw() below, which makes a new frame.
            EXPECT_LT(pixelsRedrawn(r), whole / 5);
            // The frame as the partial redraw left it. The whole scene is then drawn again over
            // it, and any difference is something the partial redraw missed or drew wrongly.
            SDL_Surface* kept = s.frame();
            r.draw(s.rt->stage());
            SDL_Surface* full = s.frame();
            EXPECT_LE(largestDifference(kept, full), c.tolerance);
            SDL_FreeSurface(kept);
            SDL_FreeSurface(full);
        }
        s.rt->tick();
        EXPECT_TRUE(r.upToDate(s.rt->stage())) << "nothing changed: nothing drawn";
    }
}

TEST(Redraw, MovingTheWholeSceneRedrawsTheWholeFrame) {
    RedrawScene s(1024, 600);
    // A shift of five units changes the place of everything in the layout, so the damage is
    // expected as a single box the size of the window.
    s.title->setX(5);
    s.rt->tick();
    // Stops the test if there is no box, as the next lines index the first one.
    ASSERT_EQ(s.rt->renderer()->lastDamage().size(), 1u);
    EXPECT_EQ(s.rt->renderer()->lastDamage()[0].w, 1024);
    EXPECT_EQ(s.rt->renderer()->lastDamage()[0].h, 600);
}

// A picture turned a quarter at a time or mirrored shows the upright one's pixels, each
// where the turn takes it: the same pixels, not resampled.
TEST(Redraw, TurnedAndMirroredPicturesShowTheUprightPixelsTurned) {
    curavel::testing::OffscreenRuntime o(1024, 600);
    auto& hand = o.rt->stage().addChild(DisplayObject::create("hand"));
    hand.setLooks({Look{o.rt->art().get("level/hint_hand")}});  // an unsymmetric picture
    hand.setPosition(300, 300);
    // Positions outside the frame read as 0, so the loops below may step past the edges or map a
    // point off the surface.
    auto pixel = [](SDL_Surface* f, int x, int y) {
        if (x < 0 || y < 0 || x >= f->w || y >= f->h) return Uint32(0);
        return static_cast<const Uint32*>(f->pixels)[std::size_t(y) * std::size_t(f->pitch / 4) + std::size_t(x)];
    };
    settle(o);
    auto upright = frameOf(o);
    // Taken while the hand is still upright; the mapping of each case leads back to this
    // placement.
    Affine m0 = hand.stageTransform();
    struct Case {
        double rotation, scaleX, scaleY;
    } cases[] = {{90, 1, 1}, {180, 1, 1}, {-90, 1, 1}, {0, -1, 1}, {0, 1, -1}, {90, -1, 1}};
    for (auto& c : cases) {
        SCOPED_TRACE("rotation " + std::to_string(c.rotation) + ", scale " + std::to_string(c.scaleX) + " x " +
                     std::to_string(c.scaleY));
        // All three values are set in each case, so nothing carries over from the case before.
        hand.setRotation(c.rotation);
        hand.setScaleX(c.scaleX);
        hand.setScaleY(c.scaleY);
        settle(o);
        auto turned = frameOf(o);
        // Takes a point of the turned frame back to the hand's own coordinates and from there to
        // where the upright hand showed it.
        Affine back = m0 * hand.stageTransform().inverse();
        Rect box = hand.boundsOnStage();
        int wrong = 0, shown = 0;
        // Starts a pixel outside the box, so stray pixels along its edges count as wrong too.
        for (int y = int(box.y) - 1; y < int(box.bottom()) + 1; ++y)
            for (int x = int(box.x) - 1; x < int(box.right()) + 1; ++x) {
                // Maps pixel centres. Turned by 180 degrees about (300, 300), pixel (289, 295) has
                // its centre at (289.5, 295.5), which maps to (310.5, 304.5), so pixel (310, 304).
                // Mapping the corner instead would give (311, 305), the neighbour.
                Vec2 p = back.apply({x + 0.5, y + 0.5});
                Uint32 want = pixel(upright.get(), int(std::floor(p.x)), int(std::floor(p.y)));
                wrong += pixel(turned.get(), x, y) != want;
                shown += want != pixel(upright.get(), -1, -1);
            }
        EXPECT_GT(shown, 1000);
        EXPECT_EQ(wrong, 0);
    }
}

// Where a solid picture fills the whole redrawn box, what lies under it is not drawn, and
// the frame is the same as a whole redraw; where it fills only part, all of it is drawn.
TEST(Redraw, PicturesUnderASolidOneThatFillsTheBoxAreNotDrawn) {
    curavel::testing::OffscreenRuntime o(1024, 600);
    auto& back = o.rt->stage().addChild(DisplayObject::create("back"));
    back.setLooks({Look{o.rt->art().get("loading/background")}});
    auto& front = o.rt->stage().addChild(DisplayObject::create("front"));
    front.setLooks({Look{o.rt->art().get("title/cover")}});
    front.setX(-600);  // covers the left 424 pixels only
    auto& hand = o.rt->stage().addChild(DisplayObject::create("hand"));
    hand.setLooks({Look{o.rt->art().get("level/hint_hand")}});
    settle(o);
    ASSERT_TRUE(back.lookAt(back.look()).art->solid[0] && front.lookAt(front.look()).art->solid[0]) << "the fixture needs solid pictures";
    auto& r = *o.rt->renderer();
    struct Case {
        const char* what;
        double x;
        int drawCalls;
    } cases[] = {
        {"the hand inside the solid front", 200, 2},     // the front and the hand
        {"the hand over the front's edge", 424, 3},      // the back shows beside the front
        {"the hand on the back alone", 700, 2},          // the back and the hand
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Draws the jump from the last case's place in a frame of its own. The short move that
        // follows then damages just two places close together, which keeps the box on the side of
        // the edge the case is about.
        hand.setPosition(c.x, 300);
        settle(o);
        hand.setPosition(c.x + 7, 303);
        settle(o);
        // At most a twentieth of the frame, 30720 pixels, may be redrawn; a larger area could
        // reach pictures the case does not mean to count.
        ASSERT_LT(pixelsRedrawn(r), std::size_t(1024 * 600 / 20));
        // Read before the whole redraw below, which would replace the count with its own.
        EXPECT_EQ(r.drawCalls(), c.drawCalls);
        auto kept = frameOf(o);
        r.draw(o.rt->stage());
        auto full = frameOf(o);
        EXPECT_EQ(largestDifference(kept.get(), full.get()), 0);
    }
}

// The columns and rows with ink in them (any pixel not the black background).
Rect inked(SDL_Surface* f) {
    // The limits start crossed, so the first inked pixel sets all four, and a frame without ink
    // leaves x1 at -1 and gives an empty Rect.
    int x0 = f->w, y0 = f->h, x1 = -1, y1 = -1;
    for (int y = 0; y < f->h; ++y) {
        auto* row = static_cast<const Uint32*>(f->pixels) + y * (f->pitch / 4);
        for (int x = 0; x < f->w; ++x)
            if (row[x] & 0xffffff) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
    // The last column and row belong to the ink, hence the + 1: ink in columns 100 to 149 is 50
    // wide.
    return x1 < 0 ? Rect{} : Rect{double(x0), double(y0), double(x1 - x0 + 1), double(y1 - y0 + 1)};
}

TEST(Redraw, ALineWiderThanItsBoxIsSetSmallerToStayInIt) {
    curavel::testing::OffscreenRuntime o;
    auto& line = o.rt->stage().addChild(DisplayObject::create("line"));
    line.setPosition(100, 100);
    TextStyle st;
    st.size = 24;
    // Far more room than the line needs, so this first drawing gives its natural size to compare
    // with.
    st.w = 1000;
    line.setTextField(st, "Bones Doctor 0/3 Customers");
    settle(o);
    o.rt->renderer()->draw(o.rt->stage());
    // The temporary Frame lives until the end of this statement, long enough for inked() to read
    // its pixels.
    Rect roomy = inked(frameOf(o).get());
    ASSERT_GT(roomy.w, 262) << "the fixture's line must be wider than the narrow box";

    st.w = 262;
    line.setTextField(st, "Bones Doctor 0/3 Customers");
    settle(o);
    o.rt->renderer()->draw(o.rt->stage());
    Rect narrow = inked(frameOf(o).get());
    EXPECT_GE(narrow.x, 100);
    EXPECT_LE(narrow.right(), 100 + 262);
    // The line must still fill more than 235.8 of the 262 units, so shrinking it far too much
    // fails as well.
    EXPECT_GT(narrow.w, 262 * 0.9) << "set only as much smaller as it needs";
    // Less height as well as less width shows that the letters are set smaller, not just squeezed
    // sideways.
    EXPECT_LT(narrow.h, roomy.h);
}

}  // namespace
