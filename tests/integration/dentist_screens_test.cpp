// Pictures of every phase of the dentist level, kept in build/screenshots for people to look
// at; the checks only make sure a whole, varied picture was drawn.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <set>

#include "engine/store/record.h"
#include "game/StartCuravel.h"
#include "harness.h"
#include "levels/dentist/dentistSolver.h"
#include "lobby/Curavel.h"
#include "shell/Main.h"

namespace curavel::testing {
namespace {

using engine::Vec2;

void save(Harness& h, const std::string& name) {
    h.ticks(1);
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

TEST(DentistScreens, EveryPhaseOfAGuidedVisit) {
    TempDir dir;
    {
        engine::Record r(dir.path() / "VuradEzizoz.db");
        r.set("punctaj", 2000);
        r.set("levelStation", nlohmann::json({1, 0, 0, 0, 0}));
        r.set("firstStatie", nlohmann::json({1, 1, 1, 1, 1}));
        r.commit();
    }
    HarnessOptions o;
    o.recordDir = dir.path();
    o.draw = true;
    Harness h(o);
    autoplay::Driver d(h.rt(), [&](const std::string& p) { return h.find(p); });
    h.finishLoading();
    h.tap("bt_play");
    auto* lobby = h.shell()->title()->lobby();
    ASSERT_TRUE(h.waitFor([&] { return lobby->clientRamas() > 0; }, 20000));
    h.tap("lobbyMc/clientS_0/hit");
    // Two teeth for every problem.
    for (int i = 0; i < 12; ++i) h.rt().rng().script(0.3);
    for (int i = 0; i < 4; ++i) h.rt().rng().script(0.9);
    h.tap("lobbyMc/loc_0");
    ASSERT_TRUE(h.waitFor([&] { return h.exists("level_dentist/dinte_0"); }, 20000));
    h.ticks(10);
    save(h, "dentist_1_choose");

    auto tooth = [&](int look) -> engine::DisplayObject* {
        for (int i = 0; i < 12; ++i)
            if (auto& t = h.obj("level_dentist/dinte_" + std::to_string(i)); t.look() == look) return &t;
        return nullptr;
    };
    auto halfway = [&](int row, int option, int look, const std::string& name) {
        h.press("level_dentist/bt_" + std::to_string(row) + std::to_string(option));
        h.ticks(5);
        h.moveTo(autoplay::Driver::centre(tooth(look)->at("mc")));
        h.advance(900);
        save(h, name);
        std::string where;
        ASSERT_TRUE(autoplay::finishDentistPhase(d, row, where)) << where;
    };
    halfway(1, 0, 1, "dentist_2_brush");
    h.press("level_dentist/bt_21");
    ASSERT_TRUE(h.exists("popUpBuy"));
    save(h, "dentist_3_buy");
    h.tap("popUpBuy/bt_0");
    h.ticks(3);
    halfway(2, 1, 2, "dentist_4_drill");

    // The pliers: pull, the tray slides in, the new tooth.
    h.press("level_dentist/bt_30");
    h.ticks(3);
    save(h, "dentist_5_pliers");
    auto* bad = tooth(3);
    h.moveTo(autoplay::Driver::centre(bad->at("hitMc")));
    h.advance(600);
    save(h, "dentist_6_pulled");
    h.moveTo(autoplay::Driver::centre(h.obj("level_dentist/mcTava")));
    h.ticks(3);
    save(h, "dentist_7_new_tooth");
    std::string where;
    ASSERT_TRUE(autoplay::finishDentistPhase(d, 3, where)) << where;

    halfway(4, 0, 4, "dentist_8_scraper");
    ASSERT_TRUE(h.waitFor([&] { return h.exists("popUpShare/bt_cont"); }, 10000));
    h.ticks(30);
    save(h, "dentist_9_result");
}

}  // namespace
}  // namespace curavel::testing
