// The lobby side of a purchase: a bought decoration placed in a slot the child chooses,
// accepted or rejected on the plate, and a placed one deleted.
#include <gtest/gtest.h>

#include "shopGame.h"

namespace curavel::testing {
namespace {

using nlohmann::json;

// A purchase goes from the shop's card to a slot and then to the plate, and this builds the table
// of looks it should leave behind: all slots empty, which is 1, except one. Groups 0 and 1 are the
// f_ and s_ slots. It also prepares records. The saved table is compared as a whole, so a change
// in some other slot fails too; slotsWith(0, 0, 1) is the table with nothing placed.
json slotsWith(int group, int slot, int look) {
    json v = json::parse(
        R"([[1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1],[1,1,1,1,1,1,1],[1,1,1,1,1,1,1,1,1,1,1,1]])");
    // The slot has to exist in its group: writing past the end of a json array lengthens it with
    // nulls instead of failing.
    v[static_cast<std::size_t>(group)][static_cast<std::size_t>(slot)] = look;
    return v;
}

void placeFlower(ShopGame& g, int entry, int slot) { g.placeFlower(entry, slot); }

TEST(Placing, TheSlotsBlinkTheStationsSleepAndTheViewStillMoves) {
    ShopGame g;
    g.openList("bt_dec", 0);
    g.tapCard(1);
    g.afterChoice();
    ASSERT_TRUE(g.lobby().slotsBlinking());
    EXPECT_FALSE(g.h->visible("btShop"));
    for (int i = 0; i < 5; ++i) {
        // Sleeping shows in two places: the station's drawing fades to 0.2, and its separate loc_
        // area stops taking presses.
        EXPECT_DOUBLE_EQ(g.h->alpha(std::string("lobbyMc/") + Curavel::stationName(i)), 0.2);
        EXPECT_FALSE(g.h->obj("lobbyMc/loc_" + std::to_string(i)).mouseEnabled());
    }
    // Every flower slot fades out and in again in 0.3 s steps.
    double lowest = 1, highest = 0;
    // The extremes over 40 ticks are kept, so it does not matter at which point of the blink the
    // loop begins.
    for (int t = 0; t < 40; ++t) {
        g.h->ticks(1);
        lowest = std::min(lowest, g.h->alpha("lobbyMc/f_10"));
        highest = std::max(highest, g.h->alpha("lobbyMc/f_10"));
    }
    EXPECT_LT(lowest, 0.1);
    EXPECT_GT(highest, 0.9);
    // A tap on a sleeping station does nothing; the view can be dragged.
    g.h->tap("lobbyMc/loc_3");
    // Station 3 is locked, and a tap on it would otherwise open the shop. That the shop stays
    // closed shows that the station is asleep.
    EXPECT_FALSE(g.lobby().shopOpen());
    double x = g.h->obj("lobbyMc").x();
    g.bringIntoView("lobbyMc/f_5");
    EXPECT_NE(g.h->obj("lobbyMc").x(), x);
    EXPECT_TRUE(g.lobby().slotsBlinking());
}

TEST(Placing, ACustomerCarriedOntoASleepingStationSitsDownAgain) {
    ShopGame g;
    // Somebody has to be seated before the shop is opened, or there would be no one to carry.
    ASSERT_TRUE(g.h->waitFor([&] { return g.lobby().clientRamas() > 0; }, 20000));
    g.openList("bt_dec", 0);
    g.tapCard(1);
    g.afterChoice();
    ASSERT_TRUE(g.lobby().slotsBlinking());
    // Bones is open on a new record, so only the waiting purchase can keep her from walking there.
    auto from = g.h->centre("lobbyMc/clientS_0/hit"), to = g.h->centre("lobbyMc/loc_1");
    std::vector<engine::Vec2> path;
    for (int k = 1; k <= 8; ++k)
        path.push_back({from.x + (to.x - from.x) * k / 8, from.y + (to.y - from.y) * k / 8});
    g.h->drag(from, path, 2);
    g.h->advance(600);
    EXPECT_FALSE(g.h->visible("lobbyMc/clientGo")) << "nobody walks to a station while the slots blink";
    EXPECT_TRUE(g.h->visible("lobbyMc/clientS_0"));
    // Putting her back must not cancel the purchase: the slots go on waiting for a choice.
    EXPECT_TRUE(g.lobby().slotsBlinking());
}

TEST(Placing, TheIdleHandShowsAnEmptySlotOnTheScreen) {
    ShopGame g;
    g.openList("bt_dec", 0);
    g.tapCard(1);
    g.afterChoice();
    ASSERT_TRUE(g.h->waitFor([&] { return g.h->visible("mcHand"); }, 8000));
    auto* target = g.lobby().hintTarget();
    ASSERT_NE(target, nullptr);
    // rfind with position 0 matches only at the start of the name, so this asks whether it begins
    // with f_.
    EXPECT_EQ(target->name().rfind("f_", 0), 0u) << target->name();
    // Look 1 is an empty slot; the hand must not suggest one that is taken.
    EXPECT_EQ(target->look(), 1);
    EXPECT_TRUE(engine::Rect({0, 0, 1024, 600}).contains(target->boundsOnStage().centre()));
    // The path is cut to begin at lobbyMc, the form in which tap is given its paths here.
    g.h->tap(target->path().substr(target->path().find("lobbyMc/")));
    EXPECT_TRUE(g.h->exists("mcPlaca")) << "a tap where it points places the flower";
}

TEST(Placing, AFlowerRejectedLeavesTheSlotAndTheCoinsAsTheyWere) {
    ShopGame g;
    placeFlower(g, 1, 0);
    EXPECT_FALSE(g.lobby().slotsBlinking());
    // The flower is shown before it is paid for. Its look is the entry plus two: entry 1 gives 3,
    // entry 2 gives 4.
    EXPECT_EQ(g.h->look("lobbyMc/f_0"), 3);
    EXPECT_DOUBLE_EQ(g.h->alpha("lobbyMc/f_0"), 1);
    EXPECT_DOUBLE_EQ(g.h->alpha("lobbyMc/f_1"), 0) << "the other empty slots are clear again";
    EXPECT_TRUE(g.h->visible("mcPlaca/but_x"));
    g.h->tap("mcPlaca/but_x");
    EXPECT_EQ(g.h->look("lobbyMc/f_0"), 1);
    EXPECT_DOUBLE_EQ(g.h->alpha("lobbyMc/f_0"), 0);
    // Coins are taken only on acceptance, so there is nothing to give back after a refusal.
    EXPECT_EQ(g.coins(), 920);
    EXPECT_EQ(g.save().value("arrValElem"), slotsWith(0, 0, 1));
    EXPECT_DOUBLE_EQ(g.h->alpha("lobbyMc/statie_make"), 1);
    EXPECT_TRUE(g.h->obj("lobbyMc/loc_1").mouseEnabled());
    EXPECT_TRUE(g.lobby().lobbyEnabled());
    // The shop needs a moment to slide back in before it counts as open.
    g.h->advance(600);
    EXPECT_TRUE(g.lobby().shopOpen());
}

// An XP animation that ends while a choice waits on the plate must not wake the lobby: a
// locked station would open a second shop under the plate, whose lists change the choice
// the plate settles (a decoration's slot then looked up in another group, out of range).
TEST(Placing, TheLobbyAndTheShopStayShutUnderThePlateWhileAnXpAnimationEnds) {
    ShopGame g([](engine::Record& r) {
        auto prices = json::parse(R"([[30, 150, 180, 200, 250, 340, 370, 450, 500, 600],
          [60, 200, 360, 400, 540, 780, 1040, 1400, 1800, 2000, 2700, 3200], [100, 350, 1250, 2000, 3500],
          ["owned", 1000, 3000, 4000, 5000], ["owned", 50, 350, 550, 1000], ["owned", 200, 1500, 3000, 4500],
          ["owned", 200, "owned", 700, 1000, 1300, 1550, 2100, 2450, 2600, 2900, 3300],
          ["owned", 200, 550, 850, 1100, 1700, 2250, 2750, 3500, 4500]])");
        r.set("_arrPretDec", prices);
        r.set("punctaj", 5000);
        r.set("xp", 0);
        currentTask(r, "Floor", 3);
    });
    g.openList("bt_dec", 6);
    g.tapCard(2);  // an owned floor shown again counts for the task and plays its XP
    ASSERT_EQ(g.save().i("nrTaskComplete"), 1);
    g.tab("bt_st");
    g.tapCard(1);
    g.tapCard(1);
    ASSERT_TRUE(g.h->visible("mcPlaca/but_x"));
    ASSERT_TRUE(g.h->find("animXP")) << "the XP animation must still be running";
    ASSERT_TRUE(g.h->waitFor([&] { return !g.h->find("animXP"); }, 3000));
    g.h->advance(500);
    EXPECT_FALSE(g.lobby().lobbyEnabled());
    g.h->tap("lobbyMc/loc_2");
    g.h->advance(600);
    EXPECT_FALSE(g.lobby().shopOpen());
    g.h->tap("mcPlaca/but_x");
    EXPECT_EQ(g.h->look("lobbyMc/statie_make"), 2);
    EXPECT_TRUE(g.lobby().lobbyEnabled());
    g.h->advance(600);
    EXPECT_TRUE(g.lobby().shopOpen());
}

TEST(Placing, AnAcceptedFlowerIsPaidAndEarns5XpOrCountsTheTask) {
    struct Case {
        const char* tipTask;  // "": no task tracked
        long taskCount;
        long xp, count;
        std::size_t tasksLeft;
    } cases[] = {{"", 1, 5, 0, 39},
                 {"Flowers", 3, 5, 1, 39},
                 {"Statue", 1, 5, 0, 39},
                 {"Flower", 1, 25, 0, 38}};  // the task is done: its reward instead of the 5 XP
    for (auto& c : cases) {
        ShopGame g([&](engine::Record& r) {
            r.set("xp", 0);
            currentTask(r, c.tipTask, c.taskCount);
        });
        SCOPED_TRACE(std::string("task ") + c.tipTask);
        placeFlower(g, 2, 0);
        g.h->tap("mcPlaca/but_v");
        EXPECT_EQ(g.coins(), 920 - 180);
        EXPECT_EQ(g.h->text("mcPunctaj/txtPunctaj"), "740");
        EXPECT_EQ(g.save().value("arrValElem"), slotsWith(0, 0, 4));
        EXPECT_FALSE(g.lobby().lobbyEnabled()) << "the XP animation plays first";
        ASSERT_TRUE(g.h->waitFor([&] { return g.lobby().lobbyEnabled(); }, 5000));
        EXPECT_EQ(g.save().i("xp"), c.xp);
        EXPECT_EQ(g.save().i("nrTaskComplete"), c.count);
        EXPECT_EQ(g.save().value("arrTipTask").size(), c.tasksLeft);
        g.h->advance(600);
        EXPECT_TRUE(g.lobby().shopOpen()) << "then the shop slides back";
        EXPECT_EQ(g.h->text(g.card(2) + "/txtPret"), "180") << "a flower never becomes owned";
    }
}

TEST(Placing, AStatueOnAStatueReplacesItAndDeletingRefundsNothing) {
    // Slot 6 is the last of the seven statue slots and starts with look 3, so the purchase meets a
    // place already taken.
    ShopGame g([](engine::Record& r) { r.set("arrValElem", slotsWith(1, 6, 3)); });
    EXPECT_EQ(g.h->look("lobbyMc/s_6"), 3);
    g.openList("bt_dec", 1);
    g.tapCard(4);
    g.afterChoice();
    g.bringIntoView("lobbyMc/s_6");
    g.h->tap("lobbyMc/s_6");
    EXPECT_EQ(g.h->look("lobbyMc/s_6"), 6);
    g.h->tap("mcPlaca/but_v");
    EXPECT_EQ(g.save().value("arrValElem"), slotsWith(1, 6, 6));
    // The new statue costs its full 540; nothing is taken off for the one it replaces.
    EXPECT_EQ(g.coins(), 920 - 540);
    ASSERT_TRUE(g.h->waitFor([&] { return g.lobby().shopOpen() && g.lobby().lobbyEnabled(); }, 5000));
    g.h->advance(600);
    g.h->tap("mcShop/bt_close");
    g.h->advance(600);

    g.bringIntoView("lobbyMc/s_6");
    g.h->tap("lobbyMc/s_6");
    // Deleting takes three taps: one on the decoration for its badge, one on the badge for the
    // question, and one for yes.
    ASSERT_TRUE(g.h->visible("lobbyMc/s_6/mcDel"));
    g.h->tap("lobbyMc/s_6/mcDel/mc");
    ASSERT_TRUE(g.h->exists("popDelete"));
    EXPECT_FALSE(g.lobby().lobbyEnabled());
    g.h->tap("popDelete/but_y");
    EXPECT_FALSE(g.h->exists("popDelete"));
    EXPECT_EQ(g.h->look("lobbyMc/s_6"), 1);
    EXPECT_DOUBLE_EQ(g.h->alpha("lobbyMc/s_6"), 0);
    EXPECT_FALSE(g.h->visible("lobbyMc/s_6/mcDel"));
    EXPECT_EQ(g.save().value("arrValElem"), slotsWith(1, 6, 1));
    EXPECT_EQ(g.coins(), 920 - 540);
    EXPECT_TRUE(g.lobby().lobbyEnabled());
    // An empty slot offers nothing to delete.
    g.h->tap("lobbyMc/s_6");
    EXPECT_FALSE(g.h->visible("lobbyMc/s_6/mcDel"));
}

TEST(Placing, KeepingADecorationAndMovingTheBadgeToAnother) {
    ShopGame g([](engine::Record& r) {
        // Two neighbouring flowers with different looks, so that the badge can move between them
        // and a mix-up would show.
        auto v = slotsWith(0, 0, 5);
        v[0][1] = 7;
        r.set("arrValElem", v);
    });
    g.bringIntoView("lobbyMc/f_0");
    g.h->tap("lobbyMc/f_0");
    EXPECT_TRUE(g.h->visible("lobbyMc/f_0/mcDel"));
    g.h->tap("lobbyMc/f_1");
    EXPECT_FALSE(g.h->visible("lobbyMc/f_0/mcDel")) << "one badge at a time";
    EXPECT_TRUE(g.h->visible("lobbyMc/f_1/mcDel"));
    g.h->tap("lobbyMc/f_1/mcDel/mc");
    g.h->tap("popDelete/but_n");
    EXPECT_FALSE(g.h->exists("popDelete"));
    EXPECT_EQ(g.h->look("lobbyMc/f_1"), 7);
    // Saying no keeps the flower but takes the badge away, so another tap is needed to ask again.
    EXPECT_FALSE(g.h->visible("lobbyMc/f_1/mcDel"));
    EXPECT_TRUE(g.lobby().lobbyEnabled());
}

TEST(Placing, BackClosesTheShopSaysNoOnThePlateAndKeepsADecoration) {
    ShopGame g([](engine::Record& r) { r.set("arrValElem", slotsWith(0, 0, 5)); });
    g.open();
    EXPECT_TRUE(g.h->back());
    g.h->advance(600);
    EXPECT_FALSE(g.lobby().shopOpen());
    EXPECT_TRUE(g.h->visible("btShop"));
    // On the plate, Back is the red button.
    g.openList("bt_dec", 4);
    g.tapCard(1);
    g.afterChoice();
    // List 4 has no slots to choose from: the plate comes up straight after the choice, with the
    // chairs already shown in their new look.
    EXPECT_EQ(g.h->look("lobbyMc/scaune"), 2);
    EXPECT_TRUE(g.h->back());
    EXPECT_FALSE(g.h->exists("mcPlaca"));
    // Refusing brings back the look from before the choice, and the coins stay whole.
    EXPECT_EQ(g.h->look("lobbyMc/scaune"), 1);
    EXPECT_EQ(g.coins(), 920);
    g.h->advance(600);
    g.h->tap("mcShop/bt_close");
    g.h->advance(600);
    // On the delete question, Back keeps the flower.
    g.bringIntoView("lobbyMc/f_0");
    g.h->tap("lobbyMc/f_0");
    g.h->tap("lobbyMc/f_0/mcDel/mc");
    ASSERT_TRUE(g.h->exists("popDelete"));
    EXPECT_TRUE(g.h->back());
    EXPECT_FALSE(g.h->exists("popDelete"));
    EXPECT_EQ(g.h->look("lobbyMc/f_0"), 5);
    EXPECT_TRUE(g.lobby().lobbyEnabled());
}

TEST(Placing, ADecoratedSlotWantsAQuickerTapThanAStation) {
    // The times stand on both sides of two limits. Under 100 ms both the badge and the shop react,
    // from 100 to 149 only the station does, and at 150 neither.
    for (auto [ms, badge, shop] : {std::tuple{60, true, true},
                                   {99, true, true},
                                   {100, false, true},
                                   {149, false, true},
                                   {150, false, false}}) {
        // A new game for each time, so that a badge or shop opened by one press cannot count for
        // the next.
        ShopGame g([](engine::Record& r) { r.set("arrValElem", slotsWith(0, 0, 5)); });
        SCOPED_TRACE(std::to_string(ms) + " ms");
        g.bringIntoView("lobbyMc/f_0");
        g.hold("lobbyMc/f_0", ms);
        EXPECT_EQ(g.h->visible("lobbyMc/f_0/mcDel"), badge);
        g.hold("lobbyMc/loc_3", ms);  // the locked eye station opens the shop on a tap
        EXPECT_EQ(g.lobby().shopOpen(), shop);
    }
}

// Once a decoration is chosen, Back or a tap beside the slots says no, as the red button
// does: nothing is placed or paid and the shop comes back.
TEST(Placing, BackOrATapBesideTheSlotsLeavesThePlacing) {
    for (bool back : {true, false}) {
        SCOPED_TRACE(back ? "Back" : "a tap beside the slots");
        ShopGame g;
        g.openList("bt_dec", 0);
        g.tapCard(1);
        g.afterChoice();
        ASSERT_TRUE(g.lobby().slotsBlinking());
        if (back) {
            EXPECT_TRUE(g.h->back());
        } else {
            g.h->ticks(2);
            // Somewhere on the floor that only the lobby itself answers.
            std::optional<engine::Vec2> beside;
            for (double y = 200; y < 560 && !beside; y += 20)
                for (double x = 300; x < 900 && !beside; x += 20)
                    if (auto* hit = g.h->rt().input().hitTest({x, y}); hit && g.h->obj("lobbyMc/podea").contains(*hit))
                        beside = engine::Vec2{x, y};
            ASSERT_TRUE(beside.has_value());
            g.h->tapAt(*beside);
        }
        EXPECT_FALSE(g.lobby().slotsBlinking());
        EXPECT_FALSE(g.h->exists("mcPlaca"));
        EXPECT_EQ(g.coins(), 920);
        EXPECT_EQ(g.save().value("arrValElem"), slotsWith(0, 0, 1));
        for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(g.h->alpha("lobbyMc/f_" + std::to_string(i)), 0);
        EXPECT_DOUBLE_EQ(g.h->alpha("lobbyMc/statie_make"), 1);
        EXPECT_TRUE(g.h->obj("lobbyMc/loc_1").mouseEnabled());
        g.h->advance(600);
        EXPECT_TRUE(g.lobby().shopOpen());
    }
}

// Every slot of every kind can be tapped: where the home view shows it, or, beyond the view or
// under a button at its edge, once the child drags it into the middle.
TEST(Placing, EverySlotCanBeTapped) {
    const struct {
        int sub;
        const char* prefix;
        int slots;
    } kinds[] = {{0, "f_", 24}, {1, "s_", 7}, {2, "t_", 12}};
    for (auto& k : kinds) {
        ShopGame g;
        g.openList("bt_dec", k.sub);
        g.tapCard(1);
        g.afterChoice();
        ASSERT_TRUE(g.lobby().slotsBlinking());
        for (int i = 0; i < k.slots; ++i) {
            std::string path = std::string("lobbyMc/") + k.prefix + std::to_string(i);
            SCOPED_TRACE(path);
            if (!g.h->driver().reachable(g.h->obj(path))) g.bringIntoView(path);
            EXPECT_TRUE(g.h->driver().reachable(g.h->obj(path)).has_value());
        }
    }
}

// A grid over a slot's picture as drawn now, inside its edges.
std::vector<engine::Vec2> overThePicture(const engine::DisplayObject& s) {
    engine::Rect r = s.stageTransform().box(s.ownRect());
    std::vector<engine::Vec2> out;
    for (double fy : {0.2, 0.35, 0.5, 0.65, 0.8})
        for (double fx : {0.2, 0.35, 0.5, 0.65, 0.8}) out.push_back({r.x + r.w * fx, r.y + r.h * fy});
    return out;
}

// What takes a tap without being seen there: the stations' and customers' tap areas, and
// anything at opacity 0.
bool unseen(const engine::DisplayObject& o) {
    if (o.name().rfind("loc_", 0) == 0 || o.name() == "hit") return true;
    for (auto* p = &o; p; p = p->parent())
        if (p->alpha() <= 0) return true;
    return false;
}

// The points of the grid where a tap does not reach the slot (`reaches`), unless what is drawn
// over it there takes it, or, for an unseen slot, where it does; the lobby's interface on top
// is left out, the view moves under it.
std::string wrongPoints(ShopGame& g, const std::string& path, bool reaches) {
    auto& s = g.h->obj(path);
    auto& lobbyMc = g.h->obj("lobbyMc");
    std::string out;
    for (auto p : overThePicture(s)) {
        auto* hit = g.h->rt().input().hitTest(p);
        if (!hit || !lobbyMc.contains(*hit)) continue;
        bool wrong = reaches ? !s.contains(*hit) && unseen(*hit) : s.contains(*hit);
        if (wrong) out += " (" + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)) + ") " + hit->name();
    }
    return out;
}

