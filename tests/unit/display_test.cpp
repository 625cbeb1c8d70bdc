// The display tree: lookup, looks, presence, order, bounds, frame animations, named events.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/display/display_object.h"
#include "engine/input/input.h"
#include "engine/platform/headless.h"
#include "engine/platform/runtime.h"
#include "engine/platform/screen.h"

namespace {

using namespace engine;

// A look with a picture of this rect and no texture: enough for bounds and hits.
Look boxLook(Rect r) {
    // The art gets a rect and nothing else, so objects built on it can be measured and hit, while
    // a test that counts draw calls has to take a real picture from the runtime's art.
    auto art = std::make_shared<Art>();
    art->rect = r;
    return Look{art};
}

// Makes an object whose looks share one rect, so changing its look leaves its bounds alone. The
// vector is sized from the same count that create() gets, so each look has a picture.
DisplayPtr box(std::string name, Rect r, int looks = 1) {
    auto o = DisplayObject::create(std::move(name), looks);
    o->setLooks(std::vector<Look>(static_cast<std::size_t>(looks), boxLook(r)));
    return o;
}

// Compares with a small tolerance because turned and scaled boxes come out of floating-point sine
// and cosine work and seldom match to the last bit.
void expectRect(const Rect& got, const Rect& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-9) << what;
    EXPECT_NEAR(got.y, want.y, 1e-9) << what;
    EXPECT_NEAR(got.w, want.w, 1e-9) << what;
    EXPECT_NEAR(got.h, want.h, 1e-9) << what;
}

// A whole runtime on the headless platform. The platform is declared before the runtime, so it is
// destroyed after it; swapping the two members would leave the runtime outliving the platform it
// was built on.
struct DisplayRig {
    HeadlessPlatform platform;
    std::unique_ptr<Runtime> rt;
    // No renderer is attached here. Tests that look at drawing attach one themselves, and the
    // others just tick.
    DisplayRig() {
        RuntimeOptions o;
        o.assets = CURAVEL_DEFAULT_ASSETS;
        rt = std::make_unique<Runtime>(o, platform);
    }
};

TEST(DisplayTree, FindsByNameAndPathAndAtNamesTheMissingPath) {
    auto root = DisplayObject::create("root");
    auto& a = root->addChild(DisplayObject::create("a"));
    auto& b = a.addChild(DisplayObject::create("b"));
    auto& c = b.addChild(DisplayObject::create("c"));
    a.addChild(DisplayObject::create("c"));  // same name elsewhere must not be found for a/b/c

    EXPECT_EQ(root->child("a"), &a);
    EXPECT_EQ(root->child("b"), nullptr);  // only direct children
    EXPECT_EQ(root->find("a/b/c"), &c);
    EXPECT_EQ(&root->at("a/b/c"), &c);
    EXPECT_EQ(a.find("b/c"), &c);
    // path() begins with the root's own name, whereas the paths given to find() and at() start
    // below the object they are called on.
    EXPECT_EQ(c.path(), "root/a/b/c");
    // The misses differ in kind: a wrong last step, a wrong first step, a step below a leaf, and
    // "b/c", which exists under a but not directly under root.
    for (const char* missing : {"a/x", "x", "a/b/c/d", "b/c"}) {
        EXPECT_EQ(root->find(missing), nullptr) << missing;
        try {
            (void)root->at(missing);
            ADD_FAILURE() << "at(" << missing << ") did not throw";
        } catch (const std::exception& e) {
            // The message has to contain the path as it was asked for, so that a failed lookup can
            // be traced to its caller.
            EXPECT_NE(std::string(e.what()).find(missing), std::string::npos) << e.what();
        }
    }
}

