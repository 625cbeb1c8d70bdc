#pragma once
#include <chrono>
#include <cstdint>

namespace engine {

// Wall time for budgets and deadlines within a tick; never for game time, which is the clock's.
inline std::int64_t steadyNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace engine
