// The dentist level as a child plays it, entered from the lobby with a dentist customer.
#include <gtest/gtest.h>

#include <array>
#include <set>

#include "harness.h"
#include "levels/dentist/dentistSolver.h"
#include "reusables/SaveData.h"

namespace curavel::testing {
namespace {

using engine::Vec2;

// Plays the dentist level through the harness and checks teeth, tools, score and saved values
// against the rules of its four treatment rows. Each test builds a DentistVisit, which enters the
// level on a prepared record and notes the twelve dealt teeth before any is treated. A test then
// either lets the solver play a row or works the pointer itself: choose() presses an option, which
// puts the tool on the finger, and hold() moves it and lets game time pass. Rows open in order, so
// a test of a later row must finish the earlier ones first. Prices are indexed by row, then
// option.
const int kDentistPrices[4][3] = {{0, 200, 500}, {0, 200, 500}, {0, 300, 400}, {0, 300, 500}};
const std::string kDentistScene = "level_dentist/";

// The dealing's draws: twelve for the shuffle, then one per problem (>= 0.5 deals two teeth).
std::vector<double> dealing(std::vector<double> perProblem) {
    // The same twelve shuffle draws in each scripted visit leave the number of teeth per problem
    // as the one thing a test varies. Entry k of `perProblem` belongs to the teeth with look k +
    // 1, so {0.9, 0.1, 0.1, 0.1} gives two teeth of look 1 and one each of looks 2, 3 and 4.
    std::vector<double> draws(12, 0.3);
    draws.insert(draws.end(), perProblem.begin(), perProblem.end());
    return draws;
}

// The defaults give a guided first visit without coins, in which the free first option of each row
// can still be played. `seed` decides the dealing when `draws` is empty.
struct Options {
    long coins = 0;
    bool guided = true;
    std::uint64_t seed = 1;
    std::vector<double> draws;  // scripted for the dealing when not empty
};

// A dentist visit (only the dentist station open), standing at the level's first choice.
struct DentistVisit {
    // Declared before the harness so that it is destroyed after it: members go in reverse order,
    // and the directory must outlive the game that was started on it.
    TempDir dir;
    std::unique_ptr<Harness> h;
    std::unique_ptr<autoplay::Driver> d;
    std::vector<int> dealt;