TEST(DisplayTree, LooksCountFromOneAndClampToTheirRange) {
    auto o = DisplayObject::create("o", 3);
    EXPECT_EQ(o->look(), 1);
    EXPECT_EQ(o->lookCount(), 3);
    // The label sits on the last look, away from look 1 where the object starts, so a jump by
    // label shows up as a change.
    o->setLabel("sad", 3);
    // The cases run on one object in order, so each starts from the look the previous one left.
    // Numbers below 1 end at 1 and numbers above 3 end at 3.
    struct Case {
        int go, want;
    } cases[] = {{2, 2}, {3, 3}, {1, 1}, {0, 1}, {-4, 1}, {9, 3}};
    for (auto& c : cases) {
        o->gotoAndStop(c.go);
        EXPECT_EQ(o->look(), c.want) << "gotoAndStop(" << c.go << ")";
    }
    o->gotoAndStop("sad");
    EXPECT_EQ(o->look(), 3);
    // Back to look 1 first: the unknown label must then leave the object where it is, which could
    // not be told apart from the earlier jump to "sad" if it were still on 3.
    o->gotoAndStop(1);
    o->gotoAndStop("no such label");
    EXPECT_EQ(o->look(), 1);
    // Unlike gotoAndStop(), lookAt() does not clamp: with three looks, both 0 and 4 throw.
    EXPECT_THROW(o->lookAt(0), std::out_of_range);
    EXPECT_THROW(o->lookAt(4), std::out_of_range);
}

// Presence follows the parent's current look and is separate from the child's own state: position,
// look and playing are set once, then checked as the parent moves through its looks.
TEST(DisplayTree, ChildPresentOnlyInSomeParentLooksKeepsItsState) {
    DisplayRig r;
    auto& stage = r.rt->stage();
    auto& parent = stage.addChild(DisplayObject::create("parent", 3));
    auto& kid = parent.addChild(box("kid", {0, 0, 50, 50}, 3));
    kid.setPresentIn({2});
    kid.setPosition(100, 100);
    kid.gotoAndStop(3);
    // Playing from the last look makes the next step a wrap to look 1, so finding look 3 after the
    // tick below proves that no step was taken.
    kid.play();
    Input& in = r.rt->input();

    parent.gotoAndStop(1);
    EXPECT_FALSE(kid.present());
    EXPECT_TRUE(parent.boundsOnStage().empty()) << "an absent child must not count in its parent's bounds";
    EXPECT_EQ(in.hitTest({125, 125}), nullptr);
    r.rt->tick();  // an absent child does not animate either
    EXPECT_EQ(kid.look(), 3);

    // The kid's box is 50 wide at 100, so it spans 100 to 150 and the point (125, 125) used before
    // and after is its centre.
    parent.gotoAndStop(2);
    EXPECT_TRUE(kid.present());
    EXPECT_EQ(kid.look(), 3);
    EXPECT_EQ(kid.x(), 100);
    EXPECT_EQ(in.hitTest({125, 125}), &kid);
    expectRect(parent.boundsOnStage(), {100, 100, 50, 50}, "present");

    kid.stop();
    // This change is made while the kid is present, then the parent leaves look 2 and returns. A
    // child rebuilt on return would be back at 100.
    kid.setX(200);
    parent.gotoAndStop(3);
    parent.gotoAndStop(2);
    EXPECT_EQ(kid.x(), 200);
    EXPECT_EQ(kid.look(), 3);
}

TEST(DisplayTree, AbsentChildIsNotDrawn) {
    DisplayRig r;
    r.rt->attachRenderer(r.platform.renderer());
    auto& art = r.rt->art();
    auto& parent = r.rt->stage().addChild(DisplayObject::create("parent", 2));
    auto& kid = parent.addChild(DisplayObject::create("kid"));
    // A real picture is needed here, since the box() helper has no texture to draw. The parent has
    // no picture of its own, so the one draw call expected later is the kid's.
    kid.setLooks({Look{art.get("characters/customer_1")}});
    kid.setPosition(300, 300);
    kid.setPresentIn({2});

    // Draws directly instead of ticking, so the result does not depend on whether the runtime
    // thinks the stage has changed.
    r.rt->renderer()->draw(r.rt->stage());
    EXPECT_EQ(r.rt->renderer()->drawCalls(), 0);
    parent.gotoAndStop(2);
    r.rt->renderer()->draw(r.rt->stage());
    EXPECT_EQ(r.rt->renderer()->drawCalls(), 1);
}

