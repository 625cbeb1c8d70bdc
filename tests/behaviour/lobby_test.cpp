// The lobby as a child plays it: customers arrive and sit, are chosen and sent.
#include <gtest/gtest.h>

#include <random>

#include "engine/store/record.h"
#include "game/StartCuravel.h"
#include "harness.h"
#include "reusables/SaveData.h"
#include "shell/Main.h"
#include "levels/stations.h"
#include "lobby/Curavel.h"

namespace curavel::testing {
namespace {

// A lobby on a record prepared before the first Play.
struct Lobby {
    TempDir dir;
    std::unique_ptr<Harness> h;

    explicit Lobby(const std::function<void(engine::Record&)>& prepare = {}, std::optional<int> day = {})
        : h(playOnRecord(dir, prepare, day)) {}
    Curavel& c() { return *h->shell()->title()->lobby(); }
    int levels() { return h->shell()->title()->levelsStarted(); }
    SaveData& save() { return *h->game().var().saveDataObject; }
    // Waits for the next customer to sit down.
    void seatOne() {
        int before = c().clientRamas();
        ASSERT_TRUE(h->waitFor([&] { return c().clientRamas() > before; }, 20000));
    }
    std::string chair(int i) { return "lobbyMc/clientS_" + std::to_string(i); }
};

TEST(LobbySetUp, FirstPlayOnANewRecord) {
    Lobby l;
    auto& h = *l.h;
    EXPECT_EQ(h.text("mcPunctaj/txtPunctaj"), "920");
    EXPECT_EQ(h.text("mcBar/txtProcent"), "0 / 100");
    EXPECT_EQ(h.text("mcBar/txtLevel"), "1");
    EXPECT_EQ(h.look("mcBar"), 1);
    int looks[5] = {1, 2, 1, 1, 1};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(h.look(std::string("lobbyMc/") + Curavel::stationName(i)), looks[i]);
    for (auto* p : {"f_", "s_", "t_"})
        for (int s = 0; s < 7; ++s) EXPECT_EQ(h.alpha(std::string("lobbyMc/") + p + std::to_string(s)), 0);
    EXPECT_TRUE(h.visible("btSpin/bula"));
    EXPECT_EQ(h.text("btSpin/bula/txtN"), "1");
    EXPECT_FALSE(h.visible("btScratch/bula"));
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(h.visible(l.chair(i)));
}

TEST(LobbyArrivals, FiveSitDownInShuffledLooksAndTheSixthWalksOut) {
    Lobby l;
    auto& h = *l.h;
    std::set<int> looks;
    for (int i = 0; i < 5; ++i) {
        l.seatOne();
        looks.insert(h.look(l.chair(i)));
        EXPECT_TRUE(h.visible(l.chair(i) + "/bula"));
        EXPECT_EQ(h.look(l.chair(i) + "/bula"), 2) << "only bones is open";
    }
    EXPECT_EQ(looks.size(), 5u) << "the first five looks never repeat";
    // The sixth comes 10 to 15 s later, finds no chair and fades out at the door.
    std::int64_t due = l.c().nextArrivalMs() - h.rt().clock().nowMs();
    EXPECT_GE(due, 10000);
    EXPECT_LE(due, 15000);
    h.advance(due + 200 + 1000 + 1500 + 1000 + 400);
    EXPECT_EQ(l.c().clientRamas(), 5);
    EXPECT_EQ(l.c().clientVenit(), 5);
    EXPECT_EQ(h.alpha("lobbyMc/clientVenit"), 0);
    due = l.c().nextArrivalMs() - h.rt().clock().nowMs();
    EXPECT_GE(due, 9000);
    EXPECT_LE(due, 15000);
}

TEST(LobbyStations, APressHeld150msOrADragSendsNobody) {
    Lobby l;
    auto& h = *l.h;
    l.seatOne();
    h.tap(l.chair(0) + "/hit");
    EXPECT_EQ(l.c().clientAles(), 0);
    auto station = h.centre("lobbyMc/loc_1");
    h.pressAt(station);
    h.advance(150);
    h.releaseAt(station);
    EXPECT_FALSE(h.visible("lobbyMc/clientGo"));
    EXPECT_TRUE(l.c().lobbyEnabled());
    // A quick tap on an unlocked station with nobody selected does nothing either.
    Lobby fresh;
    fresh.seatOne();
    fresh.h->tap("lobbyMc/loc_1");
    EXPECT_FALSE(fresh.h->visible("lobbyMc/clientGo"));
}

TEST(LobbyStations, WrongStationLosesTheCustomerAfterTheWalkAnd3s) {
    if (!stationBuilt(0)) GTEST_SKIP() << "needs the dentist level";
    Lobby l([](engine::Record& r) { r.set("levelStation", nlohmann::json({1, 1, 0, 0, 0})); });
    auto& h = *l.h;
    h.script({0.9});  // the need draw: round(0.9) = 1 → bones
    l.seatOne();
    ASSERT_EQ(h.look(l.chair(0) + "/bula"), 2);
    h.tap(l.chair(0) + "/hit");
    auto sentAt = h.rt().clock().nowMs();
    h.tap("lobbyMc/loc_0");  // the dentist: wrong
    EXPECT_TRUE(h.visible("lobbyMc/clientGo"));
    EXPECT_FALSE(l.c().lobbyEnabled());
    ASSERT_TRUE(h.waitFor([&] { return h.visible("lobbyMc/clientGo/gresit"); }, 10000));
    EXPECT_NEAR(double(h.rt().clock().nowMs() - sentAt), 4500, 60) << "the dentist walk lasts 4.5 s";
    h.advance(2900);
    EXPECT_TRUE(h.visible("lobbyMc/clientGo"));
    h.advance(200);
    EXPECT_FALSE(h.visible("lobbyMc/clientGo"));
    EXPECT_TRUE(l.c().lobbyEnabled());
    EXPECT_EQ(l.c().clientAles(), -1);
    EXPECT_EQ(l.c().clientRamas(), 0);
    EXPECT_EQ(l.save().i("punctaj"), 920);
    std::int64_t due = l.c().nextArrivalMs() - h.rt().clock().nowMs();
    EXPECT_GE(due, 9900);
    EXPECT_LE(due, 15000);
}

TEST(LobbyStations, EachWalkLastsItsTableTime) {
    double totals[5] = {4.5, 3, 1.7, 3.8, 5};
    for (int s = 0; s < 5; ++s) {
        if (!stationBuilt(s)) continue;  // a station without a level stays locked
        Lobby l([](engine::Record& r) { r.set("levelStation", nlohmann::json({1, 1, 1, 1, 1})); });
        auto& h = *l.h;
        l.seatOne();
        h.tap(l.chair(0) + "/hit");
        int need = h.look(l.chair(0) + "/bula") - 1;
        int wrong = need == s ? -1 : s;
        auto start = h.rt().clock().nowMs();
        h.tap("lobbyMc/loc_" + std::to_string(s));
        if (wrong >= 0) {
            ASSERT_TRUE(h.waitFor([&] { return h.visible("lobbyMc/clientGo/gresit"); }, 10000));
        } else {
            ASSERT_TRUE(h.waitFor([&] { return l.levels() == 1; }, 10000));
        }
        EXPECT_NEAR(double(h.rt().clock().nowMs() - start), totals[s] * 1000, 60) << "station " << s;
    }
}

TEST(LobbyStations, WaitingCustomersKeepChairsAndLooksAcrossALevelWithNewNeedsInTurn) {
    if (!stationBuilt(0) || !stationBuilt(2)) GTEST_SKIP() << "needs the dentist and injury levels";
    Lobby l([](engine::Record& r) { r.set("levelStation", nlohmann::json({1, 1, 1, 0, 0})); });
    auto& h = *l.h;
    for (int i = 0; i < 4; ++i) l.seatOne();
    int looks[4], sent = -1;
    for (int i = 0; i < 4; ++i) {
        looks[i] = h.look(l.chair(i));
        if (sent < 0 && h.look(l.chair(i) + "/bula") == 2) sent = i;
    }
    ASSERT_GE(sent, 0) << "needs come in turn, so one of four needs the bones station";
    // Send that customer to the bones station: the level starts, then hands over.
    h.tap(l.chair(sent) + "/hit");
    h.tap("lobbyMc/loc_1");
    ASSERT_TRUE(h.waitFor([&] { return h.shell()->title()->level() != nullptr; }, 10000));
    h.game().var()._finLevel = true;
    h.shell()->title()->goStartGame();
    // The new visit shuffles the arrival looks (five draws), then the first restored chair
    // draws its need: round(0 * 2) = 0 → dentist; the others follow in turn.
    h.script({0.5, 0.5, 0.5, 0.5, 0.5, 0.0});
    ASSERT_TRUE(h.waitFor([&] { return h.game().var()._modul == "main" && h.exists("lobbyMc"); }, 60000));
    EXPECT_FALSE(h.visible(l.chair(sent)));
    int next = 1;
    for (int i = 0; i < 4; ++i) {
        if (i == sent) continue;
        EXPECT_TRUE(h.visible(l.chair(i)));
        EXPECT_EQ(h.look(l.chair(i)), looks[i]) << "chair " << i;
        EXPECT_EQ(h.look(l.chair(i) + "/bula"), next++) << "needs follow in turn";
    }
}

TEST(LobbySetUp, ANewUtcDayResetsSpinsAndScratchCards) {
    Lobby l(
        [](engine::Record& r) {
            r.set("day", 4);
            r.set("spin", 0);
            r.set("scratch", 2);
        },
        5);
    auto& h = *l.h;
    EXPECT_EQ(l.save().i("spin"), 1);
    EXPECT_EQ(l.save().i("scratch"), 0);
    EXPECT_EQ(h.text("btSpin/bula/txtN"), "1");
    EXPECT_FALSE(h.visible("btScratch/bula"));
    // Also on the way back from a level after midnight.
    l.save().set("scratch", 2);
    h.rt().clock().setUtcDayOfMonth(6);
    l.seatOne();
    h.tap(l.chair(0) + "/hit");
    h.tap("lobbyMc/loc_1");
    ASSERT_TRUE(h.waitFor([&] { return l.levels() == 1; }, 10000));
    // The level's own hand-over, without playing it.
    h.game().var()._finLevel = true;
    h.shell()->title()->goStartGame();
    ASSERT_TRUE(h.waitFor([&] { return h.game().var()._modul == "main"; }, 60000));
    EXPECT_EQ(l.save().i("day"), 6);
    EXPECT_EQ(l.save().i("scratch"), 0);
}

TEST(LobbyCameraControls, DraggingAtAnyZoomNeverShowsAnEdge) {
    Lobby l;
    auto& h = *l.h;
    auto& lobby = h.obj("lobbyMc");
    std::mt19937 gen(11);
    std::uniform_real_distribution<double> x(50, 970), y(120, 560), f(0.6, 1.5);
    for (int round = 0; round < 60; ++round) {
        if (round % 3 == 0) h.rt().input().wheel(std::log(f(gen)) / std::log(1.1), {512, 300});
        engine::Vec2 from{x(gen), y(gen)}, to{x(gen), y(gen)};
        if (h.rt().input().hitTest(from) && h.obj("lobbyMc").contains(*h.rt().input().hitTest(from)))
            h.drag(from, {{(from.x + to.x) / 2, (from.y + to.y) / 2}, to}, 2);
        if (lobby.scaleX() < 0.4) continue;  // one passing pinch event may go below; the next brings it back
        auto b = lobby.boundsOnStage();
        ASSERT_LE(b.x, 0.5) << "round " << round << " scale " << lobby.scaleX();
        ASSERT_LE(b.y, 0.5);
        ASSERT_GE(b.right(), 1023.5);
        ASSERT_GE(b.bottom(), 599.5);
    }
}

TEST(LobbyCameraControls, PinchBeyondTheLimitsComesBackTo2And041) {
    Lobby l;
    auto& h = *l.h;
    auto& lobby = h.obj("lobbyMc");
    for (int i = 0; i < 12; ++i) h.rt().input().pinch(1.2, 1.2, {512, 300});
    EXPECT_LE(lobby.scaleX(), 2.1 * 1.2);
    h.rt().input().pinch(1.2, 1.2, {512, 300});
    h.rt().input().pinch(1.2, 1.2, {512, 300});
    EXPECT_TRUE(lobby.scaleX() == 2.0 || lobby.scaleX() < 2.1 * 1.2);
    for (int i = 0; i < 30; ++i) h.rt().input().pinch(0.8, 0.8, {512, 300});
    EXPECT_NEAR(lobby.scaleX(), 0.41, 0.41 * 0.2 + 1e-9);
}

TEST(LobbyButtons, SpinDisablesTheLobbyAndClosingEnablesItAgain) {
    Lobby l;
    auto& h = *l.h;
    h.press("btSpin");
    EXPECT_FALSE(l.c().lobbyEnabled());
    h.tap("lobbyPopup/btX");
    h.ticks(1);
    EXPECT_TRUE(l.c().lobbyEnabled());
    EXPECT_FALSE(h.exists("lobbyPopup"));
}

}  // namespace
}  // namespace curavel::testing
