// Pictures from a real window under Xvfb, kept in build/screenshots for people to look at:
// the help a child who cannot read gets, the way out of a level, and the full screen.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/platform/window.h"
#include "engine/store/record.h"
#include "game/StartCuravel.h"
#include "harness.h"
#include "levels/bones/bonesSolver.h"
#include "lobby/Curavel.h"
#include "reusables/grownUpGate.h"
#include "shell/Main.h"
#include "window_support.h"

namespace curavel::testing {
namespace {

// The game in a window on an X server of its own.
struct WindowGame {
    TempDir logs, record;
    std::unique_ptr<XServer> x;
    std::unique_ptr<engine::WindowPlatform> window;
    std::unique_ptr<Harness> h;
    std::unique_ptr<autoplay::Driver> d;

    WindowGame(int w, int hgt, bool fullscreen, const std::function<void(engine::Record&)>& prepare = {}) {
        x = std::make_unique<XServer>(w, hgt, logs.path());
        if (!x->running()) return;
        setenv("DISPLAY", x->display().c_str(), 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        {
            engine::Record r(record.path() / "VuradEzizoz.db");
            r.set("_firstBol", false);  // past the guided first game
            if (prepare) prepare(r);
            r.commit();
        }
        window = std::make_unique<engine::WindowPlatform>(1024, 600, fullscreen);
        HarnessOptions o;
        o.recordDir = record.path();
        o.platform = window.get();
        o.renderer = window->renderer();
        h = std::make_unique<Harness>(o);
        d = std::make_unique<autoplay::Driver>(h->rt(), [this](const std::string& p) { return h->find(p); });
        // The window's own size, as the run loop reads it before every frame.
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(window->renderer(), &ow, &oh);
        h->rt().renderer()->setOutputSize(ow, oh);
        // Pictures are taken when asked: no frame each tick keeps the games quick.
        h->rt().setDrawEachTick(false);
        h->finishLoading();
    }
    ~WindowGame() {
        d.reset();
        h.reset();
        window.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        unsetenv("DISPLAY");
    }
    bool up() const { return h != nullptr; }
    Curavel& lobby() { return *h->shell()->title()->lobby(); }
    void intoLobbyWithACustomer() {
        h->tap("bt_play");
        ASSERT_TRUE(h->waitFor([&] { return lobby().clientRamas() > 0; }, 20000));
    }
    // On to a level of the bones station, then to the start of phase `phase`.
    void bonesAt(int phase) {
        intoLobbyWithACustomer();
        h->tap("lobbyMc/clientS_0/hit");
        h->tap("lobbyMc/loc_1");
        ASSERT_TRUE(h->waitFor([&] { return h->exists("level_bones/bt_0"); }, 20000));
        std::string where;
        ASSERT_TRUE(autoplay::playBonesXray(*d, where)) << where;
        for (int row = 1; row < phase; ++row) {
            h->tap("level_bones/bt_" + std::to_string(row) + "0");
            ASSERT_TRUE(autoplay::playBonesPhase(*d, row, where)) << where;
        }
        ASSERT_TRUE(h->waitFor([&] { return h->alpha("level_bones/bt_" + std::to_string(phase) + "0") == 1; },
                               20000));
        h->tap("level_bones/bt_" + std::to_string(phase) + "0");
    }
};

void visitedBones(engine::Record& r) {
    r.set("levelStation", nlohmann::json({0, 1, 0, 0, 0}));
    r.set("firstStatie", nlohmann::json({1, 2, 1, 1, 1}));
    r.set("punctaj", 2000);
}

#define WINDOW_OR_SKIP(g) \
    if (!(g).up()) GTEST_SKIP() << "no Xvfb to open a window on"

TEST(WindowPictures, ACustomerCarriedOverTheBonesStation) {
    WindowGame g(1024, 600, false);
    WINDOW_OR_SKIP(g);
    auto& h = *g.h;
    g.intoLobbyWithACustomer();
    engine::Vec2 from = h.centre("lobbyMc/clientS_0/hit"), to = h.centre("lobbyMc/loc_1");
    h.pressAt(from);
    for (int k = 1; k <= 10; ++k)
        h.moveTo({from.x + (to.x - from.x) * k / 10, from.y + (to.y - from.y) * k / 10});
    ASSERT_EQ(g.lobby().carried(), 0);
    h.saveScreenshot("window_lobby_carry");
    h.releaseAt(to);
    EXPECT_TRUE(h.visible("lobbyMc/clientGo")) << "dropped there, she walks to it";
}

TEST(WindowPictures, TheIdleHandInTheLobbyAndInTheDisinfectantStep) {
    {
        WindowGame g(1024, 600, false);
        WINDOW_OR_SKIP(g);
        auto& h = *g.h;
        g.intoLobbyWithACustomer();
        ASSERT_TRUE(h.waitFor([&] { return h.visible("mcHand"); }, 8000));
        h.ticks(20);
        h.saveScreenshot("window_lobby_idle_hand");
    }
    WindowGame g(1024, 600, false, visitedBones);
    WINDOW_OR_SKIP(g);
    auto& h = *g.h;
    g.bonesAt(2);
    // Nothing wiped for 6 s: the hand shows a wound still bleeding.
    ASSERT_TRUE(h.waitFor([&] { return h.visible("mcHand"); }, 8000));
    h.ticks(20);
    h.saveScreenshot("window_bones_disinfectant_idle_hand");
}

TEST(WindowPictures, TheSecondBandagePassTheLeaveQuestionAndTheGate) {
    WindowGame g(1024, 600, false, visitedBones);
    WINDOW_OR_SKIP(g);
    auto& h = *g.h;
    g.bonesAt(3);
    // A bandage pass going the other way shows its own swipe.
    auto& roll = h.obj("level_bones/mcRola");
    ASSERT_TRUE(h.waitFor([&] { return roll.visible(); }, 5000));
    auto p = autoplay::Driver::centre(roll.children().front()->at("roll_1"));
    h.pressAt(p);
    for (int k = 1; k <= 6; ++k) h.moveTo({p.x + 15 * k, p.y + 15 * k});
    h.releaseAt({p.x + 90, p.y + 90});
    ASSERT_TRUE(h.waitFor(
        [&] { return roll.visible() && roll.scaleX() < 0 && h.visible("level_bones/animSwipe"); }, 5000));
    h.ticks(12);
    h.saveScreenshot("window_bones_bandage_second_pass");
    h.tap("levelHud/btHome");
    ASSERT_TRUE(h.exists("popUpLeave"));
    h.saveScreenshot("window_leave_level_question");
    h.tap("popUpLeave/bt_back");
    h.ticks(2);
    // The grown-up's gate, as Rate Now opens it.
    grownUpGate gate(h.rt());
    gate.openLink("https://store.example/app");
    h.ticks(2);
    h.saveScreenshot("window_grown_up_gate");
    // Not passed here: a real window would open the link in a browser.
    EXPECT_TRUE(h.back());
    EXPECT_EQ(gate.view(), nullptr);
}

TEST(WindowPictures, TheBoughtToolInItsPopUp) {
    WindowGame g(1024, 600, false, visitedBones);
    WINDOW_OR_SKIP(g);
    auto& h = *g.h;
    g.intoLobbyWithACustomer();
    h.tap("lobbyMc/clientS_0/hit");
    h.tap("lobbyMc/loc_1");
    ASSERT_TRUE(h.waitFor([&] { return h.exists("level_bones/bt_0"); }, 20000));
    std::string where;
    ASSERT_TRUE(autoplay::playBonesXray(*g.d, where)) << where;
    h.press("level_bones/bt_12");
    ASSERT_TRUE(h.exists("popUpBuy"));
    h.ticks(2);
    h.saveScreenshot("window_buy_tool");
}

// --fullscreen on a screen of another shape: the whole stage, stretched to the screen, as
// the screen itself shows it.
TEST(WindowPictures, FullScreenShowsTheWholeStageStretched) {
    for (auto [w, hgt] : {std::pair{1920, 1080}, std::pair{1280, 800}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(hgt));
        WindowGame g(w, hgt, true);
        WINDOW_OR_SKIP(g);
        auto& h = *g.h;
        h.ticks(5);
        SDL_Surface* stage = h.rt().snapshot();
        SDL_RenderPresent(g.window->renderer());
        SDL_PumpEvents();
        SDL_Surface* screen = grabScreen(g.x->display());
        ASSERT_TRUE(stage && screen);
        EXPECT_EQ(screen->w, w);
        EXPECT_EQ(screen->h, hgt);
        std::filesystem::create_directories("screenshots");
        std::string name =
            "screenshots/window_fullscreen_title_" + std::to_string(w) + "x" + std::to_string(hgt) + ".png";
        EXPECT_EQ(IMG_SavePNG(screen, name.c_str()), 0);
        // Brought back to the stage's size, the screen is the stage: nothing cut off, no border.
        SDL_Surface* back = scaledTo(screen, stage->w, stage->h);
        Difference d = compare(back, stage);
        EXPECT_LT(d.meanChannel, 6.0);
        EXPECT_GT(d.withinEight, 0.85);
        SDL_FreeSurface(back);
        SDL_FreeSurface(screen);
        SDL_FreeSurface(stage);
    }
}

}  // namespace
}  // namespace curavel::testing
