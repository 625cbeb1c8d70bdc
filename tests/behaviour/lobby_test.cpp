// The lobby as a child plays it: customers arrive and sit, are chosen and sent.
#include <gtest/gtest.h>

#include <random>

#include "engine/store/record.h"
#include "fixed_walks.h"
#include "game/StartCuravel.h"
#include "harness.h"
#include "levels/bones/bonesSolver.h"
#include "lobby/lobbyWalks.h"
#include "levels/stations.h"
#include "lobby/Curavel.h"
#include "reusables/SaveData.h"
#include "reusables/idleHint.h"
#include "shell/Main.h"

namespace curavel::testing {
namespace {

// A lobby on a record prepared before the first Play.
struct Lobby {
    // Declared before h because h is built from it; members are destroyed in reverse, so the
    // folder outlives the game that uses it.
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
        ASSERT_TRUE(h->watchFor([&] { return c().clientRamas() > before; }, 20000));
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
    // Look 1 is a locked station and 2 an open one: on a new record only station 1, bones, is
    // open.
    int looks[5] = {1, 2, 1, 1, 1};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(h.look(std::string("lobbyMc/") + Curavel::stationName(i)), looks[i]);
    // An empty slot is transparent rather than hidden, so alpha is read and not visibility. The
    // first seven slots of each kind are looked at.
    for (auto* p : {"f_", "s_", "t_"})
        for (int s = 0; s < 7; ++s) EXPECT_EQ(h.alpha(std::string("lobbyMc/") + p + std::to_string(s)), 0);
    // The answer is about the badge's own flag: btSpin itself is hidden in the lobby, yet its
    // badge is still filled from the record.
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
    h.watch(due + 200 + 1000 + 1500 + 1000 + 400);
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
    // She is chosen first, so that the long press is the only thing that can keep her from going.
    h.tap(l.chair(0) + "/hit");
    EXPECT_EQ(l.c().clientAles(), 0);
    auto station = h.centre("lobbyMc/loc_1");
    h.pressAt(station);
    // The limit itself is already too long: a press of 150 ms is no tap, one of 149 ms still is.
    h.advance(150);
    h.releaseAt(station);
    EXPECT_FALSE(h.visible("lobbyMc/clientGo"));
    EXPECT_TRUE(l.c().lobbyEnabled());
    // A quick tap on an unlocked station with nobody selected does nothing either.
    Lobby fresh;
    // A second lobby, where the customer sits but has not been chosen, leaves the missing choice
    // as the only reason for nothing to happen.
    fresh.seatOne();
    fresh.h->tap("lobbyMc/loc_1");
    EXPECT_FALSE(fresh.h->visible("lobbyMc/clientGo"));
}

TEST(LobbyStations, WrongStationLosesTheCustomerAfterTheWalkAnd3s) {
    if (!stationBuilt(0)) GTEST_SKIP() << "needs the dentist level";
    // Dentist and bones are both open, so the need is drawn between two stations and the dentist
    // can be a wrong but possible choice.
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
    // gresit shows when she arrives at the wrong station, so its appearance marks the end of the
    // walk.
    ASSERT_TRUE(h.waitFor([&] { return h.visible("lobbyMc/clientGo/gresit"); }, 10000));
    EXPECT_NEAR(double(h.rt().clock().nowMs() - sentAt), 4500, 60) << "the dentist walk lasts 4.5 s";
    // The two advances close in on the 3 s from both sides: she is still there after 2.9 s and
    // gone after 3.1 s.
    h.advance(2900);
    EXPECT_TRUE(h.visible("lobbyMc/clientGo"));
    h.advance(200);
    EXPECT_FALSE(h.visible("lobbyMc/clientGo"));
    EXPECT_TRUE(l.c().lobbyEnabled());
    // Losing her clears the choice, frees the chair and costs no coins.
    EXPECT_EQ(l.c().clientAles(), -1);
    EXPECT_EQ(l.c().clientRamas(), 0);
    EXPECT_EQ(l.save().i("punctaj"), 920);
    // The gap of 10 to 15 s starts anew when she is gone. About 0.1 s of it has passed by now,
    // which is why the lower bound is 9.9 s.
    std::int64_t due = l.c().nextArrivalMs() - h.rt().clock().nowMs();
    EXPECT_GE(due, 9900);
    EXPECT_LE(due, 15000);
}

// While a customer walks to a station a placed decoration takes no tap: its delete pop-up
// would wake the lobby as it closed, and a station tapped then sent the walker's chair again,
// leaving a newcomer seated on a chair marked free.
TEST(LobbyStations, DuringAWalkAPlacedDecorationStaysShutAndNoStationSendsTwice) {
    if (!stationBuilt(0)) GTEST_SKIP() << "needs the dentist level";
    Lobby l([](engine::Record& r) {
        r.set("levelStation", nlohmann::json({1, 1, 0, 0, 0}));
        // A flower in f_20, on show in the view the walk starts from.
        r.set("arrValElem", nlohmann::json::parse(R"([[1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,6,1,1,1],
                                                       [1,1,1,1,1,1,1],[1,1,1,1,1,1,1,1,1,1,1,1]])"));
    });
    auto& h = *l.h;
    h.script({0.9});  // bones
    l.seatOne();
    h.tap(l.chair(0) + "/hit");
    h.tap("lobbyMc/loc_0");  // the dentist: wrong, the longest stay in the lobby
    ASSERT_TRUE(h.visible("lobbyMc/clientGo"));
    ASSERT_TRUE(h.visible("lobbyMc/f_20"));
    h.tap("lobbyMc/f_20");
    EXPECT_FALSE(h.visible("lobbyMc/f_20/mcDel"));
    if (h.visible("lobbyMc/f_20/mcDel")) h.tap("lobbyMc/f_20/mcDel/mc");
    EXPECT_FALSE(h.exists("popDelete"));
    if (h.exists("popDelete")) h.tap("popDelete/but_n");
    EXPECT_FALSE(l.c().lobbyEnabled());
    h.tap("lobbyMc/loc_0");
    // Whoever arrives meanwhile sits on a chair the lobby counts as taken.
    ASSERT_TRUE(h.waitFor([&] { return !h.visible("lobbyMc/clientGo"); }, 20000));
    auto& chairs = h.game().var()._arrLocuriScaune;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(h.visible(l.chair(i)), chairs[std::size_t(i)] != 0) << "chair " << i;
    EXPECT_TRUE(l.c().lobbyEnabled());
    h.tap("lobbyMc/f_20");
    EXPECT_TRUE(h.visible("lobbyMc/f_20/mcDel")) << "the flower takes taps again after the walk";
}

// The walk to each built station, leg by leg against the fixed table: where the customer is
// at the end of each leg (the points are the lobby's drawn data), and whether the view pans
// during it.
TEST(LobbyStations, EachWalkGoesLegByLegAsTheTableSays) {
    auto walks = LobbyWalks::load(std::filesystem::path(CURAVEL_DEFAULT_ASSETS) / "data" / "lobby_walks.json");
    for (int s = 0; s < 5; ++s) {
        if (!stationBuilt(s)) continue;  // a station without a level stays locked
        SCOPED_TRACE("station " + std::to_string(s));
        // With all stations open her need can be any of them, so this walk may end at the right
        // station or at a wrong one.
        Lobby l([](engine::Record& r) { r.set("levelStation", nlohmann::json({1, 1, 1, 1, 1})); });
        auto& h = *l.h;
        l.seatOne();
        h.tap(l.chair(0) + "/hit");
        struct Sample {
            std::int64_t ms;
            engine::Vec2 at, view;
        };
        std::vector<Sample> samples;
        auto& go = h.obj("lobbyMc/clientGo");
        auto& lobby = h.obj("lobbyMc");
        // Press and release are separate so that the clock can be read between them; time zero is
        // then the moment just before she is sent.
        h.press("lobbyMc/loc_" + std::to_string(s));
        std::int64_t start = h.rt().clock().nowMs();
        h.release("lobbyMc/loc_" + std::to_string(s));
        // The walk ends either in a level or with gresit at the wrong station. levels is asked
        // first, so go is not touched once a level has started.
        auto walkingOn = [&] { return l.levels() == 0 && !go.at("gresit").visible(); };
        // One sample is taken before each tick. The limit of 10 s ends the loop if the walk never
        // does.
        while (walkingOn() && h.rt().clock().nowMs() - start < 10000) {
            samples.push_back({h.rt().clock().nowMs() - start, {go.x(), go.y()}, {lobby.x(), lobby.y()}});
            h.ticks(1);
        }
        auto& fixed = kFixedWalks[std::size_t(s)];
        double total = 0;
        for (double leg : fixed.seconds) total += leg;
        EXPECT_NEAR(double(h.rt().clock().nowMs() - start), total * 1000, 40) << "the whole walk";
        // Gives the sample closest in time to ms. It dereferences what min_element finds, so it
        // needs at least one sample.
        auto at = [&](double ms) {
            return *std::min_element(samples.begin(), samples.end(), [&](auto& a, auto& b) {
                return std::abs(double(a.ms) - ms) < std::abs(double(b.ms) - ms);
            });
        };
        double end = 0;
        // The first leg starts from chair 0, where the only customer sits; each later one starts
        // where the last ended.
        engine::Vec2 from = walks.chairs[0];
        for (std::size_t k = 0; k < fixed.seconds.size(); ++k) {
            double begin = end;
            end += fixed.seconds[k] * 1000;
            engine::Vec2 to = walks.legs[std::size_t(s)][k];
            // The allowed miss is the way covered in one of 55 steps a second, plus one pixel: a
            // leg of 110 px in 1 s allows 110 / 55 + 1 = 3 px.
            double perTick = std::hypot(to.x - from.x, to.y - from.y) / (fixed.seconds[k] * 55) + 1;
            // Each leg starts on the tick after the last one ended: allow a tick a leg.
            double nearest = 1e9;
            // The window widens with the legs already walked: 20 ms either side for leg 0, 60 ms
            // for leg 2. If no sample falls inside, nearest stays at 1e9 and the check fails.
            for (auto& smp : samples)
                if (std::abs(double(smp.ms) - end) <= 20.0 * double(k + 1))
                    nearest = std::min(nearest, std::hypot(smp.at.x - to.x, smp.at.y - to.y));
            EXPECT_LE(nearest, perTick) << "end of leg " << k;
            // The view is compared 40 ms inside both ends of the leg, so that a pan belonging to a
            // neighbouring leg is not counted here.
            auto a = at(begin + 40), b = at(end - 40);
            bool panned = std::hypot(b.view.x - a.view.x, b.view.y - a.view.y) > 1;
            // pans lists the indices of the legs with a moving view; a leg outside the list has to
            // keep the view still.
            bool pans = std::find(fixed.pans.begin(), fixed.pans.end(), int(k)) != fixed.pans.end();
            EXPECT_EQ(panned, pans) << "the view during leg " << k;
            from = to;
        }
    }
}

TEST(LobbyStations, WaitingCustomersKeepChairsAndLooksAcrossALevelWithNewNeedsInTurn) {
    if (!stationBuilt(0) || !stationBuilt(2)) GTEST_SKIP() << "needs the dentist and injury levels";
    // Stations 0, 1 and 2 are open, so needs that come in turn repeat after three and four
    // customers are sure to include bones.
    Lobby l([](engine::Record& r) { r.set("levelStation", nlohmann::json({1, 1, 1, 0, 0})); });
    auto& h = *l.h;
    for (int i = 0; i < 4; ++i) l.seatOne();
    int looks[4], sent = -1;
    for (int i = 0; i < 4; ++i) {
        looks[i] = h.look(l.chair(i));
        // Keeps the first chair whose bubble asks for bones; sent stays -1 if there is none.
        if (sent < 0 && h.look(l.chair(i) + "/bula") == 2) sent = i;
    }
    ASSERT_GE(sent, 0) << "needs come in turn, so one of four needs the bones station";
    // Send that customer to the bones station and play the level through.
    h.tap(l.chair(sent) + "/hit");
    h.tap("lobbyMc/loc_1");
    ASSERT_TRUE(h.waitFor([&] { return h.exists("level_bones/bt_0"); }, 10000));
    std::string where;
    ASSERT_TRUE(autoplay::playBonesToResult(h.driver(), {0, 0, 0, 0}, where)) << where;
    // The new visit shuffles the arrival looks (five draws), then the first restored chair
    // draws its need: round(0 * 2) = 0 → dentist; the others follow in turn.
    h.script({0.5, 0.5, 0.5, 0.5, 0.5, 0.0});
    h.tap("popUpShare/bt_cont");
    ASSERT_TRUE(h.waitFor([&] { return h.exists("lobbyMc") && h.visible("lobbyMc/ban_1"); }, 60000));
    // The treated customer does not come back, and her chair stays empty while the others keep
    // theirs.
    EXPECT_FALSE(h.visible(l.chair(sent)));
    // Bubbles start at 1, the dentist drawn for the first restored chair, and go on to 2 and 3 for
    // the other two, leaving out the chair that was sent.
    int next = 1;
    for (int i = 0; i < 4; ++i) {
        if (i == sent) continue;
        EXPECT_TRUE(h.visible(l.chair(i)));
        EXPECT_EQ(h.look(l.chair(i)), looks[i]) << "chair " << i;
        EXPECT_EQ(h.look(l.chair(i) + "/bula"), next++) << "needs follow in turn";
    }
}

TEST(LobbySetUp, ANewUtcDayResetsSpinsAndScratchCards) {
    // The record was last used on day 4 and the clock says 5. The spent spin and the two scratch
    // cards must therefore go back to 1 and 0 on Play.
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
}

TEST(LobbySetUp, TheDailyResetAlsoComesOnTheWayBackFromALevelAfterMidnight) {
    // Here record and clock agree on day 5, so the first Play must leave the cards alone.
    Lobby l(
        [](engine::Record& r) {
            r.set("day", 5);
            r.set("scratch", 2);
        },
        5);
    auto& h = *l.h;
    EXPECT_EQ(l.save().i("scratch"), 2) << "the same day: no reset";
    std::string where;
    ASSERT_TRUE(bonesToResult(h, where)) << where;
    // The day changes while the result is on the screen, so only the return to the lobby can
    // notice it.
    h.rt().clock().setUtcDayOfMonth(6);
    h.tap("popUpShare/bt_cont");
    ASSERT_TRUE(h.waitFor([&] { return h.exists("lobbyMc") && h.visible("lobbyMc/ban_1"); }, 60000));
    // The new day is stored along with the reset values.
    EXPECT_EQ(l.save().i("day"), 6);
    EXPECT_EQ(l.save().i("scratch"), 0);
    EXPECT_FALSE(h.visible("btScratch/bula"));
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
        auto b = lobby.boundsOnStage();
        ASSERT_LE(b.x, 0.5) << "round " << round << " scale " << lobby.scaleX();
        ASSERT_LE(b.y, 0.5);
        ASSERT_GE(b.right(), 1023.5);
        ASSERT_GE(b.bottom(), 599.5);
    }
}

// Pinching scales by the gesture's factor inside (0.4, 2.1); a step that ends at or past
// 2.1 comes back to 2 at the next one. A step never shrinks the scene below the stage: it
// stops at 0.4, which the next step turns to 0.41. The scene always covers the stage, and
// its centre stays where it was on the stage unless an edge of the scene stops it.
TEST(LobbyCameraControls, PinchScalesByTheGestureAndComesBackInsideTheLimits) {
    Lobby l;
    auto& h = *l.h;
    auto& lobby = h.obj("lobbyMc");
    const auto& walks = l.c().walks();  // the scene's size, as drawn
    engine::Vec2 middle{walks.w / 2, walks.h / 2};
    struct Step {
        double factor, scale;
    } steps[] = {{1.2, 1.2}, {1.2, 1.44}, {1.2, 1.728}, {1.2, 2.0736}, {1.2, 2.48832}, {1.2, 2},   {1.2, 2.4},
                 {1.2, 2},   {0.5, 1},    {0.5, 0.5},   {0.9, 0.45},   {0.9, 0.405},   {0.9, 0.4},    {0.9, 0.41},
                 {1.5, 0.615}};
    for (auto& st : steps) {
        SCOPED_TRACE("pinch " + std::to_string(st.factor) + " to " + std::to_string(st.scale));
        auto centreBefore = lobby.localToStage(middle);
        h.rt().input().pinch(st.factor, st.factor, {512, 300});
        h.ticks(1);
        EXPECT_NEAR(lobby.scaleX(), st.scale, 1e-9);
        EXPECT_EQ(lobby.scaleY(), lobby.scaleX());
        double s = lobby.scaleX(), left = lobby.x(), top = lobby.y();
        EXPECT_LE(left, 1e-6);
        EXPECT_LE(top, 1e-6);
        EXPECT_GE(left + s * walks.w, 1024 - 1e-6);
        EXPECT_GE(top + s * walks.h, 600 - 1e-6);
        auto centre = lobby.localToStage(middle);
        bool atEdgeX = std::abs(left) < 1e-6 || std::abs(left + s * walks.w - 1024) < 1e-6;
        bool atEdgeY = std::abs(top) < 1e-6 || std::abs(top + s * walks.h - 600) < 1e-6;
        if (!atEdgeX) {
            EXPECT_NEAR(centre.x, centreBefore.x, 1e-6);
        }
        if (!atEdgeY) {
            EXPECT_NEAR(centre.y, centreBefore.y, 1e-6);
        }
    }
}

// Settings is never switched off in the lobby: opened while a customer walks to her
// station, it stays over the level that starts, and nothing under it reacts until its X.
TEST(LobbyButtons, SettingsOpenedDuringAWalkStaysOverTheLevelUntilItsX) {
    Lobby l;
    auto& h = *l.h;
    l.seatOne();
    h.tap(l.chair(0) + "/hit");
    h.tap("lobbyMc/loc_1");
    // The walk is already under way when settings opens, so the level starts beneath an open
    // pop-up.
    h.tap("bt_settings");
    ASSERT_TRUE(h.exists("settingsClass"));
    ASSERT_TRUE(h.waitFor([&] { return h.exists("level_bones/bt_0"); }, 10000));
    h.ticks(5);
    ASSERT_TRUE(h.exists("settingsClass"));
    auto& root = *h.shell()->gameRoot();
    // A later child of the root is drawn over an earlier one, so the higher index is the one on
    // top.
    EXPECT_GT(root.indexOf(h.obj("settingsClass")), root.indexOf(h.obj("levelHud"))) << "drawn over the level";
    h.press("level_bones/bt_0");
    h.release("level_bones/bt_0");
    // Look 1 is the scene before the X-ray and 2 the scene once it has begun. The same press is
    // tried under the pop-up and again after it closes.
    EXPECT_EQ(h.look("level_bones"), 1) << "the X-ray does not start under the pop-up";
    h.tap("settingsClass/popSettings/btX");
    h.ticks(1);
    EXPECT_FALSE(h.exists("settingsClass"));
    h.press("level_bones/bt_0");
    EXPECT_EQ(h.look("level_bones"), 2) << "once it is closed, the level reacts";
}

TEST(LobbyButtons, EveryButtonIsShownAndMoreGamesOpensOfflineOnThePackagedList) {
    Lobby l;  // no promotion server set at all
    auto& h = *l.h;
    for (auto* b : {"bt_settings", "btShop", "btSpin", "btScratch", "lobbyMc/btMore"}) EXPECT_TRUE(h.visible(b)) << b;
    h.tap("lobbyMc/btMore");
    h.ticks(1);
    ASSERT_TRUE(h.exists("moregamesVornAs"));
    const char* const names[] = {"Bubble Bakery", "Puddle Pals", "Rocket Rabbits", "Sunny Farm", "Tiny Train Town"};
    for (int i = 0; i < 6; ++i) {
        std::string slot = i < 5 ? "moregamesVornAs/mc_" + std::to_string(i) : "moregamesVornAs/mcBanner";
        if (i < 5) {
            EXPECT_EQ(h.text(slot + "/txtNume"), names[i]) << i;
        }
        auto* icon = h.find(slot + "/mc/icon");
        ASSERT_NE(icon, nullptr) << i;
        EXPECT_EQ(icon->lookAt(1).art->name, "moregames/icon" + std::to_string(i + 1)) << i;
    }
    h.tap("moregamesVornAs/bt_close");
    h.ticks(1);
    EXPECT_FALSE(h.exists("moregamesVornAs"));
    EXPECT_TRUE(l.c().lobbyEnabled());
}

// Carrying a customer: a drag that starts on her lifts her, wherever it ends.
struct Carry : Lobby {
    using Lobby::Lobby;
    // The centre of her hit area on the stage, where a press has to land to lift her.
    engine::Vec2 customer(int i) { return h->centre(chair(i) + "/hit"); }
    // Press on her, move in steps to `to` and let go there.
    void carry(int i, engine::Vec2 to) {
        // Her place is read once, before she moves. Eight even steps lead from there, and the
        // last, k = 8, lands exactly on the goal.
        engine::Vec2 from = customer(i);
        std::vector<engine::Vec2> path;
        for (int k = 1; k <= 8; ++k)
            path.push_back({from.x + (to.x - from.x) * k / 8, from.y + (to.y - from.y) * k / 8});
        h->drag(from, path, 2);
    }
    // Zoomed right out, every station shows.
    void zoomOut() {
        while (h->obj("lobbyMc").scaleX() > 0.45) h->rt().input().pinch(0.8, 0.8, {512, 300});
        // From scale 1 four pinches are enough: 0.8, 0.64, 0.512 and 0.4096, which stops the loop
        // while still above the lower limit of 0.4.
        h->ticks(2);
    }
};

TEST(LobbyCarry, DroppedOnTheBonesStationSheWalksThereAsATapWouldSendHer) {
    double walked[2];
    // Round 0 sends her by taps and round 1 by a drag, each in a fresh lobby, so that the two
    // times can be compared.
    for (int byDrag = 0; byDrag < 2; ++byDrag) {
        Carry l;
        auto& h = *l.h;
        l.seatOne();
        // The view is kept from before the drag: carrying her must not move it, while the same
        // drag from the floor would.
        auto view = engine::Vec2{h.obj("lobbyMc").x(), h.obj("lobbyMc").y()};
        std::int64_t sent = 0;
        if (byDrag) {
            engine::Vec2 from = l.customer(0), to = h.centre("lobbyMc/loc_1");
            h.pressAt(from);
            for (int k = 1; k <= 8; ++k) {
                h.moveTo({from.x + (to.x - from.x) * k / 8, from.y + (to.y - from.y) * k / 8});
                if (k == 4) {
                    // carried gives the chair of the lifted customer, and -1 when nobody is
                    // carried. It is read halfway, while the finger is still down.
                    EXPECT_EQ(l.c().carried(), 0) << "she is lifted";
                    EXPECT_TRUE(h.obj(l.chair(0)).boundsOnStage().contains(h.rt().input().pointer()))
                        << "she follows the finger";
                }
            }
            EXPECT_EQ(h.obj("lobbyMc").x(), view.x) << "the view does not pan";
            EXPECT_EQ(h.obj("lobbyMc").y(), view.y);
            h.releaseAt(to);
            sent = h.rt().clock().nowMs();
        } else {
            h.tap(l.chair(0) + "/hit");
            // Time runs from just before the station tap here and from just after the release in
            // the other round. The tolerance of 40 ms takes up that difference.
            sent = h.rt().clock().nowMs();
            h.tap("lobbyMc/loc_1");
        }
        EXPECT_TRUE(h.visible("lobbyMc/clientGo"));
        EXPECT_FALSE(h.visible(l.chair(0)));
        ASSERT_TRUE(h.waitFor([&] { return l.levels() == 1; }, 10000));
        walked[byDrag] = double(h.rt().clock().nowMs() - sent);
    }
    EXPECT_NEAR(walked[1], 3000, 60) << "the bones walk";
    EXPECT_NEAR(walked[1], walked[0], 40) << "the same walk as tap-then-station";
}

TEST(LobbyCarry, DroppedOnALockedStationOrTheFloorSheSitsDownAgainAndNothingChanges) {
    struct Case {
        const char* where;
        bool locked;
    } cases[] = {{"the locked dentist station", true}, {"the floor", false}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.where);
        Carry l;
        auto& h = *l.h;
        l.seatOne();
        l.zoomOut();
        // Taken once she sits and the view is zoomed, so that a later change in the record can
        // only come from the drop or the time after it.
        auto before = h.recordSnapshot();
        auto& seated = h.obj(l.chair(0));
        engine::Vec2 home{seated.x(), seated.y()};
        int look = seated.look();
        auto from = l.customer(0);
        // The floor point is 40 px to the right of her and 120 px above. The loop below makes sure
        // that it lies on no station at this zoom.
        engine::Vec2 to = c.locked ? h.centre("lobbyMc/loc_0") : engine::Vec2{from.x + 40, from.y - 120};
        for (int s = 0; s < 5 && !c.locked; ++s)
            ASSERT_FALSE(h.obj("lobbyMc/loc_" + std::to_string(s)).boundsOnStage().contains(to));
        l.carry(0, to);
        EXPECT_EQ(l.c().carried(), -1);
        // The sound tells the two refusals apart: locked for a station, put_back for the floor.
        EXPECT_TRUE(h.rt().audio().playing(c.locked ? "locked" : "put_back"));
        // Going back takes time, so her place is compared only after 400 ms, and then exactly.
        h.advance(400);
        EXPECT_TRUE(seated.visible());
        EXPECT_EQ(seated.x(), home.x);
        EXPECT_EQ(seated.y(), home.y);
        EXPECT_EQ(seated.look(), look);
        EXPECT_FALSE(h.visible("lobbyMc/clientGo"));
        EXPECT_EQ(l.c().clientRamas(), 1);
        EXPECT_TRUE(l.c().lobbyEnabled());
        // Another 5 s is longer than the dentist walk of 4.5 s, so a walk started by mistake would
        // have ended by now.
        h.advance(5000);
        EXPECT_EQ(l.levels(), 0);
        EXPECT_EQ(h.recordSnapshot(), before);
    }
}

