// Property tweens: curves, delay, per-update hook, completion, stop, and their end with
// their owner or their target.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/display/display_object.h"
#include "engine/platform/headless.h"
#include "engine/platform/runtime.h"
#include "engine/platform/screen.h"
#include "engine/time/clock.h"
#include "engine/tween/tweens.h"

namespace {

using namespace engine;

// A tween's settings, spelled out field by field.
struct Motion : TweenOptions {
    // The parameter can't be called seconds without hiding the inherited field. Motion adds no
    // data of its own, so passing it where a TweenOptions is wanted loses nothing.
    explicit Motion(double s) { seconds = s; }
    // The comma operator makes each setter assign first and then return *this, so calls chain on a
    // temporary such as Motion(1).after(0.5).each(f), which lives until the end of the full
    // expression.
    Motion& bounce() { return ease = Ease::BounceOut, *this; }
    Motion& after(double d) { return delay = d, *this; }
    Motion& each(std::function<void()> f) { return onUpdate = std::move(f), *this; }
    Motion& then(std::function<void()> f) { return onComplete = std::move(f), *this; }
};

// Holds everything a tween needs without a Runtime. clock stands before tweens because members are
// built in declaration order and tweens is constructed from it.
struct TweenRig {
    Clock clock;
    Tweens tweens{clock};
    Scope scope;
    DisplayPtr obj = DisplayObject::create("obj");
    // One step is one tick, and 55 ticks make 1000 ms. Times in the tests are whole milliseconds,
    // rounded down: tick 27 is 490 ms (490.9), tick 28 is 509 ms. The clock must move before the
    // update, or the tweens would see the previous tick's time.
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            clock.advanceTick();
            tweens.update();
        }
    }
};

TEST(Tween, LinearPassesTheMidpointAndLandsExactly) {
    TweenRig r;
    r.obj->setPosition(0, 100);
    r.obj->setAlpha(1);
    // Three properties share one tween, two of them falling, so the midpoint checks cover both
    // directions.
    auto h = r.tweens.to(*r.obj, {{"x", 100}, {"y", 0}, {"alpha", 0}}, Motion(2), r.scope);
    r.step(55);  // 1000 ms
    EXPECT_DOUBLE_EQ(r.obj->x(), 50);
    EXPECT_DOUBLE_EQ(r.obj->y(), 50);
    EXPECT_DOUBLE_EQ(r.obj->alpha(), 0.5);
    // 82 ticks in all give 1490 ms, and 1490 / 2000 of the way to 100 is 74.5.
    r.step(27);  // 1490 ms
    EXPECT_DOUBLE_EQ(r.obj->x(), 74.5);
    EXPECT_TRUE(h.running());
    r.step(28);  // 2000 ms
    EXPECT_DOUBLE_EQ(r.obj->x(), 100);
    EXPECT_DOUBLE_EQ(r.obj->y(), 0);
    EXPECT_DOUBLE_EQ(r.obj->alpha(), 0);
    EXPECT_FALSE(h.running());
    // Extra ticks past the end show that the finished tween no longer writes to the object.
    r.step(10);
    EXPECT_DOUBLE_EQ(r.obj->x(), 100);
    EXPECT_EQ(r.tweens.running(), 0u);
}