    explicit DentistVisit(Options o = {}) {
        StationVisit visit;
        visit.station = 0;
        visit.seed = o.seed;
        visit.levelDraws = o.draws;
        visit.prepare = [&](engine::Record& r) {
            r.set("punctaj", o.coins);
            // One entry per station, with the dentist's first. 1 makes this a first visit with the
            // arrow, 2 a later one; finishing the level turns the 1 into a 2.
            r.set("firstStatie", nlohmann::json({o.guided ? 1 : 2, 1, 1, 1, 1}));
        };
        h = visitStation(dir, visit);
        // The lookup captures `this`, and the driver works on the runtime owned by `h`. A visit
        // must therefore stay where it was built, and `h` must not be replaced while `d` is in
        // use.
        d = std::make_unique<autoplay::Driver>(h->rt(), [this](const std::string& p) { return h->find(p); });
        EXPECT_EQ(h->rt().rng().scripted(), 0u) << "the dealing takes the scripted draws";
        // Taken before any treatment, because a treated tooth changes its look to 5 and its
        // original problem could no longer be read from the scene.
        for (int i = 0; i < 12; ++i) dealt.push_back(tooth(i).look());
    }
    engine::DisplayObject& at(const std::string& name) { return h->obj(kDentistScene + name); }
    engine::DisplayObject& tooth(int i) { return at("dinte_" + std::to_string(i)); }
    // The alpha of the layer a tool works away: 1 on an untouched tooth, falling towards 0 during
    // the two seconds of contact.
    double layer(int i) { return tooth(i).at("mc").alpha(); }
    SaveData& save() { return *h->game().var().saveDataObject; }
    // Teeth dealt `look`, in index order.
    std::vector<int> teeth(int look) {
        // Searches the looks as dealt, not the present ones, so a tooth is still listed under its
        // problem after it has been treated.
        std::vector<int> out;
        for (int i = 0; i < 12; ++i)
            if (dealt[std::size_t(i)] == look) out.push_back(i);
        return out;
    }
    Vec2 over(int i) { return Driver::centre(tooth(i).at("mc")); }
    Vec2 grip(int i) { return Driver::centre(tooth(i).at("hitMc")); }
    void row(int r, int option = 0) {
        std::string where;
        // A fatal assertion returns from this helper and not from the test that called it; the
        // failure is recorded and the test goes on with its next line.
        ASSERT_TRUE(autoplay::playDentistRow(*d, r, option, where)) << where;
    }
    // Presses without releasing: the tool hangs on the pressed pointer, and the moves that follow
    // carry it over the teeth.
    void choose(int r, int option = 0) { h->press(kDentistScene + "bt_" + std::to_string(r) + std::to_string(option)); }
    void hold(Vec2 p, std::int64_t ms) {
        h->moveTo(p);
        h->advance(ms);
    }
    using Driver = autoplay::Driver;
    // A point on the tooth's picture but off its grip area: the root end.
    Vec2 root(int i) {
        // Stage y grows downwards, so a grip below the middle means the root is at the top. With a
        // picture from y 100 to 200 and the grip at 170, the centre is 150 and the point is y 108;
        // with the grip at 130 it is y 192. The 8 keeps the point just inside the picture.
        auto b = tooth(i).boundsOnStage();
        bool crownDown = grip(i).y > b.centre().y;
        return {b.centre().x, crownDown ? b.y + 8 : b.bottom() - 8};
    }
    // Asks for full alpha as well as visibility, so a row whose buttons are still fading in does
    // not count as open yet.
    bool rowOpen(int r) { return h->alpha(kDentistScene + "bt_" + std::to_string(r) + "0") == 1 && h->visible(kDentistScene + "bt_" + std::to_string(r) + "0"); }
    engine::DisplayObject& tray() { return at("mcTava"); }
    engine::DisplayObject& pliers() { return at("mcCleste"); }
    engine::DisplayObject& arrow() { return at("mcSageata"); }
};

constexpr Vec2 kAside{300, 560};  // over no tooth and no tray

// The purse holds exactly the price of one column, for example 200 + 200 + 300 + 300 = 1000 for
// option 1, so a balance of 0 at the end shows that each row was charged once. The bar starts at
// look 1 and gains option + 1 per row, ending at 5, 9 or 13.
TEST(DentistLevel, EveryOptionScoresItsWeightAndTheResultPageShowsTheTeethAsDealt) {
    for (int option = 0; option < 3; ++option) {
        SCOPED_TRACE("option " + std::to_string(option));
        long price = 0;
        for (auto& row : kDentistPrices) price += row[option];
        Options o;
        o.coins = price;
        DentistVisit v(o);
        auto& h = *v.h;
        EXPECT_EQ(h.look(kDentistScene + "baraScor"), 1);
        EXPECT_EQ(h.look(kDentistScene + "gura"), h.look(kDentistScene + "pers")) << "the mouth is the customer's";
        std::string where;
        ASSERT_TRUE(autoplay::playDentistToResult(*v.d, std::vector<int>(4, option), where)) << where;
        EXPECT_EQ(h.look(kDentistScene + "baraScor"), 5 + 4 * option);
        EXPECT_EQ(v.save().i("punctaj"), 0);
        for (int i = 0; i < 12; ++i) EXPECT_EQ(v.tooth(i).look(), 5) << "tooth " << i;
        EXPECT_TRUE(h.game().var()._finLevel);
        EXPECT_EQ(v.save().at("firstStatie", 0), 2);
        EXPECT_EQ(h.game().var()._arrElemDentist, v.dealt);
        EXPECT_EQ(h.look("popUpShare"), 1);
        for (int i = 0; i < 12; ++i) {
            auto tooth = "popUpShare/mc/mcD_" + std::to_string(i);
            EXPECT_EQ(h.look(tooth), v.dealt[std::size_t(i)]) << tooth;
            // Look 3 is the tooth to be pulled, the one kind dealt without its good tooth showing.
            EXPECT_EQ(h.visible(tooth + "/mcBun"), v.dealt[std::size_t(i)] != 3) << tooth;
        }
        h.tap("popUpShare/bt_cont");
        EXPECT_TRUE(h.waitFor([&] { return h.exists("lobbyMc") && !h.exists("level_dentist"); }, 60000));
    }
}

TEST(DentistLevel, EveryVisitDealsOneOrTwoTeethToEachProblemAndNoToothTwice) {
    std::set<std::vector<int>> dealings;
    std::array<std::set<int>, 4> counts;
    // Checks one visit and returns how many teeth have a problem. It also collects the dealing and
    // the counts in the sets outside, which are judged after the seeds have run.
    auto check = [&](DentistVisit& v) {
        int treated = 0;
        for (int look = 1; look <= 4; ++look) {
            int n = int(v.teeth(look).size());
            EXPECT_TRUE(n == 1 || n == 2) << "look " << look << ": " << n;
            counts[std::size_t(look - 1)].insert(n);
            treated += n;
        }
        EXPECT_EQ(int(v.teeth(5).size()), 12 - treated) << "each tooth has at most one problem";
        for (int i = 0; i < 12; ++i) {
            int look = v.dealt[std::size_t(i)];
            // The good tooth lies under the layer for the other looks; a tooth to pull has it
            // hidden until the replacement goes in.
            EXPECT_EQ(v.tooth(i).at("mcBun").alpha(), look == 3 ? 0 : 1) << "tooth " << i;
            if (look < 5) {
                EXPECT_EQ(v.layer(i), 1) << "tooth " << i;
            }
        }
        EXPECT_EQ(v.h->game().var()._arrElemDentist, v.dealt);
        EXPECT_FALSE(v.h->visible(kDentistScene + "mcInd"));
        dealings.insert(v.dealt);
        return treated;
    };
    for (std::uint64_t seed = 1; seed <= 16; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Options o;
        o.seed = seed;
        DentistVisit v(o);
        int treated = check(v);
        EXPECT_GE(treated, 4);
        EXPECT_LE(treated, 8);
    }
    // More than 12 different dealings out of 16 is asked for, not 16, so a few seeds may deal
    // alike without failing the test.
    EXPECT_GT(dealings.size(), 12u) << "the teeth are drawn afresh each visit";
    for (auto& c : counts) EXPECT_EQ(c.size(), 2u) << "both one and two teeth come up for every problem";
    // The draws at the edges: below 0.5 deals one tooth, from 0.5 on two.
    for (auto [draw, teeth] : {std::pair{0.4999, 4}, std::pair{0.5, 8}}) {
        Options o;
        o.draws = dealing({draw, draw, draw, draw});
        DentistVisit v(o);
        EXPECT_EQ(check(v), teeth) << "draw " << draw;
    }
}

TEST(DentistLevel, ABrushLiftedHalfwayLeavesTheLayerHalfFadedAndFinishesInTheRestOfTheTime) {
    Options o;
    o.draws = dealing({0.9, 0.1, 0.1, 0.1});  // two teeth to brush
    DentistVisit v(o);
    auto& h = *v.h;
    auto brushing = v.teeth(1);
    ASSERT_EQ(brushing.size(), 2u);
    int a = brushing[0], b = brushing[1];
    auto& ind = v.at("mcInd");
    auto& foam = v.at("mcPerie/mc");

    v.choose(1);
    EXPECT_TRUE(h.rt().input().dragging() == &v.at("mcPerie")) << "the brush follows the finger";
    EXPECT_FALSE(h.rt().input().pointerVisible());
    EXPECT_TRUE(v.arrow().visible()) << "the first visit points at the mouth";
    EXPECT_TRUE(ind.visible());
    EXPECT_EQ(ind.at("mc").look(), 1);
    EXPECT_EQ(ind.look(), 1);
    // Waits away from the teeth before counting the sounds, so that the count is the background
    // the brush sound is measured against, without whatever the press itself started.
    v.hold(kAside, 1500);
    int quiet = h.rt().audio().playingCount();

    v.hold(v.over(a), 1000);
    EXPECT_NEAR(v.layer(a), 0.5, 0.03);
    EXPECT_FALSE(v.arrow().visible());
    EXPECT_TRUE(foam.playing());
    EXPECT_EQ(h.rt().audio().playingCount(), quiet + 1) << "the brush sounds while it works";

    v.hold(kAside, 1000);
    EXPECT_NEAR(v.layer(a), 0.5, 0.03) << "lifted, the layer stays as it is";
    EXPECT_EQ(foam.look(), 1);
    EXPECT_FALSE(foam.playing());
    EXPECT_EQ(h.rt().audio().playingCount(), quiet);
    EXPECT_EQ(v.tooth(a).look(), 1);

    h.moveTo(v.over(a));
    // One second of the two is already spent, so about 1000 ms must remain. A timer restarted on
    // lifting would need 2000 and fall outside the 60 ms allowed.
    auto back = h.rt().clock().nowMs();
    ASSERT_TRUE(h.waitFor([&] { return v.tooth(a).look() == 5; }, 3000));
    EXPECT_NEAR(double(h.rt().clock().nowMs() - back), 1000, 60) << "only the rest of the two seconds";
    EXPECT_EQ(ind.look(), 2);
    EXPECT_EQ(v.layer(b), 1);
    // Staying on a finished tooth must not count it again: a second count would reach the two
    // teeth of this row and open row 2 too early.
    v.hold(v.over(a), 500);
    EXPECT_FALSE(v.rowOpen(2)) << "the tooth counted once: the other one still waits";

    v.hold(v.over(b), 2100);
    EXPECT_EQ(v.tooth(b).look(), 5);
    h.advance(2000);  // the check sound
    EXPECT_TRUE(v.rowOpen(2));
    EXPECT_EQ(h.look(kDentistScene + "baraScor"), 2);
    EXPECT_EQ(h.rt().input().dragging(), nullptr);
    EXPECT_TRUE(h.rt().input().pointerVisible());
    EXPECT_FALSE(ind.visible());
    EXPECT_EQ(ind.look(), 1);
    v.choose(2);
    EXPECT_TRUE(ind.visible());
    EXPECT_EQ(ind.at("mc").look(), 2) << "the drill's mark";
    EXPECT_EQ(ind.look(), 1);
}

TEST(DentistLevel, EachToolTreatsOnlyItsOwnProblem) {
    Options o;
    o.guided = false;
    o.draws = dealing({0.1, 0.1, 0.1, 0.1});
    DentistVisit v(o);
    int brush = v.teeth(1)[0], drill = v.teeth(2)[0], tartar = v.teeth(4)[0], healthy = v.teeth(5)[0];
    v.choose(1);
    EXPECT_FALSE(v.arrow().visible()) << "no arrow after the first visit";
    for (int i : {drill, tartar, healthy}) {
        // Longer than the two seconds a treatment takes, so a tool that worked on the wrong
        // problem would have finished and changed the look by now.
        v.hold(v.over(i), 2500);
        EXPECT_EQ(v.tooth(i).look(), v.dealt[std::size_t(i)]) << "tooth " << i;
        if (i != healthy) {
            EXPECT_EQ(v.layer(i), 1) << "tooth " << i;
        }
        EXPECT_FALSE(v.at("mcPerie/mc").playing());
    }
    v.hold(v.over(brush), 2100);
    EXPECT_EQ(v.tooth(brush).look(), 5);
    v.row(2);
    EXPECT_EQ(v.tooth(drill).look(), 5);
    EXPECT_EQ(v.layer(tartar), 1) << "the drill leaves the tartar";
}

TEST(DentistLevel, MovingStraightOnToAnotherDirtyToothKeepsFadingTheFirst) {
    Options o;
    o.draws = dealing({0.9, 0.1, 0.1, 0.1});
    DentistVisit v(o);
    int a = v.teeth(1)[0], b = v.teeth(1)[1];
    v.choose(1);
    // The times add up on the first tooth: 500 ms on it and 1400 ms over the second make 1900 of
    // 2000, leaving alpha 0.05. The next 200 ms finish it after 100 and leave about 100 ms of
    // contact for the second tooth.
    v.hold(v.over(a), 500);
    v.hold(v.over(b), 1400);
    EXPECT_NEAR(v.layer(a), 0.05, 0.03) << "the first tooth goes on fading";
    EXPECT_EQ(v.layer(b), 1) << "the second waits";
    v.hold(v.over(b), 200);
    EXPECT_EQ(v.tooth(a).look(), 5);
    EXPECT_LT(v.layer(b), 1) << "then the contact starts on the second";
    v.hold(v.over(b), 2000);
    EXPECT_EQ(v.tooth(b).look(), 5);
}

TEST(DentistLevel, ThePliersPullThroughTheGripAndTheNewToothGoesOnlyIntoItsOwnGap) {
    Options o;
    o.coins = 0;
    o.draws = dealing({0.1, 0.1, 0.9, 0.1});  // two teeth to pull
    DentistVisit v(o);
    auto& h = *v.h;
    v.row(1);
    v.row(2);
    auto pulls = v.teeth(3);
    ASSERT_EQ(pulls.size(), 2u);
    // The tray's resting place, read before the row starts because pulling a tooth slides the tray
    // in to x 820.
    double rest = v.tray().x();
    auto& jaws = v.pliers().at("mcC");
    ASSERT_TRUE(h.waitFor([&] { return v.rowOpen(3); }));
    v.choose(3);
    EXPECT_EQ(jaws.look(), 2) << "open";
    EXPECT_TRUE(v.arrow().visible());

    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE("tooth " + std::to_string(k));
        int a = pulls[std::size_t(k)], b = pulls[std::size_t(1 - k)];
        v.hold(v.root(a), 500);
        EXPECT_TRUE(v.tooth(a).at("mc").visible()) << "the pliers grip only by the grip area";
        EXPECT_EQ(v.tray().x(), rest);

        h.moveTo(v.grip(a));
        EXPECT_FALSE(v.tooth(a).at("mc").visible()) << "pulled";
        EXPECT_EQ(jaws.look(), 1);
        EXPECT_EQ(v.pliers().at("mc").alpha(), 1);
        // Indices 0 to 5 are the upper teeth and 6 to 11 the lower; the pulled tooth and its
        // replacement on the tray both follow this split.
        EXPECT_EQ(v.pliers().at("mc").look(), a < 6 ? 1 : 2) << "upper or lower tooth";
        EXPECT_EQ(v.tray().at("mcBun").look(), a < 6 ? 1 : 2);
        h.advance(250);
        EXPECT_GT(v.tray().x(), 820);
        EXPECT_LT(v.tray().x(), rest);
        h.advance(300);
        EXPECT_EQ(v.tray().x(), 820) << "in after half a second";
        EXPECT_EQ(v.arrow().visible(), k == 0) << "the arrow shows the tray for the first tooth only";
        if (k == 0) {
            auto tip = Vec2{v.arrow().x(), v.arrow().y()};
            auto tray = v.tray().boundsOnStage();
            EXPECT_LE(tip.y, tray.y + 2);
            EXPECT_GT(tip.x, tray.x);
            EXPECT_LT(tip.x, tray.right());
        }

        // Touching the tray swaps the teeth in one go: the pulled one is laid down and the new one
        // is taken into the jaws.
        h.moveTo(autoplay::Driver::centre(v.tray()));
        EXPECT_EQ(v.pliers().at("mcBun").alpha(), 1) << "the new tooth in the jaws";
        EXPECT_EQ(v.pliers().at("mc").alpha(), 0);
        EXPECT_EQ(v.tray().at("mc").alpha(), 1) << "the pulled one on the tray";
        EXPECT_EQ(v.arrow().visible(), k == 0) << "and back at the mouth";

        // Tried in the first round, while the other tooth still waits to be pulled. In the second
        // round `b` is already treated, so its look would be 5 and not 3.
        if (k == 0) {
            v.hold(v.grip(b), 500);
            EXPECT_EQ(v.tooth(b).look(), 3) << "not into another tooth's place";
            EXPECT_TRUE(v.tooth(b).at("mc").visible());
            EXPECT_EQ(v.pliers().at("mcBun").alpha(), 1);
        }
        h.moveTo(v.grip(a));
        EXPECT_EQ(v.tooth(a).look(), 5);
        EXPECT_EQ(v.tooth(a).at("mcBun").alpha(), 1);
        EXPECT_EQ(jaws.look(), 2);
        EXPECT_EQ(v.pliers().at("mcBun").alpha(), 0);
        EXPECT_EQ(v.at("mcInd").look(), 2);
        h.advance(220);
        EXPECT_EQ(v.tray().x(), rest) << "out in 0.2 s";
    }
    EXPECT_EQ(h.rt().input().dragging(), nullptr) << "both done: the pliers are put away";
    h.advance(2000);
    EXPECT_TRUE(v.rowOpen(4));
}

}  // namespace
}  // namespace curavel::testing
