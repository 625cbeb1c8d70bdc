#include "engine/core/guarded.h"

#include <iostream>

namespace engine {

namespace {
std::uint64_t dropped = 0;
// A handler that fails every tick would flood the terminal; the count goes on.
constexpr std::uint64_t kToldAtMost = 20;
}  // namespace

void reportDropped(const char* where, const char* what) {
    if (++dropped <= kToldAtMost)
        std::cerr << "curavel: a fault in " << where << " was dropped and the game goes on: " << what << '\n';
    if (dropped == kToldAtMost) std::cerr << "curavel: further faults are counted, not told\n";
}

std::uint64_t droppedFaults() { return dropped; }

}  // namespace engine
