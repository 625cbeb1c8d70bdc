// The idle hand in every phase of the dentist, flu, eye and injury levels, on a later visit.
#include <gtest/gtest.h>

#include "engine/store/record.h"
#include "game/StartCuravel.h"
#include "harness.h"
#include "levels/dentist/dentistSolver.h"
#include "levels/eye/eyeSolver.h"
#include "levels/flu/fluSolver.h"
#include "levels/frame/levelFrame.h"
#include "levels/frame/solverSupport.h"
#include "levels/injury/injurySolver.h"
#include "reusables/idleHint.h"
#include "shell/Main.h"

namespace curavel::testing {
namespace {

using engine::DisplayObject;

// Checks where the idle hand points in the dentist, flu, eye and injury levels on a visit after
// the guide. kLevels pairs each level with a solver that finishes one phase and with a predicate
// per row for the object the hand may show. The first test goes through the rows in order: it
// waits for the hand at the option, chooses it, waits again inside the phase, then has the solver
// finish so that the next row opens. The second test stops in the middle of a phase to see the
// target change with what the tool holds.
bool startsWith(const DisplayObject& o, const char* prefix) { return o.name().rfind(prefix, 0) == 0; }

// What the hand may point at in a phase: something the child still has to do there.
using StillToDo = std::function<bool(Harness&, DisplayObject&)>;

// Row r is checked by phases[r - 1]. An empty function there means the hand must not appear at all
// in that phase.
struct LevelCase {
    const char* level;
    int station;
    // Runs once the row's option is chosen and plays the phase to its end. On failure it returns
    // false and `where` says at which step.
    std::function<bool(autoplay::Driver&, int row, std::string&)> playPhase;
    std::vector<StillToDo> phases;  // one per row
};

// In the dentist level row r works on teeth at look r, so a tooth at any other look is not a valid
// target for that row.
StillToDo toothWith(int look) {
    return [look](Harness&, DisplayObject& t) { return startsWith(t, "dinte_") && t.look() == look; };
}
// Look 2 is a wound that still needs the current treatment; it goes to look 1 when done.
StillToDo openWound() {
    return [](Harness&, DisplayObject& t) { return startsWith(t, "mcRana_") && t.look() == 2; };
}
// Keeps the pointer and not a copy of the text, so the name must outlive the predicate, as a
// string literal does.
StillToDo named(const char* name) {
    return [name](Harness&, DisplayObject& t) { return t.name() == name; };
}

const LevelCase kLevels[] = {
    {"level_dentist",
     0,
     autoplay::finishDentistPhase,
     {toothWith(1), toothWith(2), toothWith(3), toothWith(4)}},
    {"level_injury",
     2,
     autoplay::playInjuryPhase,
     {openWound(), openWound(), openWound(),
      // The plaster goes from its button onto the wound.
      [](Harness&, DisplayObject& t) { return t.name() == "hitMc" && startsWith(*t.parent(), "mcRana_"); }}},
    {"level_eye",
     3,
     autoplay::playEyePhase,
     {[](Harness& h, DisplayObject& t) {
          // The right button is the one at the same look as the icon, so the icon is read when the
          // check runs, not when the table is built.
          return startsWith(t, "bt_") && t.look() == h.obj("level_eye/iconDeget").look();
      },
      [](Harness&, DisplayObject& t) { return startsWith(t, "mcSticla_") && t.visible(); },
      // The lens goes from its button into the first empty slot.
      [](Harness&, DisplayObject& t) {
          // A slot at look 1 is still empty.
          return t.name() == "hitMc" && startsWith(*t.parent(), "mcLentila_") && t.parent()->look() == 1;
      },
      [](Harness&, DisplayObject& t) { return startsWith(t, "btO_") && t.look() == 2; }}},
    {"level_flu",
     4,
     autoplay::playFluPhase,
     {named("hitMc"), named("hit2Mc"),
      // Let go with the option, the stethoscope lies there to be picked up again.
      [](Harness&, DisplayObject& t) {
          return (startsWith(t, "locS_") && t.look() == 1) || t.name() == "mcStetoscop";
      },
      // The swipe guide shows the syringe's swipe; the hand stays away.
      nullptr, [](Harness&, DisplayObject& t) { return startsWith(t, "mcSticla_") && t.visible(); }}},
};

TEST(LevelIdleHint, EveryPhaseOfEveryLevelPointsAtWhatIsStillToDoAndGoesAtThePress) {
    for (auto& c : kLevels) {
        SCOPED_TRACE(c.level);
        TempDir dir;
        auto h = visitAfterTheGuide(dir, c.station);
        auto& d = h->driver();
        auto& hand = h->obj("mcHand");
        // The cast to a reference throws when the open level is of another type, which fails the
        // test instead of leaving a null pointer.
        auto& level = dynamic_cast<levelFrame&>(*h->shell()->title()->level());
        std::string scene = std::string(c.level) + "/";
        for (int row = 1; row <= int(c.phases.size()); ++row) {
            SCOPED_TRACE("row " + std::to_string(row));
            std::string option = scene + "bt_" + std::to_string(row) + "0";
            // The row opens only after the previous phase has wound up, hence the long limit.
            ASSERT_TRUE(h->waitFor([&] { return h->obj(option).alpha() == 1; }, 20000));
            ASSERT_TRUE(h->waitFor([&] { return hand.visible(); }, 9000)) << "the row's first option";
            EXPECT_EQ(level.hintTarget(), &h->obj(option));
            h->press(option);
            EXPECT_FALSE(hand.visible()) << "gone at the press";
            h->release(option);
            // Read after the release, while the hint may count its quiet time from slightly
            // earlier. The 60 ms allowed below covers that.
            auto since = h->rt().clock().nowMs();
            if (!c.phases[std::size_t(row - 1)]) {
                // Waits the full nine seconds, longer than the idle time, to show that the hand
                // stays away. The target checks are then skipped, but the phase must still be
                // played or the next row would never open.
                EXPECT_FALSE(h->waitFor([&] { return hand.visible(); }, 9000)) << "a guide is up";
                std::string where;
                ASSERT_TRUE(c.playPhase(d, row, where)) << where;
                continue;
            }
            ASSERT_TRUE(h->waitFor([&] { return hand.visible(); }, 9000)) << "in the phase";
            EXPECT_GE(h->rt().clock().nowMs() - since, idleHint::kIdleMs - 60);
            // Used only before playPhase, which changes the scene this pointer belongs to.
            auto* t = level.hintTarget();
            ASSERT_NE(t, nullptr);
            EXPECT_TRUE(c.phases[std::size_t(row - 1)](*h, *t)) << "points at " << t->name();
            EXPECT_FALSE(hand.boundsOnStage().overlaps(t->boundsOnStage())) << "it covers " << t->name();
            // At the very top of the stage, away from the target, so the press hides the hand
            // without treating anything.
            h->pressAt({512, 4});
            EXPECT_FALSE(hand.visible()) << "gone at the next press";
            h->releaseAt({512, 4});
            std::string where;
            ASSERT_TRUE(c.playPhase(d, row, where)) << where;
        }
    }
}

}  // namespace
}  // namespace curavel::testing

