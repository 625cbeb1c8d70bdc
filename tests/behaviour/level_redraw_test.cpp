// A level waiting for the child redraws only around its moving hint, and every such frame
// is the picture a whole redraw makes.
#include <SDL.h>
#include <gtest/gtest.h>

#include "harness.h"

namespace {

using namespace curavel::testing;

int differingPixels(SDL_Surface* a, SDL_Surface* b) {
    int n = 0;
    for (int y = 0; y < a->h; ++y) {
        auto* ra = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(a->pixels) + y * a->pitch);
        auto* rb = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(b->pixels) + y * b->pitch);
        for (int x = 0; x < a->w; ++x) n += ra[x] != rb[x];
    }
    return n;
}

TEST(LevelRedraw, TheMovingHintRedrawsInPartAsAWholeFrameWould) {
    // The dentist's hand turns freely; the bones' arrow bobs upright over two solid layers.
    for (int station : {0, 1}) {
        SCOPED_TRACE("station " + std::to_string(station));
        TempDir dir;
        auto h = visitStation(dir, station, 0, {}, true);
        auto& r = *h->rt().renderer();
        int partial = 0, compared = 0;
        for (int tick = 0; tick < 220 && compared < 4; ++tick) {
            int before = h->rt().framesDrawn();
            h->ticks(1);
            if (h->rt().framesDrawn() == before || r.lastDamage().empty() || r.lastDamage()[0].w == 1024) continue;
            // Every few frames, so that a wrong pixel left by one is still there to see.
            if (++partial % 12 != 0) continue;
            SDL_Surface* kept = SDL_CreateRGBSurfaceWithFormat(0, 1024, 600, 32, SDL_PIXELFORMAT_ARGB8888);
            r.readPixels(kept);
            SDL_Surface* whole = h->rt().snapshot();
            EXPECT_EQ(differingPixels(kept, whole), 0) << "frame " << partial;
            SDL_FreeSurface(kept);
            SDL_FreeSurface(whole);
            ++compared;
        }
        EXPECT_EQ(compared, 4) << "the hint should move while the level waits";
    }
}

}  // namespace
