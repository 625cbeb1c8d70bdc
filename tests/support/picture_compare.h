#pragma once
// Pictures compared as a person would: the same scene drawn twice should look alike.
#include <SDL.h>

#include <filesystem>

namespace curavel::testing {

// A PNG as 32-bit ARGB, or null.
SDL_Surface* loadArgb(const std::filesystem::path& p);

struct Difference {
    double meanChannel = 0;  // mean absolute difference of R, G and B
    double withinEight = 0;  // share of pixels whose channels all differ by 8 or less
};
// Two ARGB pictures of the same size.
Difference compare(SDL_Surface* a, SDL_Surface* b);

// Most of the picture is not one flat colour: a blank or black frame would match itself.
double shareOfMostCommonColour(SDL_Surface* s);

// The pictures of the README, kept in docs/.
std::filesystem::path docsPicture(const std::string& name);
// A picture of the game looks like the README's of that name: the same scene, drawn from
// pictures rasterised at the size shown rather than scaled down from twice it.
void expectLikeDocs(SDL_Surface* shot, const std::string& name);

}  // namespace curavel::testing