TEST(Tween, BounceOutCurveHasItsKnownShape) {
    const double d = 2.75;
    // The curve is made of parabolas scaled by 7.5625, which is 2.75 squared, so the first fall
    // reaches 1 at t = 1/2.75. At 0.5 the second arc gives 7.5625 * (0.5 - 1.5/2.75)^2 + 0.75 =
    // 0.765625. The rows at -1 and 2 require input outside 0..1 to be clamped.
    struct Case {
        double t, want;
    } cases[] = {
        {-1, 0},         {0, 0},     {1 / d, 1},  {0.2, 7.5625 * 0.04},
        {0.5, 0.765625}, {2 / d, 1}, {0.8, 0.94}, {2.5 / d, 1},
        {0.9, 0.988125}, {1, 1},     {2, 1},
    };
    for (auto& c : cases) EXPECT_NEAR(ease(Ease::BounceOut, c.t), c.want, 1e-9) << "t=" << c.t;

    // lo and hi start swapped so that the first sample replaces both, and prev starts below 0 so
    // that the value 0 at t = 0 counts as a rise.
    double prev = -1, lo = 1, hi = 0;
    for (int i = 0; i <= 1000; ++i) {
        double t = i / 1000.0, v = ease(Ease::BounceOut, t);
        lo = std::min(lo, v), hi = std::max(hi, v);
        if (t <= 1 / d) {
            EXPECT_GT(v, prev) << "the first fall rises steadily, t=" << t;
            prev = v;
        }
        // No jumps between the bounces.
        double next = ease(Ease::BounceOut, t + 0.001);
        // The steepest slope is 5.5, at the end of the first fall, so a step of 0.001 moves the
        // value by about 0.0055 at most; 0.02 leaves room for that but not for a break between
        // arcs.
        EXPECT_LT(std::abs(next - v), 0.02) << "t=" << t;
    }
    EXPECT_GE(lo, 0.0);
    EXPECT_LE(hi, 1.0 + 1e-12) << "bounce-out never overshoots";
    for (double t : {0.0, 0.3, 0.77, 1.0}) EXPECT_DOUBLE_EQ(ease(Ease::Linear, t), t);
}

TEST(Tween, BounceOutDrivesTheProperty) {
    TweenRig r;
    r.tweens.to(*r.obj, {{"y", 200}}, Motion(2).bounce(), r.scope);
    r.step(55);  // half way
    EXPECT_NEAR(r.obj->y(), 200 * 0.765625, 1e-9);
    r.step(55);
    EXPECT_DOUBLE_EQ(r.obj->y(), 200);
}

TEST(Tween, DelayHoldsStillAndTheStartIsReadWhenTheMotionBegins) {
    TweenRig r;
    r.obj->setX(10);
    int updates = 0;
    r.tweens.to(*r.obj, {{"x", 110}}, Motion(1).after(0.5).each([&] { ++updates; }), r.scope);
    r.step(27);  // 490 ms: still waiting
    EXPECT_EQ(r.obj->x(), 10);
    EXPECT_EQ(updates, 0) << "no updates during the delay";
    r.obj->setX(20);  // moved by something else before the tween starts
    r.step(1);        // 509 ms: 9 ms into the motion
    // The start value is 20, not the 10 held when the tween was created, so the distance is 90 and
    // 9 ms of 1000 gives 20.81.
    EXPECT_NEAR(r.obj->x(), 20 + 90 * 0.009, 1e-9);
    // Brings the total to 82 ticks: 1490 ms less the 500 ms delay is 990 ms of motion. The next
    // tick, at 1509 ms, passes the end and must land on 110 exactly.
    r.step(55 + 27 - 28);  // 1490 ms
    EXPECT_NEAR(r.obj->x(), 20 + 90 * 0.990, 1e-9);
    r.step(1);
    EXPECT_DOUBLE_EQ(r.obj->x(), 110);
}

TEST(Tween, OnUpdateEveryTickThenOnCompleteOnceAfterTheLastUpdate) {
    TweenRig r;
    std::vector<std::string> log;
    // A distance of 55 over 55 ticks moves x by about 1 per tick. Rounding hides the lost
    // fractions of a millisecond: tick 1 is 18 ms, x is 0.99, and the log reads u1.
    r.tweens.to(*r.obj, {{"x", 55}},
                Motion(1)
                    .each([&] { log.push_back("u" + std::to_string(static_cast<int>(r.obj->x() + 0.5))); })
                    .then([&] { log.push_back("done"); }),
                r.scope);
    r.step(100);
    ASSERT_EQ(log.size(), 56u) << "one update per tick for 55 ticks, then the completion";
    EXPECT_EQ(log.front(), "u1");
    EXPECT_EQ(log[54], "u55");
    EXPECT_EQ(log.back(), "done");
}

