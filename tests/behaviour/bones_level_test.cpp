// The bones level as a child plays it, entered from the lobby with a bones customer.
#include <gtest/gtest.h>

#include "engine/store/record.h"
#include "game/StartCuravel.h"
#include "harness.h"
#include "reusables/SaveData.h"
#include "shell/Main.h"
#include "levels/bones/bonesSolver.h"
#include "lobby/Curavel.h"

namespace curavel::testing {
namespace {

const int kPrices[4][3] = {{0, 300, 600}, {0, 200, 300}, {0, 500, 700}, {0, 300, 500}};

// A bones visit on a record with the given coins, standing at the level's first choice.
struct BonesVisit {
    TempDir dir;
    std::unique_ptr<Harness> h;
    std::unique_ptr<autoplay::Driver> d;

    explicit BonesVisit(long coins, const std::function<void(engine::Record&)>& prepare = {}) {
        {
            engine::Record r(dir.path() / "VuradEzizoz.db");
            r.set("punctaj", coins);
            if (prepare) prepare(r);
            r.commit();
        }
        HarnessOptions o;
        o.recordDir = dir.path();
        h = std::make_unique<Harness>(o);
        d = std::make_unique<autoplay::Driver>(h->rt(), [this](const std::string& p) { return h->find(p); });
        h->finishLoading();
        h->tap("bt_play");
        h->ticks(2);
        auto* lobby = h->shell()->title()->lobby();
        // Only bones is open on a new record, so every customer needs it.
        EXPECT_TRUE(h->waitFor([&] { return lobby->clientRamas() > 0; }, 20000));
        h->tap("lobbyMc/clientS_0/hit");
        h->tap("lobbyMc/loc_1");
        EXPECT_TRUE(h->waitFor([&] { return h->exists("level_bones/bt_0"); }, 20000));
    }
    SaveData& save() { return *h->game().var().saveDataObject; }
    bool levelUp() { return h->exists("level_bones"); }
    nlohmann::json item(int i) { return save().value("_arrPretItems")[1][std::size_t(i)]; }
    void xray() {
        std::string where;
        ASSERT_TRUE(autoplay::playBonesXray(*d, where)) << where;
    }
};

TEST(BonesLevel, TheHintArrowGuidesOnlyUntilTheFirstVisitIsFinished) {
    BonesVisit first(0);
    EXPECT_TRUE(first.h->visible("level_bones/mcSageata")) << "a first visit points at the X-ray button";
    BonesVisit later(0, [](engine::Record& r) {
        // Both keys of their group, or the group is made afresh around them.
        r.set("levelStation", nlohmann::json({0, 1, 0, 0, 0}));
        r.set("firstStatie", nlohmann::json({1, 2, 1, 1, 1}));
    });
    EXPECT_FALSE(later.h->visible("level_bones/mcSageata"));
    later.xray();
    EXPECT_FALSE(later.h->visible("level_bones/mcSageata")) << "nor at the first option of a row";
}

TEST(BonesLevel, EveryOptionOfEveryRowScoresItsWeightAndEndsTheVisit) {
    for (int option = 0; option < 3; ++option) {
        SCOPED_TRACE("option " + std::to_string(option));
        long price = 0;
        for (auto& row : kPrices) price += row[option];
        BonesVisit v(price);
        auto& h = *v.h;
        EXPECT_EQ(h.text("levelHud/mcPunctaj1/txtPunctaj"), std::to_string(price));
        EXPECT_FALSE(h.visible("levelHud/plNext"));
        EXPECT_TRUE(h.visible("level_bones/mcSageata")) << "the first visit is guided";
        auto bar = h.obj("level_bones/baraScor").self();
        std::string where;
        ASSERT_TRUE(autoplay::playBonesToResult(*v.d, std::vector<int>(4, option), where)) << where;
        EXPECT_EQ(bar->look(), 2 + 4 * (option + 1));
        EXPECT_EQ(v.save().i("punctaj"), 0);
        EXPECT_EQ(h.game().var()._arrElemBones, (std::vector<int>{option + 1, option + 1}));
        EXPECT_TRUE(h.game().var()._finLevel);
        EXPECT_EQ(v.save().at("firstStatie", 1), 2);
        EXPECT_EQ(h.look("popUpShare"), 2);
        EXPECT_EQ(h.look("popUpShare/mc/mcBandaj"), option + 1);
        EXPECT_EQ(h.look("popUpShare/mc/mcGhips"), option + 1);

        // Two taps on Continue in one go hand over once.
        int reports = 0;
        engine::Scope spy;
        h.shell()->gameRoot()->listen("closePop", spy, [&](engine::DisplayObject&) { ++reports; });
        auto at = h.centre("popUpShare/bt_cont");
        for (int i = 0; i < 2; ++i) {
            h.rt().input().pointerDown(at);
            h.rt().input().pointerUp(at);
        }
        h.ticks(3);
        EXPECT_EQ(reports, 1);
        EXPECT_FALSE(h.exists("popUpShare"));
        EXPECT_FALSE(v.levelUp());
        EXPECT_TRUE(h.exists("lobbyMc"));
        EXPECT_EQ(h.game().var()._modul, "main");
    }
}

TEST(BonesLevel, OnlyTheOpenRowReacts) {
    BonesVisit v(5000);
    auto& h = *v.h;
    for (int i : {10, 11, 21, 42}) {
        EXPECT_EQ(h.alpha("level_bones/bt_" + std::to_string(i)), 0.5) << "phase 0: only the X-ray button";
        h.tap("level_bones/bt_" + std::to_string(i));
    }
    EXPECT_EQ(h.look("level_bones"), 1);
    EXPECT_FALSE(h.exists("popUpBuy"));
    v.xray();
    EXPECT_EQ(h.look("level_bones/baraScor"), 2);
    EXPECT_EQ(h.alpha("level_bones/bt_0"), 0.5);
    EXPECT_EQ(h.alpha("level_bones/bt_11"), 1);
    for (int i : {0, 20, 21, 32, 40}) {
        auto name = "level_bones/bt_" + std::to_string(i);
        if (i) {
            EXPECT_EQ(h.alpha(name), 0.5) << name;
        }
        h.press(name);
        h.release(name);
    }
    EXPECT_EQ(h.look("level_bones"), 1);
    EXPECT_FALSE(h.exists("popUpBuy"));
    EXPECT_EQ(v.save().i("punctaj"), 5000);
    h.press("level_bones/bt_10");
    EXPECT_EQ(h.look("level_bones"), 3) << "an owned option starts the tweezers at the press";
    EXPECT_FALSE(h.visible("level_bones/bt_10"));
}

TEST(BonesLevel, BuyingWithExactlyThePriceLeavesNoCoinsAndWaitsForTheChoice) {
    BonesVisit v(300);
    auto& h = *v.h;
    v.xray();
    h.press("level_bones/bt_11");
    ASSERT_TRUE(h.exists("popUpBuy"));
    EXPECT_EQ(h.text("popUpBuy/mc/mcItem/mcPret/txtPret"), "300");
    EXPECT_EQ(h.look("popUpBuy/mc"), 2);
    EXPECT_EQ(h.look("popUpBuy/mc/mcItem"), 2);
    h.tap("popUpBuy/bt_0");
    h.ticks(1);
    EXPECT_FALSE(h.exists("popUpBuy"));
    EXPECT_EQ(v.save().i("punctaj"), 0);
    EXPECT_EQ(v.item(1), "owned");
    EXPECT_EQ(h.text("levelHud/mcPunctaj1/txtPunctaj"), "0");
    EXPECT_EQ(h.look("level_bones/bt_11"), 2);
    EXPECT_EQ(h.look("level_bones"), 1) << "buying does not start the phase";
    h.press("level_bones/bt_11");
    EXPECT_EQ(h.look("level_bones"), 3);
    EXPECT_EQ(h.look("level_bones/mcPenseta"), 2);
}

TEST(BonesLevel, OneCoinShortOpensTheCoinsPopUpAndChangesNothing) {
    BonesVisit v(299);
    auto& h = *v.h;
    v.xray();
    h.press("level_bones/bt_11");
    h.tap("popUpBuy/bt_0");
    h.ticks(1);
    EXPECT_FALSE(h.exists("popUpBuy"));
    ASSERT_TRUE(h.exists("popUpCoins"));
    h.press("level_bones/bt_10");  // under the pop-up: nothing reacts
    EXPECT_EQ(h.look("level_bones"), 1);
    h.tap("popUpCoins/bt_1");
    h.ticks(1);
    EXPECT_FALSE(h.exists("popUpCoins"));
    EXPECT_EQ(v.save().i("punctaj"), 299);
    EXPECT_EQ(v.item(1), 300);
    EXPECT_EQ(h.look("level_bones/bt_11"), 1);
    EXPECT_EQ(h.text("levelHud/mcPunctaj1/txtPunctaj"), "299");
    // Closing without buying, too, leaves the same row open.
    h.press("level_bones/bt_12");
    h.tap("popUpBuy/bt_1");
    h.ticks(1);
    EXPECT_FALSE(h.exists("popUpBuy"));
    h.press("level_bones/bt_10");
    EXPECT_EQ(h.look("level_bones"), 3);
}

}  // namespace
}  // namespace curavel::testing
