/*
 * Translates category and sub-category numbers into list names and entry counts. The names come
 * from the fixed arrays here and the counts from the price data, so both must keep the same order.
 * The arrays are indexed without a check, so callers must pass numbers within range.
 */
#include "screens/shop/shopCatalogue.h"

#include "reusables/Game.h"

namespace curavel::shopCatalogue {

namespace {
const char* const kFirstLevel[kCategories] = {"cat_dec", "cat_statii", "cat_elem"};
const char* const kDecorations[8] = {"cat_flori",  "cat_statui",  "cat_tablouri", "cat_receptie",
                                     "cat_scaune", "cat_intrari", "cat_podele",   "cat_pereti"};
const char* const kStations[5] = {"cat_st_hair", "cat_st_make", "cat_st_mani", "cat_st_ped", "cat_st_sol"};
const char* const kItems[5] = {"cat_hair_el", "cat_make_el", "cat_mani_el", "cat_ped_el", "cat_sol_el"};

int tableAt(const Game& game, const char* table, int i) {
    // A missing table or an index past its end throws here instead of giving a count.
    return game.shop().data().at(table).at(static_cast<std::size_t>(i)).get<int>();
}
}  // namespace

const char* categoryList(int cat) { return kFirstLevel[cat]; }

const char* subcategoryList(int cat, int sub) {
    if (cat == 0) return kDecorations[sub];
    return cat == 1 ? kStations[sub] : kItems[sub];
}

int firstLevelCount(const Game& game, int cat) { return tableAt(game, "_nrCat", cat); }

int entryCount(const Game& game, int cat, int sub) {
    if (cat == 0) return tableAt(game, "_nrDec", sub);
    // The station count is fixed, so sub plays no part in it.
    return cat == 1 ? 5 : tableAt(game, "_nrElem", sub);
}

}  // namespace curavel::shopCatalogue
