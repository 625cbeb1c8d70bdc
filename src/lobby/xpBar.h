#pragma once
#include <string>

namespace curavel {

// XP to the next level, the same at every level; the bar has one look per XP point.
constexpr long kXpPerLevel = 100;

// The bar's text, "xp / 100".
inline std::string xpText(long xp) { return std::to_string(xp) + " / " + std::to_string(kXpPerLevel); }

}  // namespace curavel