// A stepped motion holds each place for its step, says when the next comes so that the loop
// can sleep until then, and still lands exactly on time.
TEST(Tween, AStepHoldsEachPlaceUntilTheNextAndLandsOnTime) {
    TweenRig r;
    int updates = 0, done = 0;
    TweenOptions how = Motion(1).each([&] { ++updates; }).then([&] { ++done; });
    // Places fall due at 300, 600 and 900 ms and are reached on the first tick at or after each:
    // 309, 600 and 909 ms. x then holds the place's own value, 30 rather than 30.9.
    how.step = 0.3;
    r.tweens.to(*r.obj, {{"x", 100}}, how, r.scope);
    std::vector<std::pair<std::int64_t, double>> places;  // when x changed, to what
    // Ending on done matters because nextDueMs() is unwrapped with value() at the top of each
    // pass, which needs a tween still waiting.
    for (int i = 0; i < 60 && !done; ++i) {
        std::int64_t due = r.tweens.nextDueMs().value();
        double before = r.obj->x();
        r.step();
        if (r.obj->x() != before) {
            places.push_back({r.clock.nowMs(), r.obj->x()});
            EXPECT_LE(due, r.clock.nowMs()) << "the change came before the loop was told to wake";
        } else if (i > 0) {
            EXPECT_GT(due, r.clock.nowMs()) << "woken for nothing";
        }
    }
    std::vector<std::pair<std::int64_t, double>> expected = {{309, 30}, {600, 60}, {909, 90}, {1000, 100}};
    ASSERT_EQ(places.size(), expected.size());
    for (std::size_t i = 0; i < places.size(); ++i) {
        EXPECT_EQ(places[i].first, expected[i].first);
        EXPECT_NEAR(places[i].second, expected[i].second, 1e-9);
    }
    EXPECT_EQ(updates, 5) << "the start, each step and the end";
    EXPECT_EQ(done, 1);
}

TEST(Tween, AZeroLengthTweenJumpsAndCompletesOnTheNextUpdate) {
    TweenRig r;
    int done = 0;
    r.tweens.to(*r.obj, {{"rotation", 90}}, Motion(0).then([&] { ++done; }), r.scope);
    r.step();
    EXPECT_EQ(r.obj->rotation(), 90);
    r.step(5);
    EXPECT_EQ(done, 1);
}

TEST(Tween, RestartingFromOnCompleteLoopsWithoutAGap) {
    TweenRig r;
    int laps = 0;
    // The lambda captures lap by reference so that it can hand itself to the next tween; each
    // then() takes its own copy.
    std::function<void()> lap = [&] {
        ++laps;
        // A tween starts from the current value, so without this reset the next lap would run from
        // 360 to 360.
        r.obj->setRotation(0);
        r.tweens.to(*r.obj, {{"rotation", 360}}, Motion(1).then(lap), r.scope);
    };
    r.tweens.to(*r.obj, {{"rotation", 360}}, Motion(1).then(lap), r.scope);
    r.step(55 * 4);
    EXPECT_EQ(laps, 4);
    EXPECT_EQ(r.tweens.running(), 1u);
    // Tick 221 is 4018 ms, so the fifth lap is 18 ms in, counted from the moment the fourth
    // completed.
    r.step(1);
    EXPECT_NEAR(r.obj->rotation(), 360 * 0.018, 1e-9);
}

TEST(Tween, StopLeavesThePropertyWhereItIsAndNeverCompletes) {
    struct Case {
        const char* how;
        // Each way of stopping receives the rig and handle as arguments, since the loop builds
        // fresh ones for each case.
        std::function<void(TweenRig&, Tweens::Handle&)> stop;
    } cases[] = {
        {"handle", [](TweenRig&, Tweens::Handle& h) { h.stop(); }},
        {"stopAllOf", [](TweenRig& r, Tweens::Handle&) { r.tweens.stopAllOf(*r.obj); }},
        {"owner cancelAll", [](TweenRig& r, Tweens::Handle&) { r.scope.cancelAll(); }},
    };
    for (auto& c : cases) {
        TweenRig r;
        int done = 0, updates = 0;
        auto h = r.tweens.to(*r.obj, {{"x", 100}}, Motion(2).each([&] { ++updates; }).then([&] { ++done; }),
                             r.scope);
        r.step(55);
        c.stop(r, h);
        int updatesThen = updates;
        EXPECT_FALSE(h.running()) << c.how;
        r.step(200);
        EXPECT_DOUBLE_EQ(r.obj->x(), 50) << c.how;
        EXPECT_EQ(done, 0) << c.how;
        EXPECT_EQ(updates, updatesThen) << c.how;
        h.stop();  // stopping what is stopped changes nothing
        EXPECT_EQ(r.tweens.running(), 0u) << c.how;
    }
}

