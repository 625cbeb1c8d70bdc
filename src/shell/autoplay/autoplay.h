#pragma once
#include <string>

#include "levels/frame/driver.h"
#include "shell/autoplay/autoplayShop.h"

namespace curavel {
class Session;
}

namespace curavel::autoplay {

struct Summary {
    int customers = 0;
    long coins = 0, xp = 0, level = 0;
    double seconds = 0;
    bool stuck = false;
    std::string where;
    Purchases bought;
};

// Plays `customers` customers from the title on, through input alone: Play, choose a
// waiting customer, send them to a station whose level has a solver (others go to one that
// has, and are lost), play the level, collect the coin, and shop with what was earned.
Summary play(Session& game, Driver& d, int customers);

}  // namespace curavel::autoplay
