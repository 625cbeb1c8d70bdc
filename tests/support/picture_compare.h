#pragma once
// Pictures of the game held up against the README's (compare() is window_support's).
#include <SDL.h>

#include <filesystem>
#include <string>

namespace curavel::testing {

// Most of the picture is not one flat colour: a blank or black frame would match itself.
double shareOfMostCommonColour(SDL_Surface* s);

// The pictures of the README, kept in docs/.
std::filesystem::path docsPicture(const std::string& name);
// A picture of the game looks like the README's of that name: the same scene, drawn from
// pictures rasterised at the size shown rather than scaled down from twice it.
void expectLikeDocs(SDL_Surface* shot, const std::string& name);

}  // namespace curavel::testing
