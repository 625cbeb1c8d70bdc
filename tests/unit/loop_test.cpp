// The loop: loading holds the game's clock, and idle ticks can be slept through.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>

#include "engine/core/guarded.h"
#include "engine/platform/headless.h"
#include "engine/platform/runtime.h"
#include "engine/platform/screen.h"

namespace {

using namespace engine;

// Stands for "nothing is due" in what nextDueMs() returns, and given to restUntil() it means a
// rest without end. Being the largest value, it must not be added to: now + kNever would overflow.
constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();

struct Rig {
    // Declared before rt, so it is built first and destroyed last; the runtime is constructed on
    // it and must not outlive it.
    HeadlessPlatform platform;
    std::unique_ptr<Runtime> rt;
    // Owner of the work a test starts. As the last member it is destroyed first, while the runtime
    // is still there.
    Scope scope;
    explicit Rig(bool draw) {
        RuntimeOptions o;
        o.assets = CURAVEL_DEFAULT_ASSETS;
        rt = std::make_unique<Runtime>(o, platform);
        if (draw) rt->attachRenderer(platform.renderer());
    }
    // A screen's worth of pictures: more than one slice decodes.
    DisplayObject& bigScreen() { return rt->stage().addChild(rt->layouts().build("lobby_scene")); }
    // Puts an object on the stage whose look is a bare rectangle with no picture set, enough to be
    // hit by a tap at a known place without anything to decode. The stage keeps the object, and
    // the reference is good while it stays there.
    DisplayObject& button(Rect r) {
        auto art = std::make_shared<Art>();
        art->rect = r;
        auto o = DisplayObject::create("button");
        o->setLooks({Look{art}});
        return rt->stage().addChild(o);
    }
};

// Queues a timer and a tap while pictures are being decoded, then follows both. The tap must
// arrive in the tick that ends the loading, with the clock still at the held time, and the timer
// only in the tick after that.
TEST(Loading, AScreensPicturesHoldTheClockInputWaitsAndMeetsTheSameMoment) {
    Rig r(true);
    r.rt->tick();
    bool fired = false;
    // Already due when the next tick starts, and that same tick discovers the missing pictures.
    // Whether it fires there is not what is tested, so the flag is cleared afterwards and a second
    // timer is set once the clock is known to be held.
    r.rt->timers().after(0, r.scope, [&] { fired = true; });
    std::int64_t tappedAt = -1;
    r.bigScreen();
    auto& b = r.button({0, 0, 50, 50});
    r.rt->input().on(b, PointerKind::Tap, r.scope, [&](const PointerEvent&) { tappedAt = r.rt->clock().nowMs(); });
    r.rt->tick();
    fired = false;  // due in the tick that found the pictures missing
    ASSERT_TRUE(r.rt->loading());
    // Read only after loading() is confirmed, so this is the frozen time that the clock and the
    // tap are both compared with.
    std::int64_t heldAt = r.rt->clock().nowMs();
    r.rt->timers().after(0, r.scope, [&] { fired = true; });
    r.rt->input().pointerDown({10, 10});
    r.rt->input().pointerUp({10, 10});
    int held = 0;
    while (r.rt->loading()) {
        // Checked before each tick, so the tick that finishes the loading is not covered here.
        // That tick may deliver the tap, which is why tappedAt is compared with heldAt only after
        // the loop.
        EXPECT_EQ(r.rt->clock().nowMs(), heldAt);
        EXPECT_EQ(tappedAt, -1) << "input waits for the screen";
        r.rt->tick();
        ++held;
    }
    // At least two ticks are needed to tell slicing from one long decode: a loader doing
    // everything in a single tick would leave held at 1.
    EXPECT_GT(held, 1) << "decoded in slices";
    EXPECT_FALSE(fired);
    EXPECT_EQ(tappedAt, heldAt) << "the tap meets the game at the moment it came";
    r.rt->tick();
    EXPECT_TRUE(fired);
}

TEST(Loading, TheLoadingScreenIsDrawnInPlaceOfTheStageOnlyWhenGiven) {
    for (bool withScreen : {false, true}) {
        SCOPED_TRACE(withScreen ? "with a loading screen" : "without");
        Rig r(true);
        if (withScreen) r.rt->setLoadingScreen(r.rt->layouts().build("loading"));
        // Ticks at least once, then until nothing is loading, so that pictures the loading screen
        // itself may need are finished before the frame count is taken.
        do r.rt->tick();
        while (r.rt->loading());
        int before = r.rt->framesDrawn();
        r.bigScreen();
        r.rt->tick();
        int frames = 0;
        while (r.rt->loading()) {
            // Taken before the tick, so the last value kept leaves out the tick that ends the
            // loading. Anything that tick draws, such as the finished stage, would otherwise be
            // mistaken for a loading frame.
            frames = r.rt->framesDrawn() - before;
            r.rt->tick();
        }
        if (withScreen) {
            EXPECT_GE(frames, 1);
        } else {
            EXPECT_EQ(frames, 0) << "the last frame stays";
        }
        int afterLoad = r.rt->framesDrawn();
        r.rt->tick();
        // An upper bound only: a tick may draw nothing, but it must not draw twice to make up for
        // the time spent loading.
        EXPECT_LE(r.rt->framesDrawn(), afterLoad + 1);
    }
}

// The job returns true on its third call. Three ticks therefore pass with the game clock at 0
// ticks, and the fourth is the first one the game counts.
TEST(Loading, AJobHoldsTheClockUntilItSaysItIsDone) {
    Rig r(false);
    int calls = 0;
    r.rt->load(r.scope, [&](std::int64_t) { return ++calls == 3; });
    for (int i = 0; i < 3; ++i) {
        // Checked before the tick, so it holds for the job as soon as it is registered and after
        // its first and second calls, which return false.
        EXPECT_TRUE(r.rt->loading());
        r.rt->tick();
    }
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(r.rt->loading());
    EXPECT_EQ(r.rt->clock().ticks(), 0);
    r.rt->tick();
    EXPECT_EQ(r.rt->clock().ticks(), 1);
}

// Each case starts one kind of work in a fresh rig and compares nextDueMs() with the time that
// work next needs a tick. A deadline too late would let the loop sleep past the work, and one too
// early would wake it for nothing.
TEST(IdleLoop, TheNextDeadlineIsWhatIsDueSoonest) {
    struct Case {
        const char* what;
        std::function<void(Rig&)> arrange;
        std::int64_t dueMs;  // from now; kNever: nothing; 0: every tick counts
    } cases[] = {
        {"nothing", [](Rig&) {}, kNever},
        {"a timer", [](Rig& r) { r.rt->timers().after(500, r.scope, [] {}); }, 500},
        {"a tween waiting for its delay",
         [](Rig& r) {
             TweenOptions how;
             // The delay is in seconds while deadlines are in milliseconds, hence the 2000
             // expected below. Until it has passed the tween changes nothing and needs no ticks.
             how.delay = 2;
             r.rt->tweens().to(r.button({0, 0, 1, 1}), {{"x", 5}}, how, r.scope);
         },
         2000},
        {"a running tween", [](Rig& r) { r.rt->tweens().to(r.button({0, 0, 1, 1}), {{"x", 5}}, {}, r.scope); }, 0},
        {"a playing animation",
         [](Rig& r) {
             auto& o = r.rt->stage().addChild(DisplayObject::create("anim", 3));
             o.play();
         },
         0},
        {"a per-tick hook", [](Rig& r) { r.rt->onTick(r.scope, [] {}); }, 0},
        {"a per-tick hook resting",
         [](Rig& r) {
             r.rt->onTick(r.scope, [] {});
             // The rest is given to the scope, not to one hook. The hook alone would make every
             // tick count, as in the case before; resting moves its deadline to 700 ms from now.
             r.rt->restUntil(r.scope, r.rt->clock().nowMs() + 700);
         },
         700},
        {"a sound", [](Rig& r) { r.rt->audio().play("butoane", {}, r.scope); }, -1},  // -1: its end
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        Rig r(false);
        r.rt->audio().loadLibrary(std::filesystem::path(CURAVEL_DEFAULT_ASSETS) / "sounds");
        // Moves the clock off zero, so a deadline given from now cannot pass for one given from
        // the start of the game.
        r.rt->tick();
        std::int64_t now = r.rt->clock().nowMs();
        c.arrange(r);
        if (c.dueMs == 0) {
            // Work that needs every tick has no exact deadline to compare; it is enough that the
            // loop is told to go on at once.
            EXPECT_LE(r.rt->nextDueMs(), now + 1);
            continue;
        }
        // kNever is passed through as it is because adding now to it would overflow. For the
        // sound, the -1 gives a meaningless sum here that the next line replaces.
        std::int64_t want = c.dueMs == kNever ? kNever : now + c.dueMs;
        // A length may have a fraction of a millisecond, and rounding it down would name a moment
        // when the sound is still playing. A length of 120.3 ms is due after 121.
        if (c.dueMs == -1) want = now + std::int64_t(std::ceil(r.rt->audio().durationMs("butoane")));
        EXPECT_EQ(r.rt->nextDueMs(), want);
    }
}

// A watching hook (a hit test) runs in every tick that happens, but keeps the loop awake
// only for the tick after something it could see changed, wherever in a tick that was.
TEST(IdleLoop, AWatchingHookWakesTheLoopOnlyForTheTickAfterNews) {
    struct Case {
        const char* what;
        std::function<void(Rig&, DisplayObject&)> news;
    } cases[] = {
        {"input", [](Rig& r, DisplayObject&) { r.rt->input().pointerMove({300, 300}); }},
        {"a change on the stage", [](Rig&, DisplayObject& b) { b.setX(b.x() + 1); }},
        {"a change late in a tick",
         [](Rig& r, DisplayObject& b) {
             // The hook runs at the end of every tick, so the flag limits it to one move. Without
             // it each tick would bring fresh news and the loop would never be found asleep at the
             // end of the case.
             auto once = std::make_shared<bool>(true);
             r.rt->onTickEnd(r.scope, [&b, once] {
                 if (*once) b.setX(b.x() + 1), *once = false;
             });
             // The move happens in this tick's closing step, so it is the following tick that has
             // to be kept awake for it.
             r.rt->tick();
         }},
        {"work deferred late in a tick",
         [](Rig& r, DisplayObject&) {
             // Shared because the hook uses the scope after this function has returned; the copy
             // it captures keeps the scope alive.
             auto other = std::make_shared<Scope>();
             auto once = std::make_shared<bool>(true);
             r.rt->onTick(*other, [&r, other, once] {
                 if (*once) r.rt->defer(*other, [] {}), *once = false;
             });
             // An ordinary per-tick hook would keep the loop awake by itself and hide what is
             // tested. With this scope resting for good, only the deferred work can make the next
             // tick due. The watching hook belongs to r.scope and is not put to rest with it.
             r.rt->restUntil(*other, kNever);
             r.rt->tick();
         }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        Rig r(false);
        auto& b = r.button({0, 0, 10, 10});
        int runs = 0;
        r.rt->onTickWatching(r.scope, [&] { ++runs; });
        r.rt->tick();
        ASSERT_EQ(runs, 1);
        // The first tick has used up the news of the button being added, so the case starts from a
        // loop with nothing due.
        EXPECT_EQ(r.rt->nextDueMs(), kNever) << "nothing new: the loop sleeps";
        r.rt->tick();
        EXPECT_EQ(runs, 2) << "a tick that happens runs it";
        c.news(r, b);
        // Some cases tick inside news(), which also runs the hook. Clearing the count afterwards
        // leaves only the tick that follows to be counted.
        runs = 0;
        EXPECT_LE(r.rt->nextDueMs(), r.rt->clock().nowMs() + 1);
        r.rt->tick();
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(r.rt->nextDueMs(), kNever);
    }
}

// Plays the same timer with and without skipping and compares when it fired and how many ticks the
// clock counted, so skipped ticks have to count like ticks that ran.
TEST(IdleLoop, SkippingIdleTicksStopsBeforeTheDeadlineAndChangesNothingElse) {
    auto run = [](bool skip) {
        Rig r(false);
        r.rt->tick();
        std::int64_t firedAt = -1;
        // The first tick left the clock at 18 ms, so this is due at 518. Skipping 27 ticks goes
        // from tick 1 to tick 28, at 509 ms, and leaves tick 29 to run normally and fire the
        // timer.
        r.rt->timers().after(500, r.scope, [&] { firedAt = r.rt->clock().nowMs(); });
        if (skip) {
            EXPECT_EQ(r.rt->skipIdleTicks(1000), 27) << "due at 518 ms: tick 29 (527 ms) is the first there";
        }
        while (firedAt < 0) r.rt->tick();
        return std::make_pair(firedAt, r.rt->clock().ticks());
    };
    EXPECT_EQ(run(true), run(false));
}

// A fault thrown from any work the loop hands out is dropped with that piece of work; the
// rest of the same dispatch still runs, and the next input and timers work as before.
TEST(Faults, AFaultInAnyHandlerDropsOnlyThatHandlersWork) {
    using Work = std::function<void()>;
    auto tapAt = [](Rig& r, Vec2 p) {
        r.rt->input().pointerDown(p);
        r.rt->input().pointerUp(p);
    };
    // add() hangs a piece of work on one of the loop's entry points under a given scope, and
    // fire() sets that entry point off once. Every case adds the work twice, one throwing and one
    // counting.
    struct Case {
        const char* what;
        std::function<void(Rig&, DisplayObject& target, const Scope&, Work)> add;
        std::function<void(Rig&)> fire;
    } cases[] = {
        {"a tap handler",
         [](Rig& r, DisplayObject& b, const Scope& s, Work w) {
             r.rt->input().on(b, PointerKind::Tap, s, [w](const PointerEvent&) { w(); });
         },
         [&](Rig& r) { tapAt(r, {10, 10}); }},
        {"a press handler",
         [](Rig& r, DisplayObject& b, const Scope& s, Work w) {
             r.rt->input().on(b, PointerKind::Press, s, [w](const PointerEvent&) { w(); });
         },
         [&](Rig& r) { tapAt(r, {10, 10}); }},
        {"a pinch handler",
         [](Rig& r, DisplayObject& b, const Scope& s, Work w) {
             r.rt->input().onPinch(b, s, [w](double, double) { w(); });
         },
         [](Rig& r) { r.rt->input().pinch(1.2, 1.2, {10, 10}); }},
        {"an input watcher",
         [](Rig& r, DisplayObject&, const Scope& s, Work w) {
             r.rt->input().watch(s, [w](PointerStep step, Vec2) {
                 // A watcher is told of each step of the tap, so without this filter the press and
                 // the release would both run the work and the counts would be 2 instead of 1.
                 if (step == PointerStep::Up) w();
             });
         },
         [&](Rig& r) { tapAt(r, {10, 10}); }},
        {"Back",
         [](Rig& r, DisplayObject&, const Scope& s, Work w) {
             r.rt->input().onBack(s, [w] { return w(), false; });
         },
         [](Rig& r) { r.rt->input().back(); }},
        {"a timer", [](Rig& r, DisplayObject&, const Scope& s, Work w) { r.rt->timers().after(0, s, w); },
         [](Rig& r) { r.rt->tick(); }},
        {"a tween's end",
         [](Rig& r, DisplayObject& b, const Scope& s, Work w) {
             TweenOptions how;
             // With no length the tween is over in the first tick, so the single tick of fire()
             // reaches onComplete.
             how.seconds = 0;
             how.onComplete = w;
             r.rt->tweens().to(b, {{"alpha", 0.5}}, how, s);
         },
         [](Rig& r) { r.rt->tick(); }},
        {"deferred work", [](Rig& r, DisplayObject&, const Scope& s, Work w) { r.rt->defer(s, w); },
         [](Rig& r) { r.rt->tick(); }},
        {"a per-tick hook", [](Rig& r, DisplayObject&, const Scope& s, Work w) { r.rt->onTick(s, w); },
         [](Rig& r) { r.rt->tick(); }},
        {"a lifecycle notice",
         [](Rig& r, DisplayObject&, const Scope& s, Work w) { r.rt->onLifecycle(s, [w](bool) { w(); }); },
         [](Rig& r) { r.rt->lifecycle(false); }},
    };
    for (auto& c : cases) {
        Rig r(false);
        r.rt->tick();
        auto& target = r.button({0, 0, 50, 50});
        // Separate owners, so that the throwing work can be cancelled later without touching the
        // other.
        Scope faulty, healthy;
        int healthyRan = 0;
        c.add(r, target, faulty, [] { throw std::out_of_range("array index 5 is out of range"); });
        c.add(r, target, healthy, [&] { ++healthyRan; });
        // The count is not tied to a rig and goes on growing from case to case, so only the
        // difference is checked.
        auto before = droppedFaults();
        c.fire(r);
        EXPECT_EQ(droppedFaults(), before + 1) << c.what;
        EXPECT_EQ(healthyRan, 1) << c.what << ": the work beside the fault";
        // A per-tick hook that throws would do so again in every tick below; cancelling its scope
        // keeps the rest of the case free of faults.
        faulty.cancelAll();
        // The loop goes on: a fresh tap and a timer still work.
        int tapped = 0, fired = 0;
        // Placed clear of the target at 0 to 50, so the tap at 520,520 reaches this button and not
        // the handlers added above.
        auto& later = r.button({500, 500, 50, 50});
        r.rt->input().on(later, PointerKind::Tap, r.scope, [&](const PointerEvent&) { ++tapped; });
        r.rt->timers().after(10, r.scope, [&] { ++fired; });
        tapAt(r, {520, 520});
        r.rt->advanceMs(50);
        EXPECT_EQ(tapped, 1) << c.what;
        EXPECT_EQ(fired, 1) << c.what;
    }
}

}  // namespace

namespace {

// What a screen started counts as its own, and nothing of it stays live once it goes or
// cancels; another owner's work is not counted with it.
TEST(Screens, TheLiveWorkOfAScreenIsCountedAndEndsWithIt) {
    Rig r(false);
    auto& b = r.button({10, 10, 50, 50});
    auto s = std::make_unique<Screen>(*r.rt);
    ASSERT_EQ(r.rt->screens().size(), 1u);
    // One each of timer, tween, pointer handler, listener and per-tick hook, which makes the 5
    // expected. The timer set through r.scope must stay out of that number.
    s->after(1000, [] {});
    s->tween(b, {{"alpha", 0}}, {});
    s->on(b, PointerKind::Tap, [](const PointerEvent&) {});
    s->listen(b, "closePop", [](DisplayObject&) {});
    s->everyTick([] {});
    r.rt->timers().after(1000, r.scope, [] {});
    // Kept in a variable because the scope goes away with the screen, and the count is still asked
    // for after that.
    auto token = s->scope().token();
    EXPECT_EQ(r.rt->liveWork(token), 5u);
    EXPECT_EQ(r.rt->liveWork(r.scope.token()), 1u);
    s->cancelAll();
    EXPECT_EQ(r.rt->liveWork(token), 0u) << "cancelled work is not live";
    s->after(1000, [] {});
    // Read again after cancelAll(), so the last check asks about the scope that owns the new timer
    // and not one whose work had already ended.
    token = s->scope().token();
    s.reset();
    EXPECT_EQ(r.rt->liveWork(token), 0u);
    EXPECT_TRUE(r.rt->screens().empty());
    EXPECT_EQ(r.rt->liveWork(r.scope.token()), 1u);
}

}  // namespace