namespace curavel::testing {
namespace {

// Mid-phase, once the tweezers or pliers hold what they pulled, the hand shows the tray; the
// pliers holding the new tooth, the gap it goes into.
TEST(LevelIdleHint, WhatTheToolHoldsDecidesWhereTheHandPoints) {
    struct Case {
        const char* level;
        int station;
        int row;
        const char* wound;  // the prefix of what is pulled
        // The look of something not yet pulled: 3 for a tooth, 2 for a wound.
        int pullLook;
        std::function<bool(autoplay::Driver&, int row, std::string&)> playPhase;
    } cases[] = {{"level_dentist", 0, 3, "dinte_", 3, autoplay::finishDentistPhase},
                 {"level_injury", 2, 1, "mcRana_", 2, autoplay::playInjuryPhase}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.level);
        TempDir dir;
        auto h = visitAfterTheGuide(dir, c.station);
        auto& d = h->driver();
        autoplay::SolverScene sc{d, c.level, {}};
        std::string where;
        // Chooses the first option in each row up to c.row but plays only the earlier phases, so
        // the row under test stays open with its tool in hand. The dentist case plays rows 1 and 2
        // and stops in 3; the injury case stops in row 1 at once.
        for (int row = 1; row <= c.row; ++row) {
            ASSERT_TRUE(sc.wait([&] { return sc.rowOpen(row); }, "row", where) && sc.choose(row, 0, where))
                << where;
            if (row < c.row) {
                ASSERT_TRUE(c.playPhase(d, row, where)) << where;
            }
        }
        auto& level = dynamic_cast<levelFrame&>(*h->shell()->title()->level());
        auto& hand = h->obj("mcHand");
        // Uses EXPECT because ASSERT cannot be used in a lambda that returns a value. After a
        // timeout the current target is still returned, so the caller checks it for null.
        auto idleAt = [&]() -> DisplayObject* {
            EXPECT_TRUE(h->waitFor([&] { return hand.visible(); }, 9000));
            return level.hintTarget();
        };
        auto* first = idleAt();
        ASSERT_NE(first, nullptr);
        ASSERT_TRUE(startsWith(*first, c.wound) && first->look() == c.pullLook) << first->name();
        // No press is needed: the chosen tool follows the pointer and pulls when it reaches the
        // hit area.
        d.glide(h->rt().input().pointer(), autoplay::Driver::centre(first->at("hitMc")));
        auto& tray = sc.must("mcTava");
        EXPECT_EQ(idleAt(), &tray) << "holding what it pulled";
        d.glide(h->rt().input().pointer(), autoplay::Driver::centre(tray));
        auto* next = idleAt();
        ASSERT_NE(next, nullptr);
        EXPECT_NE(next, &tray) << "the tray is done with";
        // The gap is the same object as the pulled tooth, so the exact target is known here. A
        // wound may hold a second splinter or be finished, so for the injury level it is enough
        // that the hand has left the tray.
        if (c.station == 0) {
            EXPECT_EQ(next, first) << "the new tooth goes into the gap";
        }
    }
}

}  // namespace
}  // namespace curavel::testing
