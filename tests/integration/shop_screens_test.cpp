// Pictures of the shop on each tab and of a lobby with everything bought, kept in
// build/screenshots for people to look at; the checks only make sure a whole, varied
// picture was drawn and that every bought variant looks different in the lobby.
#include <gtest/gtest.h>

#include <set>

#include "engine/store/record.h"
#include "game/StartCuravel.h"
#include "harness.h"
#include "lobby/Curavel.h"
#include "screens/shop/shopClass.h"
#include "shell/Main.h"

namespace curavel::testing {
namespace {

using nlohmann::json;

std::unique_ptr<Harness> drawnGame(const TempDir& dir, const std::function<void(engine::Record&)>& prepare) {
    HarnessOptions o;
    o.draw = true;
    return playOnRecord(dir, prepare, {}, o);
}

std::string card(Harness& h, int i) {
    auto& shop = *h.shell()->title()->lobby()->shop();
    return "mcShop/scrollMc/" + shop.pane().content()->name() + "/bt_" + std::to_string(i);
}

TEST(ShopScreens, EveryTabAndAListOfEachKind) {
    TempDir dir;
    auto h = drawnGame(dir, [](engine::Record& r) {
        r.set("punctaj", 4200);
        r.set("levelStation", json({0, 2, 1, 0, 0}));
    });
    h->tap("btShop");
    h->advance(600);
    h->saveScreenshot("shop_decorations");
    h->tap(card(*h, 0));
    h->saveScreenshot("shop_flowers");
    h->tap("mcShop/bt_st");
    h->saveScreenshot("shop_stations");
    h->tap(card(*h, 1));
    h->saveScreenshot("shop_station_levels");
    h->tap("mcShop/bt_el");
    h->saveScreenshot("shop_items");
    h->tap(card(*h, 2));
    h->saveScreenshot("shop_injury_items");
    h->tap("mcShop/bt_dec");
    h->tap(card(*h, 1));
    h->tap(card(*h, 5));  // a statue for 780: the slots blink
    h->advance(700);
    h->saveScreenshot("shop_placing");
}

TEST(ShopScreens, ALobbyWithEverythingBoughtShowsEachVariantApart) {
    TempDir dir;
    auto h = drawnGame(dir, [](engine::Record& r) {
        r.set("levelStation", json({5, 5, 4, 5, 5}));
        r.set("arrValElem2", json({5, 4, 5, 8, 10}));
        json slots = json::array({json::array(), json::array(), json::array()});
        for (int i = 0; i < 24; ++i) slots[0].push_back(2 + i % 10);
        for (int i = 0; i < 7; ++i) slots[1].push_back(2 + (i * 5) % 12);
        for (int i = 0; i < 12; ++i) slots[2].push_back(2 + i % 5);
        r.set("arrValElem", slots);
    });
    auto& lobby = h->obj("lobbyMc");
    // Every look of a bought object draws its own picture.
    for (auto* name : {"receptie", "scaune", "usa"}) {
        std::set<std::string> arts;
        auto& o = h->obj(std::string("lobbyMc/") + name);
        for (int k = 1; k <= o.lookCount(); ++k) arts.insert(o.lookAt(k).art->name);
        EXPECT_EQ(arts.size(), 5u) << name;
    }
    for (auto [name, looks] : {std::pair{"podea", 11}, {"pereti", 10}}) {
        auto& o = h->obj(std::string("lobbyMc/") + name);
        std::set<std::set<std::string>> seen;
        for (int k = 1; k <= looks; ++k) {
            o.gotoAndStop(k);
            std::set<std::string> arts;
            for (auto& c : o.children())
                if (c->present() && c->lookAt(1).art) arts.insert(c->lookAt(1).art->name);
            seen.insert(arts);
        }
        EXPECT_EQ(seen.size(), std::size_t(looks)) << name;
    }
    for (auto [prefix, looks] : {std::pair{"f_0", 11}, {"s_0", 13}, {"t_0", 6}}) {
        std::set<std::string> arts;
        auto& o = h->obj(std::string("lobbyMc/") + prefix);
        for (int k = 1; k <= looks; ++k) arts.insert(o.lookAt(k).art->name);
        EXPECT_EQ(arts.size(), std::size_t(looks)) << prefix;
    }
    // Back to what the record holds, then the pictures.
    h->shell()->title()->lobby()->updateStage();
    h->ticks(2);
    h->saveScreenshot("lobby_decorated_home");
    h->settle();  // the pinch comes once the lobby is shown
    while (lobby.scaleX() > 0.42) h->rt().input().pinch(0.9, 0.9, {512, 300});
    h->rt().input().pinch(0.9, 0.9, {512, 300});
    h->ticks(2);
    h->saveScreenshot("lobby_decorated_all");
}

}  // namespace
}  // namespace curavel::testing
