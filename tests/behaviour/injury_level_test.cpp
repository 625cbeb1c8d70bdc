// The injury level as a child plays it, entered from the lobby with an injury customer.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/store/record.h"
#include "game/StartCuravel.h"
#include "harness.h"
#include "levels/injury/injurySolver.h"
#include "levels/injury/levelInjury.h"
#include "lobby/Curavel.h"
#include "reusables/SaveData.h"
#include "shell/Main.h"

namespace curavel::testing {
namespace {

// Enters the injury level with a prepared record and plays its rows, partly through the autoplay
// driver and partly by moving the pointer by hand, then checks the wounds, the tools, the progress
// bars and the saved record. Each test builds an InjuryVisit, which owns the harness and driver,
// and rows() brings it to the phase under test. The table gives the prices of options 0 to 2 in
// each of the four rows. Summed over the rows they give the coins for one whole run: 0, 1300 or
// 2300.
const int kInjuryPrices[4][3] = {{0, 300, 600}, {0, 200, 300}, {0, 300, 600}, {0, 500, 800}};

// An injury visit (only the injury station open) for the customer of look `look`, standing
// at the level's first choice.
struct InjuryVisit {
    // Members are destroyed in reverse order, so the driver goes before the harness it drives, and
    // the harness before its directory.
    TempDir dir;
    std::unique_ptr<Harness> h;
    std::unique_ptr<autoplay::Driver> d;

