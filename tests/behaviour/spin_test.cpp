// The spin wheel as a child plays it: the lever pulled with the finger, the roll, the
// pop-up and its coin rain, and what the record and the lobby's counters show meanwhile.
#include <gtest/gtest.h>

#include "engine/store/record.h"
#include "game/StartCuravel.h"
#include "harness.h"
#include "lobby/Curavel.h"
#include "reusables/SaveData.h"
#include "screens/spin/spinGameClass.h"
#include "shell/Main.h"

namespace curavel::testing {
namespace {

// Where the lever's knob rests: a press there starts a pull.
const engine::Vec2 kKnob{808, 190};

struct SpinGame {
    TempDir dir;
    std::unique_ptr<Harness> h;

    explicit SpinGame(const std::function<void(engine::Record&)>& prepare = {}) : h(playOnRecord(dir, prepare)) {
        open();
    }
    Curavel& lobby() { return *h->shell()->title()->lobby(); }
    SaveData& save() { return *h->game().var().saveDataObject; }
    // The lobby's button acts on the press.
    void open() {
        h->tap("btSpin");
        h->ticks(2);
    }
    spinGameClass& spin() { return dynamic_cast<spinGameClass&>(*lobby().miniGame()); }
    int lever() { return h->look("spinMc/maneta"); }
    double strip() { return h->obj("spinMc/mcPrize/mc").y(); }
    // Press on the knob and move down `steps` times, `dy` units a tick; the finger stays down.
    void pullDown(int steps, double dy = 10) {
        h->pressAt(kKnob);
        for (int i = 1; i <= steps; ++i) h->moveTo({kKnob.x, kKnob.y + dy * i});
    }
    void releaseHere() { h->releaseAt(h->rt().input().pointer()); }
    // A whole pull with the next draws scripted: laps, then the prize.
    void pull(double lapsDraw, double prizeDraw) {
        h->script({lapsDraw, prizeDraw});
        pullDown(8);
        releaseHere();
    }
    bool popUpShown() { return h->exists("spinMc/popUpWin"); }
    void waitPopUp() { ASSERT_TRUE(h->waitFor([&] { return popUpShown(); }, 10000)); }
    std::string coinsShown() { return h->text("mcPunctaj/txtPunctaj"); }
};

TEST(SpinWheel, WithNoSpinLeftTheLeverIgnoresThePullAndCloseStillWorks) {
    SpinGame g([](engine::Record& r) {
        r.set("day", 1);  // today in the harness: no daily reset
        r.set("spin", 0);
    });
    EXPECT_EQ(g.h->text("spinMc/txtT"), "Spins: 0");
    EXPECT_LT(g.h->alpha("spinMc/maneta"), 1) << "the lever looks asleep";
    EXPECT_FALSE(g.lobby().lobbyEnabled()) << "the lobby waits under the wheel";
    g.pullDown(10);
    EXPECT_EQ(g.lever(), 1);
    g.releaseHere();
    g.h->ticks(10);
    EXPECT_EQ(g.save().i("spin"), 0);
    EXPECT_EQ(g.save().i("punctaj"), 920);
    g.h->tap("spinMc/btX");
    g.h->ticks(1);
    EXPECT_FALSE(g.h->exists("spinMc"));
    EXPECT_TRUE(g.lobby().lobbyEnabled());
}

TEST(SpinWheel, AnUnfinishedPullUsesNothingAndTheLeverComesBack) {
    SpinGame g;
    // However far the finger goes within one tick, the lever moves one look.
    g.h->pressAt(kKnob);
    g.h->moveTo({kKnob.x, kKnob.y + 300});
    EXPECT_EQ(g.lever(), 2);
    g.h->moveTo({kKnob.x, kKnob.y + 303});
    EXPECT_EQ(g.lever(), 2) << "5 units or less is no step";
    g.h->moveTo({kKnob.x, kKnob.y + 200});
    g.h->moveTo({kKnob.x, kKnob.y + 305});
    EXPECT_EQ(g.lever(), 2) << "an upward move keeps the mark where it was";
    g.h->moveTo({kKnob.x, kKnob.y + 309});
    EXPECT_EQ(g.lever(), 3);
    g.releaseHere();
    EXPECT_FALSE(g.spin().enabled()) << "nothing reacts while the lever returns";
    g.h->ticks(5);
    // Released at look 8: no spin used, and the wheel reacts again once the lever rests.
    g.pullDown(7);
    EXPECT_EQ(g.lever(), 8);
    g.releaseHere();
    g.h->ticks(10);
    EXPECT_EQ(g.lever(), 1);
    EXPECT_EQ(g.save().i("spin"), 1);
    EXPECT_EQ(g.h->text("spinMc/txtT"), "Spins: 1");
    EXPECT_EQ(g.h->alpha("spinMc/maneta"), 1);
    EXPECT_DOUBLE_EQ(g.strip(), 0) << "nothing rolls";
    g.pull(0, 0.1);
    EXPECT_EQ(g.save().i("spin"), 0) << "a full pull after an unfinished one";
}

TEST(SpinWheel, TheSpinAndItsPrizeAreSavedAtLookNineAndShownWhenThePopUpOpens) {
    SpinGame g;
    ASSERT_TRUE(g.h->visible("btSpin/bula"));
    g.h->script({0.5, 0.1});  // 4 laps, n = 100: 100 coins
    g.pullDown(8);
    ASSERT_EQ(g.lever(), 9);
    EXPECT_EQ(g.save().i("spin"), 0);
    EXPECT_EQ(g.save().i("punctaj"), 1020) << "saved with the used spin";
    EXPECT_EQ(g.h->text("spinMc/txtT"), "Spins: 0");
    EXPECT_LT(g.h->alpha("spinMc/maneta"), 1) << "the last spin puts the lever to sleep";
    EXPECT_FALSE(g.h->visible("btSpin/bula")) << "the last spin hides the badge";
    EXPECT_EQ(g.coinsShown(), "920") << "the counter waits for the pop-up";
    EXPECT_DOUBLE_EQ(g.strip(), 0);
    g.releaseHere();
    // Four laps and the final run to prize 2, then a second: the pop-up.
    ASSERT_TRUE(g.h->waitFor([&] { return g.h->exists("spinMc/animWinClass"); }, 10000));
    EXPECT_DOUBLE_EQ(g.strip(), 2 * spinGameClass::kRow) << "prize 2 under the pointer";
    EXPECT_FALSE(g.popUpShown());
    EXPECT_EQ(g.coinsShown(), "920");
    g.waitPopUp();
    EXPECT_EQ(g.h->text("spinMc/popUpWin/txtT"), "x 100");
    EXPECT_EQ(g.h->look("spinMc/popUpWin/mc"), 2) << "a coin prize";
    EXPECT_EQ(g.coinsShown(), "1020");
    EXPECT_EQ(g.save().i("punctaj"), 1020) << "credited once";
    g.pullDown(8);
    EXPECT_EQ(g.lever(), 1) << "nothing reacts under the pop-up";
    g.releaseHere();
}

TEST(SpinWheel, ScratchCardsAtIndexZeroStopWithNoFinalRunAndShowTheBadge) {
    // The same pull to prize 0 and to prize 1: the first stops 0.1 s sooner, right after the
    // laps.
    std::int64_t waited[2] = {0, 0};
    for (int prize : {0, 1}) {
        SpinGame g;
        ASSERT_FALSE(g.h->visible("btScratch/bula"));
        g.h->script({0.0, prize == 0 ? 0.0 : 0.011});
        g.pullDown(8);
        std::int64_t t0 = g.h->rt().clock().nowMs();
        g.releaseHere();
        g.waitPopUp();
        waited[prize] = g.h->rt().clock().nowMs() - t0;
        if (prize == 0) {
            EXPECT_EQ(g.save().i("scratch"), 10);
            EXPECT_EQ(g.h->look("spinMc/popUpWin/mc"), 1);
            EXPECT_EQ(g.h->text("spinMc/popUpWin/txtT"), "x 10");
            EXPECT_TRUE(g.h->visible("btScratch/bula")) << "shown even though it was hidden";
            EXPECT_EQ(g.h->text("btScratch/bula/txtN"), "10");
            EXPECT_FALSE(g.h->exists("spinMc/animWinClass")) << "no coin rain for cards";
        } else {
            EXPECT_EQ(g.save().i("punctaj"), 920 + 5000);
            EXPECT_EQ(g.h->text("spinMc/popUpWin/txtT"), "x 5000");
        }
    }
    // The lever's return, three laps of a second and the pop-up's second; a tick either way.
    EXPECT_LE(waited[0], 3000 + 1000 + 10 * 19 + 19);
    EXPECT_NEAR(double(waited[1] - waited[0]), 100, 19);
}

TEST(SpinWheel, ClosingThePopUpDuringTheRainTakesTheCoinsAndTheWheelIsReadyAgain) {
    SpinGame g([](engine::Record& r) {
        r.set("day", 1);
        r.set("spin", 2);
    });
    g.pull(0, 0.5);  // 3 laps, n = 500: 150 coins
    g.waitPopUp();
    ASSERT_TRUE(g.h->exists("spinMc/animWinClass"));
    auto& rain = g.h->obj("spinMc/animWinClass");
    EXPECT_EQ(rain.children().size(), 30u);
    EXPECT_GT(g.h->obj("spinMc/animWinClass").children().back()->y(), -21) << "still falling";
    EXPECT_LT(g.h->obj("spinMc/animWinClass").children().back()->y(), 700);
    g.h->tap("spinMc/popUpWin/btX");
    EXPECT_FALSE(g.h->exists("spinMc/animWinClass"));
    EXPECT_FALSE(g.popUpShown());
    EXPECT_DOUBLE_EQ(g.strip(), 0);
    g.h->advance(5000);
    EXPECT_FALSE(g.h->exists("spinMc/animWinClass"));
    // The second spin.
    g.pull(0, 0.1);
    EXPECT_EQ(g.save().i("spin"), 0);
    EXPECT_EQ(g.save().i("punctaj"), 920 + 150 + 100);
}

TEST(SpinWheel, AGameEndedDuringTheRollKeepsThePrize) {
    TempDir dir;
    {
        auto h = playOnRecord(dir);
        h->tap("btSpin");
        h->ticks(2);
        h->script({0.0, 0.3});  // n = 300: 250 coins
        h->pressAt(kKnob);
        for (int i = 1; i <= 8; ++i) h->moveTo({kKnob.x, kKnob.y + 10 * i});
        h->releaseAt({kKnob.x, kKnob.y + 80});
        h->advance(1500);
        ASSERT_GT(h->obj("spinMc/mcPrize/mc").y(), 0) << "mid-roll";
    }
    auto h = playOnRecord(dir);
    auto& save = *h->game().var().saveDataObject;
    EXPECT_EQ(save.i("spin"), 0);
    EXPECT_EQ(save.i("punctaj"), 920 + 250);
    EXPECT_EQ(h->text("mcPunctaj/txtPunctaj"), "1170");
}

}  // namespace
}  // namespace curavel::testing
