// Pictures laid edge to edge (the lobby's floor) meet at every window size and zoom: no
// line of what lies under them shows through between two tiles.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "offscreen_runtime.h"

namespace {

using namespace engine;

// The lobby with only its floor, on black, at the window size and view of one case.
struct Floor : curavel::testing::OffscreenRuntime {
    DisplayObject* lobby;

    Floor(int w, int h, double zoom, Vec2 at) : OffscreenRuntime(w, h) {
        lobby = &rt->stage().addChild(rt->layouts().build("lobby_scene"));
        auto kids = lobby->children();
        for (auto& c : kids)
            if (c->name() != "podea") lobby->removeChild(*c);
        // Laid exactly edge to edge: the tiles' own overlap would hide a gap.
        for (auto& t : lobby->at("podea").children()) {
            const std::string& n = t->name();  // p<look>_<row><column>
            double size = t->ownRect().w;
            t->setPosition(336 + (n[n.size() - 1] - '0') * size, 200 + (n[n.size() - 2] - '0') * size);
        }
        lobby->setScale(zoom);
        lobby->setPosition(at.x, at.y);
        do rt->tick();
        while (rt->loading());
        rt->renderer()->draw(rt->stage());
    }
    // Pixels inside the floor that are black: the background between two tiles.
    int holes() {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, target->w, target->h, 32, SDL_PIXELFORMAT_ARGB8888);
        rt->renderer()->readPixels(s);
        Rect floor = lobby->at("podea").boundsOnStage();
        double sx = target->w / 1024.0, sy = target->h / 600.0;
        // A pixel in from the floor's own edges, which may blend with the black around it.
        int x0 = std::max(0, int(floor.x * sx) + 2), x1 = std::min(target->w, int(floor.right() * sx) - 2);
        int y0 = std::max(0, int(floor.y * sy) + 2), y1 = std::min(target->h, int(floor.bottom() * sy) - 2);
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
            for (int x = x0; x < x1; ++x)
                if ((row[x] & 0xffffff) == 0) ++n;
        }
        SDL_FreeSurface(s);
        return n;
    }
};

TEST(TileSeams, TheFloorTilesMeetAtOddWindowSizesAndZooms) {
    const struct {
        int w, h;
        double zoom;
        Vec2 at;
    } cases[] = {
        {1000, 700, 1, {-300.3, -250.7}},  {1366, 768, 1, {-411.5, -300.25}}, {1023, 767, 0.55, {-77.7, -33.3}},
        {777, 555, 0.4, {3.3, 1.1}},       {1023, 767, 1.37, {-913.1, -520.9}}, {2049, 1201, 0.73, {-151, -99.5}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " zoom " + std::to_string(c.zoom));
        Floor f(c.w, c.h, c.zoom, c.at);
        EXPECT_EQ(f.holes(), 0);
    }
}

}  // namespace
