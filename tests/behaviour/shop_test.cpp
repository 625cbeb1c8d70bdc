// The shop screen as a child uses it: tabs, the scrolled list, the tap rule, affordability,
// the not-enough-coins notice, previews and their undoing, owned furnishings chosen again.
#include <gtest/gtest.h>

#include "shopGame.h"

namespace curavel::testing {
namespace {

// The looks of a tab are 2 when chosen and 1 otherwise. Besides switching lists, the test follows
// the back button, which shows only inside a sub-category, and checks that closing without a
// choice leaves the coins at 920.
TEST(ShopScreen, OpensOnTheDecorationsAndTheTabsSwitchLists) {
    ShopGame g;
    EXPECT_TRUE(g.h->visible("btShop"));
    EXPECT_FALSE(g.lobby().shopOpen());
    g.open();
    EXPECT_TRUE(g.lobby().shopOpen());
    EXPECT_FALSE(g.h->visible("btShop"));
    EXPECT_DOUBLE_EQ(g.h->obj("mcShop").y(), shopClass::kShownY);
    EXPECT_EQ(g.list(), "cat_dec");
    EXPECT_EQ(g.h->look("mcShop/bt_dec"), 2);
    EXPECT_FALSE(g.h->visible("mcShop/bt_back"));
    EXPECT_FALSE(g.h->visible("mcShop/sliderMc"));
    auto& panel = g.h->obj("mcShop");
    for (auto [tab, list] :
         {std::pair{"bt_st", "cat_statii"}, {"bt_el", "cat_elem"}, {"bt_dec", "cat_dec"}}) {
        g.tab(tab);
        EXPECT_EQ(g.list(), list);
        EXPECT_EQ(g.h->look(std::string("mcShop/") + tab), 2);
        // The chosen tab is drawn over the other two.
        for (auto* other : {"bt_dec", "bt_st", "bt_el"})
            if (std::string(other) != tab) {
                EXPECT_EQ(g.h->look(std::string("mcShop/") + other), 1);
                // A higher child index is drawn later, so the chosen tab has to stand after both
                // others in the panel.
                EXPECT_GT(panel.indexOf(g.h->obj(std::string("mcShop/") + tab)),
                          panel.indexOf(g.h->obj(std::string("mcShop/") + other)));
            }
    }
    g.tapCard(6);
    EXPECT_EQ(g.list(), "cat_podele");
    EXPECT_TRUE(g.h->visible("mcShop/bt_back"));
    g.h->tap("mcShop/bt_back");
    EXPECT_EQ(g.list(), "cat_dec");
    EXPECT_FALSE(g.h->visible("mcShop/bt_back"));
    // Closing with nothing chosen gives the button back and changes nothing.
    g.h->tap("mcShop/bt_close");
    g.h->advance(600);
    EXPECT_FALSE(g.lobby().shopOpen());
    EXPECT_TRUE(g.h->visible("btShop"));
    // Once closed, the panel is gone from the stage and not merely hidden, so a later opening has
    // to build it again.
    EXPECT_FALSE(g.h->exists("mcShop"));
    EXPECT_EQ(g.coins(), 920);
}

// The entrance, floor and walls are sub-categories 5 to 7, past the five stations: the
// stations tab must not read its levels at that leftover index, nor after a purchase there.
TEST(ShopScreen, TheStationsTabWorksAfterTheEntranceFloorOrWallsList) {
    for (int sub : {5, 6, 7})
        for (bool bought : {false, true}) {
            ShopGame g([](engine::Record& r) { r.set("punctaj", 5000); });
            g.openList("bt_dec", sub);
            if (bought) {
                g.tapCard(1);
                g.afterChoice();
                g.h->tap("mcPlaca/but_v");
                // The panel comes back once the XP animation for the furnishing ends.
                ASSERT_TRUE(g.h->waitFor([&] { return g.lobby().shopOpen(); }, 10000));
                g.h->advance(600);
            }
            g.tab("bt_st");
            EXPECT_EQ(g.list(), "cat_statii") << sub << (bought ? " after a purchase" : "");
            g.tapCard(3);
            EXPECT_EQ(g.list(), "cat_st_ped") << sub << (bought ? " after a purchase" : "");
        }
}

// The shop button is back on show as the panel starts to slide out: from then on it opens
// the shop again, also where the leaving panel still passes over it.
TEST(ShopScreen, TheShopButtonTakesTapsAsSoonAsItIsShownAgain) {
    for (int ms : {20, 250, 480}) {
        ShopGame g;
        g.open();
        g.h->tap("mcShop/bt_close");
        g.h->advance(ms);
        ASSERT_TRUE(g.h->visible("btShop")) << ms << " ms";
        g.h->tap("btShop");
        g.h->advance(600);
        EXPECT_TRUE(g.lobby().shopOpen()) << ms << " ms into the slide";
        EXPECT_DOUBLE_EQ(g.h->obj("mcShop").y(), shopClass::kShownY) << ms << " ms into the slide";
        EXPECT_FALSE(g.h->visible("btShop"));
    }
}

TEST(ShopScreen, AReleaseActsUpTo149msAfterThePressAndNotFrom150) {
    // Each duration gets a new game, since a release that acts changes the list. The hold moves
    // only the wall clock between press and release, which makes the 149 and 150 ms limits exact.
    for (auto [ms, acts] : {std::pair{149, true}, {150, false}, {400, false}}) {
        ShopGame g;
        g.open();
        g.hold(g.card(0), ms);
        EXPECT_EQ(g.list(), acts ? "cat_flori" : "cat_dec") << ms << " ms";
    }
}

TEST(ShopScreen, DraggingScrollsTheListWithoutChoosing) {
    ShopGame g([](engine::Record& r) { r.set("punctaj", 5000); });
    g.openList("bt_dec", 1);  // twelve statues, more than the panel shows
    ASSERT_EQ(g.list(), "cat_statui");
    auto& pane = g.shop()->pane();
    // The list has to be longer than the panel, or the drags below would prove nothing.
    EXPECT_GT(pane.maxScroll(), 0);
    double x0 = g.h->centre(g.card(11)).x;
    EXPECT_GT(x0, 1024) << "the last statue starts out of view";
    // A quick flick: released within 150 ms, but the list moved, so it is no tap.
    g.h->drag({800, 500}, {{700, 500}, {600, 500}, {500, 500}, {400, 500}}, 1);
    g.h->ticks(60);  // the list glides on and stops
    // The finger itself travels 400 to the left, so the card must have moved further than that for
    // the glide to have added anything.
    EXPECT_LT(g.h->centre(g.card(11)).x, x0 - 400);
    EXPECT_TRUE(g.lobby().shopOpen()) << "a drag ends on a card without choosing it";
    // Blinking slots are the sign that a statue was chosen and waits for its place, so their
    // absence shows the drag picked nothing.
    EXPECT_FALSE(g.lobby().slotsBlinking());
    // Never beyond the ends.
    for (int i = 0; i < 4; ++i) g.h->drag({900, 500}, {{600, 500}, {300, 500}, {100, 500}}, 1);
    g.h->ticks(60);
    // The four drags ask for 3200 in all, and the glide comes on top; the position must still end
    // exactly on the limit and not past it.
    EXPECT_DOUBLE_EQ(pane.scroll(), pane.maxScroll());
    g.tapCard(11);
    g.afterChoice();
    EXPECT_TRUE(g.lobby().slotsBlinking()) << "the last statue, 3200, is bought with a tap";
}

// The first flower costs 30. With 30 coins the tap leads on to choosing a slot, and with 29 it
// leaves the list open and shows the notice.
TEST(ShopScreen, AnExactPriceIsEnoughAndOneCoinLessShowsTheNoticeFor3000ms) {
    ShopGame rich([](engine::Record& r) { r.set("punctaj", 30); });
    rich.openList("bt_dec", 0);
    rich.tapCard(0);
    rich.afterChoice();
    EXPECT_TRUE(rich.lobby().slotsBlinking());
    EXPECT_FALSE(rich.h->visible("mcShop/mcText"));

    ShopGame g([](engine::Record& r) { r.set("punctaj", 29); });
    g.openList("bt_dec", 0);
    g.tapCard(0);
    auto& notice = g.h->obj("mcShop/mcText");
    EXPECT_TRUE(notice.visible());
    EXPECT_TRUE(notice.playing());
    EXPECT_TRUE(g.lobby().shopOpen());
    EXPECT_EQ(g.list(), "cat_flori");
    // The starting point for the timing is the first refusal, because the second one restarts the
    // animation but must not extend the time the notice stays up.
    auto first = g.h->rt().clock().nowMs();
    g.h->advance(1300);
    g.tapCard(0);  // a second refusal plays the notice again
    // A low look right after the second tap shows that the animation began again and did not
    // simply run on from 1300 ms earlier.
    EXPECT_LE(notice.look(), 3);
    EXPECT_TRUE(notice.playing());
    // The second tap takes game time of its own, so what has already passed is subtracted to land
    // at 2900 ms. The further 100 ms below reach 3000.
    g.h->advance(2900 - (g.h->rt().clock().nowMs() - first));
    EXPECT_TRUE(notice.visible());
    g.h->advance(100);
    EXPECT_FALSE(notice.visible()) << "hidden 3000 ms after the first refusal";
    // Hidden, the notice also rests on its first look again, ready to be played from the start.
    EXPECT_EQ(notice.look(), 1);
    EXPECT_EQ(g.coins(), 29);
}

// Tapping the locked station is a second way into the shop: it opens straight on that station's
// level list. Although this is a sub-category, there is no back button; the tabs still lead out.
TEST(ShopScreen, ALockedEyeStationOpensItsLevelsOnTheStationsTab) {
    ShopGame g;
    g.h->tap("lobbyMc/loc_3");
    g.h->advance(600);
    ASSERT_TRUE(g.lobby().shopOpen());
    EXPECT_EQ(g.list(), "cat_st_ped");
    EXPECT_EQ(g.h->look("mcShop/bt_st"), 2);
    EXPECT_EQ(g.h->look("mcShop/bt_dec"), 1);
    EXPECT_FALSE(g.h->visible("mcShop/bt_back"));
    EXPECT_EQ(g.h->text(g.card(0) + "/txtPret"), "2500");
    g.tab("bt_dec");
    EXPECT_EQ(g.list(), "cat_dec");
}

// Levels can be skipped, and the skipped ones cost nothing: from 7000 coins only the 6500 of level
// 4 is taken, leaving 500. Adding levels 2 and 3 would have made 14500, more than there is.
TEST(ShopScreen, BonesFromLevelOneToFourPreviewsAndChargesOnlyTheLevelFourPrice) {
    ShopGame g([](engine::Record& r) { r.set("punctaj", 7000); });
    g.openList("bt_st", 1);
    g.tapCard(3);
    g.afterChoice();
    // A station's look is its level plus one, so level 4 is look 5.
    EXPECT_EQ(g.h->look("lobbyMc/statie_make"), 5) << "level 4 is previewed";
    EXPECT_EQ(g.coins(), 7000) << "nothing is paid before the plate";
    EXPECT_FALSE(g.lobby().lobbyEnabled());
    // The purchase happens on this tap: level and coins are checked at once, before any time is
    // advanced for the shop to slide back.
    g.h->tap("mcPlaca/but_v");
    EXPECT_EQ(g.save().at("levelStation", 1), 4);
    EXPECT_EQ(g.coins(), 500);
    EXPECT_EQ(g.h->text("mcPunctaj/txtPunctaj"), "500");
    EXPECT_EQ(g.h->look("lobbyMc/statie_make"), 5);
    EXPECT_FALSE(g.h->exists("mcPlaca"));
    g.h->advance(600);
    EXPECT_TRUE(g.lobby().shopOpen()) << "the shop comes back on the same list";
    EXPECT_EQ(g.list(), "cat_st_make");
    // Levels 1 to 3 are now passed, skipped or not, and show neither a price nor "owned".
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(g.h->text(g.card(i) + "/txtPret"), "");
        EXPECT_DOUBLE_EQ(g.h->alpha(g.card(i)), 0.6);
    }
    EXPECT_EQ(g.h->text(g.card(3) + "/txtPret"), "owned");
    EXPECT_DOUBLE_EQ(g.h->alpha(g.card(3)), 0.6);
    EXPECT_EQ(g.h->text(g.card(4) + "/txtPret"), "7900");
    // The levels passed do not react any more.
    g.tapCard(2);
    EXPECT_TRUE(g.lobby().shopOpen());
    EXPECT_EQ(g.save().at("levelStation", 1), 4);
}

// A preview changes only what is drawn, so the price table, furnishings, station level, coins and
// XP must all be as before. A furnishing's preview look is the card index plus one; for the
// station, card 1 is level 2 and so look 3.
TEST(ShopScreen, RejectingAPreviewPutsTheLookBackAndChangesNothing) {
    struct Case {
        const char* tab;
        int sub, entry;
        const char* object;
        int before, preview;
    } cases[] = {{"bt_dec", 3, 2, "lobbyMc/receptie", 1, 3},
                 {"bt_dec", 6, 4, "lobbyMc/podea", 1, 5},
                 {"bt_st", 1, 1, "lobbyMc/statie_make", 2, 3}};
    for (auto& c : cases) {
        // 5000 coins cover each of the three choices, so the plate is reached and the rejection is
        // what stops the purchase.
        ShopGame g([](engine::Record& r) { r.set("punctaj", 5000); });
        g.save().commitIfDirty();
        // Copied before the shop opens, so that a change made by the preview itself would be
        // noticed too.
        auto dec = g.save().value("_arrPretDec"), furn = g.save().value("arrValElem2");
        g.openList(c.tab, c.sub);
        g.tapCard(c.entry);
        g.afterChoice();
        EXPECT_EQ(g.h->look(c.object), c.preview) << c.object;
        g.h->tap("mcPlaca/but_x");
        EXPECT_EQ(g.h->look(c.object), c.before) << c.object;
        EXPECT_EQ(g.coins(), 5000);
        EXPECT_EQ(g.save().value("_arrPretDec"), dec);
        EXPECT_EQ(g.save().value("arrValElem2"), furn);
        EXPECT_EQ(g.save().at("levelStation", 1), 1);
        EXPECT_EQ(g.save().i("xp"), 0);
        // The lobby has to accept input again straight after the rejection, before the shop has
        // slid back.
        EXPECT_TRUE(g.lobby().lobbyEnabled());
        g.h->advance(600);
        EXPECT_TRUE(g.lobby().shopOpen());
    }
}

TEST(ShopScreen, AnOwnedFloorChosenAgainIsFreeAndCountsForAFloorTaskOnce) {
    ShopGame g([](engine::Record& r) {
        auto prices = nlohmann::json::parse(R"([[30, 150, 180, 200, 250, 340, 370, 450, 500, 600],
          [60, 200, 360, 400, 540, 780, 1040, 1400, 1800, 2000, 2700, 3200], [100, 350, 1250, 2000, 3500],
          ["owned", 1000, 3000, 4000, 5000], ["owned", 50, 350, 550, 1000], ["owned", 200, 1500, 3000, 4500],
          ["owned", 200, "owned", 700, 1000, 1300, 1550, 2100, 2450, 2600, 2900, 3300],
          ["owned", 200, 550, 850, 1100, 1700, 2250, 2750, 3500, 4500]])");
        r.set("_arrPretDec", prices);
        r.set("xp", 0);  // the task keys as they are, not their defaults
        currentTask(r, "Floor", 3);
    });
    g.openList("bt_dec", 6);
    EXPECT_EQ(g.h->text(g.card(2) + "/txtPret"), "owned");
    g.tapCard(2);
    EXPECT_EQ(g.h->look("lobbyMc/podea"), 3);
    EXPECT_EQ(g.save().at("arrValElem2", 3), 3);
    EXPECT_EQ(g.save().i("nrTaskComplete"), 1);
    EXPECT_EQ(g.coins(), 920);
    EXPECT_TRUE(g.lobby().shopOpen()) << "the shop stays open";
    // The lobby heard "verificaTask": its task check adds the furnishing's 5 XP.
    ASSERT_TRUE(g.h->waitFor([&] { return g.save().i("xp") == 5; }, 3000));
    // The floor already shown: nothing at all.
    g.h->advance(2000);
    g.tapCard(2);
    g.h->advance(2000);
    EXPECT_EQ(g.save().i("nrTaskComplete"), 1);
    EXPECT_EQ(g.save().i("xp"), 5);
    // The first floor, owned from the start, counts again.
    g.tapCard(0);
    EXPECT_EQ(g.h->look("lobbyMc/podea"), 1);
    EXPECT_EQ(g.save().i("nrTaskComplete"), 2);
}

