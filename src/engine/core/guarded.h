#pragma once
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

// A fault in one handler drops what that handler was doing, never the game: nothing a
// child taps may end it. The loop's dispatch runs every handler, timer, tween end and hook
// through here; a fault is told in one line on stderr.
void reportDropped(const char* where, const char* what);
// Faults dropped so far in this process (tests and the explorer check it stays 0).
std::uint64_t droppedFaults();

template <class F>
bool guarded(const char* where, F&& fn) {
    try {
        std::forward<F>(fn)();
        return true;
    } catch (const std::exception& e) {
        reportDropped(where, e.what());
    } catch (...) {
        reportDropped(where, "an unknown fault");
    }
    return false;
}

}  // namespace engine
