#pragma once
// One measurement, run in a process of its own so that its memory and CPU are its own.
// A child prints `key=value` lines on stdout; the parent reads them back.
#include <sys/resource.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace goals {

const std::filesystem::path kAssets = CURAVEL_DEFAULT_ASSETS;

inline std::int64_t nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// CPU seconds used so far by the calling thread (the loop's thread) or the whole process.
inline double cpuSeconds(int who) {
    rusage u{};
    getrusage(who, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}
inline double threadCpu() { return cpuSeconds(RUSAGE_THREAD); }
inline double processCpu() { return cpuSeconds(RUSAGE_SELF); }

inline void report(const char* key, double v) { std::printf("%s=%.6f\n", key, v); }
inline void reportNs(const char* key, std::int64_t ns) { std::printf("%s=%lld\n", key, static_cast<long long>(ns)); }

}  // namespace goals
