// The eye level as a child plays it, entered from the lobby with an eye customer.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <random>
#include <set>

#include "engine/store/record.h"
#include "harness.h"
#include "levels/eye/eyeSolver.h"
#include "reusables/SaveData.h"

namespace curavel::testing {
namespace {

using nlohmann::json;

// Plays the eye level through the harness: a sight test, eye drops, a lens chart and a choice of
// glasses, one per row. Each test builds an EyeVisit, which prepares the record, enters the level
// and reseeds the random draws. Rows run in order, so a test plays the earlier ones with the
// solver, starts its own with choose() and then taps or drags for itself. What the level asks for
// is read back from looks on the scene, where numbers, lenses and glasses are stored with an
// offset. Prices are indexed by row, then option.
const int kEyePrices[4][3] = {{0, 200, 300}, {0, 200, 400}, {0, 300, 400}, {0, 500, 1000}};

// An eye visit on a prepared record, standing at the level's first choice.
struct EyeVisit {
    // Comes before the harness so that it is destroyed after it, as members are destroyed in
    // reverse order and the game was started on this directory.
    TempDir dir;
    std::unique_ptr<Harness> h;
    std::unique_ptr<autoplay::Driver> d;

    // `owned`: items of the eye's list owned besides those owned from the start.
    explicit EyeVisit(long coins = 0, bool firstVisit = false, std::uint64_t seed = 1,
                      const std::vector<int>& owned = {}) {
        h = visitStation(dir, 3, 0, [&](engine::Record& r) {
            r.set("punctaj", coins);
            // The eye is station 3, so its flag is the fourth entry: 1 for a guided first visit, 2
            // for a later one. The other stations do not matter to these tests.
            r.set("firstStatie", json({1, 1, 1, firstVisit ? 1 : 2, 1}));
            if (!owned.empty()) {
                // Starts from the game's own price list and changes only the chosen entries, so
                // the items not named in `owned` keep their real prices and those owned from the
                // start stay owned.
                std::ifstream in(std::filesystem::path(CURAVEL_DEFAULT_ASSETS) / "data" / "prices.json");
                json items = json::parse(in).at("_arrPretItems");
                // The eye's list holds three items per row. Items 6 to 8 bring two lenses each and
                // items 9 to 11 two pairs of glasses each, so {7, 8} adds lenses 2 to 5.
                for (int i : owned) items[3][std::size_t(i)] = "owned";
                r.set("_arrPretItems", items);
            }
        });
        // The level's own draws start from here.
        h->rt().rng().reseed(seed);
        // The lookup captures `this`, so the visit must stay at the address where it was built as
        // long as the driver is used.
        d = std::make_unique<autoplay::Driver>(h->rt(), [this](const std::string& p) { return h->find(p); });
    }
    SaveData& save() { return *h->game().var().saveDataObject; }
    std::string at(const std::string& name) { return "level_eye/" + name; }
    int look(const std::string& name) { return h->look(at(name)); }
    // The scene's look: 1 between phases, phase + 2 during one.
    int sceneLook() { return h->look("level_eye"); }
    void row(int r, int option = 0) {
        std::string where;
        ASSERT_TRUE(autoplay::playEyeRow(*d, r, option, where)) << where;
    }
    // Presses the option of row `r`; its phase starts.
    void choose(int r, int option = 0) {
        // Press and release are both needed here, unlike a tool that stays on the finger: the
        // phases of this level begin with the pointer free.
        h->press(at("bt_" + std::to_string(r) + std::to_string(option)));
        h->release(at("bt_" + std::to_string(r) + std::to_string(option)));
        ASSERT_EQ(sceneLook(), r + 1);
    }
    // The answer button showing the number on the hand, or one showing another.
    std::string answerButton(bool right) {
        // Compares the looks of the buttons with the look of the hand, as both carry the number
        // shown. The result holds for the present question only and must be asked for again after
        // each one. With `right` false it is the first button that differs.
        for (int b = 0; b < 3; ++b)
            if ((look("bt_" + std::to_string(b)) == look("iconDeget")) == right)
                return at("bt_" + std::to_string(b));
        ADD_FAILURE() << "no such answer button";
        return at("bt_0");
    }
    // Mark i shows look i + 1 while unearned and 4 once earned, so no right answer reads {1, 2, 3}
    // and two in a row read {4, 4, 3}.
    std::vector<int> marks() { return {look("btV_0"), look("btV_1"), look("btV_2")}; }
    std::set<int> answers() { return {look("bt_0"), look("bt_1"), look("bt_2")}; }
    void waitForDevice() {
        // The lens slots move with the device, so their positions are worth reading only when it
        // has come to rest at y 290. A drag aimed earlier would end where the slot no longer is.
        ASSERT_TRUE(h->waitFor([&] { return h->obj(at("mcAparat")).y() == 290; }, 5000));
        h->ticks(1);
    }
    // Drags lens button b into slot i.
    void lensInto(int b, int i) {
        // Two buttons to a row, with rows counted from 1 and columns from 0: lens 3 is btL_21 and
        // lens 5 is btL_31.
        std::string button = at("btL_" + std::to_string(1 + b / 2) + std::to_string(b % 2));
        auto from = h->centre(button);
        auto to = h->centre(at("mcAparat/mcLentila_" + std::to_string(i) + "/hitMc"));
        // Goes through the halfway point so that the lens is really carried along, instead of
        // jumping from the button to the slot.
        h->drag(from, {{(from.x + to.x) / 2, (from.y + to.y) / 2}, to});
    }
    // The chart shows lens n as look n + 1 and a slot shows it as look n + 2, with look 1 for an
    // empty slot. Taking the offsets off makes the two comparable, and an empty slot becomes -1.
    int asked(int i) { return look("mcHarta/mc" + std::to_string(i + 1)) - 1; }
    int slotLens(int i) { return look("mcAparat/mcLentila_" + std::to_string(i)) - 2; }
};

// Glasses use the same numbering as the lenses, two to a row: pair 3 is btO_21 and pair 4 is
// btO_30 in the next row.
std::string glassesButton(int g) { return "btO_" + std::to_string(1 + g / 2) + std::to_string(g % 2); }

TEST(EyeLevel, EveryOptionScoresItsWeightAndTheResultPageShowsTheGlasses) {
    struct Case {
        int option;
        bool firstVisit;
        int glasses;  // the solver takes the dearest owned pair, a first visit only the first
    };
    // Buying option n of the last row brings the glasses up to number 2 * (n + 1), hence 2, 4 and
    // 6. The first visit with option 2 still ends with pair 1, although dearer pairs are owned.
    for (auto c :
         {Case{0, true, 1}, Case{0, false, 2}, Case{1, false, 4}, Case{2, false, 6}, Case{2, true, 1}}) {
        SCOPED_TRACE("option " + std::to_string(c.option) + (c.firstVisit ? ", first visit" : ""));
        long price = 0;
        for (auto& row : kEyePrices) price += row[c.option];
        EyeVisit v(price, c.firstVisit);
        auto& h = *v.h;
        EXPECT_EQ(h.visible(v.at("mcSageata")), c.firstVisit);
        std::string where;
        // Held from before the game is played, because playEye() also taps Continue and the level
        // is gone afterwards; a lookup by path would then find no bar to read.
        auto bar = h.obj(v.at("baraScor")).self();
        ASSERT_TRUE(autoplay::playEye(*v.d, std::vector<int>(4, c.option), where)) << where;
        EXPECT_EQ(bar->look(), 1 + 4 * (c.option + 1));
        EXPECT_EQ(v.save().i("punctaj"), 0);
        EXPECT_EQ(v.save().at("firstStatie", 3), 2);
        EXPECT_EQ(h.game().var()._elemEye, c.glasses);
        // The tap on Continue went through: the lobby is back and pays.
        EXPECT_FALSE(h.exists("level_eye"));
        EXPECT_TRUE(h.exists("lobbyMc"));
        EXPECT_TRUE(h.game().var()._finLevel);
    }
}

TEST(EyeLevel, TheResultPageShowsTheLastGlassesAndReadyWaitsForTheFirstChoice) {
    // Items 9 and 11 give pairs 0, 1, 4 and 5. Pair 2 belongs to item 10 and so can serve as the
    // one that is not owned.
    EyeVisit v(0, false, 1, {9, 11});
    auto& h = *v.h;
    v.row(1);
    v.row(2);
    v.row(3);
    v.choose(4);
    EXPECT_TRUE(h.visible("levelHud/plReady"));
    EXPECT_EQ(h.alpha(v.at("mcOchelari")), 0);
    h.tap("levelHud/plReady");
    h.advance(3000);
    EXPECT_FALSE(h.exists("popUpShare")) << "Ready does nothing before glasses are on";
    EXPECT_EQ(v.sceneLook(), 5);
    h.tap(v.at(glassesButton(2)));  // not owned
    EXPECT_EQ(h.alpha(v.at("mcOchelari")), 0);
    // Pairs can be changed freely before Ready. The list ends on pair 1 after returning to it, so
    // the look 2 on the result page must come from the last tap and not from the highest or the
    // first pair.
    for (int g : {4, 1, 5, 0, 1}) {
        h.tap(v.at(glassesButton(g)));
        EXPECT_EQ(h.alpha(v.at("mcOchelari")), 1);
        EXPECT_EQ(v.look("mcOchelari"), g + 1);
    }
    h.tap("levelHud/plReady");
    ASSERT_TRUE(h.waitFor([&] { return h.exists("popUpShare/bt_cont"); }, 5000));
    // The result page has one look per station, station + 1: the eye is station 3.
    EXPECT_EQ(h.look("popUpShare"), 4);
    EXPECT_EQ(h.look("popUpShare/mc/mcOchelari"), 2);
    EXPECT_EQ(h.look("popUpShare/mc/pers"), h.look("popUpShare/mc/pers2"));
    EXPECT_FALSE(h.visible("levelHud/plReady"));
}

TEST(EyeLevel, ARightAnswerEarnsAMarkATimeOutKeepsThemAndAWrongOneClearsThem) {
    EyeVisit v;
    auto& h = *v.h;
    v.choose(1);
    EXPECT_EQ(v.marks(), (std::vector<int>{1, 2, 3}));
    h.tap(v.answerButton(true));
    EXPECT_EQ(v.marks(), (std::vector<int>{4, 2, 3}));
    h.advance(500);
    // Two right answers and a time-out move on past this position, so seeing this number again
    // after the wrong answer shows that the order went back to position 1, not to 0 and not
    // onwards.
    int second = v.look("iconDeget");  // the number at position 1 of this round's order
    h.tap(v.answerButton(true));
    h.advance(500);
    EXPECT_EQ(v.marks(), (std::vector<int>{4, 4, 3}));
    h.advance(5000);
    EXPECT_EQ(v.marks(), (std::vector<int>{4, 4, 3})) << "running out of time keeps the streak";
    h.tap(v.answerButton(false));
    EXPECT_EQ(v.marks(), (std::vector<int>{1, 2, 3}));
    h.advance(500);
    EXPECT_EQ(v.look("iconDeget"), second) << "after a wrong answer the questions go on from position 1";
    EXPECT_EQ(v.sceneLook(), 2);
}

TEST(EyeLevel, TheSightTestEndsExactlyWhenThreeAnswersInARowAreRight) {
    // Random answers and time-outs against the rule: a right answer adds to the streak, a
    // wrong one clears it, a time-out leaves it; three end the test.
    std::mt19937 pick(7);
    for (int visit = 0; visit < 3; ++visit) {
        EyeVisit v(0, false, std::uint64_t(visit + 1));
        auto& h = *v.h;
        v.choose(1);
        int streak = 0, steps = 0;
        while (streak < 3) {
            // Keeps the loop finite: if the level's streak and the one kept here drifted apart,
            // the test would stop with a failure instead of running on.
            ASSERT_LT(++steps, 200);
            int action = int(pick() % 5);  // 0-2 right, 3 wrong, 4 time-out
            if (action == 4) {
                h.advance(5000);
            } else {
                h.tap(v.answerButton(action < 3));
                h.advance(500);
            }
            // The streak by the rule, kept apart from the level: right, right, time-out, wrong
            // gives 1, 2, 2, 0.
            streak = action < 3 ? streak + 1 : action == 3 ? 0 : streak;
            if (streak == 3) break;
            ASSERT_EQ(v.sceneLook(), 2) << "the test went on after " << steps << " steps";
            for (int i = 0; i < 3; ++i) EXPECT_EQ(v.marks()[std::size_t(i)], i < streak ? 4 : i + 1);
        }
        EXPECT_EQ(v.sceneLook(), 1) << "three right in a row end the test";
        EXPECT_EQ(v.look("baraScor"), 2);
    }
}

TEST(EyeLevel, TheAnswersAreThreeDifferentNumbersOneOfThemRight) {
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
        EyeVisit v(0, false, seed);
        v.choose(1);
        for (int q = 0; q < 14; ++q) {
            auto shown = v.answers();
            EXPECT_EQ(shown.size(), 3u);
            EXPECT_TRUE(shown.count(v.look("iconDeget"))) << "seed " << seed << " question " << q;
            for (int n : shown) EXPECT_TRUE(n >= 1 && n <= 5);
            // Lets the question time out, which brings the next one without ending the test; right
            // answers would finish it after three.
            v.h->advance(5000);
        }
    }
}

TEST(EyeLevel, TheTimeForAQuestionFollowsTheOptionAndAFirstVisitHasNone) {
    for (int option = 0; option < 3; ++option) {
        SCOPED_TRACE("option " + std::to_string(option));
        EyeVisit v(kEyePrices[0][option], false, 1, {option});
        auto& h = *v.h;
        v.choose(1, option);
        int first = v.look("iconDeget");
        // The question came with the press, two ticks ago.
        h.advance(std::int64_t(std::vector<int>{5000, 3000, 2000}[std::size_t(option)]) - 80);
        EXPECT_EQ(v.look("iconDeget"), first);
        h.advance(100);
        EXPECT_NE(v.look("iconDeget"), first) << "time ran out: the next position in the order";
    }
    EyeVisit first(0, true);
    auto& h = *first.h;
    first.choose(1);
    int shown = first.look("iconDeget");
    EXPECT_TRUE(h.visible(first.at("mcSageata")));
    // Four times the longest limit, so a timer running on a first visit would have changed the
    // question.
    h.advance(20000);
    h.tap(first.answerButton(false));
    h.advance(1000);
    EXPECT_EQ(first.look("iconDeget"), shown);
    EXPECT_EQ(first.marks(), (std::vector<int>{1, 2, 3})) << "only the right answer reacts";
    h.tap(first.answerButton(true));
    EXPECT_EQ(first.marks(), (std::vector<int>{4, 2, 3}));
}

TEST(EyeLevel, DropsCountToFiveInEachEyeAndTheBottleGoes) {
    EyeVisit v;
    auto& h = *v.h;
    v.row(1);
    v.choose(2);
    EXPECT_EQ(h.text(v.at("locS_0/txtPic")), "0/5");
    EXPECT_EQ(h.text(v.at("locS_1/txtPic")), "0/5");
    h.tap(v.at("pers/hitMc_1"));
    h.advance(1000);
    EXPECT_EQ(h.text(v.at("locS_1/txtPic")), "0/5") << "no bottle in hand yet";
    h.tap(v.at("mcSticla_1"));  // any bottle, outside a first visit
    EXPECT_EQ(h.obj(v.at("mcSticla_1")).rotation(), 180);
    h.tap(v.at("mcSticla_0"));
    EXPECT_EQ(h.obj(v.at("mcSticla_0")).rotation(), 0) << "one bottle at a time";
    for (int drop = 1; drop <= 5; ++drop) {
        // Drops 1, 3 and 5 come from a tap on the eye, drops 2 and 4 from a tap on the bottle in
        // hand; both ways must count for the same eye.
        h.tap(v.at(drop % 2 ? "pers/hitMc_1" : "mcSticla_1"));
        h.tap(v.at("pers/hitMc_1"));  // while the drop falls: nothing more
        h.advance(1000);
        EXPECT_EQ(h.text(v.at("locS_1/txtPic")), std::to_string(drop) + "/5");
    }
    EXPECT_FALSE(h.visible(v.at("mcSticla_1")));
    EXPECT_EQ(v.look("locS_1"), 2);
    EXPECT_EQ(h.text(v.at("locS_0/txtPic")), "0/5");
    h.advance(2000);
    EXPECT_EQ(v.sceneLook(), 3) << "the other eye is still to do";
    std::string where;
    ASSERT_TRUE(autoplay::playEyePhase(*v.d, 2, where)) << where;
    EXPECT_EQ(h.text(v.at("locS_0/txtPic")), "5/5");
    EXPECT_EQ(v.look("baraScor"), 3);
}

TEST(EyeLevel, TheChartAsksForOwnedLensesWithTheEndsHalfAsLikely) {
    // Draws spread evenly over [0, 1), r = (k + 0.5) / n: a uniform sample without its noise,
    // so the counts are exact. The chart takes the three draws at the press of the row.
    auto tally = [](const std::vector<int>& owned, int draws) {
        std::map<int, int> asked;
        // Each visit uses three of the draws, so `draws` must be a multiple of 3 for the sample to
        // be even: 12 takes four visits and 30 takes ten.
        for (int k = 0; k < draws; k += 3) {
            EyeVisit v(0, false, 1, owned);
            v.row(1);
            v.row(2);
            auto r = [&](int i) { return (k + i + 0.5) / draws; };
            // Scripted after rows 1 and 2 are finished, as draws made while playing them would use
            // up values meant for the chart.
            v.h->script({r(0), r(1), r(2)});
            v.choose(3);
            EXPECT_EQ(v.h->rt().rng().scripted(), 0u);
            for (int e = 0; e < 3; ++e) ++asked[v.asked(e)];
        }
        return asked;
    };
    EXPECT_EQ(tally({}, 12), (std::map<int, int>{{0, 6}, {1, 6}})) << "the first item's two lenses, even";
    // Six lenses with the two ends at half weight share 5 units, so 30 draws give 6 to each inner
    // lens and 3 to each end. With two lenses both are ends, and 12 draws split evenly.
    EXPECT_EQ(tally({7, 8}, 30), (std::map<int, int>{{0, 3}, {1, 6}, {2, 6}, {3, 6}, {4, 6}, {5, 3}}));
}

TEST(EyeLevel, ALaterLensReplacesAndThreeWrongLensesStillEndThePhase) {
    EyeVisit v(0, false, 3, {7, 8});
    auto& h = *v.h;
    v.row(1);
    v.row(2);
    v.choose(3);
    v.waitForDevice();
    // With k from 1 to 5 this is never the lens asked for, and different k give different lenses:
    // if the chart asks for 4, k = 3 gives lens 1. It needs all six lenses, which items 7 and 8
    // complete.
    auto wrong = [&](int slot, int k) { return (v.asked(slot) + k) % 6; };
    v.lensInto(wrong(0, 1), 0);
    v.lensInto(wrong(0, 2), 0);
    EXPECT_EQ(v.slotLens(0), wrong(0, 2)) << "the later lens stays";
    // Dropped beside the device: nothing changes and the buttons are offered again.
    h.drag(h.centre(v.at("btL_10")), {{700, 470}});
    EXPECT_EQ(v.slotLens(1), -1);
    EXPECT_EQ(v.look("mcLentila"), 1);
    v.lensInto(wrong(1, 3), 1);
    // Two slots are filled by now, and wrongly; the verdicts must stay hidden until the third slot
    // has a lens.
    h.advance(2000);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(h.alpha(v.at("mcHarta/mc" + std::to_string(i + 1) + "/mcVer")), 0);
    v.lensInto(wrong(2, 5), 2);
    ASSERT_TRUE(h.waitFor([&] { return v.sceneLook() == 1; }, 5000)) << "the phase ended";
    for (int i = 0; i < 3; ++i) {
        auto ver = v.at("mcHarta/mc" + std::to_string(i + 1) + "/mcVer");
        EXPECT_EQ(h.look(ver), 2);
        EXPECT_EQ(h.alpha(ver), 1);
    }
    EXPECT_EQ(v.look("baraScor"), 4);
    EXPECT_FALSE(h.exists(v.at("btL_10"))) << "the lens buttons are gone";
    EXPECT_EQ(h.alpha(v.at("bt_40")), 1);
}

TEST(EyeLevel, AFirstVisitTakesOnlyWhatTheArrowShows) {
    // Owns everything, so that a refused tap on a bottle, lens or pair of glasses can only come
    // from the guidance and not from a missing item.
    EyeVisit v(0, true, 5, {1, 2, 4, 5, 7, 8, 10, 11});
    auto& h = *v.h;
    v.row(1);
    v.choose(2);
    h.tap(v.at("mcSticla_1"));
    EXPECT_EQ(h.obj(v.at("mcSticla_1")).rotation(), 0) << "bottle 0 first";
    std::string where;
    ASSERT_TRUE(autoplay::playEyePhase(*v.d, 2, where)) << where;
    v.choose(3);
    v.waitForDevice();
    int other = (v.asked(0) + 1) % 6;
    h.press(v.at("btL_" + std::to_string(1 + other / 2) + std::to_string(other % 2)));
    EXPECT_EQ(v.look("mcLentila"), 1) << "only the lens the chart asks for";
    // Ends the press on the refused lens away from the device, so that the solver starts with a
    // free pointer.
    h.releaseAt({700, 470});
    EXPECT_TRUE(h.visible(v.at("mcSageata")));
    ASSERT_TRUE(autoplay::playEyePhase(*v.d, 3, where)) << where;
    v.choose(4);
    h.tap(v.at(glassesButton(3)));
    EXPECT_EQ(h.alpha(v.at("mcOchelari")), 0) << "only the first glasses";
    h.tap(v.at(glassesButton(0)));
    EXPECT_EQ(v.look("mcOchelari"), 1);
    h.tap(v.at(glassesButton(1)));
    EXPECT_EQ(v.look("mcOchelari"), 1) << "one choice, then Ready";
    h.tap("levelHud/plReady");
    ASSERT_TRUE(h.waitFor([&] { return h.exists("popUpShare/bt_cont"); }, 5000));
}

}  // namespace
}  // namespace curavel::testing
