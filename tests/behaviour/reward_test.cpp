// The lobby paying a treated customer: grade, coin, XP, level-ups and the ad cadence.
#include <gtest/gtest.h>

#include "engine/store/record.h"
#include "game/StartCuravel.h"
#include "harness.h"
#include "reusables/SaveData.h"
#include "shell/Main.h"
#include "lobby/Curavel.h"

namespace curavel::testing {
namespace {

// A lobby as the bones level leaves it: the level has ended and hands over.
struct Return {
    TempDir dir;
    std::unique_ptr<Harness> h;

    explicit Return(const std::function<void(engine::Record&)>& prepare = {})
        : h(playOnRecord(dir, prepare)) {}
    StartCuravel& title() { return *h->shell()->title(); }
    Curavel& lobby() { return *title().lobby(); }
    SaveData& save() { return *h->game().var().saveDataObject; }
    // The level's hand-over; `grade` is the draw r of the grade, `coinLook` of the coin.
    void backFromBones(double grade, double coinLook = 0.2, double extra = 0.2) {
        auto& var = h->game().var();
        var._statie = 1;
        var._finLevel = true;
        h->script({0.5, 0.5, 0.5, 0.5, 0.5});  // the new visit's shuffle of arrival looks
        for (int i = 0; i < 5; ++i)
            if (var._arrLocuriScaune[static_cast<std::size_t>(i)]) h->script({0.5});  // their new needs
        h->script({grade, coinLook, extra});
        title().goStartGame();
        h->ticks(1);
    }
    // Waits for the coin, taps it and waits until the lobby takes input again.
    void collect() {
        auto& coin = h->obj("lobbyMc/ban_1");
        ASSERT_TRUE(h->waitFor([&] { return coin.visible() && !coin.playing(); }, 10000));
        h->ticks(1);
        h->tap("lobbyMc/ban_1");
        ASSERT_TRUE(h->waitFor([&] { return lobby().lobbyEnabled(); }, 20000));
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
        Return r([&](engine::Record& rec) {
            rec.set("levelStation", nlohmann::json({0, c.stationLevel, 0, 0, 0}));
        });
        r.backFromBones(c.r);
        EXPECT_EQ(r.lobby().bani(), c.coins) << "level " << c.stationLevel << " r " << c.r;
        EXPECT_EQ(r.save().i("xp"), c.xp);
        EXPECT_EQ(r.h->look("lobbyMc/ban_1/feteMc"), c.face);
        EXPECT_FALSE(r.lobby().lobbyEnabled()) << "the lobby waits for the coin";
        r.collect();
        EXPECT_EQ(r.save().i("punctaj"), 920 + c.coins);
        EXPECT_EQ(r.h->text("mcPunctaj/txtPunctaj"), std::to_string(920 + c.coins));
        EXPECT_EQ(r.h->text("mcBar/txtProcent"), std::to_string(c.xp) + " / 100");
    }
}

TEST(Reward, CoinsStopAtTheirMostInsteadOfWrapping) {
    Return r([](engine::Record& rec) { rec.set("punctaj", 9'999'990); });
    r.backFromBones(0.90);  // happy: 80 coins
    r.collect();
    EXPECT_EQ(r.save().i("punctaj"), 9'999'999);
    EXPECT_EQ(r.h->text("mcPunctaj/txtPunctaj"), "9999999");
}

TEST(Reward, ExtraCustomersSitDownOnlyWhenFewerThanTwoWait) {
    Return r;
    r.backFromBones(0.30);  // neutral: exactly one more customer
    EXPECT_EQ(r.lobby().clientRamas(), 1);
    EXPECT_TRUE(r.h->visible("lobbyMc/clientS_0"));
    auto& var = r.h->game().var();
    var._arrLocuriScaune = {1, 1, 0, 0, 0};
    r.collect();
    r.backFromBones(0.30);
    EXPECT_EQ(r.lobby().clientRamas(), 2) << "two were waiting: nobody more";
}

TEST(Reward, EveryThirdCustomerComesAfterAnInterstitialAndNoAdMeansNoWait) {
    Return r;
    for (int n = 1; n <= 3; ++n) {
        r.backFromBones(0.9);
        EXPECT_EQ(r.h->game().var()._nrCliente, n);
        r.h->ticks(2);
        EXPECT_FALSE(r.h->exists("wait_fer")) << "offline, the reward goes on at once";
        EXPECT_TRUE(r.h->visible("lobbyMc/ban_1"));
        r.collect();
    }
}

TEST(Reward, XpOverAHundredLevelsUpAndTheSurplusIsLost) {
    Return r([](engine::Record& rec) {
        rec.set("xp", 98);
        rec.set("level", 1);
    });
    r.backFromBones(0.9);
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

TEST(Reward, ReachingLevelThreeShowsTheRatingPromptOnce) {
    Return r([](engine::Record& rec) {
        rec.set("xp", 99);
        rec.set("level", 2);
    });
    r.backFromBones(0.9);
    r.collect();
    ASSERT_TRUE(r.h->waitFor([&] { return r.save().i("level") == 3; }, 10000));
    r.h->ticks(2);
    ASSERT_TRUE(r.h->exists("ratingDialog"));
    EXPECT_EQ(r.h->text("ratingDialog/txtTitle"), "Rate This App");
}

}  // namespace
}  // namespace curavel::testing
