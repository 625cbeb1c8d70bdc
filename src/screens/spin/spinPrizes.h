#pragma once
#include <array>
#include <string_view>

#include "engine/time/rng.h"

namespace curavel {

// The wheel's prizes in strip order: "game" is scratch cards, "ban" coins.
inline constexpr std::array<std::string_view, 13> _arrTipPrize{
    "game", "ban", "ban", "ban", "game", "ban", "ban", "ban", "game", "ban", "ban", "ban", "ban"};
inline constexpr std::array<int, 13> _arrNrPrize{10, 5000, 100, 1000, 5, 1500, 250, 3000, 1, 150, 500, 50, 200};

// The prize a draw n = round(r * 1000) selects: the first row whose upper threshold exceeds n.
int spinPrizeFor(int n);

struct SpinDraw {
    int laps;   // full laps before the final run, 3 to 5
    int prize;  // index into the prize table
};
// Laps first, then the prize, each from a fresh draw.
SpinDraw drawSpin(engine::Rng& rng);

}  // namespace curavel
