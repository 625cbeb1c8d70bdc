#pragma once
#include <array>

#include "engine/time/rng.h"

namespace curavel {

// The prize in coins of each symbol 1 to 10.
inline constexpr std::array<int, 10> _arrWin{50, 100, 150, 300, 500, 1000, 1500, 2000, 2500, 5000};

// The winning symbol a draw n = round(r * 1000) selects.
int winningSymbolFor(int n);

// One card as dealt: whether and what it wins is settled here; scratching only shows it.
struct ScratchCard {
    std::array<int, 12> symbols{};  // the look of each cell, 1 to 10
    bool win = false;
    int symbol = 0;                  // the winning symbol, or the losing card's teaser
    std::array<int, 3> winning{};    // the winning cells of a winning card
};

// Shuffles the symbols, then the cells, then draws win or lose and the rest, in that order.
ScratchCard dealCard(engine::Rng& rng);

}  // namespace curavel