TEST(LobbyCarry, ADragFromTheFloorPansAndATapStillSelects) {
    Carry l;
    auto& h = *l.h;
    l.seatOne();
    auto& lobby = h.obj("lobbyMc");
    double x0 = lobby.x();
    auto home = engine::Vec2{h.obj(l.chair(0)).x(), h.obj(l.chair(0)).y()};
    h.drag({600, 300}, {{550, 300}, {500, 300}, {450, 300}}, 2);
    // The finger goes from 600 to 450, so the view must move 150 px to the left with it.
    EXPECT_NEAR(lobby.x(), x0 - 150, 1) << "the view followed the finger";
    EXPECT_EQ(l.c().carried(), -1);
    EXPECT_EQ(h.obj(l.chair(0)).x(), home.x);
    // A press on her that hardly moves is a tap: she is chosen, not carried.
    auto at = l.customer(0);
    // The move is 4 px across and 3 down, 5 px in all, which still counts as a tap.
    h.drag(at, {{at.x + 4, at.y + 3}});
    EXPECT_EQ(l.c().clientAles(), 0);
    EXPECT_EQ(l.c().carried(), -1);
}

TEST(LobbyStations, ALockedStationShakesAndSaysSo) {
    Carry l;
    auto& h = *l.h;
    // At the normal zoom the station may lie off the stage, where a tap would not reach it.
    l.zoomOut();
    auto& dentist = h.obj(std::string("lobbyMc/") + Curavel::stationName(0));
    double x = dentist.x();
    h.tap("lobbyMc/loc_0");
    EXPECT_TRUE(h.rt().audio().playing("locked"));
    // The place is read 60 ms into the shake, then again when it is over. The last position must
    // equal the first exactly, so that shakes do not add up to a drift.
    h.advance(60);
    EXPECT_NE(dentist.x(), x) << "it shakes";
    h.advance(500);
    EXPECT_EQ(dentist.x(), x) << "and is back in its place";
    EXPECT_EQ(dentist.look(), 1);
    EXPECT_TRUE(l.c().lobbyEnabled());
}

