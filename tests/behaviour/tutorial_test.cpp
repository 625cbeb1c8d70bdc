// The guided first game on a new record: each step answers only its own control, its arrow
// shows that control, the amounts work out exactly, and leaving the app part-way either
// starts it over (first step) or ends it (later steps).
#include <gtest/gtest.h>

#include "levels/bones/bonesSolver.h"
#include "levels/stations.h"
#include "shell/autoplay/autoplay.h"
#include "shopGame.h"

namespace curavel::testing {
namespace {

// Brings a new game to its first step in the lobby. The helpers read through the harness at every
// call, so they keep up when a level closes and another lobby takes its place.
struct FirstGame {
    std::unique_ptr<Harness> h;
    explicit FirstGame(HarnessOptions o = {}) {
        // Set after the caller's options are taken in, so the guided game is on whatever they say.
        o.tutorial = true;
        h = std::make_unique<Harness>(o);
        h->finishLoading();
        h->tap("bt_play");
        h->ticks(2);
    }
    // There is no lobby while a level plays, so this and the helpers built on it are for use in
    // the lobby only; code that runs during levels tests the pointer itself.
    Curavel& lobby() { return *h->shell()->title()->lobby(); }
    SaveData& save() { return *h->game().var().saveDataObject; }
    long step() { return save().i("pasTutorial"); }
    bool arrowAt(const std::string& path) { return lobby().tutorialTarget() == h->find(path); }
    void waitForCustomer() {
        // The ASSERT macros need a function that returns void, and a failure leaves this helper,
        // not the test that called it.
        ASSERT_TRUE(h->waitFor([&] { return firstSeated(*h) >= 0 && lobby().lobbyEnabled(); }, 10000));
    }
    void waitForStep(long n) {
        // The step number alone is not enough: the lobby must also accept input again, or the next
        // tap could be lost.
        ASSERT_TRUE(h->waitFor([&] { return step() == n && lobby().lobbyEnabled(); }, 20000)) << "step " << n;
    }
};

TEST(Tutorial, TheAutoplayWalksANewRecordThroughItWithTheExactAmounts) {
    HarnessOptions o;
    o.settings["ads_demo"] = "true";
    FirstGame g(o);
    // Each list begins with the starting value and gains an entry whenever a tick ends with a
    // different one, so it records the order of the amounts as well as the last.
    std::vector<long> coins{g.save().i("punctaj")}, xp{g.save().i("xp")};
    autoplay::Limits limits;
    limits.afterTick = [&] {
        if (g.save().i("punctaj") != coins.back()) coins.push_back(g.save().i("punctaj"));
        if (g.save().i("xp") != xp.back()) xp.push_back(g.save().i("xp"));
        EXPECT_EQ(g.save().i("level"), 1);
    };
    limits.stop = [&] {
        // Called during levels too, when there is no lobby, hence the null check. Waiting for the
        // task to complete as well lets its reward into the lists before the run stops.
        auto* l = g.h->shell()->title()->lobby();
        return l && !l->tutorialRunning() && !l->completingTask() && l->lobbyEnabled();
    };
    auto s = autoplay::play(g.h->session(), g.h->driver(), 10, limits);
    // Ten customers is just a ceiling; the run has to end through the stop condition, before that
    // number is reached.
    ASSERT_EQ(s.verdict, autoplay::Verdict::Stopped) << s.where;
    // 920 and 80 from the first customer make 1000, the dentist station takes all of it, then 50
    // come in and 30 are spent, which leaves 20.
    EXPECT_EQ(coins, (std::vector<long>{920, 1000, 0, 50, 20}));
    EXPECT_EQ(xp, (std::vector<long>{0, 6, 9, 34}));
    EXPECT_EQ(s.customers, 2);
    EXPECT_EQ(s.popUps["interstitial"], 1) << "after the second customer, whatever the count";
    auto& save = g.save();
    EXPECT_FALSE(save.b("_firstBol"));
    EXPECT_EQ(save.i("pasTutorial"), 4);
    // A new record holds 39 tasks; the first has been completed and taken off the front.
    EXPECT_EQ(save.value("arrTipTask").size(), 38u);
    EXPECT_EQ(save.s("tipTask"), "Painting");
    EXPECT_EQ(save.i("nrTask"), 2);
    EXPECT_EQ(save.value("levelStation"), nlohmann::json({1, 1, 0, 0, 0}));
    EXPECT_EQ(g.h->text("mcTask/txtTask"), "Place 0/1 Painting");
    EXPECT_EQ(g.h->game().var()._nrCliente, 0) << "the count starts again at the second customer";
    EXPECT_TRUE(waitSeated(*g.h, 1, 20000)) << "normal arrivals have begun";
}

TEST(Tutorial, EachStepAnswersOnlyItsOwnControl) {
    FirstGame g;
    auto& h = *g.h;
    // Step 0: the first customer, for the bones station.
    g.waitForCustomer();
    // The seat is asked for, not assumed, because the customer's controls are found under the path
    // of her chair.
    std::string chair = chairPath(firstSeated(h));
    EXPECT_TRUE(g.arrowAt(chair));
    // The bubble's look is the station's index plus one: 2 for the bones at index 1, and 1 for the
    // dentist at index 0 further down.
    EXPECT_EQ(h.look(chair + "/bula"), 2);
    EXPECT_FALSE(h.visible("mcTask"));
    h.tap("btShop");
    EXPECT_EQ(g.lobby().shop(), nullptr) << "no shop yet";
    h.tap(chair + "/hit");
    EXPECT_TRUE(h.visible("lobbyMc/statie_make/bula")) << "her station's marker";
    EXPECT_TRUE(h.rt().input().hitTest(h.centre("lobbyMc/loc_1"))) << "and the station in view";
    h.tapAt(h.centre("lobbyMc/loc_0"));
    h.ticks(5);
    EXPECT_EQ(h.shell()->title()->level(), nullptr) << "the locked dentist station does nothing";
    EXPECT_EQ(g.lobby().shop(), nullptr);
    h.tap("lobbyMc/loc_1");
    ASSERT_TRUE(h.waitFor([&] { return h.exists("level_bones/bt_0"); }, 20000));
    std::string where;
    // The helper plays through input and, when it cannot go on, leaves the reason in `where` for
    // the failure message.
    ASSERT_TRUE(autoplay::playBonesXray(h.driver(), where)) << where;
    h.press("level_bones/bt_11");
    EXPECT_FALSE(h.exists("popUpBuy")) << "no tool is bought during the guided game";
    ASSERT_TRUE(autoplay::playBonesRows(h.driver(), {0, 0, 0, 0}, where)) << where;
    ASSERT_TRUE(h.waitFor([&] { return h.exists("popUpShare/bt_cont"); }, 20000));
    ASSERT_TRUE(backToLobby(h, 0.1));  // a sad draw: the guided game pays happy all the same
    EXPECT_EQ(seatedCount(h), 0) << "nobody more comes with her";
    ASSERT_TRUE(collectCoin(h));
    EXPECT_EQ(g.save().i("punctaj"), 1000);

    // Step 1: the dentist station; the shop sells only what the coins reach, and only that.
    g.waitForStep(1);
    EXPECT_TRUE(g.arrowAt("lobbyMc/loc_0"));
    h.tapAt(h.centre("lobbyMc/loc_0"));
    h.advance(600);
    ASSERT_NE(g.lobby().shop(), nullptr);
    EXPECT_TRUE(h.visible("mcShop/mcSageata"));
    // The scrolled list's name is read from the pane at run time, as it forms part of the path to
    // the level buttons.
    std::string list = "mcShop/scrollMc/" + g.lobby().shop()->pane().content()->name();
    h.tap(list + "/bt_1");  // level 2: 3500
    h.tap("mcShop/bt_close");
    h.tap("mcShop/bt_dec");
    h.advance(600);
    // One check covers the three taps above: the shop is still open, and no plate asks about a
    // purchase.
    EXPECT_TRUE(g.lobby().shopOpen()) << "neither the dear level nor the tabs nor close do anything";
    EXPECT_FALSE(h.exists("mcPlaca"));
    h.tap(list + "/bt_0");
    h.advance(600);
    EXPECT_FALSE(h.visible("mcPlaca/but_x")) << "the plate only accepts";
    EXPECT_TRUE(g.arrowAt("mcPlaca/but_v"));
    h.tap("mcPlaca/but_v");
    // The price was exactly the 1000 coins collected, so nothing is left, and station 0 goes from
    // locked to level 1.
    EXPECT_EQ(g.save().i("punctaj"), 0);
    EXPECT_EQ(g.save().at("levelStation", 0), 1);

    // Step 2: the second customer, for the dentist; the bones station does nothing now.
    EXPECT_EQ(g.step(), 2);
    g.waitForCustomer();
    chair = chairPath(firstSeated(h));
    EXPECT_EQ(h.look(chair + "/bula"), 1);
    h.tap(chair + "/hit");
    h.tapAt(h.centre("lobbyMc/loc_1"));
    h.ticks(5);
    EXPECT_EQ(h.shell()->title()->level(), nullptr);
    h.tap("lobbyMc/loc_0");
    ASSERT_TRUE(h.waitFor([&] { return h.shell()->title()->level() != nullptr; }, 20000));
}

// Each record claims to have been left in the given step, and opening it decides: step 0 keeps
// _firstBol set and the arrow on the customer, while steps 2 and 3 clear it and bring up the
// normal task.
TEST(Tutorial, LeftInItsFirstStepItStartsOverLeftLaterItEnds) {
    struct Case {
        long step;
        bool again;
    } cases[] = {{0, true}, {2, false}, {3, false}};
    for (auto& c : cases) {
        SCOPED_TRACE("left in step " + std::to_string(c.step));
        TempDir dir;
        auto h = playOnRecord(dir, [&](engine::Record& r) {
            r.set("_firstBol", true);
            r.set("pasTutorial", c.step);
            // By these steps the dentist station has been bought, so the record must show it open
            // to match a game really left there.
            if (c.step > 1) r.set("levelStation", nlohmann::json({1, 1, 0, 0, 0}));
        });
        auto& lobby = *h->shell()->title()->lobby();
        auto& save = *h->game().var().saveDataObject;
        EXPECT_EQ(save.b("_firstBol"), c.again);
        ASSERT_TRUE(h->waitFor([&] { return firstSeated(*h) >= 0; }, 5000));
        EXPECT_EQ(lobby.tutorialTarget() != nullptr, c.again) << "the arrow shows the customer";
        EXPECT_EQ(h->visible("mcTask"), !c.again);
        // The checks below are for a guided game that has ended; in the first step the shop would
        // not open.
        if (c.again) continue;
        EXPECT_EQ(h->text("mcTask/txtTask"), "Place 0/1 Flower");
        EXPECT_GE(lobby.nextArrivalMs() - h->rt().clock().nowMs(), 10000) << "normal arrivals";
        h->tap("btShop");
        h->advance(600);
        EXPECT_TRUE(lobby.shopOpen());
    }
}

// What the guided game does not offer looks asleep, so that only its arrow's control seems to
// answer; the shop button lights when its step comes.
TEST(Tutorial, TheButtonsItDoesNotOfferLookAsleepUntilTheirTurn) {
    FirstGame g;
    auto& h = *g.h;
    g.waitForCustomer();
    for (auto* name : {"btShop", "btSpin", "btScratch"}) {
        SCOPED_TRACE(name);
        // Any alpha below 1 counts as asleep, so the exact shade may change without breaking the
        // test.
        EXPECT_LT(h.alpha(name), 1);
        h.tap(name);
        EXPECT_FALSE(h.exists("spinMc") || h.exists("scratchMc") || g.lobby().shop()) << "and does nothing";
    }
    autoplay::Limits limits;
    limits.stop = [&] {
        auto* l = h.shell()->title()->lobby();  // none while a level plays
        return l && l->tutorialTarget() == h.find("btShop");
    };
    // The autoplay brings the game to the moment the arrow moves to the shop button. The wheel
    // button is checked again then, to show that just the offered one lights up.
    auto s = autoplay::play(h.session(), h.driver(), 10, limits);
    ASSERT_EQ(s.verdict, autoplay::Verdict::Stopped) << s.where;
    EXPECT_EQ(h.alpha("btShop"), 1) << "the arrow's button answers and looks it";
    EXPECT_LT(h.alpha("btSpin"), 1);
}

}  // namespace
}  // namespace curavel::testing