TEST(DisplayTree, BringToFrontMovesOnlyItsOwnChildToTheTopOfTheDrawingOrder) {
    auto root = DisplayObject::create("root");
    auto other = DisplayObject::create("other");
    // The three boxes cover the same place, so a hit test at (5, 5) tells which one is in front.
    auto& a = root->addChild(box("a", {0, 0, 10, 10}));
    auto& b = root->addChild(box("b", {0, 0, 10, 10}));
    auto& c = root->addChild(box("c", {0, 0, 10, 10}));
    auto& stranger = other->addChild(DisplayObject::create("stranger"));
    // Joins the children's names in drawing order, back to front: the last letter is the one on
    // top.
    auto names = [&] {
        std::string s;
        for (auto& k : root->children()) s += k->name();
        return s;
    };
    // An Input can work on a bare tree; no runtime is needed for hit tests.
    Input in(*root);
    EXPECT_EQ(in.hitTest({5, 5}), &c);
    root->bringToFront(a);
    EXPECT_EQ(names(), "bca");
    EXPECT_EQ(in.hitTest({5, 5}), &a) << "the front one takes the hit";
    root->bringToFront(a);
    EXPECT_EQ(names(), "bca");
    // From "bca", taking b out and putting it last gives "cab": the others keep their order among
    // themselves.
    root->bringToFront(b);
    EXPECT_EQ(names(), "cab");
    // An object with another parent is ignored: it is neither moved over nor does it disturb the
    // order here.
    root->bringToFront(stranger);
    EXPECT_EQ(names(), "cab");
    EXPECT_EQ(stranger.parent(), other.get());
    EXPECT_EQ(b.parent(), root.get());
    EXPECT_EQ(c.parent(), root.get());
}

// Each case places an art rect in a child inside a parent and gives the stage box expected. In
// "nested scale" the child's offset (10, 5) is doubled and added to (100, 50), giving (120, 60);
// the width is 20 * 0.5 * 2 = 20 and the height 10 * 3 * 2 = 60.
TEST(DisplayTree, BoundsOnStageFollowNestedTransforms) {
    struct Case {
        const char* what;
        double px, py, ps, prot;        // parent
        double cx, cy, csx, csy, crot;  // child
        Rect art;
        // The box is upright on the stage, around the turned art. For "parent turned 90" the child
        // spans x 10 to 30 and y 0 to 10; the turn maps (x, y) to (-y, x), so it spans x -10 to 0
        // and y 10 to 30, and adding (100, 50) gives {90, 60, 10, 20}.
        Rect want;
    } cases[] = {
        {"plain", 0, 0, 1, 0, 10, 20, 1, 1, 0, {0, 0, 30, 40}, {10, 20, 30, 40}},
        {"registration point", 0, 0, 1, 0, 100, 100, 1, 1, 0, {-46, -124, 92, 130}, {54, -24, 92, 130}},
        {"nested scale", 100, 50, 2, 0, 10, 5, 0.5, 3, 0, {0, 0, 20, 10}, {120, 60, 20, 60}},
        {"child turned 90", 100, 50, 2, 0, 10, 0, 1, 1, 90, {0, 0, 20, 10}, {100, 50, 20, 40}},
        {"parent turned 90", 100, 50, 1, 90, 10, 0, 1, 1, 0, {0, 0, 20, 10}, {90, 60, 10, 20}},
        {"turned 45 grows the box",
         0,
         0,
         1,
         0,
         0,
         0,
         1,
         1,
         45,
         {-10, -10, 20, 20},
         {-10 * std::sqrt(2.0), -10 * std::sqrt(2.0), 20 * std::sqrt(2.0), 20 * std::sqrt(2.0)}},
        {"negative scale flips", 50, 0, -1, 0, 0, 0, 1, 1, 0, {0, 0, 20, 10}, {30, -10, 20, 10}},
    };
    for (auto& c : cases) {
        auto root = DisplayObject::create("root");
        root->setPosition(7, 3);  // the stage itself may be offset
        auto& p = root->addChild(DisplayObject::create("p"));
        p.setPosition(c.px, c.py);
        p.setScale(c.ps);
        p.setRotation(c.prot);
        auto& k = p.addChild(box("k", c.art));
        k.setPosition(c.cx, c.cy);
        k.setScaleX(c.csx);
        k.setScaleY(c.csy);
        k.setRotation(c.crot);
        // The root's offset only shifts the result, because the root is neither scaled nor turned.
        Rect want{c.want.x + 7, c.want.y + 3, c.want.w, c.want.h};
        expectRect(k.boundsOnStage(), want, c.what);
        // The parent draws nothing itself, so its box must equal its single child's.
        expectRect(p.boundsOnStage(), want, std::string(c.what) + " (parent)");
        // Hidden descendants count for nothing.
        auto& hidden = k.addChild(box("hidden", {0, 0, 5000, 5000}));
        // At 5000 a side this box would swamp the expected one if it were counted.
        hidden.setVisible(false);
        expectRect(p.boundsOnStage(), want, std::string(c.what) + " (hidden grandchild)");
    }
}

