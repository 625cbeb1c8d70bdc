// Pictures of every phase of the dentist level, kept in build/tests/screenshots for people
// to look at; the checks only make sure a whole, varied picture was drawn.
#include <gtest/gtest.h>

#include "harness.h"
#include "levels/dentist/dentistSolver.h"

namespace curavel::testing {
namespace {

// Plays one dentist visit from choosing to the result and saves a picture at each stage. The
// random draws are fixed beforehand, so the same teeth need the same care on every run. The test
// performs the start of a phase by hand, takes the picture midway and lets the solver finish. The
// phases must go in order, as each uses the finished state of the one before.
TEST(DentistScreens, EveryPhaseOfAGuidedVisit) {
    TempDir dir;
    StationVisit visit;
    visit.station = 0;
    visit.draw = true;
    visit.prepare = [](engine::Record& r) {
        r.set("punctaj", 2000);
        r.set("firstStatie", nlohmann::json({1, 1, 1, 1, 1}));
    };
    // Two teeth for every problem.
    visit.levelDraws.assign(12, 0.3);
    visit.levelDraws.insert(visit.levelDraws.end(), 4, 0.9);
    auto hp = visitStation(dir, visit);
    auto& h = *hp;
    autoplay::Driver d(h.rt(), [&](const std::string& p) { return h.find(p); });
    // One more tick lets the last input take effect before the picture is taken.
    auto save = [&](const std::string& name) {
        h.ticks(1);
        h.saveScreenshot(name);
    };
    h.ticks(10);
    save("dentist_1_choose");

    // Gives the first of twelve teeth with this look, or null when none is left; the callers use
    // the result unchecked, so such a tooth must exist.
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
        save(name);
        std::string where;
        // A failed ASSERT leaves just this lambda; the test itself carries on.
        ASSERT_TRUE(autoplay::finishDentistPhase(d, row, where)) << where;
    };
    halfway(1, 0, 1, "dentist_2_brush");
    // The first press opens the purchase instead of picking the tool, so halfway presses the same
    // button again once it is bought.
    h.press("level_dentist/bt_21");
    ASSERT_TRUE(h.exists("popUpBuy"));
    save("dentist_3_buy");
    h.tap("popUpBuy/bt_0");
    h.ticks(3);
    halfway(2, 1, 2, "dentist_4_drill");

    // The pliers: pull, the tray slides in, the new tooth.
    h.press("level_dentist/bt_30");
    h.ticks(3);
    save("dentist_5_pliers");
    auto* bad = tooth(3);
    h.moveTo(autoplay::Driver::centre(bad->at("hitMc")));
    h.advance(600);
    save("dentist_6_pulled");
    h.moveTo(autoplay::Driver::centre(h.obj("level_dentist/mcTava")));
    h.ticks(3);
    save("dentist_7_new_tooth");
    std::string where;
    ASSERT_TRUE(autoplay::finishDentistPhase(d, 3, where)) << where;

    halfway(4, 0, 4, "dentist_8_scraper");
    ASSERT_TRUE(h.waitFor([&] { return h.exists("popUpShare/bt_cont"); }, 10000));
    h.ticks(30);
    save("dentist_9_result");
}

}  // namespace
}  // namespace curavel::testing
