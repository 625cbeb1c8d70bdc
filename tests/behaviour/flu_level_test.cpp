// The flu level as a child plays it, entered from the lobby with a flu customer.
#include <gtest/gtest.h>

#include <set>

#include "engine/store/record.h"
#include "harness.h"
#include "levels/flu/fluSolver.h"
#include "reusables/SaveData.h"

namespace curavel::testing {
namespace {

using engine::DisplayObject;
using engine::Vec2;

const int kFluPrices[5][3] = {{0, 400, 700}, {0, 300, 600}, {0, 300, 500}, {0, 300, 600}, {0, 200, 400}};
const std::string kFluScene = "level_flu/";

Vec2 centre(const DisplayObject& o) { return o.boundsOnStage().centre(); }
// Where an object's origin is on the stage.
Vec2 origin(const DisplayObject& o) { return o.parent()->localToStage({o.x(), o.y()}); }

StationVisit visit(long coins, bool firstVisit, std::uint64_t seed) {
    StationVisit v;
    v.station = 4;
    v.seed = seed;
    v.prepare = [=](engine::Record& r) {
        r.set("punctaj", coins);
        r.set("firstStatie", nlohmann::json({1, 1, 1, 1, firstVisit ? 1 : 2}));
    };
    return v;
}

// A flu visit (only the flu station open) on a record with the given coins, standing at the
// level's first choice.
struct FluVisit {
    TempDir dir;
    std::unique_ptr<Harness> h;
    std::unique_ptr<autoplay::Driver> d;

