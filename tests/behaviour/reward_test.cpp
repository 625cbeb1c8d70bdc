// The lobby paying a treated customer: grade, coin, XP, level-ups and the ad cadence. Every
// customer is treated as a child treats one: sent to the bones station and the level played
// through by its solver; the record holds the station's level and the XP to start from.
#include <gtest/gtest.h>

#include "engine/store/record.h"
#include "game/StartCuravel.h"
#include "harness.h"
#include "lobby/Curavel.h"
#include "reusables/SaveData.h"
#include "shell/Main.h"
#include "sql_file.h"

namespace curavel::testing {
namespace {

struct Return {
    TempDir dir;
    std::unique_ptr<Harness> h;

    explicit Return(const std::function<void(engine::Record&)>& prepare = {}, HarnessOptions o = {})
        : h(playOnRecord(dir, prepare, {}, o)) {}
    Curavel& lobby() { return *h->shell()->title()->lobby(); }
    SaveData& save() { return *h->game().var().saveDataObject; }
    // One bones customer treated; `r` is every draw of the new lobby up to the grade.
    void treatOne(double r) {
        std::string where;
        ASSERT_TRUE(bonesToResult(*h, where)) << where;
        ASSERT_TRUE(backToLobby(*h, r));
    }
};

TEST(Reward, CoinsAndXpFollowTheGradeAndTheStationLevel) {
    struct Case {
        int stationLevel;
        double r;  // the grade draw
        int coins, xp, face;
    } cases[] = {
        {1, 0.90, 80, 6, 1},                          // round(90) happy
        {1, 0.30, 50, 3, 2},                          // neutral
        {1, 0.10, 20, 2, 3},                          // sad
        {5, 0.30, 100, 3, 2},  {3, 0.404, 70, 3, 2},  // round(40.4) = 40: the last neutral
        {3, 0.405, 110, 6, 1},                        // round(40.5) = 41: halves go up, happy
    };
    for (auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.stationLevel) + " r " + std::to_string(c.r));
        Return r([&](engine::Record& rec) {
            rec.set("levelStation", nlohmann::json({0, c.stationLevel, 0, 0, 0}));
        });
        long before = r.save().i("punctaj");
        r.treatOne(c.r);
        EXPECT_EQ(r.save().i("xp"), c.xp);
        EXPECT_EQ(r.h->look("lobbyMc/ban_1/feteMc"), c.face);
        EXPECT_FALSE(r.lobby().lobbyEnabled()) << "the lobby waits for the coin";
        EXPECT_EQ(r.save().i("punctaj"), before) << "nothing is paid before the coin is tapped";
        ASSERT_TRUE(collectCoin(*r.h));
        EXPECT_EQ(r.save().i("punctaj"), before + c.coins);
        EXPECT_EQ(r.h->text("mcPunctaj/txtPunctaj"), std::to_string(before + c.coins));
        EXPECT_EQ(r.h->text("mcBar/txtProcent"), std::to_string(c.xp) + " / 100");
    }
}

TEST(Reward, CoinsStopAtTheirMostInsteadOfWrapping) {
    Return r([](engine::Record& rec) { rec.set("punctaj", 9'999'990); });
    r.treatOne(0.90);  // happy: 80 coins
    ASSERT_TRUE(collectCoin(*r.h));
    EXPECT_EQ(r.save().i("punctaj"), 9'999'999);
    EXPECT_EQ(r.h->text("mcPunctaj/txtPunctaj"), "9999999");
}

TEST(Reward, ExtraCustomersSitDownAtOnceOnlyWhenFewerThanTwoWait) {
    struct Case {
        int waiting;   // customers on chairs before one is sent
        double r;      // the grade and extra-customer draws
        int seated;    // on chairs as the coin comes
    } cases[] = {
        {1, 0.30, 1},  // neutral: exactly one more
        {1, 0.90, 2},  // happy: round(0.9) + 1 = two more
        {1, 0.10, 0},  // sad: round(0.1) = none
        {3, 0.30, 2},  // two still wait: nobody more
    };
    for (auto& c : cases) {
        SCOPED_TRACE("waiting " + std::to_string(c.waiting) + " r " + std::to_string(c.r));
        Return r;
        ASSERT_TRUE(waitSeated(*r.h, c.waiting));
        r.treatOne(c.r);
        EXPECT_EQ(seatedCount(*r.h), c.seated);
        EXPECT_EQ(r.lobby().clientRamas(), c.seated);
    }
}

