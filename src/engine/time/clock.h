#pragma once
#include <cstdint>
#include <ctime>
#include <optional>

namespace engine {

// The loop's virtual clock: 55 ticks a second, advanced only by the loop, so a test moves
// time by exact steps and a headless run goes as fast as the machine allows.
class Clock {
public:
    static constexpr int kTicksPerSecond = 55;

    std::int64_t ticks() const { return ticks_; }
    // Milliseconds since start; tick n happens at floor(n * 1000 / 55) ms.
    std::int64_t nowMs() const { return ticks_ * 1000 / kTicksPerSecond; }
    double nowSeconds() const { return double(ticks_) / kTicksPerSecond; }
    void advanceTick() { ++ticks_; }
    // Ticks needed until at least `ms` have passed from now.
    std::int64_t ticksFor(std::int64_t ms) const {
        std::int64_t target = nowMs() + ms, t = ticks_;
        while (t * 1000 / kTicksPerSecond < target) ++t;
        return t - ticks_;
    }

    // The wall clock: the start's epoch plus the loop's time, so taps measured against it
    // keep the loop's rhythm.
    void setEpochMs(std::int64_t ms) { epochMs_ = ms; }
    std::int64_t wallMs() const { return epochMs_ + nowMs(); }
    // Today's day of the month in UTC; a test or a setting may pin it.
    int utcDayOfMonth() const {
        if (dayOverride_) return *dayOverride_;
        std::time_t t = static_cast<std::time_t>(wallMs() / 1000);
        std::tm tm{};
        gmtime_r(&t, &tm);
        return tm.tm_mday;
    }
    void setUtcDayOfMonth(std::optional<int> day) { dayOverride_ = day; }

private:
    std::int64_t ticks_ = 0;
    std::int64_t epochMs_ = 0;
    std::optional<int> dayOverride_;
};

}  // namespace engine