TEST(DisplayTree, HitTestObjectComparesBoxesOnTheStage) {
    struct Case {
        const char* what;
        Rect a, b;
        // Sharing an edge is not a hit, and neither is an empty box, even when it lies within the
        // other one.
        bool hit;
    } cases[] = {
        {"overlap", {0, 0, 10, 10}, {5, 5, 10, 10}, true},
        {"inside", {0, 0, 100, 100}, {40, 40, 5, 5}, true},
        {"edges touch", {0, 0, 10, 10}, {10, 0, 10, 10}, false},
        {"apart", {0, 0, 10, 10}, {50, 50, 10, 10}, false},
        {"one draws nothing", {0, 0, 10, 10}, {0, 0, 0, 0}, false},
    };
    for (auto& c : cases) {
        auto root = DisplayObject::create("root");
        auto& a = root->addChild(box("a", c.a));
        auto& b = root->addChild(box("b", c.b));
        // Asked both ways round, since the answer must not depend on which object does the asking.
        EXPECT_EQ(a.hitTestObject(b), c.hit) << c.what;
        EXPECT_EQ(b.hitTestObject(a), c.hit) << c.what << " (reversed)";
    }
    // Boxes are compared on the stage, through each one's own parents.
    auto root = DisplayObject::create("root");
    auto& left = root->addChild(DisplayObject::create("left"));
    auto& right = root->addChild(DisplayObject::create("right"));
    right.setPosition(500, 0);
    auto& a = left.addChild(box("a", {0, 0, 10, 10}));
    auto& b = right.addChild(box("b", {0, 0, 10, 10}));
    EXPECT_FALSE(a.hitTestObject(b));
    // The parent stands at 500, so -495 puts b at 5 on the stage, over a's 0 to 10. Before this
    // the two had equal local boxes and still did not meet.
    b.setX(-495);
    EXPECT_TRUE(a.hitTestObject(b));
}

// One record per event heard: which tick, which event, who reported it.
struct Heard {
    std::int64_t tick;
    std::string event;
    std::string source;
    // Lets whole vectors of records be compared in one expectation, so a missing, extra or
    // misordered event fails the test.
    bool operator==(const Heard&) const = default;
};

// GoogleTest uses this to print records when a comparison fails. It has to stay in the same
// namespace as Heard to be found.
std::ostream& operator<<(std::ostream& os, const Heard& h) {
    return os << "{tick " << h.tick << ", " << h.event << " from " << h.source << "}";
}