// The interstitial comes after the 3rd and the 6th customer of the run, before the coin, and
// after no other; closing it brings the coin.
TEST(Reward, AnInterstitialComesBeforeTheCoinAfterEveryThirdCustomerOnly) {
    HarnessOptions o;
    o.settings["ads_demo"] = "true";
    Return r({}, o);
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE("customer " + std::to_string(n));
        r.treatOne(0.9);
        bool ad = r.h->exists("adDemo");
        EXPECT_EQ(ad, n % 3 == 0);
        if (ad) {
            EXPECT_FALSE(r.h->visible("lobbyMc/ban_1")) << "the coin waits for the advertisement";
            EXPECT_TRUE(r.h->exists("wait_fer"));
            r.h->tap("adDemo/btClose");
            ASSERT_TRUE(r.h->waitFor([&] { return r.h->visible("lobbyMc/ban_1"); }, 5000));
            EXPECT_FALSE(r.h->exists("adDemo"));
            EXPECT_FALSE(r.h->exists("wait_fer"));
        }
        ASSERT_TRUE(collectCoin(*r.h));
    }
}

TEST(Reward, WithNoAdvertisementTheThirdCustomerIsPaidAtOnce) {
    Return r;
    for (int n = 1; n <= 3; ++n) {
        r.treatOne(0.9);
        EXPECT_FALSE(r.h->exists("wait_fer")) << "offline, the reward goes on at once";
        EXPECT_TRUE(r.h->visible("lobbyMc/ban_1"));
        ASSERT_TRUE(collectCoin(*r.h));
    }
}

TEST(Reward, XpOverAHundredLevelsUpAndTheSurplusIsLost) {
    Return r([](engine::Record& rec) {
        rec.set("xp", 98);
        rec.set("level", 1);
    });
    r.treatOne(0.9);
    EXPECT_EQ(r.save().i("xp"), 104);
    auto& coin = r.h->obj("lobbyMc/ban_1");
    ASSERT_TRUE(r.h->waitFor([&] { return coin.visible() && !coin.playing(); }, 10000));
    r.h->ticks(1);
    r.h->tap("lobbyMc/ban_1");
    ASSERT_TRUE(r.h->waitFor([&] { return r.h->exists("animLevelUp"); }, 10000));
    EXPECT_EQ(r.h->text("mcBar/txtProcent"), "100 / 100");
    EXPECT_EQ(r.save().i("nrTask"), 6);
    ASSERT_TRUE(r.h->waitFor([&] { return r.lobby().lobbyEnabled(); }, 10000));
    EXPECT_EQ(r.save().i("level"), 2);
    EXPECT_EQ(r.save().i("xp"), 0);
    EXPECT_EQ(r.h->text("mcBar/txtProcent"), "0 / 100");
    EXPECT_EQ(r.h->text("mcBar/txtLevel"), "2");
    EXPECT_EQ(r.h->look("mcBar"), 1);
    EXPECT_FALSE(r.h->exists("animLevelUp"));
}

// The shop, spin and scratch buttons stay on show through the reward but take no taps until
// it is done: they look it, a tap on them is lost rather than kept for later, and the reward
// is paid once, whatever was tapped.
TEST(Reward, TheLobbyButtonsLookAsleepUntilTheRewardIsDoneAndThenAnswer) {
    Return r([](engine::Record& rec) {
        rec.set("xp", 98);
        rec.set("level", 1);
    });
    long coins = r.save().i("punctaj");
    r.treatOne(0.9);  // happy: 80 coins, 6 XP, a level-up
    auto tapAsleep = [&](const char* phase) {
        SCOPED_TRACE(phase);
        for (auto* b : {"btShop", "btSpin", "btScratch"}) {
            EXPECT_LT(r.h->alpha(b), 1) << b << " looks as if it answered";
            r.h->tap(b);
            EXPECT_FALSE(r.lobby().miniGame() || r.lobby().shopOpen()) << b << " opened its screen";
        }
    };
    auto& coin = r.h->obj("lobbyMc/ban_1");
    ASSERT_TRUE(r.h->waitFor([&] { return coin.visible() && !coin.playing(); }, 10000));
    r.h->ticks(1);
    tapAsleep("the coin waits");
    r.h->tap("lobbyMc/ban_1");
    tapAsleep("the coin flies");
    ASSERT_TRUE(r.h->waitFor([&] { return r.h->exists("animXP"); }, 10000));
    tapAsleep("the XP shows");
    ASSERT_TRUE(r.h->waitFor([&] { return r.h->exists("animLevelUp"); }, 10000));
    tapAsleep("the level goes up");
    ASSERT_TRUE(r.h->waitFor([&] { return r.lobby().lobbyEnabled(); }, 10000));
    r.h->ticks(2);
    EXPECT_FALSE(r.lobby().miniGame() || r.lobby().shopOpen()) << "a lost tap opened something later";
    EXPECT_EQ(r.save().i("punctaj"), coins + 80);
    EXPECT_EQ(r.save().i("level"), 2);
    EXPECT_EQ(r.save().i("xp"), 0);
    for (auto* b : {"btShop", "btSpin", "btScratch"}) EXPECT_EQ(r.h->alpha(b), 1) << b;
    r.h->tap("btSpin");
    EXPECT_TRUE(r.lobby().miniGame()) << "the spin wheel answers once the reward is done";
}

