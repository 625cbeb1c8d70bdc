// The loop clock, one-shot timers, the random numbers and the game's rounding.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/headless.h"
#include "engine/platform/runtime.h"
#include "engine/platform/screen.h"
#include "engine/time/clock.h"
#include "engine/time/rng.h"
#include "engine/time/timers.h"

namespace {

using namespace engine;

TEST(Clock, TickNHappensAtFloorOfNTimes1000Over55Ms) {
    struct Case {
        std::int64_t tick, ms;
    } cases[] = {{0, 0},    {1, 18},   {2, 36},    {3, 54},    {11, 200},   {27, 490},
                 {28, 509}, {54, 981}, {55, 1000}, {56, 1018}, {110, 2000}, {5500, 100000}};
    for (auto& c : cases) {
        Clock clock;
        for (std::int64_t i = 0; i < c.tick; ++i) clock.advanceTick();
        EXPECT_EQ(clock.nowMs(), c.ms) << "tick " << c.tick;
        EXPECT_DOUBLE_EQ(clock.nowSeconds(), double(c.tick) / 55) << "tick " << c.tick;
    }
    // And for every tick of a long run, with no drift.
    Clock clock;
    for (std::int64_t n = 1; n <= 55 * 3600; ++n) {
        clock.advanceTick();
        ASSERT_EQ(clock.nowMs(), n * 1000 / 55) << "tick " << n;
    }
}

TEST(Clock, TicksForIsTheFewestTicksUntilThatManyMsHavePassed) {
    struct Case {
        std::int64_t fromTick, ms, ticks;
    } cases[] = {{0, 0, 0},     {0, 1, 1},     {0, 18, 1}, {0, 19, 2},  {0, 500, 28}, {0, 1000, 55},
                 {0, 1001, 56}, {1, 1000, 55}, {3, 1, 1},  {27, 10, 1}, {27, 20, 2},  {0, 60000, 3300}};
    for (auto& c : cases) {
        Clock clock;
        for (std::int64_t i = 0; i < c.fromTick; ++i) clock.advanceTick();
        auto start = clock.nowMs();
        auto n = clock.ticksFor(c.ms);
        EXPECT_EQ(n, c.ticks) << "from tick " << c.fromTick << ", " << c.ms << " ms";
        // The definition itself: n ticks reach the time, n - 1 do not.
        for (std::int64_t i = 0; i < n; ++i) clock.advanceTick();
        EXPECT_GE(clock.nowMs() - start, c.ms);
        if (n > 0) {
            EXPECT_LT((clock.ticks() - 1) * 1000 / 55 - start, c.ms);
        }
    }
}

TEST(Clock, PinnedDayAndTheWallClockFollowTheLoop) {
    Clock clock;
    clock.setEpochMs(1'767'225'600'000);  // 2026-01-01 00:00 UTC
    EXPECT_EQ(clock.utcDayOfMonth(), 1);
    for (int i = 0; i < 55; ++i) clock.advanceTick();
    EXPECT_EQ(clock.wallMs(), 1'767'225'601'000);
    clock.setEpochMs(1'767'225'600'000 + std::int64_t{86'400'000} * 30 - 1000);  // a second before 31 Jan
    EXPECT_EQ(clock.utcDayOfMonth(), 31);
    clock.setUtcDayOfMonth(7);
    EXPECT_EQ(clock.utcDayOfMonth(), 7);
    clock.setUtcDayOfMonth(std::nullopt);
    EXPECT_EQ(clock.utcDayOfMonth(), 31);
}

// Drives timers tick by tick and records which fired at which tick.
struct TimerRig {
    Clock clock;
    Timers timers{clock};
    Scope scope;
    std::vector<std::pair<std::int64_t, std::string>> fired;
    Timers::Handle at(std::int64_t ms, std::string name, const Scope* owner = nullptr) {
        return timers.after(ms, owner ? *owner : scope,
                            [this, name] { fired.emplace_back(clock.ticks(), name); });
    }
    void run(int ticks) {
        for (int i = 0; i < ticks; ++i) {
            clock.advanceTick();
            timers.fireDue();
        }
    }
};

TEST(Timers, FireOnceAtTheFirstTickAtOrPastTheirDueTimeInDueOrder) {
    TimerRig r;
    r.at(100, "c");
    r.at(50, "a");
    r.at(54, "b");   // due exactly at tick 3
    r.at(50, "a2");  // a tie goes in the order set
    r.at(0, "now");
    r.at(-20, "past");
    EXPECT_EQ(r.timers.pending(), 6u);
    r.run(200);
    std::vector<std::pair<std::int64_t, std::string>> want = {{1, "now"}, {1, "past"}, {3, "a"},
                                                              {3, "a2"},  {3, "b"},    {6, "c"}};
    EXPECT_EQ(r.fired, want);
    EXPECT_EQ(r.timers.pending(), 0u);

    // Set part-way through the run: due is counted from the moment it was set.
    r.fired.clear();
    r.at(1000, "later");  // now tick 200 = 3636 ms: due at 4636 ms = tick 255 (4636.36)
    r.run(100);
    ASSERT_EQ(r.fired.size(), 1u);
    EXPECT_EQ(r.fired[0].first, 255);
}

TEST(Timers, CancelledOrOwnerlessTimersNeverFire) {
    TimerRig r;
    auto gone = std::make_unique<Scope>();
    auto cancelled = r.at(50, "cancelled");
    auto kept = r.at(50, "kept");
    r.at(50, "owner gone", gone.get());
    Timers::Handle cancelledByPeer;
    // A timer that cancels another due in the same tick: the other stays silent.
    r.timers.after(40, r.scope, [&] { cancelledByPeer.cancel(); });
    cancelledByPeer = r.at(50, "cancelled by peer");
    // One that ends a scope whose timer is due in the same tick.
    auto endedByPeer = std::make_unique<Scope>();
    r.timers.after(45, r.scope, [&] { endedByPeer.reset(); });
    r.at(50, "ended by peer", endedByPeer.get());

    cancelled.cancel();
    cancelled.cancel();  // cancelling twice is once
    gone.reset();
    EXPECT_FALSE(cancelled.pending());
    EXPECT_TRUE(kept.pending());
    r.run(100);
    std::vector<std::pair<std::int64_t, std::string>> want = {{3, "kept"}};
    EXPECT_EQ(r.fired, want);
    EXPECT_FALSE(kept.pending()) << "a fired timer is no longer pending";
    kept.cancel();  // cancelling a fired timer is harmless
    Timers::Handle empty;
    empty.cancel();
    EXPECT_FALSE(empty.pending());
}

TEST(Timers, AScreenThatGoesTakesItsTimersWithIt) {
    HeadlessPlatform platform;
    RuntimeOptions o;
    o.assets = CURAVEL_DEFAULT_ASSETS;
    Runtime rt(o, platform);
    int fired = 0, kept = 0;
    auto popup = std::make_unique<Screen>(rt);
    auto lobby = std::make_unique<Screen>(rt);
    popup->after(100, [&] { ++fired; });
    lobby->after(100, [&] { ++kept; });
    // A screen that asks to end everything it started keeps working for new timers.
    lobby->after(50, [&] { ++fired; });
    lobby->cancelAll();
    lobby->after(100, [&] { ++kept; });
    rt.advanceMs(50);
    popup.reset();
    rt.advanceMs(1000);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(kept, 1);
}

// A timer armed from inside a timer is due from that moment: even with no delay it must
// wait for the next tick, or a timer that re-arms itself freezes the loop in one tick.
TEST(Timers, ATimerArmedByATimerFiresNoEarlierThanTheNextTick) {
    TimerRig r;
    int calls = 0;
    std::function<void()> again = [&] {
        if (++calls < 1000) r.timers.after(0, r.scope, again);
    };
    r.timers.after(0, r.scope, again);
    r.run(1);
    EXPECT_EQ(calls, 1);
    r.run(4);
    EXPECT_EQ(calls, 5);
}

TEST(Rng, ScriptedDrawsComeFirstThenTheSeededSequenceUntouched) {
    Rng plain(42), scripted(42);
    scripted.script({0.25, 0.999});
    scripted.script(0.0);
    EXPECT_EQ(scripted.scripted(), 3u);
    EXPECT_EQ(scripted.uniform(), 0.25);
    EXPECT_EQ(scripted.uniform(), 0.999);
    EXPECT_EQ(scripted.uniform(), 0.0);
    EXPECT_EQ(scripted.scripted(), 0u);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(scripted.uniform(), plain.uniform()) << "draw " << i;

    scripted.script({0.5, 0.5});
    scripted.clearScript();
    EXPECT_EQ(scripted.uniform(), plain.uniform());
}

TEST(Rng, SameSeedSameSequenceAndEveryDrawInZeroToOne) {
    Rng a(7), b(7), c(8);
    std::vector<double> seqA, seqB, seqC;
    double lo = 1, hi = 0, sum = 0;
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        double v = a.uniform();
        seqA.push_back(v);
        seqB.push_back(b.uniform());
        seqC.push_back(c.uniform());
        lo = std::min(lo, v), hi = std::max(hi, v), sum += v;
        ASSERT_GE(v, 0.0);
        ASSERT_LT(v, 1.0);
    }
    EXPECT_EQ(seqA, seqB);
    EXPECT_NE(seqA, seqC);
    EXPECT_LT(lo, 0.001);
    EXPECT_GT(hi, 0.999);
    EXPECT_NEAR(sum / n, 0.5, 0.01);
    a.reseed(7);
    EXPECT_EQ(a.uniform(), seqA[0]);
}

TEST(Rounding, HalvesGoUp) {
    struct Case {
        double v;
        long want;
    } cases[] = {{0.5, 1},
                 {1.5, 2},
                 {2.5, 3},
                 {-0.5, 0},
                 {-1.5, -1},
                 {-2.5, -2},
                 {2.49, 2},
                 {2.51, 3},
                 {0, 0},
                 {-0.49, 0},
                 {-0.51, -1},
                 {99.5, 100},
                 {1e9 + 0.5, 1000000001}};
    for (auto& c : cases) EXPECT_EQ(roundHalfUp(c.v), c.want) << c.v;
}

}  // namespace
