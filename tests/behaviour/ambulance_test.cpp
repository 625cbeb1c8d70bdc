// The ambulance emergency after every third customer, played through input: the icon left
// alone, the icon tapped but not the ambulance, the whole trip with the bonus coin taken or
// missed, and a customer sent while it is on offer.
#include <gtest/gtest.h>

#include "engine/store/record.h"
#include "game/StartCuravel.h"
#include "harness.h"
#include "lobby/Curavel.h"
#include "reusables/SaveData.h"
#include "shell/Main.h"

namespace curavel::testing {
namespace {

// Positions match when they differ by less than half a unit on each axis, so 100.4 matches 100 and
// 100.5 does not.
bool near(engine::Vec2 a, engine::Vec2 b) { return std::abs(a.x - b.x) < 0.5 && std::abs(a.y - b.y) < 0.5; }

struct Emergency {
    // Declared before the harness because the constructor's initialiser opens the game on this
    // folder; it is also destroyed after the harness, so the folder outlives the running game.
    TempDir dir;
    std::unique_ptr<Harness> h;
    long coins = 0, xp = 0, taskDone = 0;

    // Three bones customers treated and paid; returns with the icon on offer. The neutral
    // grade (0.3) seats one more customer at once, for the tests that send one.
    Emergency() : h(playOnRecord(dir, [](engine::Record& r) { currentTask(r, "Earn", 100000); })) {
        // The offer must not come after customers one and two, so the loop checks for its absence
        // once each of their coins is collected. The third customer's offer is awaited after the
        // loop.
        for (int n = 1; n <= 3; ++n) {
            std::string where;
            EXPECT_TRUE(bonesToResult(*h, where)) << where;
            EXPECT_TRUE(backToLobby(*h, 0.3));
            EXPECT_TRUE(collectCoin(*h));
            if (n < 3) {
                EXPECT_FALSE(lobby().urgentaOnOffer()) << "customer " << n;
            }
        }
        EXPECT_TRUE(h->waitFor([&] { return lobby().urgentaOnOffer(); }, 2000));
        // The baselines are read after the third customer's coin is in, so the later comparisons
        // see only what the emergency itself pays.
        coins = save().i("punctaj");
        xp = save().i("xp");
        taskDone = save().i("nrTaskComplete");
    }
    Curavel& lobby() { return *h->shell()->title()->lobby(); }
    SaveData& save() { return *h->game().var().saveDataObject; }
    bool siren() { return h->rt().audio().playing("ambulance"); }
    engine::Vec2 at(const std::string& path) { return {h->obj(path).x(), h->obj(path).y()}; }
    engine::Vec2 view() { return at("lobbyMc"); }
    // Goes through the lobby's own camera at scale 1, so a focus near the scene's edge is expected
    // where the camera stops and not exactly mid-stage.
    engine::Vec2 viewOf(engine::Vec2 focus) { return lobby().camera().positionFor(focus, 1); }
    // Place and look are both needed: look 1 is the resting icon, look 2 the one on offer.
    bool iconAtRest() {
        return near(at("icon_ambulanta"), lobby().walks().iconRest) && h->look("icon_ambulanta") == 1;
    }
    void expectNothingPaid() {
        EXPECT_EQ(save().i("punctaj"), coins);
        EXPECT_EQ(save().i("xp"), xp);
        EXPECT_EQ(save().i("nrTaskComplete"), taskDone);
    }
    // Taps the icon and waits for the view to reach the ambulance.
    void dispatch() {
        h->tap("icon_ambulanta");
        // A failed ASSERT leaves only this helper; the calling test runs on from the line after
        // dispatch().
        ASSERT_TRUE(lobby().ambulanceAway());
        ASSERT_TRUE(h->waitFor([&] { return h->visible("lobbyMc/mcAmb1/mcUrg"); }, 1500));
        EXPECT_TRUE(near(view(), viewOf(lobby().walks().ambulanceFocus)));
    }
};

// The two advances bracket the ten seconds: at 9000 ms the offer still stands, and at 9000 + 1100
// = 10100 ms it is gone.
TEST(Ambulance, OnlyEveryThirdCustomerBringsTheIconAndLeftAloneItGoesAfterTenSeconds) {
    Emergency e;
    auto& h = *e.h;
    EXPECT_EQ(h.look("icon_ambulanta"), 2);
    EXPECT_TRUE(near(e.at("icon_ambulanta"), e.lobby().walks().iconShown));
    EXPECT_TRUE(e.siren());
    h.advance(9000);
    EXPECT_TRUE(e.lobby().urgentaOnOffer());
    h.advance(1100);
    EXPECT_FALSE(e.lobby().urgentaOnOffer());
    EXPECT_TRUE(e.iconAtRest());
    EXPECT_FALSE(e.siren());
    EXPECT_TRUE(e.lobby().lobbyEnabled());
    e.expectNothingPaid();
}

TEST(Ambulance, TheIconTappedButNotTheAmbulanceBringsTheViewHomeWithoutACoin) {
    Emergency e;
    auto& h = *e.h;
    e.dispatch();
    EXPECT_TRUE(e.iconAtRest());
    EXPECT_TRUE(e.siren()) << "the siren goes on while the view is out";
    // While the view is out the lobby's controls are off: the shop stays shut.
    EXPECT_FALSE(e.lobby().lobbyEnabled());
    h.tap("btShop");
    EXPECT_FALSE(e.lobby().shopOpen());
    // With the ambulance left untapped, the siren is silent 3.1 s after the view arrived. The way
    // home follows, and the controls come back at its end.
    h.advance(3100);
    EXPECT_FALSE(e.siren());
    ASSERT_TRUE(h.waitFor([&] { return e.lobby().lobbyEnabled(); }, 1500));
    EXPECT_FALSE(e.lobby().ambulanceAway());
    EXPECT_TRUE(near(e.view(), e.viewOf(e.lobby().walks().homeFocus)));
    EXPECT_FALSE(h.visible("lobbyMc/mcAmb1/mcUrg"));
    // Five more seconds give a wrongly started trip time to show its coin before the check.
    h.advance(5000);
    EXPECT_FALSE(h.visible("mcBanutAmb"));
    e.expectNothingPaid();
}

// Each round builds its own Emergency, hence a fresh record and fresh baselines; the coin of the
// first round cannot leak into the second.
TEST(Ambulance, TheWholeTripPaysExactlyThirtyForACoinTakenInTimeAndNothingForOneMissed) {
    for (bool take : {true, false}) {
        SCOPED_TRACE(take ? "coin taken" : "coin missed");
        Emergency e;
        auto& h = *e.h;
        auto& w = e.lobby().walks();
        // The parking place is noted before the trip, since the first ambulance drives off and
        // must stand there again when the view is home.
        engine::Vec2 amb1 = e.at("lobbyMc/mcAmb1");
        e.dispatch();
        h.tap("lobbyMc/mcAmb1");
        EXPECT_FALSE(e.siren());
        EXPECT_FALSE(h.visible("lobbyMc/mcAmb1/mcUrg"));
        ASSERT_TRUE(h.waitFor([&] { return h.visible("lobbyMc/mcAmb2"); }, 2000));
        EXPECT_TRUE(near(e.at("lobbyMc/mcAmb1"), w.amb1Away)) << "the first one has driven off";
        EXPECT_TRUE(near(e.view(), e.viewOf(w.ambulance2Focus)));
        EXPECT_FALSE(e.lobby().lobbyEnabled());
        ASSERT_TRUE(h.waitFor([&] { return h.visible("mcBanutAmb"); }, 2500));
        EXPECT_TRUE(near(e.view(), e.viewOf(w.homeFocus)));
        EXPECT_TRUE(near(e.at("lobbyMc/mcAmb1"), amb1));
        EXPECT_FALSE(h.visible("lobbyMc/mcAmb2"));
        EXPECT_TRUE(e.lobby().lobbyEnabled());
        // Look 2 is the state from which the coin's time is counted: a tap 2500 ms later still
        // pays, one after 3100 ms does not.
        ASSERT_TRUE(h.waitFor([&] { return h.look("mcBanutAmb") == 2; }, 1100));
        h.tap("icon_ambulanta");  // gone for good: a stray tap there starts nothing
        EXPECT_FALSE(e.lobby().ambulanceAway());
        if (take) {
            h.advance(2500);
            h.tap("mcBanutAmb");
            EXPECT_EQ(e.save().i("punctaj"), e.coins + 30);
            EXPECT_EQ(h.text("mcPunctaj/txtPunctaj"), std::to_string(e.coins + 30));
            // Read straight after the tap, while the counter is still enlarged; the 1200 ms
            // further down let it settle back to exactly 1.
            EXPECT_GT(h.obj("mcPunctaj").scaleX(), 1) << "the counter bounces";
            h.tap("mcBanutAmb");  // a second tap pays nothing more
            EXPECT_EQ(e.save().i("punctaj"), e.coins + 30);
        } else {
            h.advance(3100);
            h.tap("mcBanutAmb");
            EXPECT_EQ(e.save().i("punctaj"), e.coins);
        }
        EXPECT_FALSE(h.visible("mcBanutAmb"));
        EXPECT_EQ(h.look("mcBanutAmb"), 1);
        h.advance(1200);
        EXPECT_EQ(h.obj("mcPunctaj").scaleX(), 1);
        EXPECT_EQ(e.save().i("xp"), e.xp) << "no XP";
        EXPECT_EQ(e.save().i("nrTaskComplete"), e.taskDone) << "no earning task counts it";
    }
}

TEST(Ambulance, ACustomerSentToAStationWithdrawsTheOffer) {
    Emergency e;
    auto& h = *e.h;
    // The fixture's low grade seats another customer, whom this test needs. A negative index would
    // make a meaningless chair path, so the test stops here.
    ASSERT_GE(firstSeated(h), 0);
    h.tap(chairPath(firstSeated(h)) + "/hit");
    h.tap("lobbyMc/loc_1");
    EXPECT_FALSE(e.lobby().urgentaOnOffer());
    EXPECT_TRUE(e.iconAtRest());
    EXPECT_FALSE(e.siren());
    // The icon is back at its rest place, and a tap aimed there must not start the trip that was
    // withdrawn.
    h.tap("icon_ambulanta");
    EXPECT_FALSE(e.lobby().ambulanceAway());
}

TEST(Ambulance, TheIdleHandShowsATapOnTheIconThatStartsTheTrip) {
    Emergency e;
    auto& h = *e.h;
    std::string what;
    std::optional<ShownHint> done;
    // The 9000 limit stays inside the ten seconds the offer lasts, so the hand has to appear while
    // the icon can still be tapped. The hint is read only after the ASSERT has passed.
    ASSERT_TRUE(followHint(h, what, &done, 9000)) << what;
    EXPECT_EQ(done->gesture, "tap");
    EXPECT_TRUE(e.lobby().ambulanceAway());
}

}  // namespace
}  // namespace curavel::testing