// What the file holds once the animation shows the new level is what a game killed then
// starts from: the level it showed, and the three tasks given once (the next XP gain must
// not level up and give them again).
TEST(Reward, TheLevelUpIsSavedWholeAsItsAnimationStarts) {
    Return r([](engine::Record& rec) {
        rec.set("xp", 98);
        rec.set("level", 1);
        rec.set("nrTask", 3);
    });
    r.treatOne(0.9);
    auto& coin = r.h->obj("lobbyMc/ban_1");
    ASSERT_TRUE(r.h->waitFor([&] { return coin.visible() && !coin.playing(); }, 10000));
    r.h->ticks(1);
    r.h->tap("lobbyMc/ban_1");
    ASSERT_TRUE(r.h->waitFor([&] { return r.h->exists("animLevelUp") && r.h->text("animLevelUp/txtLevel") == "2"; },
                             10000));
    r.h->ticks(1);
    SqlFile file(r.dir.path() / "VuradEzizoz.db");
    EXPECT_EQ(file.value("level"), "2");
    EXPECT_EQ(file.value("xp"), "0");
    EXPECT_EQ(file.value("nrTask"), "6");
    EXPECT_EQ(r.h->text("mcBar/txtProcent"), "100 / 100") << "the bar empties when the animation ends";
    ASSERT_TRUE(r.h->waitFor([&] { return r.lobby().lobbyEnabled(); }, 10000));
    EXPECT_EQ(r.h->text("mcBar/txtLevel"), "2");
    EXPECT_EQ(r.save().i("nrTask"), 6);
}

TEST(Reward, TheLevelAndTheTaskAllowanceStopAtTheirMost) {
    Return r([](engine::Record& rec) {
        rec.set("xp", 99);
        rec.set("level", 999);
        rec.set("nrTask", 2999);
    });
    r.treatOne(0.9);
    auto& coin = r.h->obj("lobbyMc/ban_1");
    ASSERT_TRUE(r.h->waitFor([&] { return coin.visible() && !coin.playing(); }, 10000));
    r.h->ticks(1);
    r.h->tap("lobbyMc/ban_1");
    ASSERT_TRUE(r.h->waitFor([&] { return r.lobby().lobbyEnabled(); }, 10000));
    // What is stored, not what a reader is given back after clamping.
    EXPECT_EQ(r.save().raw("level"), 999);
    EXPECT_EQ(r.save().raw("nrTask"), 3000);
    EXPECT_EQ(r.h->text("mcBar/txtLevel"), "999");
}

// This build has no store to rate in: the prompt is the self-drawn one of "rating_demo", and
// without it nothing stands between the child and the lobby.
TEST(Reward, ReachingLevelThreeShowsTheRatingPromptOnlyInItsDemoOnceSettingsIsClosed) {
    for (auto [demo, settingsOpen] : {std::pair{true, false}, {true, true}, {false, false}}) {
        SCOPED_TRACE(std::string(demo ? "demo" : "no demo") + (settingsOpen ? ", settings open" : ""));
        HarnessOptions o;
        if (demo) o.settings["rating_demo"] = "true";
        Return r(
            [](engine::Record& rec) {
                rec.set("xp", 99);
                rec.set("level", 2);
            },
            o);
        r.treatOne(0.9);
        auto& coin = r.h->obj("lobbyMc/ban_1");
        ASSERT_TRUE(r.h->waitFor([&] { return !coin.playing(); }, 10000));
        r.h->ticks(1);
        r.h->tap("lobbyMc/ban_1");
        if (settingsOpen) {
            // While the coin flies: the lobby's Settings is never switched off.
            r.h->ticks(2);
            r.h->tap("bt_settings");
            ASSERT_TRUE(r.h->exists("settingsClass"));
        }
        ASSERT_TRUE(r.h->waitFor([&] { return r.save().i("level") == 3 && !r.h->exists("animLevelUp"); }, 10000));
        r.h->ticks(2);
        if (settingsOpen) {
            EXPECT_FALSE(r.h->exists("ratingDialog")) << "one pop-up at a time";
            r.h->tap("settingsClass/popSettings/btX");
            r.h->ticks(2);
        }
        if (!demo) {
            r.h->advance(2000);
            EXPECT_FALSE(r.h->exists("ratingDialog"));
            EXPECT_TRUE(r.lobby().lobbyEnabled());
            continue;
        }
        ASSERT_TRUE(r.h->exists("ratingDialog"));
        EXPECT_EQ(r.h->text("ratingDialog/txtTitle"), "Rate This App");
    }
}

}  // namespace
}  // namespace curavel::testing
