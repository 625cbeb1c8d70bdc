#pragma once
#include <cstdint>
#include <map>

namespace engine {

// Fingers down on each touch device, counted from the events themselves: SDL's own count is
// already ahead of the queue when a quick tap's down and up arrive in one poll. Cleared when
// the app goes to the background, where a finger-up can be lost.
class FingerCount {
public:
    void down(std::int64_t device) { ++fingers_[device]; }
    // False for an up on a device with no finger down (one from before a clear).
    bool up(std::int64_t device) {
        auto it = fingers_.find(device);
        if (it == fingers_.end() || it->second == 0) return false;
        --it->second;
        return true;
    }
    int total() const {
        int n = 0;
        for (auto& [device, count] : fingers_) n += count;
        return n;
    }
    void clear() { fingers_.clear(); }

private:
    std::map<std::int64_t, int> fingers_;
};

}  // namespace engine