TEST(ShopScreen, AnItemIsBoughtOnceAndThenOwnedInTheLevelToo) {
    ShopGame g;
    g.openList("bt_el", 1);
    EXPECT_EQ(g.list(), "cat_make_el");
    g.tapCard(0);  // owned from the start: nothing happens
    g.afterChoice();
    EXPECT_TRUE(g.lobby().shopOpen());
    g.tapCard(1);
    g.afterChoice();
    EXPECT_FALSE(g.lobby().shopOpen());
    // Nothing in the lobby shows a tool: the plate shows what its tick buys, and for how much.
    ASSERT_TRUE(g.h->visible("mcPlaca/bt_1"));
    EXPECT_EQ(g.h->look("mcPlaca/bt_1/mcPic"), g.h->look(g.card(1) + "/mcPic"));
    EXPECT_EQ(g.h->text("mcPlaca/bt_1/txtPret"), "300");
    g.h->tap("mcPlaca/but_v");
    EXPECT_EQ(g.coins(), 620);
    EXPECT_EQ(g.save().value("_arrPretItems")[1][1], "owned");
    g.h->advance(600);
    EXPECT_EQ(g.h->text(g.card(1) + "/txtPret"), "owned");
    EXPECT_TRUE(g.h->visible(g.card(1) + "/mcOwned"));
}