    explicit FluVisit(long coins, bool firstVisit = true, std::uint64_t seed = 1)
        : h(visitStation(dir, visit(coins, firstVisit, seed))),
          d(std::make_unique<autoplay::Driver>(h->rt(), [this](const std::string& p) { return h->find(p); })),
          client(h->look("level_flu/pers")) {}
    DisplayObject& at(const std::string& name) { return h->obj(kFluScene + name); }
    SaveData& save() { return *h->game().var().saveDataObject; }
    // Plays rows 1 .. last with their first option.
    void playRows(int last) {
        for (int row = 1; row <= last; ++row) {
            std::string where;
            ASSERT_TRUE(autoplay::playFluRow(*d, row, 0, where)) << where;
        }
    }
    // Presses the row's first option; the finger stays down.
    void choose(int row) {
        ASSERT_TRUE(h->waitFor([&] { return at("bt_" + std::to_string(row) + "0").alpha() == 1; }));
        h->press(kFluScene + "bt_" + std::to_string(row) + "0");
    }
    Vec2 finger() { return h->rt().input().pointer(); }
    // Glides the finger so that the tool it carries has its tip on `target`.
    void tipTo(DisplayObject& tool, DisplayObject& target) {
        Vec2 tip = centre(tool.at("hitMc")), goal = centre(target), f = finger();
        d->glide(f, {goal.x + f.x - tip.x, goal.y + f.y - tip.y});
    }
    Vec2 point(DisplayObject& syringe, int i) { return centre(syringe.at("p_" + std::to_string(i))); }
    // A whole swipe from p_0 to p_4, lifted at the end.
    void swipe(DisplayObject& syringe) {
        h->pressAt(point(syringe, 0));
        for (int i = 1; i < 5; ++i) d->glide(point(syringe, i - 1), point(syringe, i), 8);
        h->releaseAt(point(syringe, 4));
    }
    // Brings the carried syringe to the open spots in turn until one takes it: a first visit
    // takes only the one its arrow shows.
    DisplayObject* onSpot() {
        auto& syringe = at("mcSeringaImpinge");
        for (int i = 0; i < 4; ++i) {
            auto& s = at("locI_" + std::to_string(i));
            if (!s.visible() || s.look() != 1) continue;
            if (!at("animSwipe").visible()) {
                tipTo(syringe, s);
                h->ticks(1);
            }
            if (at("animSwipe").visible() && s.hitTestObject(syringe.at("hitMc"))) return &s;
        }
        return nullptr;
    }
    int client;
};

TEST(FluLevel, EveryOptionOfEveryRowScoresItsWeightAndEndsTheVisit) {
    for (int option = 0; option < 3; ++option) {
        SCOPED_TRACE("option " + std::to_string(option));
        long price = 0;
        for (auto& row : kFluPrices) price += row[option];
        // The middle run is a later visit, where any spot and bottle may come first.
        FluVisit v(price, option != 1);
        auto& h = *v.h;
        auto bar = v.at("baraScor").self();
        EXPECT_EQ(bar->look(), 1);
        std::string where;
        ASSERT_TRUE(autoplay::playFluToResult(*v.d, std::vector<int>(5, option), where)) << where;
        EXPECT_EQ(bar->look(), 1 + 5 * (option + 1));
        EXPECT_EQ(v.save().i("punctaj"), 0);
        EXPECT_TRUE(h.game().var()._finLevel);
        EXPECT_EQ(v.save().at("firstStatie", 4), 2);
        EXPECT_EQ(h.look("popUpShare"), 5);
        EXPECT_EQ(h.look("popUpShare/pers"), v.client);
        EXPECT_EQ(h.look("popUpShare/mc/pers"), v.client);
        h.tap("popUpShare/bt_cont");
        ASSERT_TRUE(h.waitFor([&] { return h.exists("lobbyMc") && !h.exists("level_flu"); }));
    }
}

// A swipe along a syringe: the points glided through after the press on p_0, then perhaps a
// jump straight to a later point, a slide off the syringe, or the finger lifted.
struct SwipeCase {
    const char* what;
    std::vector<int> through;
    int jumpTo = -1;
    bool slideOff = false;
    bool lift = false;
};

const SwipeCase kBrokenSwipes[] = {
    {"lifted before the last point", {1, 2, 3}, -1, false, true},
    {"a point skipped", {1}, 3},
    {"the finger leaves the points", {1, 2}, -1, true},
};

void breakSwipe(FluVisit& v, DisplayObject& syringe, const SwipeCase& c) {
    SCOPED_TRACE(c.what);
    auto& plunger = syringe.at("mc");
    v.h->pressAt(v.point(syringe, 0));
    int last = 0;
    for (int k : c.through) {
        v.d->glide(v.point(syringe, last), v.point(syringe, k), 8);
        last = k;
        EXPECT_EQ(plunger.look(), k + 1) << "one look forward for each point reached";
    }
    Vec2 at = v.point(syringe, last);
    if (c.jumpTo >= 0) v.h->moveTo(v.point(syringe, c.jumpTo));
    if (c.slideOff) v.h->moveTo({at.x + 90, at.y});
    if (c.lift) v.h->releaseAt(v.finger());
    EXPECT_EQ(plunger.look(), 1) << "the plunger goes back";
    if (!c.lift) v.h->releaseAt(v.finger());
}

TEST(FluLevel, ASwipeThatSkipsAPointLeavesThePointsOrIsLiftedEarlyPutsThePlungerBack) {
    FluVisit v(0);
    auto& h = *v.h;
    v.playRows(3);
    v.choose(4);
    h.releaseAt(v.finger());
    auto& trage = v.at("mcSeringaTrage");
    auto& impinge = v.at("mcSeringaImpinge");
    for (auto& c : kBrokenSwipes) breakSwipe(v, trage, c);
    EXPECT_FALSE(impinge.visible()) << "not filled yet";
    v.swipe(trage);
    ASSERT_TRUE(h.waitFor([&] { return impinge.visible(); }));
    EXPECT_FALSE(trage.visible());
    DisplayObject* spot = v.onSpot();
    ASSERT_NE(spot, nullptr);
    for (auto& c : kBrokenSwipes) breakSwipe(v, impinge, c);
    h.ticks(30);
    EXPECT_EQ(spot->look(), 1) << "not injected";
    v.swipe(impinge);
    ASSERT_TRUE(h.waitFor([&] { return spot->look() == 2; }));
}

TEST(FluLevel, OneFillingServesBothInjectionsAtTwoOfFourSpotsDrawnEachVisit) {
    std::set<std::set<int>> drawn;
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        FluVisit v(0, seed % 2 == 1, seed);
        auto& h = *v.h;
        v.playRows(3);
        v.choose(4);
        h.releaseAt(v.finger());
        auto& trage = v.at("mcSeringaTrage");
        auto& impinge = v.at("mcSeringaImpinge");
        v.swipe(trage);
        ASSERT_TRUE(h.waitFor([&] { return impinge.visible(); }));
        std::set<int> shown;
        for (int i = 0; i < 4; ++i)
            if (v.at("locI_" + std::to_string(i)).visible()) shown.insert(i);
        EXPECT_EQ(shown.size(), 2u);
        drawn.insert(shown);
        for (int injection = 0; injection < 2; ++injection) {
            SCOPED_TRACE("injection " + std::to_string(injection));
            // Taken up again, it may land at once on the other spot if the finger is there.
            ASSERT_TRUE(h.waitFor(
                [&] { return h.rt().input().dragging() == &impinge || v.at("animSwipe").visible(); }));
            EXPECT_FALSE(trage.visible()) << "no second filling";
            EXPECT_EQ(impinge.at("mc").look(), 1);
            DisplayObject* spot = v.onSpot();
            ASSERT_NE(spot, nullptr);
            EXPECT_TRUE(shown.count(spot->name().back() - '0'));
            v.swipe(impinge);
            ASSERT_TRUE(h.waitFor([&] { return spot->look() == 2; }));
        }
        ASSERT_TRUE(h.waitFor([&] { return v.at("bt_50").alpha() == 1; })) << "the pills come next";
        EXPECT_FALSE(trage.visible());
        EXPECT_EQ(v.at("baraScor").look(), 5);
    }
    EXPECT_GE(drawn.size(), 4u) << "drawn anew on every visit";
}

TEST(FluLevel, TheStethoscopePutDownAwayFromASpotStaysThereUntilPickedUp) {
    FluVisit v(0);  // a first visit: the spots in their fixed order
    auto& h = *v.h;
    v.playRows(2);
    v.choose(3);
    auto& st = v.at("mcStetoscop");
    // Round the patient, clear of the spots.
    Vec2 away{860, 200};
    v.d->glide(v.finger(), {300, 580});
    v.d->glide({300, 580}, {860, 580});
    v.d->glide({860, 580}, away);
    EXPECT_NEAR(origin(st).x, away.x, 0.5);
    h.releaseAt(away);
    h.moveTo({420, 300});
    h.ticks(30);
    EXPECT_NEAR(origin(st).x, away.x, 0.5) << "it lies where it was let go";
    EXPECT_NEAR(origin(st).y, away.y, 0.5);
    h.pressAt(centre(st.at("hitMc")));
    h.moveTo({700, 260});
    EXPECT_NEAR(origin(st).x, 700, 0.5) << "picked up, it follows again";
    v.tipTo(st, v.at("locS_1"));
    h.ticks(5);
    EXPECT_EQ(v.at("locS_1").look(), 1) << "spot 0 comes first";
    v.tipTo(st, v.at("locS_0"));
    h.ticks(1);
    EXPECT_EQ(v.at("locS_0").look(), 2);

    FluVisit later(0, false);
    later.playRows(2);
    later.choose(3);
    // From below, so that the lowest spot is the first touched.
    later.d->glide(later.finger(), {585, 470});
    later.tipTo(later.at("mcStetoscop"), later.at("locS_2"));
    later.h->ticks(1);
    EXPECT_EQ(later.at("locS_2").look(), 2) << "a later visit takes any spot first";
}

TEST(FluLevel, EachBottleGivesThreePillsCountedOnItsPlate) {
    FluVisit v(0);
    auto& h = *v.h;
    v.playRows(4);
    v.choose(5);
    h.releaseAt(v.finger());
    auto text = [&](int i) { return h.text(kFluScene + "mcPast/locS_" + std::to_string(i) + "/txtPast"); };
    auto plate = [&](int i) { return h.look(kFluScene + "mcPast/locS_" + std::to_string(i)); };
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(text(i), "0/3");
        EXPECT_EQ(plate(i), 1);
    }
    auto& b0 = v.at("mcSticla_0");
    auto& b1 = v.at("mcSticla_1");
    Vec2 home1{b1.x(), b1.y()};
    h.tap(kFluScene + "mcSticla_1");
    EXPECT_EQ(b1.x(), home1.x) << "a first visit starts with bottle 0";
    for (auto* b : {&b0, &b1}) {
        int i = b == &b0 ? 0 : 1;
        // Bottle 1 comes after bottle 0's check sound.
        ASSERT_TRUE(h.waitFor([&] {
            h.tap(kFluScene + b->name());
            return b->x() == v.at("giveSticla").x();
        })) << "by the mouth";
        for (int n = 1; n <= 3; ++n) {
            // The mouth or the bottle itself; a tap while the pill flies gives none.
            h.tap(kFluScene + (n == 2 ? b->name() : std::string("gura")));
            h.tap(kFluScene + "gura");
            ASSERT_TRUE(h.waitFor([&] { return text(i) == std::to_string(n) + "/3"; }));
            h.ticks(20);
            EXPECT_EQ(text(i), std::to_string(n) + "/3");
        }
        EXPECT_FALSE(b->visible()) << "gone after its third pill";
        EXPECT_EQ(plate(i), 2);
        EXPECT_EQ(text(1 - i), i == 0 ? "0/3" : "3/3");
    }
    ASSERT_TRUE(h.waitFor([&] { return h.exists("popUpShare/bt_cont"); }));
}

}  // namespace
}  // namespace curavel::testing
