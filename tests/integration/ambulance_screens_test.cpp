// A picture of the view out at the ambulance, kept in build/screenshots for people to look
// at; the check only makes sure it was drawn.
#include <gtest/gtest.h>

#include "game/StartCuravel.h"
#include "harness.h"
#include "lobby/Curavel.h"
#include "shell/Main.h"

namespace curavel::testing {
namespace {

TEST(AmbulanceScreens, TheViewOutAtTheAmbulance) {
    TempDir dir;
    HarnessOptions o;
    o.draw = true;
    auto h = playOnRecord(dir, {}, {}, o);
    // Every visit makes a fresh lobby, so it is asked for each time.
    auto lobby = [&] { return h->shell()->title()->lobby(); };
    for (int n = 1; n <= 3; ++n) {
        std::string where;
        ASSERT_TRUE(bonesToResult(*h, where)) << where;
        ASSERT_TRUE(backToLobby(*h, 0.3));
        ASSERT_TRUE(collectCoin(*h));
    }
    ASSERT_TRUE(h->waitFor([&] { return lobby() && lobby()->urgentaOnOffer(); }, 2000));
    h->ticks(5);
    h->saveScreenshot("ambulance_offer");
    h->tap("icon_ambulanta");
    ASSERT_TRUE(h->waitFor([&] { return h->visible("lobbyMc/mcAmb1/mcUrg"); }, 1500));
    h->ticks(5);
    h->saveScreenshot("ambulance_view");
}

}  // namespace
}  // namespace curavel::testing