// After a happy customer every purchase replays her "+6"; the shop shut while it plays, with
// a level-up close and without, must leave its button for the rest of the visit.
TEST(ShopScreen, ShutDuringTheXpAnimationItsButtonStaysForTheRestOfTheVisit) {
    for (long xp : {0L, 95L}) {
        SCOPED_TRACE("xp " + std::to_string(xp));
        ShopGame g([xp](engine::Record& r) {
            r.set("punctaj", 500000);
            r.set("level", 2);
            r.set("xp", xp);
        });
        std::string where;
        ASSERT_TRUE(bonesToResult(*g.h, where)) << where;
        ASSERT_TRUE(backToLobby(*g.h, 0.9));
        auto& coin = g.h->obj("lobbyMc/ban_1");
        ASSERT_TRUE(g.h->waitFor([&] { return coin.visible() && !coin.playing(); }, 10000));
        g.h->ticks(1);
        g.h->tap("lobbyMc/ban_1");
        auto settled = [&] {
            return !g.h->exists("animXP") && !g.h->exists("animLevelUp") && g.lobby().lobbyEnabled();
        };
        ASSERT_TRUE(g.h->waitFor(settled, 15000));
        g.openList("bt_el", 1);
        g.tapCard(1);
        g.afterChoice();
        g.h->tap("mcPlaca/but_v");
        g.h->advance(600);
        ASSERT_TRUE(g.lobby().shopOpen());
        ASSERT_TRUE(g.h->exists("animXP")) << "the shop must shut while the XP plays";
        EXPECT_EQ(g.h->text("animXP/txtXP"), "+6");
        g.h->tap("mcShop/bt_close");
        ASSERT_TRUE(g.h->waitFor(settled, 15000));
        g.h->advance(2000);
        ASSERT_TRUE(g.h->visible("btShop"));
        g.open();
        EXPECT_TRUE(g.lobby().shopOpen());
    }
}

