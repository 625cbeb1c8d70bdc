/*
 * Judges rendered pictures as a whole, by how much of one a single colour fills and by how far it
 * lies from a stored PNG. Both helpers read pixels as 32-bit words, so the surfaces handed in must
 * use a four-byte format.
 */
#include "picture_compare.h"

#include "window_support.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <map>

#include <gtest/gtest.h>

namespace curavel::testing {

double shareOfMostCommonColour(SDL_Surface* s) {
    std::map<Uint32, std::uint64_t> counts;
    for (int y = 0; y < s->h; y += 2) {
        // Rows are reached through the pitch in bytes, since a surface may pad them.
        auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        // Alpha is masked off, so pixels that differ only there count as one colour.
        for (int x = 0; x < s->w; x += 2) ++counts[row[x] & 0xffffff];
    }
    std::uint64_t most = 0, all = 0;
    for (auto& [c, n] : counts) most = std::max(most, n), all += n;
    return double(most) / double(all);
}

std::filesystem::path docsPicture(const std::string& name) {
    return std::filesystem::path(CURAVEL_TEST_FIXTURES).parent_path().parent_path() / "docs" / (name + ".png");
}

void expectLikeDocs(SDL_Surface* shot, const std::string& name) {
    SCOPED_TRACE("docs/" + name + ".png");
    SDL_Surface* docs = loadArgb(docsPicture(name));
    ASSERT_NE(docs, nullptr) << IMG_GetError();
    // compare() walks both surfaces by the first one's size, so a mismatch has to end the check
    // here.
    ASSERT_EQ(shot->w, docs->w);
    ASSERT_EQ(shot->h, docs->h);
    Difference d = compare(shot, docs);
    EXPECT_LT(d.meanChannel, 2.0);
    EXPECT_GT(d.withinEight, 0.9);
    std::cout << "against docs/" << name << ".png: mean channel difference " << d.meanChannel << ", "
              << 100 * d.withinEight << "% of pixels within 8\n";
    SDL_FreeSurface(docs);
}

}  // namespace curavel::testing
