// A real window (under Xvfb) sleeps while nothing is due and wakes for timers and taps.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/window.h"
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

}  // namespace
