#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/platform/screen.h"
#include "reusables/effectSound.h"
#include "screens/scratch/scratchCover.h"
#include "screens/scratch/scratchDeal.h"

namespace curavel {

class Game;
class animWinClass;

// The scratch card over the lobby: twelve covered cells rubbed open with the coin `mcBan`.
// A card wins at its third winning cell and ends without a win at its twelfth. A card
// counts as used from the moment its cover is first rubbed, so closing a card half
// scratched and opening a fresh one costs a card like playing it out. Reports "closeGame".
class scratchGameClass : public engine::Screen {
public:
    static constexpr int kCells = 12;
    static constexpr double kRubRadius = 24;

    scratchGameClass(Game& game, engine::DisplayObject& root);
    ~scratchGameClass() override;

    engine::DisplayObject& view() { return *scratchMc_; }
    void enableGame();
    void disableGame();

    // What tests read.
    bool enabled() const { return enabled_; }
    bool inPlay() const { return _bolStart; }
    const ScratchCard& card() const { return card_; }

private:
    engine::DisplayObject& part(const char* name) { return scratchMc_->at(name); }
    engine::DisplayObject& cell(int i) { return *_arrMovieB[static_cast<std::size_t>(i)]; }
    bool scratchable();
    void deal();
    void follow();
    void scratch(engine::Vec2 from, engine::Vec2 to);
    void uncover(int i);
    void useCard();
    void win();
    void lose();
    void finalCard();
    void playAgain();
    void closeGame();
    void showCount();

    Game& game_;
    engine::DisplayObject& root_;
    engine::DisplayPtr scratchMc_;
    std::vector<engine::DisplayRef> _arrMovieB;
    std::vector<scratchCover> covers_;
    ScratchCard card_;
    std::array<int, kCells> _arrValueMc{};
    std::array<int, 3> _arrValueCorect{};
    bool _bolWin = false, _bolStart = false, _bolScratch = false;
    bool used_ = false;  // this card has cost its scratch card
    bool enabled_ = false;
    engine::Vec2 last_;
    std::unique_ptr<animWinClass> rain_;
    EffectChannel channel_;
    engine::Scope controls_;
};

}  // namespace curavel