// Playing starts on look 1, so tick n shows look n + 1: the label on look 13 is heard at tick 12,
// the one on 55 at tick 54, and the last look, 125, at tick 124.
TEST(FrameAnimation, PlayAdvancesOneLookPerTickAndReportsLabelsThenTheEnd) {
    DisplayRig r;
    Scope owner;
    auto& holder = r.rt->stage().addChild(DisplayObject::create("holder"));
    auto& anim = holder.addChild(DisplayObject::create("anim", 125));
    anim.setLabel("open", 13);
    anim.setLabel("wave", 55);
    anim.setEndEvent("finalAnim");
    std::vector<Heard> heard;
    // The listeners sit on the holder, so the events must bubble up from the animation, yet still
    // name it as their source. The event name is captured by copy because the loop variable is
    // gone by the time a listener runs.
    for (const char* e : {"open", "wave", "finalAnim"})
        holder.listen(e, owner, [&, e](DisplayObject& src) {
            heard.push_back({r.rt->clock().ticks(), e, src.name()});
        });

    anim.play();
    r.rt->tick();
    EXPECT_EQ(anim.look(), 2);
    // Runs well past the last look to show that an animation with an end event reports it once,
    // stops there and does not wrap round.
    for (int i = 0; i < 200; ++i) r.rt->tick();

    std::vector<Heard> want = {{12, "open", "anim"}, {54, "wave", "anim"}, {124, "finalAnim", "anim"}};
    EXPECT_EQ(heard, want);
    EXPECT_EQ(anim.look(), 125);
    EXPECT_FALSE(anim.playing());
}

TEST(FrameAnimation, WithoutAnEndEventItLoopsAndReportsTheFirstLookAgain) {
    DisplayRig r;
    Scope owner;
    auto& anim = r.rt->stage().addChild(DisplayObject::create("anim", 3));
    // The label is on the look where playing begins, and it is not reported at the start: it is
    // first heard at tick 3, when the loop comes back to look 1, and again at tick 6.
    anim.setLabel("top", 1);
    std::vector<std::int64_t> at;
    anim.listen("top", owner, [&](DisplayObject&) { at.push_back(r.rt->clock().ticks()); });
    anim.play();
    std::vector<int> looks;
    for (int i = 0; i < 7; ++i) {
        r.rt->tick();
        looks.push_back(anim.look());
    }
    EXPECT_EQ(looks, (std::vector<int>{2, 3, 1, 2, 3, 1, 2}));
    EXPECT_EQ(at, (std::vector<std::int64_t>{3, 6}));
    EXPECT_TRUE(anim.playing());
    // Stopped on look 2, where another step would have shown look 3.
    anim.stop();
    r.rt->tick();
    EXPECT_EQ(anim.look(), 2);
}

// A loop held three ticks a look changes the stage only every third tick, and still loops.
TEST(FrameAnimation, HeldLooksChangeOnlyEveryFewTicks) {
    DisplayRig r;
    auto& anim = r.rt->stage().addChild(DisplayObject::create("anim", 2));
    // The first step is not delayed: tick 1 already shows look 2, which then stays for ticks 1 to
    // 3. Look 1 follows for ticks 4 to 6, and look 2 returns at tick 7.
    anim.setTicksPerLook(3);
    anim.play();
    std::vector<int> looks;
    std::vector<std::uint64_t> changes;
    for (int i = 0; i < 7; ++i) {
        r.rt->tick();
        looks.push_back(anim.look());
        changes.push_back(r.rt->displayChanges());
    }
    EXPECT_EQ(looks, (std::vector<int>{2, 2, 2, 1, 1, 1, 2}));
    EXPECT_EQ(changes[0], changes[1]) << "a held look changes nothing";
    // These indexes are ticks 3 and 4, the point where the look goes from 2 back to 1.
    EXPECT_NE(changes[2], changes[3]);
    // After tick 7 the next look is due at tick 10. At 55 ticks a second that is 10000 / 55, which
    // integer division cuts to 181 ms.
    EXPECT_EQ(r.rt->nextDueMs(), 10 * 1000 / 55) << "the loop may sleep until the next look";
}

