// Pictures of every phase of the eye level, kept in build/tests/screenshots for people to
// look at; the checks only make sure a whole, varied picture was drawn.
#include <gtest/gtest.h>

#include "engine/store/record.h"
#include "harness.h"
#include "levels/eye/eyeSolver.h"

namespace curavel::testing {
namespace {

// Two visits to the eye station, a first one and a later one, are played by hand up to the moments
// worth a picture, and the solver completes the phases in between. Both take the phases in row
// order, since the next row's tools are used after the row before is done. Drawing on each tick is
// switched off, which leaves the drawing to the saved pictures.
TEST(EyeScreens, EveryPhaseOfAFirstVisit) {
    TempDir dir;
    auto hp = visitStation(
        dir, 3, 0, [](engine::Record& r) { r.set("punctaj", 2000); }, true);
    auto& h = *hp;
    h.rt().setDrawEachTick(false);  // only the pictures taken are drawn
    autoplay::Driver d(h.rt(), [&](const std::string& p) { return h.find(p); });
    h.ticks(3);
    h.saveScreenshot("eye_0_choose");

    std::string where;
    h.press("level_eye/bt_12");  // bought on the spot
    h.release("level_eye/bt_12");
    h.ticks(2);
    h.saveScreenshot("eye_0_buy");
    h.tap("popUpBuy/bt_0");
    h.ticks(2);
    // The press before the purchase only opened the pop-up, so the tool is pressed again to use
    // it.
    h.press("level_eye/bt_12");
    h.release("level_eye/bt_12");
    for (int b = 0; b < 3; ++b) {
        auto name = "level_eye/bt_" + std::to_string(b);
        // The right answer is the button whose look equals that of iconDeget; the loop stops after
        // tapping it.
        if (h.look(name) == h.look("level_eye/iconDeget")) {
            h.tap(name);
            break;
        }
    }
    h.advance(500);
    h.ticks(4);
    h.saveScreenshot("eye_1_sight_test");
    ASSERT_TRUE(autoplay::playEyePhase(d, 1, where)) << where;

    h.press("level_eye/bt_20");
    h.release("level_eye/bt_20");
    h.tap("level_eye/mcSticla_0");
    h.ticks(6);
    h.saveScreenshot("eye_2_drops_first_visit");
    ASSERT_TRUE(autoplay::playEyePhase(d, 2, where)) << where;
    h.saveScreenshot("eye_2_lens_choice");
    h.press("level_eye/bt_30");
    h.release("level_eye/bt_30");
    h.advance(600);
    // A lens on its way to the slot the chart asks for first.
    int wanted = h.look("level_eye/mcHarta/mc1") - 1;
    auto from = h.centre("level_eye/btL_" + std::to_string(1 + wanted / 2) + std::to_string(wanted % 2));
    auto to = h.centre("level_eye/mcAparat/mcLentila_0/hitMc");
    h.pressAt(from);
    // Stops halfway and 40 units lower with the finger still down, so the picture shows the lens
    // in the air; the release over the slot comes afterwards.
    h.moveTo({(from.x + to.x) / 2, (from.y + to.y) / 2 + 40});
    h.ticks(2);
    h.saveScreenshot("eye_3_lens_drag");
    h.releaseAt(to);
    ASSERT_TRUE(autoplay::playEyePhase(d, 3, where)) << where;
    h.press("level_eye/bt_40");
    h.release("level_eye/bt_40");
    h.ticks(2);
    h.tap("level_eye/btO_10");
    h.ticks(14);
    h.saveScreenshot("eye_4_glasses");
    h.tap("levelHud/plReady");
    ASSERT_TRUE(h.waitFor([&] { return h.exists("popUpShare/bt_cont"); }, 5000));
    h.ticks(5);
    h.saveScreenshot("eye_5_result");
}

TEST(EyeScreens, DropsAndTheLensCheckOfALaterVisit) {
    TempDir dir;
    auto hp = visitStation(
        dir, 3, 2,
        [](engine::Record& r) {
            // Index 3 is the station visited here, and its 2 sets it apart from the stations at 1.
            r.set("firstStatie", nlohmann::json({1, 1, 1, 2, 1}));
            // Everything owned, so every lens and every pair of glasses is on offer.
            auto items = nlohmann::json::array();
            // Five lists, one for each station: 12 items in the first four and 15 in the last.
            for (int s = 0; s < 5; ++s) items.push_back(std::vector<std::string>(s == 4 ? 15 : 12, "owned"));
            r.set("_arrPretItems", items);
        },
        true);
    auto& h = *hp;
    h.rt().setDrawEachTick(false);
    // A fixed seed makes the random choices of this visit repeat from run to run.
    h.rt().rng().reseed(4);
    autoplay::Driver d(h.rt(), [&](const std::string& p) { return h.find(p); });
    std::string where;
    ASSERT_TRUE(autoplay::playEyeRow(d, 1, 1, where)) << where;
    h.press("level_eye/bt_22");
    h.release("level_eye/bt_22");
    h.tap("level_eye/mcSticla_0");
    // Two drops are given with time to finish; the third, after the loop, is caught in the picture
    // 8 ticks on its way.
    for (int i = 0; i < 2; ++i) {
        h.tap("level_eye/pers/hitMc_0");
        h.advance(500);
    }
    h.tap("level_eye/pers/hitMc_0");
    h.ticks(8);
    h.saveScreenshot("eye_6_drops");
    ASSERT_TRUE(autoplay::playEyePhase(d, 2, where)) << where;
    h.press("level_eye/bt_32");
    h.release("level_eye/bt_32");
    h.advance(600);
    // One right lens, then two wrong ones: the check marks both.
    for (int i = 0; i < 3; ++i) {
        int asked = h.look("level_eye/mcHarta/mc" + std::to_string(i + 1)) - 1;
        // The next lens along is always a wrong one, and the remainder keeps it among the six:
        // asked 5 gives 0.
        int b = i == 0 ? asked : (asked + 1) % 6;
        auto from = h.centre("level_eye/btL_" + std::to_string(1 + b / 2) + std::to_string(b % 2));
        auto to = h.centre("level_eye/mcAparat/mcLentila_" + std::to_string(i) + "/hitMc");
        h.drag(from, {to});
    }
    h.advance(900);
    h.saveScreenshot("eye_7_lens_check");
    // The next row's button is pressed only after the level's look is 1, so the check has to run
    // its course first.
    ASSERT_TRUE(h.waitFor([&] { return h.look("level_eye") == 1; }, 5000));
    h.press("level_eye/bt_42");
    h.release("level_eye/bt_42");
    h.tap("level_eye/btO_31");
    h.ticks(3);
    h.saveScreenshot("eye_8_glasses_later");
}

}  // namespace
}  // namespace curavel::testing
