// Pictures of every phase of the flu level as a child sees it, kept in build/tests/screenshots
// for people to look at; the checks only make sure a whole, varied picture was drawn.
#include <gtest/gtest.h>

#include "engine/store/record.h"
#include "harness.h"
#include "levels/flu/fluSolver.h"

namespace curavel::testing {
namespace {

using engine::DisplayObject;
using engine::Vec2;

Vec2 centre(DisplayObject& o) { return o.boundsOnStage().centre(); }

// Glides the finger so that the carried tool's tip lands on `target`.
void tipTo(Harness& h, DisplayObject& tool, DisplayObject& target, int stop = 0) {
    Vec2 finger = h.rt().input().pointer(), tip = centre(tool.at("hitMc")), goal = centre(target);
    Vec2 to{goal.x + finger.x - tip.x, goal.y + finger.y - tip.y};
    for (int i = 1; i <= 20 - stop; ++i)
        h.moveTo({finger.x + (to.x - finger.x) * i / 20, finger.y + (to.y - finger.y) * i / 20});
}

TEST(FluScreens, EveryPhase) {
    TempDir dir;
    auto hp = visitStation(
        dir, 4, 0, [](engine::Record& r) { r.set("punctaj", 5000); }, true);
    auto& h = *hp;
    // Only the pictures kept are drawn.
    h.rt().setDrawEachTick(false);
    autoplay::Driver d(h.rt(), [&](const std::string& p) { return h.find(p); });
    auto obj = [&](const std::string& n) -> DisplayObject& { return h.obj("level_flu/" + n); };
    std::string where;
    h.ticks(10);
    h.saveScreenshot("flu_0_choose");

    // Thermometer: carried, then in the mouth with the mercury rising.
    h.press("level_flu/bt_11");
    h.tap("popUpBuy/bt_0");
    h.ticks(2);
    h.press("level_flu/bt_11");
    tipTo(h, obj("mcTermometru"), obj("pers/hitMc"), 4);
    h.saveScreenshot("flu_1_thermometer_carried");
    tipTo(h, obj("mcTermometru"), obj("pers/hitMc"));
    h.ticks(30);
    h.saveScreenshot("flu_1_thermometer_measuring");
    ASSERT_TRUE(h.waitFor([&] { return obj("bt_20").alpha() == 1; }));

    // Ice pack with the bar filling.
    h.press("level_flu/bt_22");
    h.tap("popUpBuy/bt_0");
    h.ticks(2);
    h.press("level_flu/bt_22");
    tipTo(h, obj("mcGheata"), obj("pers/hit2Mc"));
    h.ticks(40);
    h.saveScreenshot("flu_2_ice_pack");

    // Stethoscope: listening at the first spot.
    ASSERT_TRUE(h.waitFor([&] { return obj("bt_30").alpha() == 1; }));
    h.press("level_flu/bt_31");
    h.tap("popUpBuy/bt_0");
    h.ticks(2);
    h.press("level_flu/bt_31");
    h.ticks(2);
    h.saveScreenshot("flu_3_stethoscope_carried");
    tipTo(h, obj("mcStetoscop"), obj("locS_0"));
    h.ticks(30);
    h.saveScreenshot("flu_3_stethoscope_listening");
    h.releaseAt(h.rt().input().pointer());
    ASSERT_TRUE(autoplay::playFluPhase(d, 3, where)) << where;

    // Syringes: the filling swipe half way, then at an injection spot with the hint.
    ASSERT_TRUE(h.waitFor([&] { return obj("bt_40").alpha() == 1; }));
    h.press("level_flu/bt_42");
    h.tap("popUpBuy/bt_0");
    h.ticks(2);
    h.press("level_flu/bt_42");
    h.release("level_flu/bt_42");
    h.ticks(20);
    h.saveScreenshot("flu_4_syringe_fill");
    auto& trage = obj("mcSeringaTrage");
    h.pressAt(centre(trage.at("p_0")));
    for (int i = 1; i <= 2; ++i) h.moveTo(centre(trage.at("p_" + std::to_string(i))));
    h.saveScreenshot("flu_4_syringe_filling");
    for (int i = 3; i <= 4; ++i) h.moveTo(centre(trage.at("p_" + std::to_string(i))));
    h.releaseAt(h.rt().input().pointer());
    ASSERT_TRUE(h.waitFor([&] { return obj("mcSeringaImpinge").visible(); }));
    h.ticks(2);
    h.saveScreenshot("flu_4_syringe_carried");
    // A first visit takes only the spot the arrow shows.
    for (int i = 0; i < 4 && !obj("animSwipe").visible(); ++i)
        if (obj("locI_" + std::to_string(i)).visible())
            tipTo(h, obj("mcSeringaImpinge"), obj("locI_" + std::to_string(i)));
    h.ticks(20);
    h.saveScreenshot("flu_4_syringe_on_spot");
    ASSERT_TRUE(autoplay::playFluPhase(d, 4, where)) << where;

    // Pills: a bottle by the mouth, a pill on its way.
    ASSERT_TRUE(h.waitFor([&] { return obj("bt_50").alpha() == 1; }));
    h.press("level_flu/bt_51");
    h.tap("popUpBuy/bt_0");
    h.ticks(2);
    h.press("level_flu/bt_51");
    h.release("level_flu/bt_51");
    h.ticks(5);
    h.saveScreenshot("flu_5_pills");
    h.tap("level_flu/mcSticla_0");
    h.tap("level_flu/gura");
    h.ticks(14);
    h.saveScreenshot("flu_5_pill_given");
    ASSERT_TRUE(autoplay::playFluPhase(d, 5, where)) << where;
    ASSERT_TRUE(h.waitFor([&] { return h.exists("popUpShare/bt_cont"); }));
    h.ticks(30);
    h.saveScreenshot("flu_6_result");
}

}  // namespace
}  // namespace curavel::testing
