#pragma once
#include <vector>

#include "engine/time/rng.h"

namespace curavel {

struct Need {
    int need = 0;      // station index + 1
    int position = 0;  // the new value of the need pointer
};

// The need of the next seated customer, from the unlocked stations' need numbers: a random
// one when nobody waits, otherwise the next one after `pointer` in turn. `forceFirst`
// makes the random index 0 (the guided first game).
inline Need needRule(const std::vector<int>& unlocked, int waiting, int pointer, engine::Rng& rng,
                     bool forceFirst = false) {
    if (unlocked.empty()) return {0, 0};
    const int n = static_cast<int>(unlocked.size());
    int k = rng.roundTimes(n - 1);
    if (forceFirst) k = 0;
    if (waiting != 0) k = pointer < n - 1 ? pointer + 1 : 0;
    return {unlocked[static_cast<std::size_t>(k)], k};
}

}  // namespace curavel
