// The house promotion against a real promotion server, played through the lobby as a child
// meets it: entering from the title shows it, the feed and the picture decide what stays.
#include <gtest/gtest.h>

#include "gate_support.h"
#include "harness.h"
#include "promo_server.h"

namespace curavel::testing {
namespace {

const char* const kLink = "https://play.google.com/store/apps/details?id=org.example.puddles";

std::string feed(const std::string& app, const std::string& appId, const std::string& link = kLink) {
    return "<promo><GAME><INTER><app>" + app + "</app><link>" + link + "</link><appID>" + appId +
           "</appID></INTER></GAME></promo>";
}

const char* const kPromoServerLines = R"(
location = /slow/prize/promoExit.xml { echo_sleep 1; echo "<promo><GAME><INTER><app>1</app><link>https://x.example/</link><appID>x</appID></INTER></GAME></promo>"; }
location = /slow/prize/interstitiala.png { rewrite ^/slow(.*)$ $1 last; }
location = /wait/prize/promoExit.xml { rewrite ^/wait(.*)$ $1 last; }
location = /wait/prize/interstitiala.png { echo_sleep 1.5; echo_location /prize/interstitiala.png; }
location = /late/prize/interstitiala.png { echo_sleep 6; echo "late"; }
location = /stall/prize/interstitiala.png { echo "x"; echo_flush; echo_sleep 60; }
location = /tofile/prize/promoExit.xml { return 302 file:///etc/passwd; }
location = /tofile/prize/interstitiala.png { return 302 ftp://127.0.0.1/a.png; }
)";

// The feed and the more-games list answer at once; on a loaded machine they may still be under
// way when a test looks for the promotion's own fetches to have ended, so they come first and
// only the late picture is left.
void settleQuickAnswers(Harness& h) {
    settleNetwork(h.rt(), 10000, 1);
    ASSERT_EQ(h.rt().net().running(), 1u);
}

struct PromoGame {
    PromoServer server{kPromoServerLines};
    TempDir dir;
    std::unique_ptr<Harness> h;

    void start(const std::string& base) {
        HarnessOptions o;
        o.settings["promotion_server"] = base;
        h = playOnRecord(dir, {}, {}, o);
    }
    bool shown() { return h->exists("interstitialaAs"); }
};

TEST(Promotion, AForeignGameStaysUntilClosedAndItsPictureOpensTheLinkThroughTheGate) {
    PromoGame g;
    g.server.put("/prize/promoExit.xml", feed("1", "org.example.puddles"));
    g.server.put("/prize/interstitiala.png", pngBytes(512, 300));
    g.start(g.server.url("/wait"));  // the picture comes after a while
    auto& h = *g.h;
    ASSERT_TRUE(g.shown());
    EXPECT_TRUE(h.visible("interstitialaAs/fer_wait"));
    EXPECT_FALSE(h.visible("interstitialaAs/btSkip"));
    EXPECT_LT(h.alpha("interstitialaAs/bt_exit"), 1);
    h.tapAt({512, 300});  // nothing to open yet
    EXPECT_FALSE(h.exists("grownUpGate"));

    settleNetwork(h.rt());
    EXPECT_FALSE(h.visible("interstitialaAs/fer_wait"));
    EXPECT_EQ(h.alpha("interstitialaAs/bt_exit"), 1);
    h.advance(10000);
    ASSERT_TRUE(g.shown());
    h.tap("interstitialaAs/mc/picture");
    ASSERT_TRUE(h.exists("grownUpGate"));
    passGate(h.rt(), h.obj("grownUpGate"));
    h.ticks(2);
    EXPECT_EQ(h.platform().opened, std::vector<std::string>{kLink});

    h.tap("interstitialaAs/bt_exit");
    h.ticks(1);
    EXPECT_FALSE(g.shown());
    EXPECT_EQ(h.rt().net().active(), 0u);
}

// Each gives up quietly: the promotion goes, nothing is opened, the lobby plays on.
TEST(Promotion, WhatShowsNothing) {
    struct Case {
        const char* what;
        std::string feed;  // empty: none on the server
        std::string picture;
        std::string base;  // a path prefix of the server, or a whole address
    };
    const std::string png = pngBytes(64, 40);
    const std::vector<Case> cases = {
        {"our own game", feed("1", "com.curavel.hospital"), png, ""},
        {"app 0", feed("0", "org.example.puddles"), png, ""},
        {"no app", "<promo><GAME><INTER/></GAME></promo>", png, ""},
        {"malformed feed", "<promo><GAME><INTER><app>1</app><link>", png, ""},
        {"a 10 MiB feed", "<promo>" + std::string(10 << 20, ' ') + "</promo>", png, ""},
        {"not a picture", feed("1", "org.example.puddles"), "<html>502</html>", ""},
        {"no picture", feed("1", "org.example.puddles"), "", ""},
        {"the picture before the feed", "", png, "/slow"},
        {"redirects to file and ftp", feed("1", "org.example.puddles"), png, "/tofile"},
        {"javascript link", feed("1", "org.example.puddles", "javascript:alert(1)"), png, ""},
        {"file link", feed("1", "org.example.puddles", "file:/etc/passwd"), png, ""},
        {"connection refused", feed("1", "org.example.puddles"), png,
         "http://127.0.0.1:" + std::to_string(freePort())},
        {"no server set", feed("1", "org.example.puddles"), png, "none"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        PromoGame g;
        if (!c.feed.empty()) g.server.put("/prize/promoExit.xml", c.feed);
        if (!c.picture.empty()) g.server.put("/prize/interstitiala.png", c.picture);
        std::string base = c.base == "none"                 ? ""
                           : c.base.rfind("http", 0) == 0 ? c.base
                                                          : g.server.url() + c.base;
        g.start(base);
        settleNetwork(g.h->rt());
        g.h->ticks(2);
        if (g.shown()) {
            // A link the gate refuses leaves the picture deaf.
            EXPECT_TRUE(std::string(c.what).find("link") != std::string::npos);
            g.h->tap("interstitialaAs/mc/picture");
            EXPECT_FALSE(g.h->exists("grownUpGate"));
            g.h->tap("interstitialaAs/bt_exit");
            g.h->ticks(1);
        }
        EXPECT_FALSE(g.shown());
        EXPECT_TRUE(g.h->platform().opened.empty());
        EXPECT_EQ(g.h->rt().net().active(), 0u);
        EXPECT_TRUE(waitSeated(*g.h, 1));
    }
}

TEST(Promotion, APictureNotInWithin5000msGivesUpThen) {
    for (const char* base : {"/late", "/stall"}) {
        SCOPED_TRACE(base);
        PromoGame g;
        g.server.put("/prize/promoExit.xml", feed("1", "org.example.puddles"));
        g.start(g.server.url() + base);
        settleQuickAnswers(*g.h);
        g.h->advance(4900);
        EXPECT_TRUE(g.shown());
        g.h->advance(200);
        EXPECT_FALSE(g.shown());
        g.h->ticks(1);
        EXPECT_EQ(g.h->rt().net().active(), 0u);
    }
}

TEST(Promotion, ClosedWhileWaitingItIsGoneAndItsFetchesEnd) {
    PromoGame g;
    g.server.put("/prize/promoExit.xml", feed("1", "org.example.puddles"));
    g.start(g.server.url("/late"));
    settleQuickAnswers(*g.h);
    g.h->tap("interstitialaAs/bt_exit");
    g.h->ticks(1);
    EXPECT_FALSE(g.shown());
    EXPECT_EQ(g.h->rt().net().active(), 0u);
    g.h->advance(6000);
    EXPECT_FALSE(g.shown());
}

}  // namespace
}  // namespace curavel::testing