TEST(NamedEvents, ReportBubblesFromTheSourceUpThroughEveryAncestor) {
    Scope owner;
    auto root = DisplayObject::create("root");
    auto& mid = root->addChild(DisplayObject::create("mid"));
    auto& leaf = mid.addChild(DisplayObject::create("leaf"));
    // Not an ancestor of the leaf, so it must stay out of the recorded order although it listens
    // for the same event.
    auto& sibling = root->addChild(DisplayObject::create("sibling"));
    std::vector<std::string> order;
    // Each listener notes its own object and then the source. The pointer is captured by copy
    // because the loop variable changes with each object.
    for (DisplayObject* o : {root.get(), &mid, &leaf, &sibling})
        o->listen("closePop", owner,
                  [&, o](DisplayObject& src) { order.push_back(o->name() + "<" + src.name()); });
    leaf.report("closePop");
    EXPECT_EQ(order, (std::vector<std::string>{"leaf<leaf", "mid<leaf", "root<leaf"}));
    order.clear();
    leaf.report("other");
    EXPECT_TRUE(order.empty());
}

TEST(NamedEvents, ListeningTwiceIsOneListenerAndUnlistenRemovesOnlyThatOwner) {
    Scope a, b;
    auto o = DisplayObject::create("o");
    int first = 0, second = 0, other = 0;
    o->listen("e", a, [&](DisplayObject&) { ++first; });
    o->listen("e", a, [&](DisplayObject&) { ++second; });
    o->listen("e", b, [&](DisplayObject&) { ++other; });
    // dispatch() returns how many listeners it called: one for owner a, which listened twice, and
    // one for b.
    EXPECT_EQ(o->listeners().dispatch("e", *o), 2);
    // The sum is checked instead of the single counters, so the test leaves open which of a's two
    // callbacks is the one kept.
    EXPECT_EQ(first + second, 1) << "the same owner listening twice is heard once";
    EXPECT_EQ(other, 1);

    o->unlisten("e", a);
    o->unlisten("e", a);  // unlistening what is not listened changes nothing
    o->report("e");
    EXPECT_EQ(first + second, 1);
    EXPECT_EQ(other, 2);
    // An owner that was removed can listen again, and is then heard once per report like before.
    o->listen("e", a, [&](DisplayObject&) { ++first; });
    o->report("e");
    EXPECT_EQ(other, 3);
    EXPECT_EQ(first + second, 2);
}

TEST(NamedEvents, ListenersOfAGoneScreenAreNeverCalled) {
    DisplayRig r;
    auto& o = r.rt->stage().addChild(DisplayObject::create("o"));
    int gone = 0, kept = 0;
    auto popup = std::make_unique<Screen>(*r.rt);
    auto lobby = std::make_unique<Screen>(*r.rt);
    // Both screens listen on the same object, which outlives the popup; the screen's end, not the
    // object's, must silence its listener.
    popup->listen(o, "e", [&](DisplayObject&) { ++gone; });
    lobby->listen(o, "e", [&](DisplayObject&) { ++kept; });
    popup.reset();
    o.report("e");
    EXPECT_EQ(gone, 0);
    EXPECT_EQ(kept, 1);

    // A listener that ends another screen in the same dispatch: the ended one stays silent.
    auto victim = std::make_unique<Screen>(*r.rt);
    auto killer = std::make_unique<Screen>(*r.rt);
    int victimCalls = 0;
    // The killer listens first, so its callback destroys the victim while the victim's own
    // callback is still waiting its turn in the same dispatch.
    killer->listen(o, "k", [&](DisplayObject&) { victim.reset(); });
    victim->listen(o, "k", [&](DisplayObject&) { ++victimCalls; });
    o.report("k");
    EXPECT_EQ(victim, nullptr);
    EXPECT_EQ(victimCalls, 0);
}

TEST(NamedEvents, ScreenTakesItsObjectsOffTheStageWhenItGoes) {
    DisplayRig r;
    auto screen = std::make_unique<Screen>(*r.rt);
    // This handle does not keep the object alive, so it can show at the end whether anything else
    // still does.
    DisplayHandle h;
    {
        // The inner block drops the test's own owning pointer; without it the handle could not
        // expire when the screen goes.
        auto o = DisplayObject::create("pop");
        h = o;
        r.rt->stage().addChild(o);
        screen->adopt(o);
    }
    ASSERT_NE(r.rt->stage().child("pop"), nullptr);
    screen.reset();
    EXPECT_EQ(r.rt->stage().child("pop"), nullptr);
    EXPECT_TRUE(h.expired());
}