    explicit InjuryVisit(long coins, int look = 0, const std::function<void(engine::Record&)>& prepare = {}) {
        h = visitStation(dir, 2, look, [&](engine::Record& r) {
            // The coins are set first, so `prepare` can still override them.
            r.set("punctaj", coins);
            if (prepare) prepare(r);
        });
        // The finder captures `this`, so the visit must stay at the same address for as long as
        // the driver is used.
        d = std::make_unique<autoplay::Driver>(h->rt(), [this](const std::string& p) { return h->find(p); });
    }
    std::string at(const std::string& name) { return "level_injury/" + name; }
    SaveData& save() { return *h->game().var().saveDataObject; }
    engine::Vec2 hitOf(const std::string& name) { return h->centre(at(name + "/hitMc")); }
    // Plays rows 1 to n with the same option in each. The option list has four entries even for a
    // smaller n. A failed ASSERT here only leaves this helper, and the test goes on.
    void rows(int n, int option = 0) {
        std::string where;
        ASSERT_TRUE(autoplay::playInjuryRows(*d, std::vector<int>(4, option), n, where)) << where;
    }
    void choose(const std::string& button) {
        h->press(at(button));
        h->release(at(button));
    }
};

TEST(InjuryLevel, EveryOptionOfEveryRowScoresItsWeightAndRecordsTheWounds) {
    for (int option = 0; option < 3; ++option) {
        SCOPED_TRACE("option " + std::to_string(option));
        long price = 0;
        // Exactly the price of the run, so the balance must end at 0.
        for (auto& row : kInjuryPrices) price += row[option];
        InjuryVisit v(price);
        auto& h = *v.h;
        auto bar = h.obj(v.at("baraScor")).self();
        std::string where;
        ASSERT_TRUE(autoplay::playInjuryToResult(*v.d, std::vector<int>(4, option), where)) << where;
        // Look 1 is the empty bar and each of the four rows adds option + 1: looks 5, 9 and 13 for
        // options 0, 1 and 2.
        EXPECT_EQ(bar->look(), 1 + 4 * (option + 1));
        EXPECT_EQ(v.save().i("punctaj"), 0);
        EXPECT_EQ(v.save().at("firstStatie", 2), 2);
        EXPECT_TRUE(h.game().var()._finLevel);
        EXPECT_EQ(h.look("popUpShare"), 3);
        auto& rec = h.game().var()._arrElemInjury;
        // The record keeps the names of the two treated wounds, and the share pop-up shows its
        // wounds under those same names.
        for (std::size_t k = 0; k < 2; ++k) {
            ASSERT_FALSE(rec.wounds[k].empty());
            EXPECT_EQ(rec.plasters[k], 1) << "the guided visit offers only the first plaster";
            EXPECT_EQ(h.alpha("popUpShare/mc/" + rec.wounds[k]), 1);
            EXPECT_EQ(h.look("popUpShare/mc/" + rec.wounds[k] + "/mc"), 1);
        }
        h.tap("popUpShare/bt_cont");
        EXPECT_TRUE(h.waitFor([&] { return h.exists("lobbyMc") && !h.exists("level_injury"); }, 5000));
    }
}

TEST(InjuryLevel, LookThreeHasTheFourthAndSecondWoundsAndTheTrayEndsWithThreeSplinters) {
    InjuryVisit v(0, 3);
    auto& h = *v.h;
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(h.visible(v.at("mcRana_" + std::to_string(i))), i == 4 || i == 2) << "wound " << i;
    v.choose("bt_10");
    // Read anew at each use, because the tray slides and a stored centre would go stale.
    auto tray = [&] { return h.centre(v.at("mcTava")); };
    // The first wound's two splinters go one after the other, with no check between them.
    h.moveTo(v.hitOf("mcRana_4"));
    // Look 2 means the tweezers hold a splinter; they return to look 1 once it is dropped on the
    // tray.
    ASSERT_TRUE(h.waitFor([&] { return h.look(v.at("mcPenseta/mc")) == 2; }, 2000));
    ASSERT_TRUE(h.waitFor([&] { return h.obj(v.at("mcTava")).x() < 960; }, 2000)) << "the tray slides in";
    h.moveTo(tray());
    h.ticks(2);
    EXPECT_EQ(h.look(v.at("mcPenseta/mc")), 1);
    EXPECT_FALSE(h.visible(v.at("mcVerif")));
    // One splinter is still in, so the wound keeps its untreated look 2. It turns to 1 only after
    // the second is dropped.
    EXPECT_EQ(h.look(v.at("mcRana_4")), 2);
    h.moveTo(v.hitOf("mcRana_4"));
    h.ticks(2);
    h.moveTo(tray());
    h.ticks(2);
    EXPECT_TRUE(h.visible(v.at("mcVerif")));
    EXPECT_EQ(h.look(v.at("mcRana_4")), 1);
    std::string where;
    ASSERT_TRUE(h.waitFor([&] { return !h.visible(v.at("mcVerif")); }, 5000));
    h.moveTo(v.hitOf("mcRana_2"));
    h.ticks(2);
    h.moveTo(tray());
    ASSERT_TRUE(h.waitFor([&] { return h.exists(v.at("bt_20")) && h.visible(v.at("bt_20")); }, 5000));
    // Two splinters from wound 4 and one from wound 2 fill all three places on the tray.
    for (int k = 0; k < 3; ++k) EXPECT_EQ(h.alpha(v.at("mcTava/mc_" + std::to_string(k))), 1);
}

TEST(InjuryLevel, WipingPausesOffTheWoundAndTheBarFollowsBothWounds) {
    InjuryVisit v(0, 1);
    auto& h = *v.h;
    v.rows(1);
    v.choose("bt_20");
    auto& blood = h.obj(v.at("mcRana_0/mcSange"));
    h.moveTo(v.hitOf("mcRana_0"));
    h.advance(1000);
    h.moveTo({880, 120});
    h.advance(500);
    EXPECT_NEAR(blood.alpha(), 0.5, 0.03) << "lifted halfway";
    // Each wound is worth 75 of the mask's travel, which starts at -150. Half of the first wound
    // gives -112.5, and the whole of it -75.
    EXPECT_NEAR(h.obj(v.at("baraLoad/mcMask")).x(), -75 * 1.5, 3);
    h.moveTo(v.hitOf("mcRana_0"));
    // A wound takes two seconds of wiping. With the first 1000 ms this makes 1900, so a trace of
    // blood is left; the next 200 ms go past the end.
    h.advance(900);
    EXPECT_GT(blood.alpha(), 0);
    h.advance(200);
    EXPECT_EQ(blood.alpha(), 0) << "the rest takes the remaining second";
    EXPECT_NEAR(h.obj(v.at("baraLoad/mcMask")).x(), -75, 1);
}

TEST(InjuryLevel, HoldingTheNeedleStitchesToTheEndAndALetGoLosesOnlyTheStitchInProgress) {
    InjuryVisit v(0, 1);
    auto& h = *v.h;
    v.rows(2);
    v.choose("bt_30");
    h.moveTo(v.hitOf("mcRana_0"));
    ASSERT_TRUE(h.waitFor([&] { return h.visible(v.at("mcTutAc")); }, 2000));
    auto wound = h.centre(v.at("mcRana_0"));
    auto& stitches = h.obj(v.at("mcRana_0/mcRana"));
    // Look 1 is the wound without stitches, so there is one stitch fewer than there are looks.
    int total = stitches.lookCount() - 1;
    h.pressAt(wound);
    ASSERT_TRUE(h.waitFor([&] { return stitches.look() == 2; }, 2000)) << "one stitch";
    // Long enough to be partway into the second stitch, but not to finish it.
    h.ticks(5);
    h.releaseAt(wound);
    EXPECT_EQ(stitches.look(), 2) << "the stitch in progress is lost, the one made stays";
    EXPECT_TRUE(h.visible(v.at("mcTutAc")));
    h.ticks(30);
    EXPECT_EQ(stitches.look(), 2);
    h.pressAt(wound);
    ASSERT_TRUE(h.waitFor([&] { return h.look(v.at("mcRana_0")) == 1; }, 5000));
    EXPECT_EQ(stitches.look(), total + 1);
    // Only the first of two wounds is closed, and this is row 3 of 4.
    EXPECT_EQ(h.game().var()._finLevel, false);
    EXPECT_TRUE(h.visible(v.at("mcVerif")));
    h.releaseAt(wound);
}

TEST(InjuryLevel, PlastersOfEveryOwnedItemAreOfferedAndTheTouchedWoundTakesOne) {
    struct Case {
        std::vector<bool> owned;
        std::vector<int> offered;
    };
    for (const Case& c : {Case{{true, false, false}, {1, 1, 0, 0, 0, 0}}, Case{{true, true, true}, {1, 1, 1, 1, 1, 1}}}) {
        InjuryVisit v(0, 1, [&](engine::Record& r) {
            // A record whose child owns these plaster items and has finished a first visit.
            std::ifstream in(std::string(CURAVEL_DEFAULT_ASSETS) + "/data/prices.json");
            auto prices = nlohmann::json::parse(in).at("_arrPretItems");
            // Entries 9 to 11 of the injury station's list are the plaster items. An entry is
            // either the word "owned" or a price, so 500 stands for an item not bought.
            for (std::size_t j = 0; j < 3; ++j) prices[2][9 + j] = c.owned[j] ? nlohmann::json("owned") : nlohmann::json(500);
            r.set("_arrPretItems", prices);
            // Entry 2 belongs to the injury station, and the value 2 marks its first visit as
            // done, which turns the guide off.
            r.set("firstStatie", nlohmann::json({1, 1, 2, 1, 1}));
        });
        auto& h = *v.h;
        v.rows(3);
        v.choose("bt_40");
        const char* buttons[6] = {"btP_10", "btP_11", "btP_20", "btP_21", "btP_30", "btP_31"};
        // Each item has two buttons, at look 2 when offered and look 1 when not. Owning only the
        // first item gives 2, 2, 1, 1, 1, 1.
        for (int b = 0; b < 6; ++b) EXPECT_EQ(h.look(v.at(buttons[b])), c.offered[std::size_t(b)] + 1) << buttons[b];
        // Not in the guided visit: the second wound may come first.
        auto from = h.centre(v.at("btP_11"));
        h.pressAt(from);
        h.moveTo(v.hitOf("mcRana_1"));
        h.ticks(2);
        EXPECT_TRUE(h.visible(v.at("mcRana_1/mc")));
        // The plaster's look is the button's last digit plus one, so btP_11 shows look 2.
        EXPECT_EQ(h.look(v.at("mcRana_1/mc")), 2);
        EXPECT_FALSE(h.visible(v.at("mcRana_0/mc")));
        h.releaseAt(h.centre(v.at("mcRana_1")));
        EXPECT_FALSE(h.visible(v.at("mcVerif"))) << "no check mark in the last phase";
    }
}

TEST(InjuryLevel, TheLastPhaseEndsAsSoonAsTheCheckSoundEnds) {
    InjuryVisit v(0, 1);
    auto& h = *v.h;
    v.rows(3);
    v.choose("bt_40");
    for (const char* w : {"mcRana_0", "mcRana_1"}) {
        // The carried plaster must be gone before the next one is picked up.
        ASSERT_TRUE(h.waitFor([&] { return !h.visible(v.at("mcPlasture")); }, 3000));
        h.pressAt(h.centre(v.at("btP_10")));
        h.moveTo(v.hitOf(w));
        h.ticks(1);
        h.releaseAt(v.hitOf(w));
        ASSERT_TRUE(h.waitFor([&] { return h.look(v.at(w)) == 1; }, 1000));
        // Lets the check sound run out with 40 ms to spare. After the second wound the result must
        // be up by then, so any further delay fails the test.
        h.advance(static_cast<std::int64_t>(h.rt().audio().durationMs("final_verif")) + 40);
    }
    EXPECT_TRUE(h.exists("popUpShare")) << "right after the sound, with no check mark to fade";
}

}  // namespace
}  // namespace curavel::testing