// The idle hand: a waiting customer first, then her station; it goes at the next touch.
TEST(LobbyIdleHint, AfterSixQuietSecondsTheHandPointsAtTheNextThingToDo) {
    Lobby l;
    auto& h = *l.h;
    auto& hand = h.obj("mcHand");
    auto start = h.rt().clock().nowMs();
    l.seatOne();
    // Panning around is no useful action: the hand comes all the same.
    h.drag({600, 300}, {{560, 300}, {520, 310}}, 2);
    // The limit of 8 s leaves some time beyond the six quiet seconds; the check after it makes
    // sure that the hand did not come too early.
    ASSERT_TRUE(h.waitFor([&] { return hand.visible(); }, 8000));
    EXPECT_GE(h.rt().clock().nowMs() - start, idleHint::kIdleMs);
    // Addresses are compared: the hint has to be this very customer and not one that looks the
    // same.
    ASSERT_EQ(l.c().hintTarget(), &h.obj(l.chair(0)));
    EXPECT_FALSE(hand.boundsOnStage().overlaps(h.obj(l.chair(0)).boundsOnStage()))
        << "it hides nothing of her";
    // The press alone must hide the hand, before the finger is lifted.
    h.pressAt({500, 250});
    EXPECT_FALSE(hand.visible()) << "gone at the next touch";
    h.releaseAt({500, 250});
    // Chosen, she needs her station next.
    auto chosen = h.rt().clock().nowMs();
    h.tap(l.chair(0) + "/hit");
    ASSERT_TRUE(h.waitFor([&] { return hand.visible(); }, 8000));
    EXPECT_GE(h.rt().clock().nowMs() - chosen, idleHint::kIdleMs);
    auto& bones = h.obj(std::string("lobbyMc/") + Curavel::stationName(1));
    // The target is the station's drawing, not the loc_1 area that takes the taps.
    EXPECT_EQ(l.c().hintTarget(), &bones);
    EXPECT_FALSE(hand.boundsOnStage().overlaps(bones.boundsOnStage()));
    // Part of the hand has to be on the stage, since standing clear of the station could push it
    // out of sight.
    EXPECT_TRUE(engine::Rect({0, 0, 1024, 600}).overlaps(hand.boundsOnStage()));
}

}  // namespace
}  // namespace curavel::testing
