// The flu level as a child plays it, entered from the lobby with a flu customer.
#include <gtest/gtest.h>

#include <set>

#include "engine/store/record.h"
#include "harness.h"
#include "levels/flu/fluSolver.h"
#include "reusables/SaveData.h"

namespace curavel::testing {
namespace {

using engine::DisplayObject;
using engine::Vec2;

const int kPrices[5][3] = {{0, 400, 700}, {0, 300, 600}, {0, 300, 500}, {0, 300, 600}, {0, 200, 400}};
const std::string kScene = "level_flu/";

// A flu visit (only the flu station open) on a record with the given coins, standing at the
// level's first choice.
struct FluVisit {
    TempDir dir;
    std::unique_ptr<Harness> h;
    std::unique_ptr<autoplay::Driver> d;

    explicit FluVisit(long coins, bool firstVisit = true, std::uint64_t seed = 1) {
        {
            engine::Record r(dir.path() / "VuradEzizoz.db");
            r.set("punctaj", coins);
            // Both keys of their group, or the group is made afresh around them.
            r.set("levelStation", nlohmann::json({0, 0, 0, 0, 1}));
            r.set("firstStatie", nlohmann::json({1, 1, 1, 1, firstVisit ? 1 : 2}));
            r.commit();
        }
        HarnessOptions o;
        o.recordDir = dir.path();
        o.seed = seed;
        h = std::make_unique<Harness>(o);
        d = std::make_unique<autoplay::Driver>(h->rt(), [this](const std::string& p) { return h->find(p); });
        h->finishLoading();
        h->tap("bt_play");
        h->ticks(2);
        EXPECT_TRUE(h->waitFor([&] { return h->exists("lobbyMc/clientS_0") && h->visible("lobbyMc/clientS_0"); }));
        client = h->look("lobbyMc/clientS_0");
        h->tap("lobbyMc/clientS_0/hit");
        h->tap("lobbyMc/loc_4");
        EXPECT_TRUE(h->waitFor([&] { return h->exists(kScene + "bt_10"); }));
    }
    DisplayObject& at(const std::string& name) { return h->obj(kScene + name); }
    SaveData& save() { return *h->game().var().saveDataObject; }
    // Plays rows 1 .. last with their first option.
    void playRows(int last) {
        for (int row = 1; row <= last; ++row) {
            std::string where;
            ASSERT_TRUE(autoplay::playFluRow(*d, row, 0, where)) << where;
        }
    }
    void choose(int row) {
        ASSERT_TRUE(h->waitFor([&] { return at("bt_" + std::to_string(row) + "0").alpha() == 1; }));
        h->press(kScene + "bt_" + std::to_string(row) + "0");
    }
    int client = 0;
};

TEST(FluLevel, EveryOptionOfEveryRowScoresItsWeightAndEndsTheVisit) {
    for (int option = 0; option < 3; ++option) {
        SCOPED_TRACE("option " + std::to_string(option));
        long price = 0;
        for (auto& row : kPrices) price += row[option];
        // The middle run is a later visit, where any spot and bottle may come first.
        FluVisit v(price, option != 1);
        auto& h = *v.h;
        auto bar = v.at("baraScor").self();
        EXPECT_EQ(bar->look(), 1);
        std::string where;
        ASSERT_TRUE(autoplay::playFluToResult(*v.d, std::vector<int>(5, option), where)) << where;
        EXPECT_EQ(bar->look(), 1 + 5 * (option + 1));
        EXPECT_EQ(v.save().i("punctaj"), 0);
        EXPECT_TRUE(h.game().var()._finLevel);
        EXPECT_EQ(v.save().at("firstStatie", 4), 2);
        EXPECT_EQ(h.look("popUpShare"), 5);
        EXPECT_EQ(h.look("popUpShare/pers"), v.client);
        EXPECT_EQ(h.look("popUpShare/mc/pers"), v.client);
        h.tap("popUpShare/bt_cont");
        ASSERT_TRUE(h.waitFor([&] { return h.exists("lobbyMc") && !h.exists("level_flu"); }));
    }
}

}  // namespace
}  // namespace curavel::testing