TEST(Drawing, TickDrawsOnlyWhenSomethingChanged) {
    DisplayRig r;
    r.rt->attachRenderer(r.platform.renderer());
    auto& o = r.rt->stage().addChild(box("o", {0, 0, 10, 10}));
    r.rt->tick();
    // The first tick may draw for more than one reason, so its count is taken as a baseline and
    // later checks look at the difference.
    int drawn = r.rt->framesDrawn();
    EXPECT_GE(drawn, 1);
    for (int i = 0; i < 20; ++i) r.rt->tick();
    EXPECT_EQ(r.rt->framesDrawn(), drawn) << "idle ticks draw nothing";
    o.setX(o.x());  // setting what is already set is no change
    r.rt->tick();
    EXPECT_EQ(r.rt->framesDrawn(), drawn);
    // One change followed by two ticks must give one more frame: the second tick finds nothing
    // new.
    o.setX(5);
    r.rt->tick();
    r.rt->tick();
    EXPECT_EQ(r.rt->framesDrawn(), drawn + 1);

    // Each runtime counts its own stage's changes: another game, or a tree not on the
    // stage, redraws nothing here; putting that tree on the stage does.
    DisplayRig other;
    other.rt->stage().addChild(box("p", {0, 0, 10, 10})).setX(7);
    // This box is changed before it has a place on the stage, so the tick below must not draw for
    // it.
    auto offStage = box("off", {0, 0, 10, 10});
    offStage->setX(3);
    r.rt->tick();
    EXPECT_EQ(r.rt->framesDrawn(), drawn + 1);
    r.rt->stage().addChild(offStage);
    r.rt->tick();
    EXPECT_EQ(r.rt->framesDrawn(), drawn + 2);
}

TEST(DisplayTree, ARefTurnsNullWhenItsObjectGoesAndUsingItThenNamesIt) {
    auto parent = DisplayObject::create("parent");
    // The parent's list is what owns the kid, so emptying it destroys the object and the reference
    // must notice.
    DisplayRef ref = parent->addChild(DisplayObject::create("kid"));
    EXPECT_TRUE(ref);
    EXPECT_EQ(ref->name(), "kid");
    parent->removeChildren();
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.get(), nullptr);
    try {
        ref->setX(1);
        FAIL() << "a gone object must not be used";
    } catch (const std::logic_error& e) {
        // The message names an object that no longer exists, so the reference has to keep the name
        // on its own.
        EXPECT_NE(std::string(e.what()).find("kid"), std::string::npos);
    }
}

}  // namespace

