// The more-games screen against a real promotion server, opened from the lobby's button.
#include <gtest/gtest.h>

#include "gate_support.h"
#include "harness.h"
#include "promo_server.h"

namespace curavel::testing {
namespace {

const std::string kList = "/moreGamesAndroid/vorn/moreGames.xml";

std::string game(const std::string& tag, const std::string& name, const std::string& icon) {
    return "<" + tag + "><name>" + name + "</name><link>https://x.example/" + name + "</link><icon>" + icon +
           "</icon></" + tag + ">";
}

const char* const kServerLines = R"(
location = /late/moreGamesAndroid/vorn/moreGames.xml { echo_sleep 6; echo_location /moreGamesAndroid/vorn/moreGames.xml; }
location = /tofile/moreGamesAndroid/vorn/moreGames.xml { return 302 file:///etc/passwd; }
)";

struct MoreGames {
    PromoServer server{kServerLines};
    std::unique_ptr<Harness> h;

    // Starts the game on `base`, lets the list and its icons come, and opens the screen.
    void start(const std::string& base, bool waitForServer = true) {
        HarnessOptions o;
        o.settings["promotion_server"] = base;
        h = std::make_unique<Harness>(o);
        h->finishLoading();
        if (waitForServer) {
            settleNetwork(h->rt());  // the list
            settleNetwork(h->rt());  // its icons
        }
        h->tap("bt_play");
        h->advance(6000);  // past the list's wait, whatever came
        open();
    }
    void open() {
        h->tap("lobbyMc/btMore");
        h->ticks(1);
    }
    void close() {
        h->tap("moregamesVornAs/bt_close");
        h->ticks(1);
    }
    std::string slot(int i) { return i < 5 ? "moregamesVornAs/mc_" + std::to_string(i) : "moregamesVornAs/mcBanner"; }
    std::string name(int i) { return h->text(slot(i) + "/txtNume"); }
    // The art the slot's icon shows, or "" for none.
    std::string icon(int i) {
        auto* o = h->find(slot(i) + "/mc/icon");
        return o ? o->lookAt(1).art->name : "";
    }
    // Taps a slot and passes the gate when it comes up; what opened.
    std::vector<std::string> tapSlot(int i) {
        h->platform().opened.clear();
        h->tap(slot(i));
        h->ticks(1);
        if (auto* gate = h->find("grownUpGate")) passGate(h->rt(), *gate);
        h->ticks(2);
        return h->platform().opened;
    }
};

const char* const kPackaged[] = {"Bubble Bakery", "Puddle Pals", "Rocket Rabbits", "Sunny Farm", "Tiny Train Town"};

void expectPackaged(MoreGames& m) {
    ASSERT_TRUE(m.h->exists("moregamesVornAs"));
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(m.name(i), kPackaged[i]) << i;
        EXPECT_EQ(m.icon(i), "moregames/icon" + std::to_string(i + 1)) << i;
    }
    EXPECT_EQ(m.icon(5), "moregames/icon6");
}

TEST(MoreGames, OfflineThePackagedListAndIconsAndTheBannerOpensTheSixthLink) {
    MoreGames m;
    m.start("http://127.0.0.1:" + std::to_string(freePort()));  // set, but nobody answers
    expectPackaged(m);
    EXPECT_EQ(m.tapSlot(5), std::vector<std::string>{"https://play.google.com/store/apps/developer?id=Curavel+Studio"});
    m.close();
    EXPECT_FALSE(m.h->exists("moregamesVornAs"));
    m.open();
    expectPackaged(m);
}

TEST(MoreGames, TheRemoteListFillsOnlyItsSlotsAndReopeningFetchesNothing) {
    MoreGames m;
    m.server.put("/i/a.png", pngBytes(300, 300));
    m.server.put("/i/banner.png", pngBytes(880, 120));
    // Three games, one icon that is missing and one that is no picture, and the banner
    // in the sixth place after two empty ones.
    m.server.put("/i/bad.png", "<html>nope</html>");
    m.server.put(kList, "<data><GAME>" + game("A", "Alpha", m.server.url("/i/a.png")) +
                            game("B", "Beta", m.server.url("/i/missing.png")) + game("C", "Gamma", "/i/bad.png") +
                            "<D/><E><name>No link</name></E>" + game("F", "Banner", "/i/banner.png") + "</GAME></data>");
    m.start(m.server.url());
    ASSERT_TRUE(m.h->exists("moregamesVornAs"));
    EXPECT_EQ(m.name(0), "Alpha");
    EXPECT_EQ(m.name(1), "Beta");
    EXPECT_EQ(m.name(2), "Gamma");
    EXPECT_EQ(m.name(3), "");
    EXPECT_EQ(m.name(4), "");
    EXPECT_NE(m.icon(0), "");
    EXPECT_EQ(m.icon(1), "");
    EXPECT_EQ(m.icon(2), "");
    EXPECT_NE(m.icon(5), "");
    EXPECT_EQ(m.tapSlot(1), std::vector<std::string>{"https://x.example/Beta"}) << "no icon, still a link";
    EXPECT_TRUE(m.tapSlot(3).empty());
    EXPECT_TRUE(m.tapSlot(4).empty());
    EXPECT_EQ(m.tapSlot(5), std::vector<std::string>{"https://x.example/Banner"});

    int list = m.server.requests(kList), icons = m.server.requests("/i/a.png");
    EXPECT_EQ(list, 1);
    EXPECT_EQ(icons, 1);
    m.close();
    m.open();
    settleNetwork(m.h->rt());
    EXPECT_EQ(m.name(0), "Alpha");
    EXPECT_NE(m.icon(0), "");
    EXPECT_EQ(m.server.requests(kList), list);
    EXPECT_EQ(m.server.requests("/i/a.png"), icons);
}

// A remote list that cannot be used, or comes too late, gives the packaged one.
TEST(MoreGames, WhatGivesThePackagedList) {
    struct Case {
        const char* what;
        std::string list;  // empty: none on the server
        std::string base;  // a path prefix of the server, or a whole address
    };
    const std::string good = "<data><GAME>" + game("A", "Alpha", "") + "</GAME></data>";
    const std::vector<Case> cases = {
        {"an error page", "<html><body>502 Bad Gateway</body></html>", ""},
        {"a cut-off file", good.substr(0, good.size() / 2), ""},
        {"no usable game", "<data><GAME><A><name>x</name></A></GAME></data>", ""},
        {"a 10 MiB list", "<data>" + std::string(10 << 20, ' ') + "</data>", ""},
        {"no list", "", ""},
        {"after 5000 ms", good, "/late"},
        {"a redirect to a file", good, "/tofile"},
        {"connection refused", good, "http://127.0.0.1:" + std::to_string(freePort())},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        MoreGames m;
        if (!c.list.empty()) m.server.put(kList, c.list);
        bool late = std::string(c.what) == "after 5000 ms";
        m.start(c.base.rfind("http", 0) == 0 ? c.base : m.server.url() + c.base, !late);
        expectPackaged(m);
        EXPECT_EQ(m.h->rt().net().active(), 0u);
    }
}

}  // namespace
}  // namespace curavel::testing
