// The bones level as a child plays it, entered from the lobby with a bones customer.
#include <gtest/gtest.h>

#include "engine/store/record.h"
#include "game/StartCuravel.h"
#include "harness.h"
#include "levels/bones/bonesSolver.h"
#include "levels/frame/levelFrame.h"
#include "lobby/Curavel.h"
#include "reusables/SaveData.h"
#include "reusables/idleHint.h"
#include "shell/Main.h"

namespace curavel::testing {
namespace {

// One line for each tool row, one column for each option. Button bt_RO stands for row R and option
// O, so bt_11 costs kPrices[0][1] = 300. The first option costs nothing and is owned from the
// start.
const int kPrices[4][3] = {{0, 300, 600}, {0, 200, 300}, {0, 500, 700}, {0, 300, 500}};

// A bones visit on a record with the given coins, standing at the level's first choice.
struct BonesVisit {
    // The order of these three matters: the driver uses the harness and the harness uses the
    // folder, so they are destroyed in the reverse order, driver first.
    TempDir dir;
    std::unique_ptr<Harness> h;
    std::unique_ptr<autoplay::Driver> d;

    // `prepare` runs after the default values are set and before the commit, so a test can add
    // keys or override the coins and the first-game flag.
    explicit BonesVisit(long coins, const std::function<void(engine::Record&)>& prepare = {}) {
        {
            // The inner block closes this Record before the harness opens the game on the same
            // folder.
            engine::Record r(dir.path() / "VuradEzizoz.db");
            r.set("punctaj", coins);
            r.set("_firstBol", false);  // past the guided first game
            if (prepare) prepare(r);
            r.commit();
        }
        HarnessOptions o;
        o.recordDir = dir.path();
        h = std::make_unique<Harness>(o);
        // The lookup captures `this`, so a visit has to stay where it was built; moved elsewhere,
        // its driver would still look through the old object.
        d = std::make_unique<autoplay::Driver>(h->rt(), [this](const std::string& p) { return h->find(p); });
        h->finishLoading();
        h->tap("bt_play");
        h->ticks(2);
        auto* lobby = h->shell()->title()->lobby();
        // Only bones is open on a new record, so every customer needs it.
        EXPECT_TRUE(h->waitFor([&] { return lobby->clientRamas() > 0; }, 20000));
        // Her look and the whole record are kept from just before she is sent, as the state that
        // leaving the level halfway has to restore.
        customerLook = h->look("lobbyMc/clientS_0");
        beforeLevel = h->recordSnapshot();
        h->tap("lobbyMc/clientS_0/hit");
        h->tap("lobbyMc/loc_1");
        // The first button's existence is the sign that the level is built; tests may use level
        // paths from here on.
        EXPECT_TRUE(h->waitFor([&] { return h->exists("level_bones/bt_0"); }, 20000));
    }
    SaveData& save() { return *h->game().var().saveDataObject; }
    bool levelUp() { return h->exists("level_bones"); }
    // Valid only while a level is up. A level of another type makes the cast throw std::bad_cast
    // and fails the test at once.
    levelFrame& level() { return dynamic_cast<levelFrame&>(*h->shell()->title()->level()); }
    // Plays phase n to its end once its button has been pressed: 0 is the X-ray, 1 to 4 are the
    // tool rows. The failure is reported here, and the result is returned so that a caller can
    // stop on it.
    bool phase(int n) {
        std::string where;
        bool ok = autoplay::playBonesPhase(*d, n, where);
        EXPECT_TRUE(ok) << where;
        return ok;
    }
    int customerLook = 0;
    nlohmann::json beforeLevel;
    // Entry [1] belongs to the bones station. An item holds its price as a number until it is
    // bought, then the text "owned"; item 1 is the one sold by bt_11.
    nlohmann::json item(int i) { return save().value("_arrPretItems")[1][std::size_t(i)]; }
    // Unlike phase(0), this is called from the untouched first choice, with the X-ray button not
    // yet pressed.
    void xray() {
        std::string where;
        ASSERT_TRUE(autoplay::playBonesXray(*d, where)) << where;
    }
};

TEST(BonesLevel, TheHintArrowGuidesOnlyUntilTheFirstVisitIsFinished) {
    BonesVisit first(0);
    EXPECT_TRUE(first.h->visible("level_bones/mcSageata")) << "a first visit points at the X-ray button";
    BonesVisit later(0, [](engine::Record& r) {
        // Both keys of their group, or the group is made afresh around them.
        r.set("levelStation", nlohmann::json({0, 1, 0, 0, 0}));
        // Index 1 is the bones station again. The value 2 is what a finished first visit leaves
        // there, as the test of every option checks.
        r.set("firstStatie", nlohmann::json({1, 2, 1, 1, 1}));
    });
    EXPECT_FALSE(later.h->visible("level_bones/mcSageata"));
    later.xray();
    EXPECT_FALSE(later.h->visible("level_bones/mcSageata")) << "nor at the first option of a row";
}

TEST(BonesLevel, EveryOptionOfEveryRowScoresItsWeightAndEndsTheVisit) {
    for (int option = 0; option < 3; ++option) {
        SCOPED_TRACE("option " + std::to_string(option));
        // The visit starts with exactly the sum of one column, so the coins must end at 0: option
        // 0 needs 0, option 1 needs 300 + 200 + 500 + 300 = 1300, option 2 needs 600 + 300 + 700 +
        // 500 = 2100.
        long price = 0;
        for (auto& row : kPrices) price += row[option];
        BonesVisit v(price);
        auto& h = *v.h;
        EXPECT_EQ(h.text("levelHud/mcPunctaj1/txtPunctaj"), std::to_string(price));
        EXPECT_FALSE(h.visible("levelHud/plNext"));
        EXPECT_TRUE(h.visible("level_bones/mcSageata")) << "the first visit is guided";
        // The handle is taken before playing, so the bar's last look is read without finding it by
        // path again.
        auto bar = h.obj("level_bones/baraScor").self();
        std::string where;
        ASSERT_TRUE(autoplay::playBonesToResult(*v.d, std::vector<int>(4, option), where)) << where;
        // The X-ray brings the bar to look 2 and each of the four rows adds option + 1, giving 6,
        // 10 and 14 for the three options.
        EXPECT_EQ(bar->look(), 2 + 4 * (option + 1));
        EXPECT_EQ(v.save().i("punctaj"), 0);
        // Options count from 0 here but from 1 in the game's own values and looks, hence the + 1
        // here and on the result page's bandage and plaster.
        EXPECT_EQ(h.game().var()._arrElemBones, (std::vector<int>{option + 1, option + 1}));
        EXPECT_TRUE(h.game().var()._finLevel);
        EXPECT_EQ(v.save().at("firstStatie", 1), 2);
        EXPECT_EQ(h.look("popUpShare"), 2);
        EXPECT_EQ(h.look("popUpShare/mc/mcBandaj"), option + 1);
        EXPECT_EQ(h.look("popUpShare/mc/mcGhips"), option + 1);

        // Two taps on Continue in one go hand over once.
        int reports = 0;
        // Declared after the counter that its listener writes to, so the scope is destroyed before
        // the counter.
        engine::Scope spy;
        h.shell()->gameRoot()->listen("closePop", spy, [&](engine::DisplayObject&) { ++reports; });
        // The point is taken once, because the first tap may already take the button away before
        // the second one needs it.
        auto at = h.centre("popUpShare/bt_cont");
        // Both taps go straight to the input with no tick between them, so the second arrives
        // before the page has been closed by a tick.
        for (int i = 0; i < 2; ++i) {
            h.rt().input().pointerDown(at);
            h.rt().input().pointerUp(at);
        }
        h.ticks(3);
        EXPECT_EQ(reports, 1);
        EXPECT_FALSE(h.exists("popUpShare"));
        EXPECT_FALSE(v.levelUp());
        EXPECT_TRUE(h.exists("lobbyMc"));
        EXPECT_EQ(h.game().var()._modul, "main");
    }
}

TEST(BonesLevel, OnlyTheOpenRowReacts) {
    // With 5000 coins every option is affordable, so a button that stays dead is dead because its
    // row is closed, not for want of money.
    BonesVisit v(5000);
    auto& h = *v.h;
    for (int i : {10, 11, 21, 42}) {
        EXPECT_EQ(h.alpha("level_bones/bt_" + std::to_string(i)), 0.5) << "phase 0: only the X-ray button";
        h.tap("level_bones/bt_" + std::to_string(i));
    }
    // The level's look tells its state: 1 while choosing, 3 with the tweezers, 4 with the cotton.
    EXPECT_EQ(h.look("level_bones"), 1);
    EXPECT_FALSE(h.exists("popUpBuy"));
    v.xray();
    EXPECT_EQ(h.look("level_bones/baraScor"), 2);
    EXPECT_EQ(h.alpha("level_bones/bt_0"), 0.5);
    EXPECT_EQ(h.alpha("level_bones/bt_11"), 1);
    for (int i : {0, 20, 21, 32, 40}) {
        auto name = "level_bones/bt_" + std::to_string(i);
        // Button 0 had its alpha checked just above; it is in this list only to show that pressing
        // it again does nothing.
        if (i) {
            EXPECT_EQ(h.alpha(name), 0.5) << name;
        }
        h.press(name);
        h.release(name);
    }
    EXPECT_EQ(h.look("level_bones"), 1);
    EXPECT_FALSE(h.exists("popUpBuy"));
    EXPECT_EQ(v.save().i("punctaj"), 5000);
    // Option 0 of row 1 is owned, so no purchase stands between the press and the phase.
    h.press("level_bones/bt_10");
    EXPECT_EQ(h.look("level_bones"), 3) << "an owned option starts the tweezers at the press";
    EXPECT_FALSE(h.visible("level_bones/bt_10"));
}

TEST(BonesLevel, BuyingWithExactlyThePriceLeavesNoCoinsAndWaitsForTheChoice) {
    BonesVisit v(300);
    auto& h = *v.h;
    v.xray();
    h.press("level_bones/bt_11");
    ASSERT_TRUE(h.exists("popUpBuy"));
    EXPECT_EQ(h.text("popUpBuy/mc/mcItem/mcPret/txtPret"), "300");
    EXPECT_EQ(h.look("popUpBuy/mc"), 2);
    EXPECT_EQ(h.look("popUpBuy/mc/mcItem"), 2);
    h.tap("popUpBuy/bt_0");
    // The answer takes effect on the next tick, so the pop-up is looked for only after it.
    h.ticks(1);
    EXPECT_FALSE(h.exists("popUpBuy"));
    EXPECT_EQ(v.save().i("punctaj"), 0);
    EXPECT_TRUE(h.rt().audio().playing("cumperi")) << "the sound of every purchase";
    EXPECT_EQ(v.item(1), "owned");
    EXPECT_EQ(h.text("levelHud/mcPunctaj1/txtPunctaj"), "0");
    EXPECT_EQ(h.look("level_bones/bt_11"), 2);
    EXPECT_EQ(h.look("level_bones"), 1) << "buying does not start the phase";
    // The purchase only changes the button to its owned look. A second press makes the choice, and
    // the tweezers then show look 2, that of option 1.
    h.press("level_bones/bt_11");
    EXPECT_EQ(h.look("level_bones"), 3);
    EXPECT_EQ(h.look("level_bones/mcPenseta"), 2);
}

TEST(BonesLevel, OneCoinShortOpensTheCoinsPopUpAndChangesNothing) {
    // One coin less than the 300 that bt_11 costs, the other side of the limit from the test
    // before.
    BonesVisit v(299);
    auto& h = *v.h;
    v.xray();
    h.press("level_bones/bt_11");
    h.tap("popUpBuy/bt_0");
    h.ticks(1);
    EXPECT_FALSE(h.exists("popUpBuy"));
    ASSERT_TRUE(h.exists("popUpCoins"));
    EXPECT_FALSE(h.rt().audio().playing("cumperi"));
    h.press("level_bones/bt_10");  // under the pop-up: nothing reacts
    EXPECT_EQ(h.look("level_bones"), 1);
    h.tap("popUpCoins/bt_1");
    h.ticks(1);
    EXPECT_FALSE(h.exists("popUpCoins"));
    EXPECT_EQ(v.save().i("punctaj"), 299);
    // Still the number 300 and not "owned": the refused purchase left the item for sale.
    EXPECT_EQ(v.item(1), 300);
    EXPECT_EQ(h.look("level_bones/bt_11"), 1);
    EXPECT_EQ(h.text("levelHud/mcPunctaj1/txtPunctaj"), "299");
    // Closing without buying, too, leaves the same row open.
    h.press("level_bones/bt_12");
    h.tap("popUpBuy/bt_1");
    h.ticks(1);
    EXPECT_FALSE(h.exists("popUpBuy"));
    // An owned option starting at once proves that neither closed pop-up still blocks the row.
    h.press("level_bones/bt_10");
    EXPECT_EQ(h.look("level_bones"), 3);
}

// A record on which the bones station was visited before: no guided arrow, and coins.
void visitedBefore(engine::Record& r) {
    r.set("levelStation", nlohmann::json({0, 1, 0, 0, 0}));
    r.set("firstStatie", nlohmann::json({1, 2, 1, 1, 1}));
}

TEST(LevelWayOut, BackThenTheHouseSeatsHerOnHerChairAgainWithNothingPaidOrLost) {
    BonesVisit v(500);
    auto& h = *v.h;
    v.xray();  // some of the treatment done, then the child wants out
    EXPECT_TRUE(h.back());
    ASSERT_TRUE(h.exists("popUpLeave"));
    EXPECT_TRUE(v.level().leaveQuestionUp());
    h.tap("popUpLeave/bt_house");
    // The scene and its controller are both awaited, because the following lines use the
    // controller through lobby().
    ASSERT_TRUE(h.waitFor([&] { return h.exists("lobbyMc") && h.shell()->title()->lobby(); }, 5000));
    h.ticks(2);
    EXPECT_FALSE(h.exists("level_bones"));
    EXPECT_FALSE(h.exists("popUpLeave"));
    EXPECT_TRUE(h.visible("lobbyMc/clientS_0")) << "she sits on her chair again";
    EXPECT_EQ(h.look("lobbyMc/clientS_0"), v.customerLook);
    EXPECT_TRUE(h.shell()->title()->lobby()->lobbyEnabled()) << "no reward sequence";
    EXPECT_FALSE(h.visible("lobbyMc/ban_1")) << "no coin over the station";
    // A customer who was not treated to the end does not count as served.
    EXPECT_EQ(h.game().var()._nrCliente, 0);
    // Comparing the whole record also catches a change in keys that no line here names.
    EXPECT_EQ(h.recordSnapshot(), v.beforeLevel) << "coins, XP and the first-visit flag as they were";
}

TEST(LevelWayOut, TheHomeButtonAsksAndTheGreenAnswerGoesOnWithTheTreatment) {
    BonesVisit v(0, visitedBefore);
    auto& h = *v.h;
    auto home = h.obj("levelHud/btHome").boundsOnStage();
    // The shorter side decides, so a wide but flat button would fail.
    EXPECT_GE(std::min(home.w, home.h), 48) << "a child's finger fits";
    EXPECT_LT(home.y, 40) << "top corner";
    // The stage is 1024 wide, so the button's right edge lies within its last 34 units.
    EXPECT_GT(home.right(), 990);
    h.tap("levelHud/btHome");
    ASSERT_TRUE(h.exists("popUpLeave"));
    h.press("level_bones/bt_0");  // under the question: nothing starts
    h.release("level_bones/bt_0");
    EXPECT_EQ(h.look("level_bones"), 1);
    // The same key that opens the question from the level closes it here and does not leave the
    // level.
    EXPECT_TRUE(h.back()) << "Back answers the question on top: back to the treatment";
    h.ticks(1);
    EXPECT_FALSE(h.exists("popUpLeave"));
    h.tap("levelHud/btHome");
    h.tap("popUpLeave/bt_back");
    h.ticks(1);
    EXPECT_FALSE(h.exists("popUpLeave"));
    EXPECT_TRUE(v.level().gameEnabled());
    v.xray();
    // Look 2 is the bar's normal value after the X-ray, so the two questions neither added to the
    // score nor reset it.
    EXPECT_EQ(h.look("level_bones/baraScor"), 2) << "the level goes on as before";
}

// The idle hand in every state of a later visit: it points at something still to do,
// hides nothing of it, and goes at the next press.
TEST(BonesIdleHint, EveryPhasePointsAtWhatIsStillToDo) {
    BonesVisit v(0, visitedBefore);
    auto& h = *v.h;
    auto& hand = h.obj("mcHand");
    // Waits for the idle hand, checks that it came neither too early nor on top of its target, and
    // returns that target. Null means there was none.
    auto waitHand = [&](const std::string& what) -> engine::DisplayObject* {
        SCOPED_TRACE(what);
        auto since = h.rt().clock().nowMs();
        EXPECT_TRUE(h.waitFor([&] { return hand.visible(); }, 9000));
        // Counted from the press that started the phase, a tick or two before.
        EXPECT_GE(h.rt().clock().nowMs() - since, idleHint::kIdleMs - 60);
        auto* t = v.level().hintTarget();
        EXPECT_NE(t, nullptr);
        // ASSERT cannot be used in a lambda that returns a value, so the null case leaves by hand
        // before the target is read.
        if (!t) return nullptr;
        EXPECT_FALSE(hand.boundsOnStage().overlaps(t->boundsOnStage())) << "it covers " << t->name();
        return t;
    };
    auto pressAway = [&] {
        // The check stands between press and release, because the hand has to go with the finger
        // still down.
        h.pressAt({480, 70});
        EXPECT_FALSE(hand.visible()) << "gone at the next press";
        h.releaseAt({480, 70});
    };
    // Choosing: the X-ray button, then each row's first owned option.
    EXPECT_EQ(waitHand("X-ray button"), &h.obj("level_bones/bt_0"));
    pressAway();
    h.press("level_bones/bt_0");
    h.release("level_bones/bt_0");
    auto* slot = waitHand("X-ray");
    ASSERT_NE(slot, nullptr);
    EXPECT_LT(slot->alpha(), 1) << "a bone slot still empty";
    // rfind with position 0 tests only the start of the name, so this asks for any of the bone
    // slots.
    EXPECT_EQ(slot->name().rfind("mcOs_", 0), 0u);
    pressAway();
    ASSERT_TRUE(v.phase(0));
    // An empty `stillToDo` marks a row that shows its own swipe guide; the loop then expects the
    // hand to stay away. Otherwise the function says whether the target still needs this tool: a
    // wound at look 1 for the tweezers, at look 2 for the cotton.
    struct Row {
        const char* what;
        std::function<bool(engine::DisplayObject&)> stillToDo;
    } rows[] = {
        {"tweezers",
         [](engine::DisplayObject& t) { return t.name().rfind("mcRana_", 0) == 0 && t.look() == 1; }},
        {"cotton",
         [](engine::DisplayObject& t) { return t.name().rfind("mcRana_", 0) == 0 && t.look() == 2; }},
        // Each pass of the roll has its swipe guide, shown instead of the hand.
        {"bandage", nullptr},
        // So does the plaster's first stroke.
        {"plaster", nullptr},
    };
    for (int row = 1; row <= 4; ++row) {
        auto& r = rows[row - 1];
        // Each row begins with the hand on its free option, for example bt_30 for the bandage.
        // Only after that press does the hand, or the swipe guide, belong to the tool.
        EXPECT_EQ(waitHand(std::string("row ") + r.what),
                  &h.obj("level_bones/bt_" + std::to_string(row) + "0"));
        h.press("level_bones/bt_" + std::to_string(row) + "0");
        h.release("level_bones/bt_" + std::to_string(row) + "0");
        if (!r.stillToDo) {
            // The wait must run out: 9 s is long enough for the hand to appear elsewhere in this
            // test, so its absence means something.
            EXPECT_FALSE(h.waitFor([&] { return hand.visible(); }, 9000)) << r.what;
            EXPECT_TRUE(h.visible(row == 3 ? "level_bones/animSwipe" : "level_bones/animSwipe2")) << r.what;
            ASSERT_TRUE(v.phase(row));
            continue;
        }
        auto* t = waitHand(r.what);
        ASSERT_NE(t, nullptr) << r.what;
        EXPECT_TRUE(r.stillToDo(*t)) << r.what << " points at " << t->name();
        pressAway();
        // Finishing the phase opens the next row, which the next round's first wait relies on.
        ASSERT_TRUE(v.phase(row));
    }
    // The fourth row was the last, so the next target is the Continue button of the result page.
    auto* last = waitHand("result page");
    ASSERT_TRUE(h.exists("popUpShare")) << (last ? last->name() : "nothing");
    EXPECT_EQ(last, &h.obj("popUpShare/bt_cont"));
}

TEST(BonesTools, TheCottonLetGoAwayFromTheWoundsGoesBackAndLetGoOnOneWipesOn) {
    BonesVisit v(0, visitedBefore);
    auto& h = *v.h;
    v.xray();
    h.press("level_bones/bt_10");
    h.release("level_bones/bt_10");
    ASSERT_TRUE(v.phase(1));
    auto& cotton = h.obj("level_bones/mcVata");
    // Taken before the cotton is chosen, while it still lies in its place; the later checks ask
    // for exactly this position.
    engine::Vec2 home{cotton.x(), cotton.y()};
    h.press("level_bones/bt_20");
    h.release("level_bones/bt_20");
    ASSERT_EQ(h.look("level_bones"), 4);
    // Collects the wounds that still need cotton, those visible at look 2. The list is made anew
    // at each call, so a wound wiped in between drops out.
    auto bleeding = [&] {
        std::vector<engine::DisplayObject*> w;
        for (int i = 0; i < 6; ++i)
            if (auto& r = h.obj("level_bones/mcRana_" + std::to_string(i)); r.visible() && r.look() == 2)
                w.push_back(&r);
        return w;
    };
    // Two are needed so that the wound the cotton is dropped beside and the wound it later cleans
    // are different ones.
    ASSERT_GE(bleeding().size(), 2u);
    // Below the last wound, touching none: let go, it goes back and hides nothing.
    auto& last = *bleeding().back();
    auto b = last.boundsOnStage();
    // Level with the wound's centre but 45 units below its lower edge, so the cotton is let go
    // close to a wound without touching it.
    engine::Vec2 beside{b.centre().x, b.bottom() + 45};
    h.moveTo(beside);
    h.pressAt(beside);
    h.releaseAt(beside);
    h.advance(300);
    EXPECT_EQ(cotton.x(), home.x);
    EXPECT_EQ(cotton.y(), home.y);
    for (auto* w : bleeding()) EXPECT_FALSE(cotton.boundsOnStage().overlaps(w->boundsOnStage())) << w->name();
    EXPECT_TRUE(h.rt().input().pointerVisible()) << "the pointer shows while nothing is carried";
    // The next press brings it to the finger; let go on a wound, it wipes on by itself.
    auto& first = *bleeding().front();
    // The wound's own hit area is aimed at, not the middle of its picture.
    auto at = h.centre("level_bones/" + first.name() + "/hitMc");
    h.pressAt(at);
    EXPECT_TRUE(cotton.boundsOnStage().contains(at)) << "at the finger again";
    h.releaseAt(at);
    // Look 3 is a clean wound. The finger was lifted before this wait, so the wiping has to go on
    // without it.
    ASSERT_TRUE(h.waitFor([&] { return first.look() == 3; }, 4000))
        << "the wound got clean with the finger up";
    ASSERT_TRUE(h.waitFor([&] { return cotton.x() == home.x && cotton.y() == home.y; }, 1000))
        << "and then the cotton went back";
}

TEST(BonesTools, EveryBandagePassShowsItsSwipeInItsOwnDirection) {
    BonesVisit v(0, visitedBefore);
    auto& h = *v.h;
    v.xray();
    // The bandage is the third row, so the tweezers and the cotton are played first to open it.
    for (int row = 1; row <= 2; ++row) {
        h.press("level_bones/bt_" + std::to_string(row) + "0");
        h.release("level_bones/bt_" + std::to_string(row) + "0");
        ASSERT_TRUE(v.phase(row));
    }
    h.press("level_bones/bt_30");
    h.release("level_bones/bt_30");
    auto& roll = h.obj("level_bones/mcRola");
    auto& guide = h.obj("level_bones/animSwipe");
    // The bandage has one look for each pass, so the number of passes comes from the art and is
    // not fixed here.
    int passes = h.obj("level_bones/mcBandaj/mc").lookCount();
    for (int pass = 0; pass < passes; ++pass) {
        SCOPED_TRACE("pass " + std::to_string(pass + 1));
        // A new pass is ready when the roll shows and its inner clip is back at look 1; a swipe
        // sent sooner would meet the end of the pass before.
        ASSERT_TRUE(h.waitFor([&] { return roll.visible() && roll.children().front()->look() == 1; }, 5000));
        EXPECT_TRUE(guide.visible());
        // Passes count from 0, so the odd ones are mirrored: pass 0 has a positive scale, pass 1 a
        // negative one. The guide has to agree with the roll as well as with the count.
        EXPECT_EQ(guide.scaleX() < 0, pass % 2 == 1) << "right-down, then left-up, in turn";
        EXPECT_EQ(guide.scaleX() < 0, roll.scaleX() < 0);
        EXPECT_NEAR(guide.x(), roll.x(), 0.01);
        // One pass as a child swipes it.
        auto p = autoplay::Driver::centre(roll.children().front()->at("roll_" + std::to_string(roll.look())));
        // The sign follows the roll's mirroring. Six moves of 15 add up to 90 on both axes, so
        // pass 0 ends at (x + 90, y + 90) and pass 1 at (x - 90, y - 90).
        double s = roll.scaleX() < 0 ? -1 : 1;
        h.pressAt(p);
        for (int k = 1; k <= 6; ++k) h.moveTo({p.x + s * 15 * k, p.y + s * 15 * k});
        h.releaseAt({p.x + s * 90, p.y + s * 90});
        // While the roll unrolls to its end no guide shows; the next pass brings its own.
        if (roll.children().front()->playing()) {
            EXPECT_FALSE(guide.visible()) << "gone once the pass is swiped";
        }
    }
}

TEST(BonesLevel, ThePurchasePopUpShowsTheVeryToolTheCoinsBuy) {
    BonesVisit v(5000);
    auto& h = *v.h;
    v.xray();
    // Option 0 is owned and opens no pop-up, so only the two paid options are tried.
    for (int option : {1, 2}) {
        auto name = "level_bones/bt_1" + std::to_string(option);
        h.press(name);
        ASSERT_TRUE(h.exists("popUpBuy"));
        auto& tool = h.obj("popUpBuy/mc/mcItem/mcTool");
        EXPECT_TRUE(tool.visible());
        // Look 2 of the button is how the tool appears once owned. Comparing the art itself shows
        // that the pop-up offers the same picture.
        EXPECT_EQ(tool.lookAt(tool.look()).art, h.obj(name).lookAt(2).art) << name << ": its owned look";
        EXPECT_EQ(h.obj("popUpBuy/mc/mcItem").lookAt(h.look("popUpBuy/mc/mcItem")).art, nullptr)
            << "no stand-in picture beside it";
        // Closes without buying, so the row stays open and the next option can be pressed.
        h.tap("popUpBuy/bt_1");
        h.ticks(1);
    }
}

}  // namespace
}  // namespace curavel::testing
