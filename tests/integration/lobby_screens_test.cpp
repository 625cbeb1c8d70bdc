// Pictures of the lobby as a player sees it, kept in build/screenshots for people to look
// at: whole, varied, and like the README's.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <set>

#include "game/StartCuravel.h"
#include "harness.h"
#include "picture_compare.h"
#include "shell/Main.h"
#include "clinic/Curavel.h"

namespace curavel::testing {
namespace {

void save(Harness& h, const std::string& name, const std::string& docs) {
    std::filesystem::create_directories("screenshots");
    SDL_Surface* s = h.rt().snapshot();
    ASSERT_NE(s, nullptr);
    std::set<Uint32> colours;
    auto* px = static_cast<Uint32*>(s->pixels);
    for (int i = 0; i < s->w * s->h; i += 97) colours.insert(px[i]);
    EXPECT_GT(colours.size(), 200u) << name << " looks empty";
    EXPECT_EQ(IMG_SavePNG(s, ("screenshots/" + name + ".png").c_str()), 0);
    expectLikeDocs(s, docs);
    SDL_FreeSurface(s);
}

TEST(LobbyScreens, HomeZoomedOutAndZoomedInWithCustomersSeated) {
    HarnessOptions o;
    o.draw = true;
    Harness h(o);
    h.finishLoading();
    h.tap("bt_play");
    auto& lobby = *h.game().shell()->title()->lobby();
    ASSERT_TRUE(h.waitFor([&] { return lobby.clientRamas() == 5; }, 90000));
    h.ticks(5);
    save(h, "lobby_home", "lobby");
    while (h.obj("lobbyMc").scaleX() > 0.42) h.rt().input().pinch(0.9, 0.9, {512, 300});
    h.rt().input().pinch(0.9, 0.9, {512, 300});
    h.ticks(2);
    EXPECT_NEAR(h.obj("lobbyMc").scaleX(), 0.41, 0.05);
    save(h, "lobby_zoom_041", "lobby_zoomed_out");
    while (h.obj("lobbyMc").scaleX() < 2.0) h.rt().input().pinch(1.1, 1.1, {512, 300});
    h.rt().input().pinch(1.1, 1.1, {512, 300});
    // Then over to the waiting customers, as a child would drag there.
    auto& lobbyMc = h.obj("lobbyMc");
    auto at = lobby.camera().positionFor(h.game().lobbyWalks().waitingFocus, lobbyMc.scaleX());
    lobbyMc.setPosition(at.x, at.y);
    h.ticks(2);
    save(h, "lobby_zoom_2", "lobby_zoomed_in");
}

}  // namespace
}  // namespace curavel::testing