const struct SlotKind {
    int sub;
    const char* prefix;
    int slots;
} kSlotKinds[] = {{0, "f_", 24}, {1, "s_", 7}, {2, "t_", 12}};

json allSlots(int look) {
    json v = slotsWith(0, 0, look);
    for (auto& row : v)
        for (auto& x : row) x = look;
    return v;
}

// Wherever a slot is drawn a tap reaches it: a decorated one for its badge, any one of the
// kind being placed; an empty one out of placing is unseen, and a tap goes through it.
TEST(Placing, ATapReachesASlotWherePictureIsDrawnAndOnlyThere) {
    for (auto& k : kSlotKinds) {
        SCOPED_TRACE(k.prefix);
        for (int decorated : {1, 3}) {
            ShopGame g([&](engine::Record& r) { r.set("arrValElem", allSlots(decorated)); });
            for (int i = 0; i < k.slots; ++i) {
                std::string path = std::string("lobbyMc/") + k.prefix + std::to_string(i);
                g.bringIntoView(path);
                EXPECT_EQ(wrongPoints(g, path, decorated > 1), "") << path << (decorated > 1 ? " decorated" : " empty");
            }
        }
        ShopGame g;
        g.openList("bt_dec", k.sub);
        g.tapCard(1);
        g.afterChoice();
        ASSERT_TRUE(g.lobby().slotsBlinking());
        for (int i = 0; i < k.slots; ++i) {
            std::string path = std::string("lobbyMc/") + k.prefix + std::to_string(i);
            g.bringIntoView(path);
            EXPECT_EQ(wrongPoints(g, path, true), "") << path << " while placing";
        }
    }
}

// The corner of a flower in f_12 is drawn over the dentist station's unseen tap area: a tap
// there is the flower's (its badge), not the station's.
TEST(Placing, TheCornerOfAFlowerOverAStationsTapAreaIsTheFlowers) {
    ShopGame g([](engine::Record& r) {
        r.set("arrValElem", slotsWith(0, 12, 3));
        r.set("levelStation", json({1, 1, 0, 0, 0}));
    });
    g.bringIntoView("lobbyMc/f_12");
    auto& f = g.h->obj("lobbyMc/f_12");
    engine::Rect flower = f.stageTransform().box(f.ownRect()), pad = g.h->obj("lobbyMc/loc_0").boundsOnStage();
    ASSERT_LT(flower.y + 10, pad.bottom()) << "the two no longer overlap";
    engine::Vec2 corner{flower.x + flower.w * 0.55, flower.y + 10};
    ASSERT_TRUE(pad.contains(corner));
    g.h->tapAt(corner);
    EXPECT_TRUE(g.h->visible("lobbyMc/f_12/mcDel"));
}

}  // namespace
}  // namespace curavel::testing
