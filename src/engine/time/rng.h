#pragma once
#include <cmath>
#include <cstdint>
#include <deque>
#include <random>

namespace engine {

// round() of the game: halves go up.
inline long roundHalfUp(double v) { return static_cast<long>(std::floor(v + 0.5)); }

// Uniform numbers in [0, 1). Tests may script the next draws.
class Rng {
public:
    explicit Rng(std::uint64_t seed = 1) : gen_(seed) {}
    void reseed(std::uint64_t seed) { gen_.seed(seed); }
    double uniform() {
        if (!script_.empty()) {
            double v = script_.front();
            script_.pop_front();
            return v;
        }
        return double(gen_() >> 11) * 0x1.0p-53;
    }
    // round(r * n) for a fresh draw r: the game's usual whole-number draw, 0..n.
    int roundTimes(double n) { return static_cast<int>(roundHalfUp(uniform() * n)); }
    void script(std::initializer_list<double> draws) { script_.insert(script_.end(), draws); }
    void script(double draw) { script_.push_back(draw); }
    std::size_t scripted() const { return script_.size(); }
    void clearScript() { script_.clear(); }

private:
    std::mt19937_64 gen_;
    std::deque<double> script_;
};

}  // namespace engine
