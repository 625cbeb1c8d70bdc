#pragma once
#include <string>

namespace curavel {

class Game;

// The catalogue's shape: three shop categories (0 decorations, 1 stations, 2 items), each
// with a first-level list of sub-categories, each sub-category one list of entries. The
// counts come from the price tables' data; the list names are the layouts' ("shop_<name>").
namespace shopCatalogue {

constexpr int kCategories = 3;

// The first-level list of a category: cat_dec, cat_statii, cat_elem.
const char* categoryList(int cat);
// A sub-category's list: cat_flori ... cat_pereti, cat_st_hair ..., cat_hair_el ...
const char* subcategoryList(int cat, int sub);
// Flowers, statues and paintings fill decoration slots; sub-categories 3 to 7 are the
// furnishings, in `arrValElem2` order.
inline bool isSlotDecoration(int cat, int sub) { return cat == 0 && sub <= 2; }

// _nrCat: buttons of each first-level list; _nrDec / _nrElem: entries offered per
// sub-category (stations always offer their five levels).
int firstLevelCount(const Game& game, int cat);
int entryCount(const Game& game, int cat, int sub);

}  // namespace shopCatalogue
}  // namespace curavel
