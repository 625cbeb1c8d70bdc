#pragma once
#include <string>

#include "levels/frame/driver.h"

namespace curavel::autoplay {

// What the autoplay used of the day's treats.
struct MiniGames {
    int spins = 0;      // pulls that rolled the wheel
    int scratches = 0;  // cards played to their end
};

// Whether the lobby's badges show a spin or a scratch card to use.
bool miniGamesOffered(Driver& d);

// With the lobby taking input: opens the wheel and pulls its lever until no spin is left,
// then the scratch card, rubbing cells with the coin until each card ends and playing again
// while cards remain, closing each screen after. False, with `where`, when one stops answering.
bool playMiniGames(Driver& d, MiniGames& used, std::string& where);

}  // namespace curavel::autoplay
