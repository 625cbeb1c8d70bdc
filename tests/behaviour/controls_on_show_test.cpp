// The rules' look at the controls a child can reach is kept between ticks; after every tick
// of a played game it must be what a fresh look finds.
#include <gtest/gtest.h>

#include "harness.h"
#include "shell/autoplay/autoplay.h"
#include "shell/autoplay/invariants.h"

namespace curavel::testing {
namespace {

std::string listed(const std::vector<autoplay::Invariants::Control>& cs) {
    std::string s;
    for (auto& c : cs) s += c.path + "@" + std::to_string(c.at.x) + "," + std::to_string(c.at.y) + " ";
    return s;
}

// Two customers through the lobby, a level, the shop and the pop-ups on the way: controls
// are covered, hidden, moved and dragged; the kept look must see each on the very tick.
TEST(ControlsOnShow, TheKeptLookIsAFreshLookAfterEveryTick) {
    Harness h;
    autoplay::Invariants kept(h.session(), h.driver());
    std::string before;
    int ticks = 0, changed = 0, differed = 0;
    autoplay::Limits limits;
    limits.afterTick = [&] {
        kept.check();
        autoplay::Invariants fresh(h.session(), h.driver());
        fresh.check();
        auto now = listed(kept.controls());
        if (now != listed(fresh.controls()) && ++differed <= 3)
            ADD_FAILURE() << "tick " << h.rt().clock().ticks() << "\nkept:  " << now
                          << "\nfresh: " << listed(fresh.controls());
        ++ticks;
        if (now != before) ++changed;
        before = now;
    };
    auto s = autoplay::play(h.session(), h.driver(), 2, limits);
    ASSERT_EQ(s.verdict, autoplay::Verdict::Done) << s.where;
    EXPECT_EQ(differed, 0) << "of " << ticks << " ticks";
    EXPECT_GT(changed, 50) << "the controls on show changed on so many ticks";
}

}  // namespace
}  // namespace curavel::testing
