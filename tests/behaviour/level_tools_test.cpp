// Carried tools in the dentist, flu and injury levels: let go away from their targets, or
// when the leave question comes up, they go back where they were picked up: their place in
// the scene, or the option they were chosen with when that place is out of sight.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/store/record.h"
#include "harness.h"
#include "levels/dentist/dentistSolver.h"
#include "levels/flu/fluSolver.h"
#include "levels/frame/solverSupport.h"
#include "levels/injury/injurySolver.h"

namespace curavel::testing {
namespace {

using engine::Vec2;

// Each row names one carried tool and how to reach it. The test visits the level at station, plays
// the rows before row, picks the tool up and lets it go in several ways, then finishes the row.
// playPhase does both the earlier rows and the last one, so it has to work for each row from 1 up
// to row.
struct ToolCase {
    const char* level;
    int station;
    int row;
    const char* tool;
    std::function<bool(autoplay::Driver&, int row, std::string&)> playPhase;
};

// Station decides which level opens and level is the scene searched for the tool, so the two have
// to agree in each entry.
const ToolCase kTools[] = {
    {"level_dentist", 0, 1, "mcPerie", autoplay::finishDentistPhase},
    {"level_dentist", 0, 3, "mcCleste", autoplay::finishDentistPhase},
    {"level_injury", 2, 1, "mcPenseta", autoplay::playInjuryPhase},
    {"level_injury", 2, 2, "mcVata", autoplay::playInjuryPhase},
    {"level_injury", 2, 3, "mcAc", autoplay::playInjuryPhase},
    {"level_flu", 4, 1, "mcTermometru", autoplay::playFluPhase},
    {"level_flu", 4, 2, "mcGheata", autoplay::playFluPhase},
};

// Low in the middle of the stage, where no level has anything to treat.
constexpr Vec2 kAway{512, 585};

TEST(LevelTools, LetGoAwayFromTheTargetsOrAtTheLeaveQuestionAToolGoesBack) {
    for (auto& c : kTools) {
        SCOPED_TRACE(std::string(c.level) + " " + c.tool);
        TempDir dir;
        auto h = visitAfterTheGuide(dir, c.station);
        auto& d = h->driver();
        autoplay::SolverScene sc{d, c.level, {}};
        std::string where;
        for (int row = 1; row < c.row; ++row)
            ASSERT_TRUE(sc.wait([&] { return sc.rowOpen(row); }, "row", where) && sc.choose(row, 0, where) &&
                        c.playPhase(d, row, where))
                << where;
        ASSERT_TRUE(sc.wait([&] { return sc.rowOpen(c.row); }, "row", where)) << where;
        auto& tool = sc.must(c.tool);
        Vec2 home{tool.x(), tool.y()};
        // A tool kept out of sight until chosen goes back to the option it came from, in sight.
        bool hidden = !tool.boundsOnStage().overlaps({0, 0, 1024, 600});
        ASSERT_TRUE(sc.choose(c.row, 0, where)) << where;
        Vec2 picked = h->rt().input().pointer();
        auto atHome = [&] {
            if (!hidden) return tool.x() == home.x && tool.y() == home.y;
            Vec2 at = tool.parent()->localToStage({tool.x(), tool.y()});
            return std::hypot(at.x - picked.x, at.y - picked.y) < 0.5;
        };

        d.glide(h->rt().input().pointer(), kAway);
        EXPECT_FALSE(atHome()) << "carried with the finger";
        d.pressAt(kAway);
        d.releaseAt(kAway);
        EXPECT_TRUE(h->waitFor(atHome, 400)) << "let go away from its targets, it goes back";
        EXPECT_TRUE(h->rt().input().pointerVisible());

        d.pressAt(kAway);
        EXPECT_TRUE(tool.boundsOnStage().overlaps({kAway.x - 1, kAway.y - 1, 2, 2}) || !atHome())
            << "the next press brings it to the finger";
        ASSERT_TRUE(h->back());
        EXPECT_TRUE(h->waitFor(atHome, 400)) << "the leave question lets it go";
        d.glide(kAway, {400, 300});
        d.releaseAt({400, 300});
        EXPECT_TRUE(atHome()) << "and the finger leaves it be while the question is up";
        ASSERT_TRUE(h->back()) << "Back closes the question";
        d.pressAt(kAway);
        EXPECT_FALSE(atHome()) << "carried again after the question";
        d.releaseAt(kAway);
        EXPECT_TRUE(h->waitFor(atHome, 400));
        ASSERT_TRUE(c.playPhase(d, c.row, where)) << where;
    }
}

}  // namespace
}  // namespace curavel::testing
