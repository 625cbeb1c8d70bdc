#pragma once
// A lobby with its shop, driven as a child drives it: the shop button, the tabs, the cards
// of the list on show (scrolled to with the finger when they are off the panel), the plate.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "engine/store/record.h"
#include "game/StartCuravel.h"
#include "harness.h"
#include "lobby/Curavel.h"
#include "reusables/SaveData.h"
#include "screens/shop/shopClass.h"
#include "shell/Main.h"

namespace curavel::testing {

struct ShopGame {
    TempDir dir;
    std::unique_ptr<Harness> h;

    explicit ShopGame(const std::function<void(engine::Record&)>& prepare = {})
        : h(playOnRecord(dir, prepare)) {}
    Curavel& lobby() { return *h->shell()->title()->lobby(); }
    SaveData& save() { return *h->game().var().saveDataObject; }
    shopClass* shop() { return lobby().shop(); }
    // The list the pane shows ("cat_dec", "cat_flori", ...).
    std::string list() { return shop()->pane().content()->name(); }
    std::string card(int i) { return "mcShop/scrollMc/" + list() + "/bt_" + std::to_string(i); }

    // The shop button acts on the press; then the panel slides in.
    void open() {
        h->tap("btShop");
        h->advance(600);
    }
    void tab(const std::string& name) { h->tap("mcShop/" + name); }
    // Brings card i inside the panel with a slow drag of the list, then taps it.
    void tapCard(int i) {
        for (int tries = 0; tries < 6; ++tries) {
            double x = h->centre(card(i)).x;
            if (x > 80 && x < 940) break;
            double dx = x > 512 ? -std::min(700.0, x - 512) : std::min(700.0, 512 - x);
            engine::Vec2 from{512 - dx / 2, 500};
            h->pressAt(from);
            for (int k = 1; k <= 10; ++k) h->moveTo({from.x + dx * k / 10, 500});
            h->ticks(3);  // held still: the list does not glide on
            h->releaseAt({from.x + dx, 500});
        }
        h->tap(card(i));
    }
    // A press, then the release `ms` later by the wall clock that taps are timed with.
    void hold(const std::string& path, std::int64_t ms) {
        auto at = h->centre(path);
        auto& clock = h->rt().clock();
        std::int64_t pressedAt = clock.wallMs();
        h->pressAt(at);
        clock.setEpochMs(pressedAt + ms - clock.nowMs());
        h->releaseAt(at);
    }
    // Opens the shop and goes to a sub-category list by its tab and its first-level card.
    void openList(const std::string& tabName, int sub) {
        open();
        tab(tabName);
        tapCard(sub);
    }
    // Drags the lobby view until the object is well inside the stage, as a child would.
    void bringIntoView(const std::string& path) {
        for (int tries = 0; tries < 5; ++tries) {
            auto c = h->centre(path);
            if (c.x > 120 && c.x < 880 && c.y > 140 && c.y < 480) return;
            double dx = std::clamp(512 - c.x, -400.0, 400.0), dy = std::clamp(320 - c.y, -250.0, 250.0);
            engine::Vec2 from{512 - dx / 2, 330 - dy / 2};
            h->pressAt(from);
            for (int k = 1; k <= 10; ++k) h->moveTo({from.x + dx * k / 10, from.y + dy * k / 10});
            h->ticks(3);
            h->releaseAt({from.x + dx, from.y + dy});
        }
    }
    // Buys flower `entry` and taps slot f_<slot> once the slots blink.
    void placeFlower(int entry, int slot) {
        openList("bt_dec", 0);
        tapCard(entry);
        afterChoice();
        ASSERT_TRUE(lobby().slotsBlinking());
        std::string s = "lobbyMc/f_" + std::to_string(slot);
        bringIntoView(s);
        h->tap(s);
    }
    // Waits for the panel to have slid out and the lobby to show the plate or the slots.
    void afterChoice() { h->advance(600); }
    long coins() { return save().i("punctaj"); }
};

}  // namespace curavel::testing
