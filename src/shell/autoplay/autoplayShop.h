#pragma once
#include <functional>
#include <string>

#include "levels/frame/driver.h"

namespace curavel {
class Session;
}

namespace curavel::autoplay {

// What the autoplay bought in the shop.
struct Purchases {
    int stationLevels = 0, decorations = 0, furnishings = 0;
    long spent = 0;
    int visits = 0;      // times the shop was thought of, one per treated customer
    int byKind[4] = {};  // flowers, statues, paintings, furnishings
    std::string line() const;
};

// Between customers, with the lobby taking input: buys through the shop screen as a child
// would. First the next level of a built station as soon as the coins reach it (the
// cheapest first), then, every third visit and once every built station is open, a
// decoration or a furnishing with a small part of what is left. `answerPopUp` taps away a pop-up that
// came up meanwhile and says whether it found one. False, with `where`, when the shop or
// the lobby stops answering.
bool goShopping(Session& game, Driver& d, Purchases& bought, std::string& where,
                const std::function<bool()>& answerPopUp);

}  // namespace curavel::autoplay
