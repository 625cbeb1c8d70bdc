// Pictures of every phase of the injury level, kept in build/tests/screenshots for people to
// look at; the checks only make sure a whole, varied picture was drawn.
#include <gtest/gtest.h>

#include "harness.h"
#include "levels/injury/injurySolver.h"

namespace curavel::testing {
namespace {

// Plays one injury visit through its four phases, with pictures taken while a tool is in use. For
// each phase a button is chosen, the finger is placed by hand for the picture, and the solver then
// finishes the row. The order matters, because a button is waited for until the phase before has
// made it ready.
TEST(InjuryScreens, EveryPhase) {
    TempDir dir;
    auto h = visitStation(dir, 2, 3, {}, true);
    autoplay::Driver d(h->rt(), [&](const std::string& p) { return h->find(p); });
    auto at = [](const std::string& n) { return "level_injury/" + n; };
    auto choose = [&](const std::string& b) {
        // A button counts as ready when it is visible and fully opaque; pressing it earlier could
        // come before the level accepts it.
        ASSERT_TRUE(h->waitFor([&] { return h->alpha(at(b)) == 1 && h->visible(at(b)); }, 20000)) << b;
        h->press(at(b));
        h->release(at(b));
    };
    std::string where;
    auto finish = [&](int row) { ASSERT_TRUE(autoplay::playInjuryPhase(d, row, where)) << where; };
    h->saveScreenshot("injury_1_choosing");
    choose("bt_10");
    h->moveTo(h->centre(at("mcRana_4/hitMc")));
    h->ticks(40);
    h->moveTo({860, 330});
    h->ticks(2);
    h->saveScreenshot("injury_2_tweezers");
    finish(1);
    choose("bt_20");
    h->moveTo(h->centre(at("mcRana_4/hitMc")));
    h->advance(1000);
    h->saveScreenshot("injury_3_disinfectant");
    finish(2);
    choose("bt_30");
    h->moveTo(h->centre(at("mcRana_4/hitMc")));
    h->ticks(20);
    h->saveScreenshot("injury_4_needle");
    // The point is kept so that the finger goes down and up at the same place, even if the wound
    // moves during the 50 ticks of stitching.
    auto wound = h->centre(at("mcRana_4"));
    h->pressAt(wound);
    h->ticks(50);
    h->saveScreenshot("injury_5_stitching");
    h->releaseAt(wound);
    finish(3);
    choose("bt_40");
    h->pressAt(h->centre(at("btP_10")));
    h->moveTo({760, 420});
    h->ticks(10);
    h->saveScreenshot("injury_6_plasters");
    h->releaseAt({760, 420});
    finish(4);
    h->ticks(30);
    h->saveScreenshot("injury_7_result");
}

}  // namespace
}  // namespace curavel::testing
