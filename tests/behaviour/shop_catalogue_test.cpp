// The catalogue as the shop shows it: the saved price tables, the station level lists and
// the entries each list offers.
#include <gtest/gtest.h>

#include "shopGame.h"

namespace curavel::testing {
namespace {

using nlohmann::json;

// One row for each decoration sub-category and one column for each card, so [4][1] is the second
// chairs at 50. Rows 3 to 7 start with an entry that is owned from the beginning; flowers, statues
// and paintings have none.
const json kDecorationPrices = json::parse(R"([
  [30, 150, 180, 200, 250, 340, 370, 450, 500, 600],
  [60, 200, 360, 400, 540, 780, 1040, 1400, 1800, 2000, 2700, 3200],
  [100, 350, 1250, 2000, 3500],
  ["owned", 1000, 3000, 4000, 5000],
  ["owned", 50, 350, 550, 1000],
  ["owned", 200, 1500, 3000, 4500],
  ["owned", 200, 500, 700, 1000, 1300, 1550, 2100, 2450, 2600, 2900, 3300],
  ["owned", 200, 550, 850, 1100, 1700, 2250, 2750, 3500, 4500]])");
// One row for each station, in the order used by levelStation. Every third entry, starting with
// the first, is owned from the beginning.
const json kItemPrices = json::parse(R"([
  ["owned", 200, 500, "owned", 200, 500, "owned", 300, 400, "owned", 300, 500],
  ["owned", 300, 600, "owned", 200, 300, "owned", 500, 700, "owned", 300, 500],
  ["owned", 300, 600, "owned", 200, 300, "owned", 300, 600, "owned", 500, 800],
  ["owned", 200, 300, "owned", 200, 400, "owned", 300, 400, "owned", 500, 1000],
  ["owned", 400, 700, "owned", 300, 600, "owned", 300, 500, "owned", 300, 600, "owned", 200, 400]])");

// Commits pending changes before reading, so the comparison is made with what the record holds and
// not with an older state. A missing key gives an empty optional, which equals no table.
std::optional<json> stored(ShopGame& g, const char* key) {
    g.save().commitIfDirty();
    return g.save().raw(key);
}

TEST(ShopCatalogue, AFreshRecordGetsBothTablesExactlyAndLaterBuildsKeepThem) {
    ShopGame g;
    EXPECT_EQ(stored(g, "_arrPretDec"), kDecorationPrices);
    EXPECT_EQ(stored(g, "_arrPretItems"), kItemPrices);
    // Buy the second chairs: the entry turns "owned" for good, through later builds too.
    g.openList("bt_dec", 4);
    // The price of 50 is within the 920 coins of a fresh record, so no coins need to be prepared.
    g.tapCard(1);
    g.afterChoice();
    g.h->tap("mcPlaca/but_v");
    // The plate's answer brings the shop back by an animation, and the close button is tapped only
    // once both the shop and the lobby are ready.
    ASSERT_TRUE(g.h->waitFor([&] { return g.lobby().shopOpen() && g.lobby().lobbyEnabled(); }, 10000));
    g.h->tap("mcShop/bt_close");
    g.h->advance(600);
    // Closing and opening builds the shop anew. If that build wrote the default tables again, the
    // purchase would be lost and [4][1] would be 50 once more.
    g.open();
    g.h->tap("mcShop/bt_close");
    g.h->advance(600);
    json expected = kDecorationPrices;
    expected[4][1] = "owned";
    EXPECT_EQ(stored(g, "_arrPretDec"), expected);
    EXPECT_EQ(stored(g, "_arrPretItems"), kItemPrices);
}

TEST(ShopCatalogue, StationLevelListsShowOwnedBlankAndPrices) {
    struct Case {
        int station;
        json levels;
        std::vector<std::string> texts;
    } cases[] = {
        {1, {0, 1, 0, 0, 0}, {"owned", "3500", "4500", "6500", "7900"}},
        {0, {0, 1, 0, 0, 0}, {"1000", "3500", "4500", "6500", "7900"}},
        {3, {0, 1, 0, 3, 0}, {"", "", "owned", "6500", "7900"}},
        {4, {0, 1, 0, 0, 0}, {"3500", "4500", "5500", "6500", "8900"}},
    };
    for (auto& c : cases) {
        ShopGame g([&](engine::Record& r) { r.set("levelStation", c.levels); });
        g.openList("bt_st", c.station);
        SCOPED_TRACE("station " + std::to_string(c.station));
        for (int i = 0; i < 5; ++i) {
            // Only the level reached reads "owned"; those beneath it are blank. At level 3 the
            // first two cards are empty, the third is owned and the fourth shows 6500.
            EXPECT_EQ(g.h->text(g.card(i) + "/txtPret"), c.texts[static_cast<std::size_t>(i)])
                << "level " << i + 1;
            // The current level counts as passed here: at level 3, cards 0, 1 and 2 are dimmed,
            // while at level 0 none is.
            bool below = i < c.levels[static_cast<std::size_t>(c.station)].get<int>();
            EXPECT_DOUBLE_EQ(g.h->alpha(g.card(i)), below ? 0.6 : 1.0);
            EXPECT_EQ(g.h->visible(g.card(i) + "/mcOwned"), c.texts[static_cast<std::size_t>(i)] == "owned");
        }
    }
}

TEST(ShopCatalogue, EveryListOffersItsCountAndTheTwelfthFloorNever) {
    struct Case {
        const char* tab;
        int sub, count;
        const char* list;
    } cases[] = {{"bt_dec", 0, 10, "cat_flori"},   {"bt_dec", 1, 12, "cat_statui"},
                 {"bt_dec", 2, 5, "cat_tablouri"}, {"bt_dec", 6, 11, "cat_podele"},
                 {"bt_dec", 7, 10, "cat_pereti"},  {"bt_el", 0, 12, "cat_hair_el"},
                 {"bt_el", 4, 15, "cat_sol_el"}};
    // One game serves all the cases, because tapping a tab returns to its first-level list even
    // from inside a sub-category.
    ShopGame g;
    g.open();
    for (auto& c : cases) {
        g.tab(c.tab);
        g.tapCard(c.sub);
        ASSERT_EQ(g.list(), c.list);
        EXPECT_TRUE(g.h->exists(g.card(c.count - 1))) << c.list;
        // The last card exists and the one after it does not, which together fix the count
        // exactly. For floors this is 11, although their price row has 12 entries.
        EXPECT_FALSE(g.h->exists(g.card(c.count))) << c.list;
        EXPECT_NE(g.h->text(g.card(c.count - 1) + "/txtPret"), "") << c.list;
    }
    // The last floor offered is the eleventh, at 2900; 3300 is stored and never shown.
    g.tab("bt_dec");
    g.tapCard(6);
    EXPECT_EQ(g.h->text(g.card(10) + "/txtPret"), "2900");
}

}  // namespace
}  // namespace curavel::testing
