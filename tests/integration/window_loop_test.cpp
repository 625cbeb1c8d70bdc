// A real window (under Xvfb) sleeps while nothing is due and wakes for timers and taps.
#include <SDL.h>
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

#include "child_process.h"
#include "engine/platform/window.h"
#include "engine/store/record.h"
#include "harness.h"
#include "window_support.h"

namespace {

using namespace engine;
using namespace curavel::testing;

Uint32 pressAndRelease(Uint32, void* at) {
    auto* p = static_cast<SDL_Point*>(at);
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = p->x, e.button.y = p->y;
        SDL_PushEvent(&e);
    }
    return 0;
}

TEST(WindowLoop, SleepsUntilATimerOrATapAndDrawsOnlyWhatChanged) {
    if (!onPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    TempDir logs;
    XServer x(1024, 600, logs.path());
    ASSERT_TRUE(x.running());
    setenv("DISPLAY", x.display().c_str(), 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER), 0);
    {
        WindowPlatform window(1024, 600, false);
        RuntimeOptions o;
        o.assets = CURAVEL_DEFAULT_ASSETS;
        Runtime rt(o, window);
        rt.attachRenderer(window.renderer());
        auto& title = rt.stage().addChild(rt.layouts().build("title"));
        title.removeChild(title.at("fer_loading"));  // as the title screen does once set up
        Scope scope;
        int ticks = 0, taps = 0, framesAtTap = -1;
        rt.onTickEnd(scope, [&] { ++ticks; });
        auto& play = title.at("bt_play");
        rt.input().on(play, PointerKind::Tap, scope, [&](const PointerEvent&) {
            ++taps;
            framesAtTap = rt.framesDrawn();
            play.gotoAndStop(2);
        });
        bool done = false;
        rt.timers().after(2000, scope, [&] { done = true; });
        Vec2 c = play.boundsOnStage().centre();
        SDL_Point at{int(c.x), int(c.y)};
        SDL_TimerID tapper = SDL_AddTimer(700, pressAndRelease, &at);
        window.run(rt, [&] { return done; });
        SDL_RemoveTimer(tapper);

        EXPECT_EQ(taps, 1);
        // Two seconds at 55 a second would be 110 ticks.
        EXPECT_LT(ticks, 40) << "the loop slept between the first frame, the tap and the timer";
        // One frame for the button's new look (and one more, should the X server ask to
        // be shown the window again).
        EXPECT_GE(rt.framesDrawn(), framesAtTap + 1);
        EXPECT_LE(rt.framesDrawn(), framesAtTap + 2);
        EXPECT_LT(rt.renderer()->lastDamage()[0].w, 400) << "only around the button";
        EXPECT_GE(rt.clock().nowMs(), 2000) << "slept time still counts";
    }
    SDL_QuitSubSystem(SDL_INIT_TIMER);
}

// A window asleep on the title has no deadline at all: a stop signal must still end it at
// once, as any run, and leave the record whole.
TEST(WindowLoop, AWindowIdleOnTheTitleEndsAtOnceOnAStopSignal) {
    if (!onPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    TempDir dir;
    ASSERT_EQ(runGame("--headless --seed 1 --tap bt_play@1 --run-for 2 --record '" + dir.path().string() + "'").first, 0);
    XServer x(1024, 600, dir.path());
    ASSERT_TRUE(x.running());
    for (int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(sig);
        pid_t pid = spawn({CURAVEL_BINARY, "--seed", "1", "--record", dir.path().string()},
                          {{"DISPLAY", x.display()}, {"SDL_AUDIODRIVER", "dummy"}}, dir.path() / "log.txt");
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::seconds(3));  // loaded, and asleep on the title
        ASSERT_EQ(waitpid(pid, nullptr, WNOHANG), 0) << slurp(dir.path() / "log.txt");
        kill(pid, sig);
#ifdef __SANITIZE_ADDRESS__
        // The sanitizer's own work at exit (the leak scan) comes on top, slower still under load.
        constexpr std::chrono::milliseconds kEnd{5000};
#else
        constexpr std::chrono::milliseconds kEnd{1000};
#endif
        auto status = waitFor(pid, kEnd);
        ASSERT_TRUE(status) << "still running " << kEnd.count() << " ms after the signal";
        EXPECT_EQ(*status, 128 + sig) << slurp(dir.path() / "log.txt");
        engine::Record r(dir.path() / "VuradEzizoz.db");
        EXPECT_EQ(r.get("punctaj"), 920) << "the record as the first Play left it";
    }
}

}  // namespace
