// Pictures of the lobby as a player sees it, kept in build/screenshots for people to look
// at; the checks only make sure a whole, varied picture was drawn.
#include <gtest/gtest.h>

#include "game/StartCuravel.h"
#include "harness.h"
#include "shell/Main.h"
#include "lobby/Curavel.h"

namespace curavel::testing {
namespace {

TEST(LobbyScreens, HomeZoomedOutAndZoomedInWithCustomersSeated) {
    HarnessOptions o;
    o.draw = true;
    Harness h(o);
    h.finishLoading();
    h.tap("bt_play");
    // The lobby is made once the press has been taken, which may be a few ticks on.
    auto lobbyNow = [&] { return h.shell()->title()->lobby(); };
    ASSERT_TRUE(h.watchFor([&] { return lobbyNow() && lobbyNow()->clientRamas() == 5; }, 90000));
    auto& lobby = *lobbyNow();
    h.ticks(5);
    h.saveScreenshot("lobby_home");
    h.settle();  // pinches come once the lobby is shown
    while (h.obj("lobbyMc").scaleX() > 0.42) h.rt().input().pinch(0.9, 0.9, {512, 300});
    h.rt().input().pinch(0.9, 0.9, {512, 300});
    h.ticks(2);
    EXPECT_NEAR(h.obj("lobbyMc").scaleX(), 0.41, 0.05);
    h.saveScreenshot("lobby_zoom_041");
    while (h.obj("lobbyMc").scaleX() < 2.0) h.rt().input().pinch(1.1, 1.1, {512, 300});
    h.rt().input().pinch(1.1, 1.1, {512, 300});
    // Then over to the waiting customers, dragged there as a child would.
    auto& lobbyMc = h.obj("lobbyMc");
    auto at = lobby.camera().positionFor(lobby.walks().waitingFocus, lobbyMc.scaleX());
    engine::Vec2 from{512, 300}, by{at.x - lobbyMc.x(), at.y - lobbyMc.y()};
    std::vector<engine::Vec2> path;
    for (int i = 1; i <= 10; ++i) path.push_back({from.x + by.x * i / 10, from.y + by.y * i / 10});
    h.drag(from, path);
    EXPECT_NEAR(lobbyMc.x(), at.x, 1);
    EXPECT_NEAR(lobbyMc.y(), at.y, 1);
    h.ticks(2);
    h.saveScreenshot("lobby_zoom_2");
}

}  // namespace
}  // namespace curavel::testing