// The guided first game is not in the lobby yet, so its shop is opened here directly on the
// lobby's root, as the lobby will open it; from there on only input drives it.
TEST(ShopScreen, TheGuidedFirstGameOpensOnItsPageAndOnlyAChoiceLeaves) {
    // Steps 0 and 1 both open on a station's levels, in category 1, and step 2 on the flowers, in
    // category 0.
    struct Case {
        int pasTutorial;
        const char* list;
        int cat;
    } cases[] = {{0, "cat_st_hair", 1}, {1, "cat_st_hair", 1}, {2, "cat_flori", 0}};
    for (auto& c : cases) {
        ShopGame g([&](engine::Record& r) {
            // Fewer coins than any first card here costs, the cheapest being the flower at 30, so
            // the last tap of the test must be refused.
            r.set("punctaj", 10);
            r.set("pasTutorial", c.pasTutorial);
        });
        auto& root = g.h->shell()->title()->root();
        // Added after the root's present children, so that it lies on top of them. It is declared
        // after the game and therefore destroyed before it, while the root it stands on still
        // exists.
        shopClass shop(g.h->game(), root, root.children().size(), true);
        // The panel is put at its final height by hand, because no lobby slides it in here; it is
        // then enabled so that taps reach it.
        shop.view().setY(shopClass::kShownY);
        shop.enableShop();
        g.h->ticks(2);
        SCOPED_TRACE(c.list);
        // The helper in ShopGame asks the lobby for its shop, which is not the one built here, so
        // the list is read from this object.
        auto list = [&] { return shop.pane().content()->name(); };
        EXPECT_EQ(list(), c.list);
        EXPECT_EQ(g.h->game().var()._cat, c.cat);
        EXPECT_EQ(shop.niv(), 1);
        EXPECT_TRUE(g.h->visible("mcShop/mcSageata"));
        EXPECT_TRUE(g.h->obj("mcShop/mcSageata").playing());
        EXPECT_FALSE(g.h->visible("mcShop/bt_back"));
        // The usual ways out are all tried: after each tap the same list must be on show and the
        // shop still enabled.
        for (auto* dead : {"mcShop/bt_dec", "mcShop/bt_st", "mcShop/bt_el", "mcShop/bt_close"}) {
            g.h->tap(dead);
            EXPECT_EQ(list(), c.list) << dead;
            EXPECT_TRUE(shop.enabled()) << dead;
        }
        // Too few coins: the tap is ignored, without the notice.
        g.h->tap("mcShop/scrollMc/" + std::string(c.list) + "/bt_0");
        // An ordinary shop answers this tap with the notice. The guided one stays silent, and
        // _bolShop remaining false shows that no choice was recorded.
        EXPECT_FALSE(g.h->visible("mcShop/mcText"));
        EXPECT_FALSE(g.h->game().var()._bolShop);
    }
}

}  // namespace
}  // namespace curavel::testing
