#pragma once
// Every counter the save record keeps (coins, XP, level, day, station levels...) has a valid
// range: a stored value is brought into it when read, and an addition stays inside it.
#include <limits>

namespace curavel {

struct CountRange {
    long lo = 0;
    long hi = 0;
};

constexpr long clampCount(long v, CountRange r) { return v < r.lo ? r.lo : v > r.hi ? r.hi : v; }

// a + b, saturating at the ends of the range (never wrapping, whatever a and b are).
constexpr long addCount(long a, long b, CountRange r) {
    long sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        sum = b > 0 ? std::numeric_limits<long>::max() : std::numeric_limits<long>::min();
    return clampCount(sum, r);
}

}  // namespace curavel
