// The network layer against a real nginx: what comes back, what is refused, and that a
// request ends with its owner.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/platform/headless.h"
#include "engine/platform/runtime.h"
#include "offscreen_runtime.h"
#include "promo_server.h"

namespace curavel::testing {
namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

// Runs one nginx for the suite and checks what a request's owner gets back from it. A request is
// started with net().get, its sockets are served by net().wait, and its callback arrives through
// the runtime's tick, so the tests alternate the two until a flag is set. The locations below
// supply answers that are slow, endless, oversized or redirected. The last test needs no server:
// it feeds bytes straight to the picture store and follows how long the result lives.
const char* const kNetServerLines = R"(
location = /big-stream { echo_duplicate 10485760 "a"; }
location = /stall { echo "x"; echo_flush; echo_sleep 60; echo "y"; }
location = /slow { echo_sleep 1; echo "late"; }
location = /to-file { return 302 file:///etc/passwd; }
location = /to-ftp { return 302 ftp://127.0.0.1/feed.xml; }
location = /hop3 { return 302 /hop2; }
location = /hop2 { return 302 /hop1; }
location = /hop1 { return 302 /feed.xml; }
location = /hop4 { return 302 /hop3; }
location = /cookie { add_header Set-Cookie "child=1"; return 302 /show-cookie; }
location = /show-cookie { return 200 "[$http_cookie]"; }
)";

struct Fetched {
    bool answered = false;
    HttpResult result;
};

// Real time passes for the network while the game's clock stands: ticks deliver.
Fetched fetch(Runtime& rt, const std::string& url, HttpLimits limits = {}) {
    // The request belongs to this call, so one still unanswered at the deadline ends here instead
    // of calling back into a local that is gone.
    Scope owner;
    Fetched f;
    rt.net().get(url, limits, owner, [&](HttpResult& r) {
        f.answered = true;
        f.result = r;
    });
    // Real time bounds the wait; on expiry answered stays false, which the caller has to check.
    auto until = Clock::now() + std::chrono::seconds(20);
    while (!f.answered && Clock::now() < until) {
        rt.net().wait(50);
        rt.tick();
    }
    return f;
}

class NetTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        server = new PromoServer(kNetServerLines);
        server->put("/feed.xml", "<data><GAME/></data>");
        // 10 MiB, the same length /big-stream sends, so the size limit is met both ways.
        server->put("/big.xml", std::string(10 * 1024 * 1024, 'a'));
    }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }
    static PromoServer* server;
    // Declared before rt, which binds to its runtime: members are initialised in this order.
    OffscreenRuntime o;
    Runtime& rt = *o.rt;
};
PromoServer* NetTest::server = nullptr;

TEST_F(NetTest, AnswersAndFailuresComeAsEventsOnTheLoop) {
    struct Case {
        std::string url;
        bool ok;
        std::string body;
    };
    const std::vector<Case> cases = {
        {server->url("/feed.xml"), true, "<data><GAME/></data>"},
        {server->url("/hop3"), true, "<data><GAME/></data>"},  // three redirects are followed
        {server->url("/hop4"), false, ""},                     // a fourth is not
        {server->url("/cookie"), true, "[]"},                  // no cookie is kept or sent
        {server->url("/missing.xml"), false, ""},
        {server->url("/big.xml"), false, ""},         // declared too long
        {server->url("/big-stream"), false, ""},      // too long as it streams
        {server->url("/to-file"), false, ""},
        {server->url("/to-ftp"), false, ""},
        {"file:///etc/passwd", false, ""},
        {"ftp://127.0.0.1/feed.xml", false, ""},
        {"javascript:alert(1)", false, ""},
        {"http://127.0.0.1:" + std::to_string(freePort()) + "/feed.xml", false, ""},  // refused
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.url);
        auto f = fetch(rt, c.url);
        ASSERT_TRUE(f.answered);
        EXPECT_EQ(f.result.ok, c.ok) << f.result.error;
        // A refused answer hands over no partial body, even when bytes had already streamed in.
        EXPECT_EQ(f.result.body, c.body);
        // Error text is present exactly when the request failed.
        EXPECT_EQ(f.result.error.empty(), c.ok);
    }
    EXPECT_EQ(rt.net().active(), 0u);
}

TEST_F(NetTest, AStalledAnswerEndsAtItsTimeLimitWhileTheLoopSleeps) {
    Scope owner;
    Fetched f;
    auto start = Clock::now();
    // The server sends its first bytes at once and then sleeps 60 seconds. Those bytes are far
    // below 1024, so only the 1500 ms limit can end this.
    rt.net().get(server->url("/stall"), {.maxBytes = 1024, .timeoutMs = 1500}, owner, [&](HttpResult& r) {
        f.answered = true;
        f.result = r;
    });
    bool slept = false;
    while (!f.answered && Clock::now() - start < std::chrono::seconds(10)) {
        rt.net().wait(50);
        rt.tick();
        // Waiting on a socket is not work for every tick.
        if (rt.nextDueMs() > rt.clock().nowMs() + 100) slept = true;
    }
    ASSERT_TRUE(f.answered);
    EXPECT_FALSE(f.result.ok);
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(5));
    EXPECT_TRUE(slept);
}

TEST_F(NetTest, ARequestEndsWithItsOwner) {
    int calls = 0;
    {
        Scope owner;
        // Owner dies at the end of the block, long before the one-second answer.
        rt.net().get(server->url("/slow"), {}, owner, [&](HttpResult&) { ++calls; });
        rt.tick();
        EXPECT_EQ(rt.net().active(), 1u);
    }
    Scope other;
    // Here the owner lives on and the handle alone ends the request.
    auto kept = rt.net().get(server->url("/slow"), {}, other, [&](HttpResult&) { ++calls; });
    kept.cancel();
    EXPECT_FALSE(kept.pending());
    // This fetch starts last and takes the same second, so by its end both earlier answers would
    // have arrived and raised calls.
    auto f = fetch(rt, server->url("/slow"));  // the loop runs on past both
    EXPECT_TRUE(f.result.ok);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(rt.net().active(), 0u);
}

TEST(DownloadedPictures, OnlyPicturesAreTakenAndTheyGoWithTheirLastUser) {
    OffscreenRuntime o;
    auto& pics = o.rt->pictures();
    EXPECT_EQ(pics.fromMemory("net/x", "<html>not found</html>"), nullptr);
    EXPECT_EQ(pics.fromMemory("net/x", ""), nullptr);
    auto art = pics.fromMemory("net/icon", pngBytes(40, 30));
    ASSERT_NE(art, nullptr);
    EXPECT_EQ(art->rect.w, 40);
    EXPECT_EQ(art->rect.h, 30);
    auto shown = DisplayObject::create("icon");
    shown->setLooks({Look{art}});
    o.rt->stage().addChild(shown);
    o.rt->tick();
    EXPECT_NE(art->texture, nullptr);
    // A weak pointer watches without keeping the art alive. The local pointer, the stage's hold on
    // the object and the object itself must all go before it can expire.
    std::weak_ptr<const Art> gone = art;
    art.reset();
    shown->removeFromParent();
    shown.reset();
    o.rt->tick();
    EXPECT_TRUE(gone.expired());
}

}  // namespace
}  // namespace curavel::testing
