#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace curavel {

// One game of the more-games list.
struct moreGame {
    std::string name, link, icon;
};

// Slots 0-4 are the tiles, 5 the banner: the i-th child of GAME, whatever its name. A
// child without a name or a link leaves its slot empty.
struct moreGamesList {
    static constexpr int kSlots = 6;
    std::array<std::optional<moreGame>, kSlots> slots;
    bool usable() const;
};

// Empty (not usable) when the text is no list.
moreGamesList parseMoreGames(std::string_view xml);

}  // namespace curavel