// What a tap on an object meets is worked out again only when its Reach moves: every change
// that can alter it must move it, and one behind it or that hit tests ignore need not.
TEST(DisplayTree, AnObjectsReachMovesWithWhatCanChangeWhereATapOnItLands) {
    struct Case {
        const char* what;
        std::function<void(DisplayObject& root)> change;
        bool moves;
    };
    // The return type is spelled out so that the lambda hands back the object itself; a deduced
    // type would drop the reference and ask for a copy.
    auto at = [](DisplayObject& root, const char* path) -> DisplayObject& { return root.at(path); };
    const Case cases[] = {
        {"the control moved", [&](auto& r) { at(r, "layer/ctl").setX(5); }, true},
        {"its child turned", [&](auto& r) { at(r, "layer/ctl/kid").setRotation(30); }, true},
        {"its layer scaled", [&](auto& r) { at(r, "layer").setScale(2); }, true},
        {"the stage moved", [&](auto& r) { r.setY(3); }, true},
        {"hidden", [&](auto& r) { at(r, "layer/ctl").setVisible(false); }, true},
        {"its layer takes no input below", [&](auto& r) { at(r, "layer").setMouseChildren(false); }, true},
        {"a kid takes no input", [&](auto& r) { at(r, "layer/ctl/kid").setMouseEnabled(false); }, true},
        {"a look of another size", [&](auto& r) { at(r, "layer/ctl").gotoAndStop(2); }, true},
        {"the cover over it shown", [&](auto& r) { at(r, "layer/cover").setVisible(true); }, true},
        {"a child of the cover moved", [&](auto& r) { at(r, "layer/cover/flap").setX(40); }, true},
        {"a layer over its layer moved", [&](auto& r) { at(r, "top").setX(1); }, true},
        {"something added over it", [&](auto& r) { r.addChild(box("new", {0, 0, 9, 9})); }, true},
        {"the layer behind brought to the front", [&](auto& r) { r.bringToFront(at(r, "back")); }, true},
        {"a text box given", [&](auto& r) { at(r, "layer/ctl").setTextField({}, "hi"); }, true},
        {"the thing behind it moved", [&](auto& r) { at(r, "back").setX(7); }, false},
        {"faded", [&](auto& r) { at(r, "layer/ctl").setAlpha(0.5); }, false},
        {"a look of the same size", [&](auto& r) { at(r, "layer/ctl").gotoAndStop(3); }, false},
        {"a text changed", [&](auto& r) { at(r, "top").setText("new"); }, false},
    };
    for (auto& c : cases) {
        // The tree is built anew for each case so that changes do not add up. Later children lie
        // in front, so from back to front the root holds back, layer and top, and within the layer
        // the cover lies over ctl.
        auto root = DisplayObject::create("stage");
        root->addChild(box("back", {0, 0, 100, 100}));
        auto& layer = root->addChild(DisplayObject::create("layer"));
        auto& ctl = layer.addChild(DisplayObject::create("ctl", 3));
        // Looks 1 and 3 have the same size and look 2 is larger, which gives the cases one look
        // change that alters the hit area and one that does not.
        ctl.setLooks({boxLook({0, 0, 20, 20}), boxLook({0, 0, 30, 30}), boxLook({0, 0, 20, 20})});
        ctl.addChild(box("kid", {0, 0, 5, 5}));
        auto& cover = layer.addChild(DisplayObject::create("cover"));
        cover.addChild(box("flap", {0, 0, 50, 50}));
        // The cover starts hidden so that showing it is a real change. Moving its flap is expected
        // to move the Reach even while the cover is hidden.
        cover.setVisible(false);
        // This text box exists before the Reach is read, so the "a text changed" case alters the
        // wording alone, unlike the case that gives ctl its first text box.
        root->addChild(DisplayObject::create("top")).setTextField({}, "old");
        auto before = reachOf(ctl);
        c.change(*root);
        EXPECT_EQ(reachOf(ctl) != before, c.moves) << c.what;
    }
}

// Stage transforms are kept between moves: a move anywhere up the tree is seen by the next
// hit test and box.
TEST(DisplayTree, HitTestsSeeAMoveOfAnyAncestorAtOnce) {
    auto root = DisplayObject::create("stage");
    auto& outer = root->addChild(DisplayObject::create("outer"));
    auto& inner = outer.addChild(DisplayObject::create("inner"));
    auto& button = inner.addChild(box("button", {0, 0, 10, 10}));
    Input in(*root);
    // Besides checking the start, this first hit test works out the stage transforms, so the move
    // that follows has kept values to make out of date.
    EXPECT_EQ(in.hitTest({5, 5}), &button);
    outer.setX(100);
    EXPECT_EQ(in.hitTest({5, 5}), nullptr);
    EXPECT_EQ(in.hitTest({105, 5}), &button);
    inner.setScale(2);
    // With outer at 100 and inner doubled, the button spans 100 to 120 across and 0 to 20 down, so
    // (115, 15) hits only if the scale is seen.
    EXPECT_EQ(in.hitTest({115, 15}), &button);
    expectRect(button.boundsOnStage(), {100, 0, 20, 20}, "scaled");
    // The returned pointer keeps inner and its button alive while they hang in no tree.
    auto kept = outer.removeChild(inner);
    root->addChild(kept);
    // Inner keeps its own scale of 2 but has lost outer's offset of 100, so the button now spans 0
    // to 20 both ways.
    EXPECT_EQ(in.hitTest({15, 15}), &button) << "hung elsewhere";
    EXPECT_EQ(in.hitTest({115, 15}), nullptr);
}
