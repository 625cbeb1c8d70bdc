// Pictures of every phase of the injury level, kept in build/tests/screenshots for people to
// look at; the checks only make sure a whole, varied picture was drawn.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <set>

#include "harness.h"
#include "levels/injury/injurySolver.h"

namespace curavel::testing {
namespace {

void save(Harness& h, const std::string& name) {
    std::filesystem::create_directories("screenshots");
    SDL_Surface* s = h.rt().snapshot();
    ASSERT_NE(s, nullptr);
    std::set<Uint32> colours;
    auto* px = static_cast<Uint32*>(s->pixels);
    for (int i = 0; i < s->w * s->h; i += 97) colours.insert(px[i]);
    EXPECT_GT(colours.size(), 200u) << name << " looks empty";
    EXPECT_EQ(IMG_SavePNG(s, ("screenshots/" + name + ".png").c_str()), 0);
    SDL_FreeSurface(s);
}

TEST(InjuryScreens, EveryPhase) {
    TempDir dir;
    auto h = visitStation(dir, 2, 3, {}, true);
    autoplay::Driver d(h->rt(), [&](const std::string& p) { return h->find(p); });
    auto at = [](const std::string& n) { return "level_injury/" + n; };
    auto choose = [&](const std::string& b) {
        ASSERT_TRUE(h->waitFor([&] { return h->alpha(at(b)) == 1 && h->visible(at(b)); }, 20000)) << b;
        h->press(at(b));
        h->release(at(b));
    };
    std::string where;
    auto finish = [&](int row) { ASSERT_TRUE(autoplay::playInjuryPhase(d, row, where)) << where; };
    save(*h, "injury_1_choosing");
    choose("bt_10");
    h->moveTo(h->centre(at("mcRana_4/hitMc")));
    h->ticks(40);
    h->moveTo({860, 330});
    h->ticks(2);
    save(*h, "injury_2_tweezers");
    finish(1);
    choose("bt_20");
    h->moveTo(h->centre(at("mcRana_4/hitMc")));
    h->advance(1000);
    save(*h, "injury_3_disinfectant");
    finish(2);
    choose("bt_30");
    h->moveTo(h->centre(at("mcRana_4/hitMc")));
    h->ticks(20);
    save(*h, "injury_4_needle");
    auto wound = h->centre(at("mcRana_4"));
    h->pressAt(wound);
    h->ticks(50);
    save(*h, "injury_5_stitching");
    h->releaseAt(wound);
    finish(3);
    choose("bt_40");
    h->pressAt(h->centre(at("btP_10")));
    h->moveTo({760, 420});
    h->ticks(10);
    save(*h, "injury_6_plasters");
    h->releaseAt({760, 420});
    finish(4);
    h->ticks(30);
    save(*h, "injury_7_result");
}

}  // namespace
}  // namespace curavel::testing
