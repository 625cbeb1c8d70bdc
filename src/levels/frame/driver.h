#pragma once
#include <cmath>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/platform/runtime.h"

namespace curavel::autoplay {

// Plays the game through input alone, as a child would: presses, moves and releases at
// stage points, and the loop's ticks in between. The harness and the binary's autoplay
// both drive the game through it.
class Driver {
public:
    using Finder = std::function<engine::DisplayObject*(const std::string&)>;
    // Thrown out of whatever is driving when the watch (below) calls time.
    struct Interrupted : std::runtime_error {
        using std::runtime_error::runtime_error;
    };
    Driver(engine::Runtime& rt, Finder find) : rt_(rt), find_(std::move(find)) {}

    // Each piece of input as it is about to go in, so a run can be written down and played
    // again (the binary's --input takes the same steps).
    struct Sent {
        enum class Kind { Press, Move, Release, Pinch, Back, Background, Foreground } kind;
        engine::Vec2 at{};
        double factor = 1;
    };
    void record(std::function<void(const Sent&)> r) { record_ = std::move(r); }

    // Runs after every tick the driver makes; it may throw Interrupted to end the drive
    // wherever it is (an overall time limit, a stop signal).
    void watch(std::function<void()> check) { watch_ = std::move(check); }
    void tick() {
        rt_.tick();
        if (watch_) watch_();
    }

    engine::Runtime& rt() { return rt_; }
    engine::DisplayObject* find(const std::string& path) { return find_(path); }
    // The centre of what an object draws on the stage.
    static engine::Vec2 centre(const engine::DisplayObject& o) { return o.boundsOnStage().centre(); }
    // A stage point where a tap reaches the object (its centre if nothing covers it there),
    // as a child taps the part of a button she can see; none when it is all covered or off
    // the stage.
    std::optional<engine::Vec2> reachable(const engine::DisplayObject& o) const {
        auto b = o.boundsOnStage();
        if (b.empty()) return std::nullopt;
        const double f[] = {0.5, 0.3, 0.7, 0.15, 0.85};
        for (double fy : f)
            for (double fx : f) {
                engine::Vec2 p{b.x + b.w * fx, b.y + b.h * fy};
                if (p.x <= 0 || p.x >= 1024 || p.y <= 0 || p.y >= 600) continue;
                auto* hit = rt_.input().hitTest(p);
                if (hit && o.contains(*hit)) return p;
            }
        return std::nullopt;
    }

    void pressAt(engine::Vec2 p) {
        tell({Sent::Kind::Press, p});
        rt_.input().pointerMove(p);
        rt_.input().pointerDown(p);
        tick();
    }
    void moveTo(engine::Vec2 p) {
        tell({Sent::Kind::Move, p});
        rt_.input().pointerMove(p);
        tick();
    }
    void releaseAt(engine::Vec2 p) {
        tell({Sent::Kind::Release, p});
        rt_.input().pointerUp(p);
        tick();
    }
    void tapAt(engine::Vec2 p) {
        pressAt(p);
        releaseAt(p);
    }
    // These three take no tick of their own.
    void pinch(double factor, engine::Vec2 at) {
        tell({Sent::Kind::Pinch, at, factor});
        rt_.input().pinch(factor, factor, at);
    }
    bool back() {
        tell({Sent::Kind::Back});
        return rt_.input().back();
    }
    void lifecycle(bool foreground) {
        tell({foreground ? Sent::Kind::Foreground : Sent::Kind::Background});
        rt_.lifecycle(foreground);
    }
    // Moves in straight steps of at most `step` units, one tick each.
    void glide(engine::Vec2 from, engine::Vec2 to, double step = 12) {
        double dx = to.x - from.x, dy = to.y - from.y;
        int n = std::max(1, static_cast<int>(std::ceil(std::hypot(dx, dy) / step)));
        for (int i = 1; i <= n; ++i) moveTo({from.x + dx * i / n, from.y + dy * i / n});
    }
    void ticks(int n) {
        for (int i = 0; i < n; ++i) tick();
    }
    // Ticks until `pred` holds; false after `maxMs` of simulated time.
    bool waitFor(const std::function<bool()>& pred, std::int64_t maxMs) {
        std::int64_t until = rt_.clock().nowMs() + maxMs;
        while (!pred()) {
            if (rt_.clock().nowMs() >= until) return false;
            tick();
        }
        return true;
    }

private:
    void tell(const Sent& s) {
        if (record_) record_(s);
    }

    engine::Runtime& rt_;
    Finder find_;
    std::function<void()> watch_;
    std::function<void(const Sent&)> record_;
};

}  // namespace curavel::autoplay