TEST(Tween, StopFromItsOwnUpdateHookEndsItAtOnce) {
    TweenRig r;
    int done = 0;
    // Declared before the tween so that the hook can capture it by reference; it is assigned by
    // the time the first step runs the hook.
    Tweens::Handle h;
    h = r.tweens.to(*r.obj, {{"x", 100}},
                    Motion(1)
                        .each([&] {
                            if (r.obj->x() >= 50) h.stop();
                        })
                        .then([&] { ++done; }),
                    r.scope);
    r.step(100);
    EXPECT_EQ(done, 0);
    EXPECT_GE(r.obj->x(), 50);
    // x is 49 at 490 ms and 50.9 at 509 ms, where the hook stops it. One update more would give
    // 52.7, so this bound catches a late stop.
    EXPECT_LT(r.obj->x(), 52);

    // Stopped in its very last update: it reached the end but must not report it.
    TweenRig last;
    int lastDone = 0;
    Tweens::Handle lh;
    lh = last.tweens.to(*last.obj, {{"x", 100}},
                        Motion(1)
                            .each([&] {
                                if (last.obj->x() == 100) lh.stop();
                            })
                            .then([&] { ++lastDone; }),
                        last.scope);
    last.step(100);
    EXPECT_EQ(last.obj->x(), 100);
    EXPECT_EQ(lastDone, 0);
}

TEST(Tween, EndsSilentlyWhenItsScreenGoes) {
    HeadlessPlatform platform;
    RuntimeOptions o;
    o.assets = CURAVEL_DEFAULT_ASSETS;
    Runtime rt(o, platform);
    // The object belongs to the stage, not the screen, so it outlives the screen and its x can
    // still be read afterwards.
    auto& obj = rt.stage().addChild(DisplayObject::create("obj"));
    auto screen = std::make_unique<Screen>(rt);
    int done = 0, updates = 0;
    auto h = screen->tween(obj, {{"x", 100}}, Motion(1).each([&] { ++updates; }).then([&] { ++done; }));
    rt.advanceMs(500);
    double x = obj.x();
    int updatesThen = updates;
    EXPECT_GT(x, 0);
    screen.reset();
    EXPECT_FALSE(h.running());
    rt.advanceMs(2000);
    EXPECT_EQ(obj.x(), x);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(updates, updatesThen);
}

TEST(Tween, EndsSilentlyWhenItsTargetGoes) {
    TweenRig r;
    int done = 0, updates = 0;
    auto h = r.tweens.to(*r.obj, {{"scale", 2}}, Motion(1).each([&] { ++updates; }).then([&] { ++done; }),
                         r.scope);
    r.step(10);
    int updatesThen = updates;
    r.obj.reset();
    // Checked before any further step: the handle must report the end as soon as the target is
    // gone, not at the next update.
    EXPECT_FALSE(h.running());
    r.step(100);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(updates, updatesThen);
    EXPECT_EQ(r.tweens.running(), 0u);

    // A target that goes in the middle of an update, from another tween's hook.
    TweenRig q;
    auto other = DisplayObject::create("other");
    int otherDone = 0;
    // Both tweens fall due on the same tick, 509 ms. The first one's completion destroys the
    // second one's target, so the second must be dropped within that very update instead of
    // completing.
    q.tweens.to(*q.obj, {{"x", 1}}, Motion(0.5).then([&] { other.reset(); }), q.scope);
    q.tweens.to(*other, {{"x", 1}}, Motion(0.5).then([&] { ++otherDone; }), q.scope);
    q.step(100);
    EXPECT_EQ(otherDone, 0);
}

TEST(Tween, UnknownPropertiesAreRefusedAndValuesTweenThroughAccessors) {
    TweenRig r;
    EXPECT_THROW(r.tweens.to(*r.obj, {{"colour", 1}}, {}, r.scope), std::invalid_argument);
    // The refusal must come before anything is registered, leaving no half-made tween behind.
    EXPECT_EQ(r.tweens.running(), 0u);
    double volume = 1;
    r.tweens.value([&] { return volume; }, [&](double v) { volume = v; }, 0, Motion(1), r.scope);
    // Integer division makes this 27 + 1 = 28 ticks.
    r.step(55 / 2 + 1);  // 509 ms
    EXPECT_NEAR(volume, 1 - 0.509, 1e-9);
    r.step(55);
    EXPECT_EQ(volume, 0);
}

}  // namespace
