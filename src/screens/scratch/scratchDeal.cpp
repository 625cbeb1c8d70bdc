/*
 * Deals a scratch card: twelve cells filled from ten symbols, with the result fixed before play.
 * One symbol comes three times on a winning card and twice on a losing one, then one or two others
 * appear as pairs and singles take the rest. The cells are taken in shuffled order, so writing
 * them one after another scatters the symbols.
 */
#include "screens/scratch/scratchDeal.h"

#include <algorithm>
#include <vector>

#include "reusables/shuffleArrayClass.h"

namespace curavel {

// The bounds are exclusive upper ends: 329 gives symbol 1, 330 gives 2, and 997 or more falls
// through to 10.
int winningSymbolFor(int n) {
    static constexpr std::array<int, 9> kUpper{330, 590, 790, 890, 940, 970, 982, 991, 997};
    for (std::size_t s = 0; s < kUpper.size(); ++s)
        if (n < kUpper[s]) return static_cast<int>(s) + 1;
    return 10;
}

ScratchCard dealCard(engine::Rng& rng) {
    std::vector<int> symbols{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    std::array<int, 12> order{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    shuffleArray(symbols, rng);
    shuffleArray(order, rng);
    ScratchCard card;
    card.win = rng.roundTimes(100) < 50;
    // A winning card: W three times and p pairs; a losing one: the teaser twice and q - 1
    // pairs. Either way the rest are singles.
    int repeated = 0, pairs = 0;
    if (card.win) {
        pairs = rng.roundTimes(1) + 1;
        card.symbol = winningSymbolFor(rng.roundTimes(1000));
        repeated = 3;
    } else {
        pairs = rng.roundTimes(1) + 1;
        card.symbol = rng.roundTimes(2) + 8;
        repeated = 2;
    }
    // Taken out so that no pair or single can add another copy of it.
    symbols.erase(std::find(symbols.begin(), symbols.end(), card.symbol));
    std::size_t at = 0;
    auto fill = [&](int symbol) { card.symbols[static_cast<std::size_t>(order[at++])] = symbol; };
    for (int k = 0; k < repeated; ++k) {
        if (card.win) card.winning[static_cast<std::size_t>(k)] = order[at];
        fill(card.symbol);
    }
    for (int p = 0; p < pairs; ++p) {
        fill(symbols[static_cast<std::size_t>(p)]);
        fill(symbols[static_cast<std::size_t>(p)]);
    }
    // The nine symbols left are enough: the longest run, a losing card with one pair, has eight
    // cells to fill and takes indexes 1 to 8.
    for (std::size_t s = static_cast<std::size_t>(pairs); at < order.size(); ++s) fill(symbols[s]);
    return card;
}

}  // namespace curavel
