#pragma once
#include <cmath>
#include <cstddef>
#include <utility>

#include "engine/time/rng.h"

namespace curavel {

// From the last position down to the first, swap with position floor(r * length).
template <class List>
List& shuffleArray(List& list, engine::Rng& rng) {
    const std::size_t n = std::size(list);
    for (std::size_t i = n; i-- > 0;) {
        auto j = static_cast<std::size_t>(std::floor(rng.uniform() * double(n)));
        if (j >= n) j = n - 1;
        std::swap(list[i], list[j]);
    }
    return list;
}

// The levels' form: shuffles the list it is given.
template <class List>
struct shuffleArrayClass {
    shuffleArrayClass(List& list, engine::Rng& rng) { shuffleArray(list, rng); }
};

}  // namespace curavel
