// The grown-up's gate in front of every link out: passing it, failing it, switching it off.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/headless.h"
#include "engine/platform/runtime.h"
#include "gate_support.h"
#include "reusables/grownUpGate.h"

namespace {

using namespace engine;
using curavel::grownUpGate;
using curavel::testing::gateDigits;
using curavel::testing::passGate;
using curavel::testing::typeOnGate;

// The centre is read once, before the press, so both ends of the tap land on the same point even
// if the press moves the object. Each tick gives the runtime a frame between press and release.
void tap(Runtime& rt, DisplayObject& o) {
    Vec2 p = o.boundsOnStage().centre();
    rt.input().pointerMove(p);
    rt.input().pointerDown(p);
    rt.tick();
    rt.input().pointerUp(p);
    rt.tick();
}

const std::string kLink = "https://store.example/app?id=com.curavel.hospital";

struct GateRig {
    // With no setting given the key stays unset, a case of its own: the settings test expects the
    // gate to ask then, just as it does for "true".
    explicit GateRig(std::optional<std::string> setting = {}) {
        RuntimeOptions o;
        o.assets = CURAVEL_DEFAULT_ASSETS;
        if (setting) o.settings.set("grown_up_gate", *setting);
        rt = std::make_unique<Runtime>(o, platform);
        gate = std::make_unique<grownUpGate>(*rt);
    }
    HeadlessPlatform platform;  // records every link the game asks to open
    // Members are destroyed in reverse: gate, then runtime, then platform. Each was built on the
    // one before it, so keep this order.
    std::unique_ptr<Runtime> rt;
    std::unique_ptr<grownUpGate> gate;
};

TEST(GrownUpGate, TheDigitsOfTheNumberWordsOpenTheLinkOnce) {
    GateRig r;
    r.gate->openLink(kLink);
    ASSERT_NE(r.gate->view(), nullptr);
    EXPECT_EQ(gateDigits(*r.gate->view()).size(), std::size_t(grownUpGate::kDigits));
    EXPECT_TRUE(r.platform.opened.empty()) << "nothing opens while the gate asks";
    r.rt->advanceMs(grownUpGate::kTimeoutMs - 2000);  // a grown-up reading slowly still gets in
    passGate(*r.rt, *r.gate->view());
    EXPECT_EQ(r.gate->view(), nullptr);
    EXPECT_EQ(r.platform.opened, std::vector<std::string>{kLink});
    // The link is open by now; running the clock through a whole timeout shows that nothing left
    // over from the gate opens it again.
    r.rt->advanceMs(grownUpGate::kTimeoutMs);
    EXPECT_EQ(r.platform.opened.size(), 1u);
}

TEST(GrownUpGate, AnyFailedTryClosesItAndOpensNothing) {
    struct Case {
        const char* what;
        std::function<void(GateRig&, DisplayObject&)> act;
    } cases[] = {
        {"a wrong first digit",
         [](GateRig& r, DisplayObject& g) {
             std::string d = gateDigits(g);
             // One up modulo ten is always another digit: 4 gives 5, and 9 wraps to 0.
             typeOnGate(*r.rt, g, std::string(1, char('0' + (d[0] - '0' + 1) % 10)));
         }},
        {"right, then wrong",
         [](GateRig& r, DisplayObject& g) {
             std::string d = gateDigits(g);
             // Two right digits, then the third moved by five, so 7 becomes 2. This needs three
             // digits or more.
             typeOnGate(*r.rt, g, d.substr(0, 2) + char('0' + (d[2] - '0' + 5) % 10));
         }},
        {"the close button", [](GateRig& r, DisplayObject& g) { tap(*r.rt, g.at("btX")); }},
        {"Back",
         [](GateRig& r, DisplayObject&) {
             EXPECT_TRUE(r.rt->input().back());
             r.rt->tick();
         }},
        {"waiting 10 s, then the right digits",
         [](GateRig& r, DisplayObject& g) {
             // Read before the wait, because the timeout takes the gate away; the digits are then
             // typed on a view that has left the stage.
             std::string d = gateDigits(g);
             r.rt->advanceMs(grownUpGate::kTimeoutMs);
             typeOnGate(*r.rt, g, d);
         }},
    };
    for (auto& c : cases) {
        GateRig r;
        r.gate->openLink(kLink);
        ASSERT_NE(r.gate->view(), nullptr) << c.what;
        // This shared pointer keeps the view alive once the gate has dropped it, so its parent can
        // still be checked.
        auto view = r.gate->view()->self();
        c.act(r, *view);
        EXPECT_EQ(r.gate->view(), nullptr) << c.what;
        EXPECT_EQ(view->parent(), nullptr) << c.what << ": the gate left the stage";
        EXPECT_TRUE(r.platform.opened.empty()) << c.what;
    }
}

TEST(GrownUpGate, TheSettingTurnsItOffAndUnsafeLinksNeverOpen) {
    struct Case {
        std::optional<std::string> setting;
        bool asks;
    } cases[] = {{std::nullopt, true}, {"true", true}, {"false", false},
                 {"0", false},         {"off", false}, {"No", false}};
    for (auto& c : cases) {
        GateRig r(c.setting);
        r.gate->openLink(kLink);
        EXPECT_EQ(r.gate->view() != nullptr, c.asks) << c.setting.value_or("(none)");
        EXPECT_EQ(r.platform.opened.size(), c.asks ? 0u : 1u) << c.setting.value_or("(none)");
    }
    // Accepting a bad link would show the view with the gate on, and open the link straight away
    // with it off, so both are tried.
    for (auto setting : {std::optional<std::string>{}, std::optional<std::string>{"false"}}) {
        GateRig r(setting);
        for (auto* bad : {"javascript://alert(1)/", "javascript:alert(1)", "file:///etc/passwd", "file:/etc/passwd",
                          "ftp://x.example/a", "https://x.example/ a", ""})
            r.gate->openLink(bad);
        EXPECT_EQ(r.gate->view(), nullptr);
        EXPECT_TRUE(r.platform.opened.empty());
    }
}

}  // namespace
