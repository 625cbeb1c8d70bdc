#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/input/scroll_pane.h"
#include "engine/platform/screen.h"

namespace curavel {

class Game;

// The shop on its panel mcShop: tabs for the three categories, one list at a time in the
// scroll pane, and the choice of an entry. A choice is only recorded in the shop selection
// and reported with "closeShop"; the lobby previews or places it, confirms it and then has
// the shop commit it (puneValoriShop) or undo its preview (resetValoriShop). An owned
// furnishing chosen again is shown at once, free, and may report "verificaTask".
class shopClass : public engine::Screen {
public:
    // Where the panel sits when in view and when out of it (its y on the stage).
    static constexpr double kShownY = 0, kHiddenY = 340;

    // Builds the panel out of view on `root` at child index `at`, refreshes the price tables
    // and shows the opening list. `tutorial`: the guided first game is running.
    shopClass(Game& game, engine::DisplayObject& root, std::size_t at, bool tutorial);
    ~shopClass() override;

    // What a shop build does to the tables and the selection, without a panel: the lobby's
    // set-up runs it so the tables exist from the first visit on.
    static void prepareTables(Game& game, bool tutorial);

    engine::DisplayObject& view() { return *mcShop_; }
    void enableShop();
    void disableShop();
    void puneValoriShop();
    void resetValoriShop();

    // What tests and the autoplay read.
    int niv() const { return _niv; }
    bool enabled() const { return enabled_; }
    engine::ScrollPane& pane() { return *scroll_; }

private:
    struct Page {
        int cat, sub, niv;
    };
    static Page openingPage(Game& game, bool tutorial);
    void goShop();
    void getMovieCat();
    void clickCategorie(int cat);
    void backCat();
    void closeShop();
    void clickButMc(int index);
    void needMoreCoins();
    void htText();
    void showList(const char* name);
    void selectTab(int cat);
    engine::DisplayObject& part(const char* name) { return mcShop_->at(name); }
    engine::DisplayObject& button(int index);
    engine::DisplayObject& furnishing(int sub);
    engine::DisplayObject& station(int s);
    void choose(long price);
    void refuse();

    Game& game_;
    bool tutorial_;
    engine::DisplayPtr mcShop_;
    std::unique_ptr<engine::ScrollPane> scroll_;
    int _niv = 0;
    std::vector<engine::DisplayHandle> _arrButCat, _arrButMc;
    std::int64_t _timpD = 0;
    bool pressed_ = false;  // _timpD is unset until the first press on the panel
    bool enabled_ = false;
    engine::Scope panelControls_, listControls_;
};

}  // namespace curavel
