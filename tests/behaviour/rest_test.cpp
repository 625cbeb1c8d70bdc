// A screen that waits for the child rests whole after a minute without input, and the next
// input wakes it where it stood; a child who is playing never meets the rest.
#include <gtest/gtest.h>

#include "harness.h"
#include "game/StartCuravel.h"
#include "lobby/Curavel.h"
#include "shell/Main.h"
#include "reusables/idleHint.h"

namespace {

using namespace curavel;
using namespace curavel::testing;

HarnessOptions drawing() {
    HarnessOptions o;
    o.draw = true;
    return o;
}

TEST(Rest, AMinuteWithoutInputRestsTheScreenUntilTheNextInput) {
    struct Case {
        const char* screen;
        std::function<std::unique_ptr<Harness>(const TempDir&)> open;
    } cases[] = {
        {"lobby", [](const TempDir& d) { return playOnRecord(d, {}, {}, drawing()); }},
        {"shop open over the lobby",
         [](const TempDir& d) {
             auto h = playOnRecord(d, {}, {}, drawing());
             h->tap("btShop");
             return h;
         }},
        {"bones level waiting", [](const TempDir& d) { return visitStation(d, 1, 0, {}, true); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.screen);
        TempDir dir;
        auto h = c.open(dir);
        h->moveTo({5, 5});  // the child's last input
        h->advance(kRestAfterIdleMs - 1000);
        EXPECT_FALSE(h->rt().resting());
        h->advance(2000);
        ASSERT_TRUE(h->rt().resting());
        int frames = h->rt().framesDrawn();
        auto changes = h->rt().displayChanges();
        std::int64_t from = h->rt().clock().nowMs();
        h->advance(30000);
        EXPECT_EQ(h->rt().framesDrawn(), frames);
        EXPECT_EQ(h->rt().displayChanges(), changes);
        EXPECT_EQ(h->rt().nextDueMs(), std::numeric_limits<std::int64_t>::max()) << "a window sleeps";
        EXPECT_GE(h->rt().clock().nowMs(), from + 30000) << "the loop's own time goes on";

        h->moveTo({5, 5});
        EXPECT_FALSE(h->rt().resting());
        h->advance(16000);
        EXPECT_GT(h->rt().framesDrawn(), frames) << "awake again";
    }
}

// Two identical games rest from the same moment, one for a second and one for half a
// minute. Woken, both go on alike: arrivals, walks and timers kept what they had left. A
// third, with a child looking on, never rests and fills the row at the usual pace.
TEST(Rest, WakingGoesOnWhereItStoodAndALookingOnChildNeverRests) {
    TempDir shortDir, longDir, watchedDir;
    auto brief = playOnRecord(shortDir), lasting = playOnRecord(longDir), watched = playOnRecord(watchedDir);
    brief->advance(kRestAfterIdleMs + 1000);
    lasting->advance(kRestAfterIdleMs + 30000);
    ASSERT_TRUE(brief->rt().resting());
    ASSERT_TRUE(lasting->rt().resting());
    brief->moveTo({5, 5});
    lasting->moveTo({5, 5});
    auto& a = *brief->shell()->title()->lobby();
    auto& b = *lasting->shell()->title()->lobby();
    int seatedAtRest = a.clientRamas();
    for (int step = 0; step < 40; ++step) {
        SCOPED_TRACE(step);
        brief->advance(1000);
        lasting->advance(1000);
        ASSERT_EQ(a.clientRamas(), b.clientRamas());
        ASSERT_EQ(a.clientVenit(), b.clientVenit());
        EXPECT_EQ(brief->obj("lobbyMc/clientVenit").x(), lasting->obj("lobbyMc/clientVenit").x());
        EXPECT_EQ(brief->obj("lobbyMc/clientVenit").alpha(), lasting->obj("lobbyMc/clientVenit").alpha());
    }
    EXPECT_GT(a.clientRamas(), seatedAtRest) << "arrivals went on after waking";

    watched->watch(kRestAfterIdleMs + 30000);
    EXPECT_FALSE(watched->rt().resting());
    EXPECT_EQ(watched->shell()->title()->lobby()->clientRamas(), 5);
}

}  // namespace
