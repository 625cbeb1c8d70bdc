// Pointer routing: taps, release outside, switch-off, drags, flags, pinch, hover, and the
// window's mapping of pixels to stage units.
#include "engine/input/input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/platform/headless.h"
#include "engine/platform/runtime.h"
#include "engine/platform/window.h"

namespace {

using namespace engine;
using K = PointerKind;

// The art starts at the object's own origin, so the position is the box's top left corner: {200,
// 10, 100, 100} gives a 100 by 100 box drawn from (200, 10) of the parent. The returned reference
// does not own the object; the tree does, so use it while the box is still in there.
DisplayObject& addBox(DisplayObject& parent, std::string name, Rect r) {
    auto art = std::make_shared<Art>();
    art->rect = {0, 0, r.w, r.h};
    auto o = DisplayObject::create(std::move(name));
    o->setLooks({Look{art}});
    o->setPosition(r.x, r.y);
    return parent.addChild(o);
}

const char* kindName(K k) {
    switch (k) {
        case K::Press:
            return "press";
        case K::Release:
            return "release";
        case K::Tap:
            return "tap";
        case K::ReleaseOutside:
            return "outside";
        case K::Over:
            return "over";
        case K::Out:
            return "out";
    }
    return "?";
}

// Records "name:kind" for every handler that runs, in order.
struct Spy {
    Input& in;
    // Owns the handlers that watch() adds. They hold this Spy's address and a reference to the
    // watched object, so the Spy must not be moved once it watches something, and the object has
    // to outlive the watching.
    Scope scope;
    std::vector<std::string> log;
    explicit Spy(Input& i) : in(i) {}
    void watch(DisplayObject& o, std::initializer_list<K> kinds) {
        for (K k : kinds)
            in.on(o, k, scope, [this, &o, k](const PointerEvent& e) {
                log.push_back(o.name() + ":" + kindName(k));
                EXPECT_EQ(e.current, &o);
            });
    }
    std::vector<std::string> take() { return std::exchange(log, {}); }
};

using Log = std::vector<std::string>;

// Member order matters: the input is built on the stage and the spy on the input, and they go away
// in reverse, so the handlers end before the objects they listen to.
struct Scene {
    std::shared_ptr<DisplayObject> stage = DisplayObject::create("stage");
    Input in{*stage};
    Spy spy{in};
    // A panel holding two buttons side by side.
    DisplayObject& panel = addBox(*stage, "panel", {0, 0, 400, 200});
    DisplayObject& a = addBox(panel, "a", {10, 10, 100, 100});
    DisplayObject& b = addBox(panel, "b", {200, 10, 100, 100});
    // The panel sits at the stage origin, so panel and stage units agree here: onA and onB are the
    // centres of the two buttons, onPanel is below both but inside the 400 by 200 panel, and
    // nowhere is outside it.
    Vec2 onA{60, 60}, onB{250, 60}, onPanel{150, 150}, nowhere{800, 500};
    void tapAt(Vec2 p) {
        in.pointerMove(p);
        in.pointerDown(p);
        in.pointerUp(p);
    }
};

TEST(InputRouting, PressAndReleaseOnTheSameObjectIsATapThatBubbles) {
    Scene s;
    DisplayObject* target = nullptr;
    s.in.on(s.a, K::Tap, s.spy.scope, [&](const PointerEvent& e) { target = e.target; });
    s.spy.watch(s.a, {K::Press, K::Release, K::ReleaseOutside});
    s.spy.watch(s.panel, {K::Press, K::Release, K::Tap});
    s.in.pointerDown(s.onA);
    s.in.pointerUp(s.onA);
    EXPECT_EQ(target, &s.a);
    // Each kind climbs from a to the panel before the next kind starts, and the tap comes after
    // the release.
    EXPECT_EQ(s.spy.take(), (Log{"a:press", "panel:press", "a:release", "panel:release", "panel:tap"}));
}

TEST(InputRouting, PressOnOneReleaseOnAnotherIsNoTapButReleaseOutside) {
    Scene s;
    s.spy.watch(s.a, {K::Press, K::Release, K::Tap, K::ReleaseOutside});
    s.spy.watch(s.b, {K::Press, K::Release, K::Tap, K::ReleaseOutside});
    s.in.pointerDown(s.onA);
    s.in.pointerMove(s.onB);
    s.in.pointerUp(s.onB);
    // The release goes to what lies under the pointer, here b; then a hears that its press ended
    // elsewhere.
    EXPECT_EQ(s.spy.take(), (Log{"a:press", "b:release", "a:outside"}));

    // Off everything: only the outside notice.
    s.in.pointerDown(s.onB);
    s.in.pointerUp(s.nowhere);
    EXPECT_EQ(s.spy.take(), (Log{"b:press", "b:outside"}));

    // A release without a press taps nothing.
    s.in.pointerUp(s.onA);
    EXPECT_EQ(s.spy.take(), (Log{"a:release"}));
}

TEST(InputRouting, AControlThatSwitchesItselfOffActsOnceOnADoubleTap) {
    struct Case {
        const char* how;
        std::function<void(Scene&, Scope&)> switchOff;
    } cases[] = {
        {"off", [](Scene& s, Scope& o) { s.in.off(s.a, K::Tap, o); }},
        {"offAll", [](Scene& s, Scope& o) { s.in.offAll(s.a, o); }},
        {"mouseEnabled", [](Scene& s, Scope&) { s.a.setMouseEnabled(false); }},
        {"hidden", [](Scene& s, Scope&) { s.a.setVisible(false); }},
        {"removed", [](Scene& s, Scope&) { s.a.removeFromParent(); }},
        {"owner ended", [](Scene&, Scope& o) { o.cancelAll(); }},
    };
    for (auto& c : cases) {
        Scene s;
        Scope owner;
        int acted = 0;
        // In the "removed" case the tree lets go of a inside its own handler; this pointer keeps
        // it alive, since the scene still refers to it.
        DisplayPtr keep = s.a.self();
        s.in.on(s.a, K::Tap, owner, [&](const PointerEvent&) {
            ++acted;
            c.switchOff(s, owner);
        });
        s.tapAt(s.onA);
        s.tapAt(s.onA);
        EXPECT_EQ(acted, 1) << c.how;
    }
}

// Handlers of one object run in the order they were added, so first removes second while the tap
// is still being dispatched. A dispatch that ran through a list copied at the start, without
// looking again, would still call second.
TEST(InputRouting, AHandlerThatSwitchesOffTheNextOneStopsItInTheSameDispatch) {
    Scene s;
    Scope first, second;
    int secondCalls = 0;
    s.in.on(s.a, K::Tap, first, [&](const PointerEvent&) { s.in.off(s.a, K::Tap, second); });
    s.in.on(s.a, K::Tap, second, [&](const PointerEvent&) { ++secondCalls; });
    s.tapAt(s.onA);
    EXPECT_EQ(secondCalls, 0);
}

TEST(InputRouting, WiringTwiceWithTheSameOwnerIsOnce) {
    Scene s;
    Scope owner, other;
    int calls = 0, otherCalls = 0;
    // A handler is identified by object, kind and owner: three rounds with the same three leave
    // one handler, and another owner adds its own.
    for (int i = 0; i < 3; ++i) s.in.on(s.a, K::Tap, owner, [&](const PointerEvent&) { ++calls; });
    s.in.on(s.a, K::Tap, other, [&](const PointerEvent&) { ++otherCalls; });
    s.tapAt(s.onA);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(otherCalls, 1);

    s.in.off(s.a, K::Tap, owner);
    s.in.off(s.a, K::Tap, owner);  // switching off what is off changes nothing
    EXPECT_TRUE(s.in.hasHandler(s.a, K::Tap));
    s.tapAt(s.onA);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(otherCalls, 2);

    // An owner that ended everything can wire again, once.
    owner.cancelAll();
    s.in.on(s.a, K::Tap, owner, [&](const PointerEvent&) { ++calls; });
    s.in.on(s.a, K::Tap, owner, [&](const PointerEvent&) { ++calls; });
    s.tapAt(s.onA);
    EXPECT_EQ(calls, 2);
}

// Back goes to what opened last, then down the line to those that take it; a handler
// ends with its owner.
TEST(InputBack, TheNewestLiveHandlerAnswersFirstAndMayPassItOn) {
    Scene s;
    std::vector<std::string> log;
    auto level = std::make_unique<Scope>(), popup = std::make_unique<Scope>(),
         glass = std::make_unique<Scope>();
    EXPECT_FALSE(s.in.back()) << "nobody to answer";
    // The comma writes the log entry first and then returns the answer: true means Back is dealt
    // with, false sends it on to the next older handler.
    s.in.onBack(*level, [&] { return log.push_back("level"), true; });
    s.in.onBack(*popup, [&] { return log.push_back("popup"), true; });
    s.in.onBack(*glass, [&] { return log.push_back("glass"), false; });  // lets it through
    EXPECT_TRUE(s.in.back());
    EXPECT_EQ(log, (Log{"glass", "popup"}));
    popup.reset();
    log.clear();
    EXPECT_TRUE(s.in.back());
    EXPECT_EQ(log, (Log{"glass", "level"}));
}

TEST(InputWatch, WatchersSeeEveryStepWhereverItLandsAfterTheObjectsHeardIt) {
    Scene s;
    s.spy.watch(s.a, {K::Press, K::Release});
    std::vector<std::string> steps;
    auto owner = std::make_unique<Scope>();
    s.in.watch(*owner, [&](PointerStep st, Vec2 p) {
        steps.push_back((st == PointerStep::Down   ? "down@"
                         : st == PointerStep::Move ? "move@"
                                                   : "up@") +
                        std::to_string(int(p.x)));
        // The number of entries in the spy's log shows the order: "after 1" at the press means a's
        // handler had already run when the watcher was called.
        if (st != PointerStep::Move) steps.push_back("after " + std::to_string(s.spy.log.size()));
    });
    s.in.pointerMove(s.onA);
    s.in.pointerDown(s.onA);
    s.in.pointerMove(s.nowhere);
    s.in.pointerUp(s.onA);
    EXPECT_EQ(steps, (Log{"move@60", "down@60", "after 1", "move@800", "up@60", "after 2"}));
    owner.reset();
    steps.clear();
    s.tapAt(s.onB);
    EXPECT_TRUE(steps.empty()) << "a watcher ends with its owner";
}

TEST(InputDrag, DragKeepsTheGrabOffsetAndStaysWithinItsLimits) {
    Scene s;
    // A slider knob on a horizontal rail from x 10 to 110 at y 10 of the panel.
    s.panel.setPosition(100, 50);
    s.spy.watch(s.a, {K::Tap, K::ReleaseOutside});
    Vec2 grab{100 + 10 + 30, 50 + 10 + 40};  // 30, 40 into the knob
    s.in.pointerDown(grab);
    // The drag starts after the press, so the pointer's place inside the knob, (30, 40), is the
    // offset it keeps. The limits are for the knob's position in the panel: x from 10 to 110, and
    // a height of 0 pins y to 10.
    s.in.startDrag(s.a, Rect{10, 10, 100, 0});
    struct Step {
        Vec2 pointer;
        double x, y;
    } steps[] = {
        {{grab.x + 5, grab.y}, 15, 10},
        {{grab.x + 50, grab.y + 300}, 60, 10},  // off the rail vertically: stays on it
        {{grab.x + 900, grab.y}, 110, 10},      // past the end: held at the end
        {{grab.x - 900, grab.y - 90}, 10, 10},
        {{grab.x + 20, grab.y}, 30, 10},
    };
    // Positions follow from the grab, not from where the limits held the knob: after 900 to the
    // left, which stops at 10, a pointer 20 to the right of the grab gives 30 at once, with no
    // overshoot to make up.
    for (auto& st : steps) {
        s.in.pointerMove(st.pointer);
        EXPECT_DOUBLE_EQ(s.a.x(), st.x) << "pointer " << st.pointer.x << "," << st.pointer.y;
        EXPECT_DOUBLE_EQ(s.a.y(), st.y) << "pointer " << st.pointer.x << "," << st.pointer.y;
    }
    // The knob went with the pointer, so this release is over it: a tap.
    s.in.pointerUp({grab.x + 20, grab.y});
    s.in.stopDrag();
    EXPECT_EQ(s.spy.take(), (Log{"a:tap"}));

    // A drag the limits left behind ends away from the knob: no tap.
    s.in.pointerDown({s.panel.x() + s.a.x() + 5, s.panel.y() + s.a.y() + 5});
    s.in.startDrag(s.a, Rect{10, 10, 100, 0});
    s.in.pointerMove({900, 500});
    // The knob stopped at x 110, so it covers 210 to 310 on the stage; a release at 900 is off it
    // and counts as outside.
    s.in.pointerUp({900, 500});
    s.in.stopDrag();
    EXPECT_EQ(s.spy.take(), (Log{"a:outside"}));
    EXPECT_EQ(s.in.dragging(), nullptr);
    s.in.pointerMove({300, 300});
    EXPECT_DOUBLE_EQ(s.a.x(), 110);
}

TEST(InputDrag, FollowFingerCentredPutsTheOriginOnThePointerInParentUnits) {
    Scene s;
    s.panel.setPosition(100, 100);
    s.panel.setScale(2);
    s.in.pointerMove({300, 200});
    s.in.pointerDown({300, 200});
    // With no limits and the last argument true, the object's origin goes to the pointer as soon
    // as the drag starts, before any move.
    s.in.startDrag(s.b, std::nullopt, true);
    EXPECT_DOUBLE_EQ(s.b.x(), 100);  // (300 - 100) / 2
    EXPECT_DOUBLE_EQ(s.b.y(), 50);
    s.in.pointerMove({500, 140});
    EXPECT_DOUBLE_EQ(s.b.x(), 200);
    EXPECT_DOUBLE_EQ(s.b.y(), 20);
    // The origin stays on the pointer within the limits' box.
    s.in.startDrag(s.b, Rect{0, 0, 150, 150}, true);
    // The pointer still asks for (200, 20); x is held at 150, and y is within the box. The second
    // startDrag takes over the running drag without a stop.
    EXPECT_DOUBLE_EQ(s.b.x(), 150);
    EXPECT_DOUBLE_EQ(s.b.y(), 20);
    s.in.stopDrag();
    s.in.pointerMove({120, 120});
    EXPECT_DOUBLE_EQ(s.b.x(), 150);
    // A dragged object that goes ends the drag quietly.
    s.in.startDrag(s.b, std::nullopt, true);
    // Past this line the test leaves s.b alone: it is a plain reference, and the tree no longer
    // holds the object.
    s.b.removeFromParent();
    s.in.pointerMove({10, 10});
    EXPECT_EQ(s.in.dragging(), nullptr);
}

TEST(InputFlags, MouseEnabledAndMouseChildrenChooseWhoTakesTheHit) {
    struct Case {
        const char* what;
        bool boxEnabled, boxChildren, kidEnabled;
        const char* hit;  // at the kid, which sits on top of the floor
    } cases[] = {
        {"defaults", true, true, true, "kid"},
        {"kid off: falls through to what is under it", true, true, false, "floor"},
        {"box takes its children's hits", true, false, true, "box"},
        {"box takes its children's hits even of a switched-off kid", true, false, false, "box"},
        {"box off, children on", false, true, true, "kid"},
        {"box off, children off", false, false, true, "floor"},
    };
    for (auto& c : cases) {
        auto stage = DisplayObject::create("stage");
        addBox(*stage, "floor", {0, 0, 500, 500});
        // The box draws nothing itself, so it can take a hit only on behalf of its children, when
        // mouseChildren is off.
        auto& boxObj = stage->addChild(DisplayObject::create("box"));
        auto& kid = addBox(boxObj, "kid", {100, 100, 50, 50});
        boxObj.setMouseEnabled(c.boxEnabled);
        boxObj.setMouseChildren(c.boxChildren);
        kid.setMouseEnabled(c.kidEnabled);
        Input in(*stage);
        auto* got = in.hitTest({120, 120});
        EXPECT_EQ(got ? got->name() : "nothing", c.hit) << c.what;
    }
}

TEST(InputPinch, WheelStepsAreFactorsOfOnePointOneForTheObjectUnderThePoint) {
    Scene s;
    std::vector<std::pair<double, double>> onA, onB;
    s.in.onPinch(s.a, s.spy.scope, [&](double x, double y) { onA.emplace_back(x, y); });
    s.in.onPinch(s.b, s.spy.scope, [&](double x, double y) { onB.emplace_back(x, y); });
    // The factor is 1.1 to the power of the steps: 2 gives 1.1 * 1.1 = 1.21, -3 gives 1 / 1.331,
    // and half a step gives the square root of 1.1.
    struct Case {
        double steps, factor;
    } cases[] = {{1, 1.1}, {2, 1.21}, {-1, 1 / 1.1}, {-3, 1 / 1.331}, {0.5, std::sqrt(1.1)}};
    for (auto& c : cases) {
        onA.clear();
        s.in.wheel(c.steps, s.onA);
        ASSERT_EQ(onA.size(), 1u) << c.steps;
        EXPECT_NEAR(onA[0].first, c.factor, 1e-12) << c.steps;
        EXPECT_NEAR(onA[0].second, c.factor, 1e-12) << c.steps;
    }
    EXPECT_TRUE(onB.empty());
    s.in.offPinch(s.a, s.spy.scope);
    onA.clear();
    s.in.wheel(1, s.onA);
    EXPECT_TRUE(onA.empty());
}

TEST(InputHover, OverAndOutFollowThePointerOncePerEntry) {
    Scene s;
    s.spy.watch(s.a, {K::Over, K::Out});
    s.spy.watch(s.b, {K::Over, K::Out});
    s.spy.watch(s.panel, {K::Over, K::Out});
    s.a.setHandCursor(true);
    struct Step {
        Vec2 to;
        Log want;
        bool hand;
    } steps[] = {
        {s.onA, {"a:over", "panel:over"}, true},
        {{s.onA.x + 5, s.onA.y + 5}, {}, true},
        {s.onPanel, {"a:out"}, false},  // still over the panel
        {s.onB, {"b:over"}, false},
        {s.nowhere, {"b:out", "panel:out"}, false},
        {s.nowhere, {}, false},
    };
    // The steps share one scene, so each starts where the last one left the pointer. Going from
    // onPanel to onB reports b alone, because the panel was entered at the first step and has not
    // been left since.
    for (auto& st : steps) {
        s.in.pointerMove(st.to);
        EXPECT_EQ(s.spy.take(), st.want) << "to " << st.to.x << "," << st.to.y;
        EXPECT_EQ(s.in.wantsHandCursor(), st.hand) << "to " << st.to.x << "," << st.to.y;
    }
}

// The window stretches the stage over its pixels in both directions.
TEST(StageMapping, WindowPixelsMapToStageUnits) {
    // Each axis has its own factor, 1024 / w and 600 / h, so at 800 x 480 the pixel (400, 240)
    // becomes (400 * 1.28, 240 * 1.25) = (512, 300).
    struct Case {
        int w, h;
        double px, py, sx, sy;
    } cases[] = {
        {1920, 1080, 0, 0, 0, 0},         {1920, 1080, 1920, 1080, 1024, 600},
        {1920, 1080, 960, 540, 512, 300}, {1920, 1080, 1920, 0, 1024, 0},
        {1920, 1080, 0, 1080, 0, 600},    {800, 480, 0, 0, 0, 0},
        {800, 480, 800, 480, 1024, 600},  {800, 480, 400, 240, 512, 300},
        {800, 480, 800, 0, 1024, 0},      {800, 480, 0, 480, 0, 600},
        {1024, 600, 17, 33, 17, 33},
    };
    for (auto& c : cases) {
        StageMapping m{c.w, c.h};
        Vec2 s = m.toStage(c.px, c.py);
        EXPECT_NEAR(s.x, c.sx, 1e-9) << c.w << "x" << c.h << " at " << c.px << "," << c.py;
        EXPECT_NEAR(s.y, c.sy, 1e-9) << c.w << "x" << c.h << " at " << c.px << "," << c.py;
        Vec2 back = m.toPixels(s);
        EXPECT_NEAR(back.x, c.px, 1e-9);
        EXPECT_NEAR(back.y, c.py, 1e-9);
    }
}

struct WindowRig {
    HeadlessPlatform platform;
    std::unique_ptr<Runtime> rt;
    // Declared after the runtime so that it goes first: its handlers, which hold this rig's
    // address, end while the runtime's input still exists.
    Scope scope;
    // Kept from one send to the next, since the routing has to remember between events which
    // fingers are down.
    FingerCount fingers;
    std::vector<std::string> log;
    WindowRig() {
        RuntimeOptions o;
        o.assets = CURAVEL_DEFAULT_ASSETS;
        rt = std::make_unique<Runtime>(o, platform);
        // One 64-unit target in each corner and one in the middle.
        struct T {
            const char* name;
            Rect r;
        } targets[] = {{"topLeft", {0, 0, 64, 64}},
                       {"topRight", {960, 0, 64, 64}},
                       {"bottomLeft", {0, 536, 64, 64}},
                       {"bottomRight", {960, 536, 64, 64}},
                       {"middle", {480, 268, 64, 64}}};
        for (auto& t : targets) {
            auto& o = addBox(rt->stage(), t.name, t.r);
            for (K k : {K::Press, K::Tap})
                rt->input().on(o, k, scope, [this, &o, k](const PointerEvent&) {
                    log.push_back(o.name() + ":" + kindName(k));
                });
        }
    }
    void send(const StageMapping& m, const SDL_Event& e) {
        bool quit = false;
        WindowPlatform::route(*rt, m, e, quit, fingers);
        EXPECT_FALSE(quit);
    }
    void click(const StageMapping& m, int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x, e.motion.y = y;
        send(m, e);
        // SDL_Event is a union, so it is cleared before it turns from motion to button; otherwise
        // bytes of the motion could be read as button fields.
        e = SDL_Event{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x, e.button.y = y;
        send(m, e);
        e.type = SDL_MOUSEBUTTONUP;
        send(m, e);
    }
};

TEST(WindowRouting, MouseClicksLandOnTheObjectUnderThemAtAnyWindowSize) {
    struct Case {
        int w, h, x, y;
        const char* hit;  // nullptr: nothing there
    } cases[] = {
        {1920, 1080, 5, 5, "topLeft"},       {1920, 1080, 1915, 5, "topRight"},
        {1920, 1080, 5, 1075, "bottomLeft"}, {1920, 1080, 1915, 1075, "bottomRight"},
        {1920, 1080, 960, 540, "middle"},    {1920, 1080, 130, 130, nullptr},  // 69 units: past topLeft
        {800, 480, 3, 3, "topLeft"},         {800, 480, 797, 477, "bottomRight"},
        {800, 480, 400, 240, "middle"},      {800, 480, 797, 3, "topRight"},
        {800, 480, 52, 52, nullptr},  // 66.6 units
    };
    for (auto& c : cases) {
        WindowRig r;
        r.click(StageMapping{c.w, c.h}, c.x, c.y);
        std::vector<std::string> want;
        if (c.hit) want = {std::string(c.hit) + ":press", std::string(c.hit) + ":tap"};
        EXPECT_EQ(r.log, want) << c.w << "x" << c.h << " at " << c.x << "," << c.y;
    }
}

TEST(WindowRouting, OnlyTheLeftButtonPressesAndQuitIsPassedOn) {
    WindowRig r;
    StageMapping m{1920, 1080};
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_RIGHT;
    e.button.x = 960, e.button.y = 540;
    r.send(m, e);
    e.type = SDL_MOUSEBUTTONUP;
    r.send(m, e);
    EXPECT_TRUE(r.log.empty());

    e = SDL_Event{};
    e.type = SDL_QUIT;
    bool quit = false;
    WindowPlatform::route(*r.rt, m, e, quit, r.fingers);
    EXPECT_TRUE(quit);
}

TEST(WindowRouting, EscapeAndThePhonesBackKeyAreBackOncePerPress) {
    WindowRig r;
    StageMapping m{1024, 600};
    int backs = 0;
    r.rt->input().onBack(r.scope, [&] { return ++backs, true; });
    struct Case {
        SDL_Keycode key;
        Uint8 repeat;
        int counts;
    } cases[] = {
        {SDLK_ESCAPE, 0, 1}, {SDLK_AC_BACK, 0, 1}, {SDLK_ESCAPE, 1, 0}, {SDLK_SPACE, 0, 0}, {SDLK_q, 0, 0}};
    for (auto& c : cases) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = c.key;
        // A nonzero repeat marks the key events SDL sends while a key is held down; holding Escape
        // must not go Back again and again.
        e.key.repeat = c.repeat;
        int before = backs;
        r.send(m, e);  // and no quit
        EXPECT_EQ(backs - before, c.counts) << SDL_GetKeyName(c.key) << " repeat " << int(c.repeat);
    }
}

TEST(WindowRouting, TheWheelPinchesWhatIsUnderThePointer) {
    WindowRig r;
    StageMapping m{800, 480};
    std::vector<double> got;
    r.rt->input().onPinch(r.rt->stage().at("middle"), r.scope, [&](double f, double) { got.push_back(f); });
    SDL_Event e{};
    // The motion comes first to place the pointer: (400, 240) is (512, 300) on the stage, inside
    // middle, which spans 480 to 544 and 268 to 332.
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 400, e.motion.y = 240;
    r.send(m, e);
    e = SDL_Event{};
    e.type = SDL_MOUSEWHEEL;
    // Both the whole and the precise step count are 2, so either one leads to the factor 1.1 * 1.1
    // = 1.21.
    e.wheel.y = 2;
    e.wheel.preciseY = 2;
    r.send(m, e);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_NEAR(got[0], 1.21, 1e-9);
}

// Touch events are read from the queue after the fact: by the time a quick tap's
// FINGERDOWN is handled, its FINGERUP may already be queued and SDL's finger list empty.
// The routing must go by the events themselves, not by SDL's current finger count.
TEST(WindowRouting, AQuickFingerTapReadFromTheQueueTaps) {
    // SDL's finger bookkeeping lives in its video layer, as in the real window.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
    // Made after the check, so it runs only when the video layer did start, and before the rig, so
    // the layer closes once the rig is gone.
    struct Quit {
        ~Quit() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
    } quitVideo;
    WindowRig r;
    StageMapping m{800, 480};
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 1;
    // SDL gives touch points as fractions of the window: half of 800 by 480 is (400, 240), over
    // the middle target.
    e.tfinger.x = 0.5f, e.tfinger.y = 0.5f;
    r.send(m, e);
    e.type = SDL_FINGERUP;
    r.send(m, e);
    EXPECT_EQ(r.log, (std::vector<std::string>{"middle:press", "middle:tap"}));
}

// A finger lifted while the app was in the background never reports its up: touch must
// still work when it comes back. Fingers are counted per device.
TEST(WindowRouting, TouchWorksAfterAFingerUpLostInTheBackgroundAndPerDevice) {
    WindowRig r;
    StageMapping m{800, 480};
    auto finger = [&](Uint32 type, SDL_TouchID device, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = device;
        e.tfinger.fingerId = 1;
        e.tfinger.x = x, e.tfinger.y = y;
        r.send(m, e);
    };
    finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
    SDL_Event bg{};
    bg.type = SDL_APP_WILLENTERBACKGROUND;
    // Going to the background must forget the finger that is still down. If it stayed counted, the
    // next touch would be taken for a second finger and press nothing.
    r.send(m, bg);
    bg.type = SDL_APP_DIDENTERFOREGROUND;
    r.send(m, bg);
    r.log.clear();
    finger(SDL_FINGERDOWN, 1, 0.01f, 0.01f);
    finger(SDL_FINGERUP, 1, 0.01f, 0.01f);
    EXPECT_EQ(r.log, (std::vector<std::string>{"topLeft:press", "topLeft:tap"}));

    // An up from a device with no finger down counts for no other device.
    r.log.clear();
    finger(SDL_FINGERDOWN, 1, 0.99f, 0.99f);
    finger(SDL_FINGERDOWN, 2, 0.5f, 0.5f);
    // Device 3 has no finger down. Were its up counted against the others, the up from device 2
    // would seem to lift the last finger and end the press on bottomRight too early. The tap has
    // to wait for device 1.
    finger(SDL_FINGERUP, 3, 0.5f, 0.5f);
    finger(SDL_FINGERUP, 2, 0.5f, 0.5f);
    EXPECT_EQ(r.log, (std::vector<std::string>{"bottomRight:press"}));
    finger(SDL_FINGERUP, 1, 0.99f, 0.99f);
    EXPECT_EQ(r.log, (std::vector<std::string>{"bottomRight:press", "bottomRight:tap"}));
}

// Hit tests pass over subtrees whose kept boxes miss the point, and boxes on the stage are
// kept between changes. Against the plain walk of every object, on grown trees changed step
// by step (what is kept must follow each change), at a grid of points and at the corners of
// what they draw, where rounding could part them.
DisplayObject* plainDeepest(DisplayObject& o, Vec2 p);
// Asks whether anything is drawn at p in this subtree and leaves the mouse flags out, because a
// parent that takes its children's hits takes them for switched-off children too. An object that
// is hidden or not present rules out its whole subtree.
bool plainDrawnAt(const DisplayObject& o, Vec2 p) {
    if (!o.present() || !o.visible()) return false;
    if (o.hitsOwnArt(p)) return true;
    for (auto& c : o.children())
        if (plainDrawnAt(*c, p)) return true;
    return false;
}
DisplayObject* plainDeepest(DisplayObject& o, Vec2 p) {
    if (!o.present() || !o.visible()) return nullptr;
    auto& kids = o.children();
    if (o.mouseChildren()) {
        // The last child is on top, so it is asked first; o's own art lies beneath its children
        // and is tried at the end.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            if (auto* r = plainDeepest(**it, p)) return r;
    } else if (o.mouseEnabled()) {
        // With mouseChildren off, o itself is the answer wherever a descendant is drawn; with
        // mouseEnabled off as well, the whole subtree lets the point through.
        for (auto& c : kids)
            if (plainDrawnAt(*c, p)) return &o;
    }
    if (o.mouseEnabled() && o.hitsOwnArt(p)) return &o;
    return nullptr;
}

// m takes o's units to stage units, and each child adds its own transform on the right. The object
// first asked about is measured even when hidden, which is what top is for; below it, hidden or
// absent objects are left out with all they contain.
void plainBounds(const DisplayObject& o, const Affine& m, Rect& out, bool top) {
    if (!top && (!o.present() || !o.visible())) return;
    if (Rect own = o.ownRect(); !own.empty()) out = out.united(m.box(own));
    for (auto& c : o.children()) plainBounds(*c, m * c->localTransform(), out, false);
}

TEST(InputHitTest, PassingOverBoxesFindsWhatThePlainWalkFinds) {
    // The seed is fixed, so the tree and step printed by a failure come up again on the next run.
    std::mt19937 rng(7);
    // Entries have about the same chance each, so a repeated one weighs more: three of the nine
    // scales are 1, and three of the seven turns are 0.
    auto pick = [&](auto& choices) { return choices[rng() % std::size(choices)]; };
    auto chance = [&](int percent) { return int(rng() % 100) < percent; };
    // Zero flattens an object and -1 mirrors it, while 1e-12 and 1e9 strain the rounding, where a
    // kept box and the plain walk could part.
    const double scales[] = {1, 1, 1, 0.5, 2, -1, 0, 1e-12, 1e9};
    const double turns[] = {0, 0, 0, 90, 33, -45, 180};
    // A lambda with a deduced type cannot name itself, so it is passed in as self. Each call adds
    // 0 to 4 children and goes one deeper; depth 4 adds none, so a tree grown from 0 has up to
    // four levels under its root.
    auto grow = [&](auto& self, DisplayObject& parent, int depth) -> void {
        int n = depth > 3 ? 0 : int(rng() % 5);
        for (int i = 0; i < n; ++i) {
            int looks = chance(30) ? 2 : 1;
            auto o = DisplayObject::create("o" + std::to_string(rng() % 1000), looks);
            std::vector<Look> ls;
            for (int l = 0; l < looks; ++l) {
                if (chance(40)) {
                    ls.push_back({});
                    continue;
                }
                auto art = std::make_shared<Art>();
                art->rect = {double(int(rng() % 40)) - 20, double(int(rng() % 40)) - 20, double(rng() % 90),
                             double(rng() % 70)};
                ls.push_back({art});
            }
            o->setLooks(ls);
            if (chance(10)) o->setTextField({}, "t");
            o->setPosition(double(int(rng() % 300)) - 40, double(int(rng() % 250)) - 40);
            o->setScaleX(chance(20) ? pick(scales) : 1);
            o->setScaleY(chance(20) ? pick(scales) : 1);
            o->setRotation(pick(turns));
            o->setVisible(!chance(10));
            o->setMouseEnabled(!chance(15));
            o->setMouseChildren(!chance(15));
            if (parent.lookCount() > 1 && chance(40)) o->setPresentIn({int(rng() % 2) + 1});
            self(self, parent.addChild(o), depth + 1);
        }
    };
    auto everything = [](DisplayObject& root) {
        std::vector<DisplayObject*> all;
        std::function<void(DisplayObject&)> walk = [&](DisplayObject& o) {
            all.push_back(&o);
            for (auto& c : o.children()) walk(*c);
        };
        walk(root);
        return all;
    };
    int compared = 0, hits = 0;
    for (int tree = 0; tree < 24; ++tree) {
        auto stage = DisplayObject::create("stage");
        grow(grow, *stage, 0);
        // One Input lives through all the changes of its tree, so anything kept from an earlier
        // step is put to the test by the next.
        Input in(*stage);
        for (int step = 0; step < 24; ++step) {
            // Listed anew at each step: these pointers do not own, and the last change may have
            // added objects or dropped some.
            auto all = everything(*stage);
            std::vector<Vec2> points;
            for (double x = -60; x <= 420; x += 23)
                for (double y = -60; y <= 360; y += 23) points.push_back({x, y});
            for (auto* o : all) {
                Rect want;
                plainBounds(*o, o->stageTransform(), want, true);
                // Asking every object for its box also lets the kept boxes fill up, so the next
                // change meets boxes that it must make stale.
                ASSERT_EQ(o->boundsOnStage(), want) << "kept box of " << o->path() << " at step " << step;
            }
            for (auto* o : all)
                if (Rect r = o->ownRect(); !r.empty())
                    for (Vec2 c : {Vec2{r.x, r.y}, Vec2{r.right(), r.bottom()}, Vec2{r.x, r.bottom()}})
                        points.push_back(o->localToStage(c));
            for (auto p : points) {
                auto* want = plainDeepest(*stage, p);
                ASSERT_EQ(in.hitTest(p), want) << "tree " << tree << " step " << step << " at " << p.x << ","
                                               << p.y;
                ++compared, hits += want != nullptr;
            }
            // One change, of any kind that moves what a tap meets.
            auto& o = *all[rng() % all.size()];
            switch (rng() % 12) {
                case 0:
                    o.setX(o.x() + double(int(rng() % 60)) - 30);
                    break;
                case 1:
                    o.setRotation(pick(turns));
                    break;
                case 2:
                    o.setScaleY(pick(scales));
                    break;
                case 3:
                    o.setVisible(!o.visible());
                    break;
                case 4:
                    // Looks count from 1: with two, 1 goes to 2 and 2 to 1; with a single look it
                    // stays on 1.
                    o.gotoAndStop(o.look() % o.lookCount() + 1);
                    break;
                case 5:
                    // Starting at depth 3 gives o new children but no grandchildren.
                    grow(grow, o, 3);
                    break;
                case 6:
                    if (&o != stage.get()) o.removeFromParent();
                    break;
                case 7:
                    // Moves o under another object. The stage has to stay the root, and an object
                    // may not go into its own subtree, as that would make a loop.
                    if (auto* to = all[rng() % all.size()]; &o != stage.get() && !o.contains(*to)) to->addChild(o.self());
                    break;
                case 8:
                    o.setTextField({}, "x");
                    break;
                case 9:  // present in another look of its parent than the one shown, or in all
                    if (auto* up = o.parent())
                        o.setPresentIn(o.present() ? std::vector<int>{up->look() == 1 ? 2 : 1} : std::vector<int>{});
                    break;
                case 10:
                    o.setMouseChildren(!o.mouseChildren());
                    break;
                case 11:  // the order of its parent's children turned, their count the same
                    // Children A, B, C become B, C, A. Their number is unchanged, so keeping track
                    // of the count alone would miss this.
                    if (auto* up = o.parent()) up->bringToFront(*up->children().front());
                    break;
            }
        }
    }
    // More than one point in twenty must hit. If the trees were mostly missed, nullptr would match
    // nullptr and the test would pass while proving little.
    EXPECT_GT(hits, compared / 20) << "the trees must be hit, not only missed";
}

}  // namespace
