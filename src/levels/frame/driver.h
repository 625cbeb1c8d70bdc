#pragma once
#include <cmath>
#include <functional>
#include <string>

#include "engine/platform/runtime.h"

namespace curavel::autoplay {

// Plays the game through input alone, as a child would: presses, moves and releases at
// stage points, and the loop's ticks in between. The harness and the binary's autoplay
// both drive the game through it.
class Driver {
public:
    using Finder = std::function<engine::DisplayObject*(const std::string&)>;
    Driver(engine::Runtime& rt, Finder find) : rt_(rt), find_(std::move(find)) {}

    engine::Runtime& rt() { return rt_; }
    engine::DisplayObject* find(const std::string& path) { return find_(path); }
    // The centre of what an object draws on the stage.
    static engine::Vec2 centre(const engine::DisplayObject& o) { return o.boundsOnStage().centre(); }

    void pressAt(engine::Vec2 p) {
        rt_.input().pointerMove(p);
        rt_.input().pointerDown(p);
        rt_.tick();
    }
    void moveTo(engine::Vec2 p) {
        rt_.input().pointerMove(p);
        rt_.tick();
    }
    void releaseAt(engine::Vec2 p) {
        rt_.input().pointerUp(p);
        rt_.tick();
    }
    void tapAt(engine::Vec2 p) {
        pressAt(p);
        releaseAt(p);
    }
    // Moves in straight steps of at most `step` units, one tick each.
    void glide(engine::Vec2 from, engine::Vec2 to, double step = 12) {
        double dx = to.x - from.x, dy = to.y - from.y;
        int n = std::max(1, static_cast<int>(std::ceil(std::hypot(dx, dy) / step)));
        for (int i = 1; i <= n; ++i) moveTo({from.x + dx * i / n, from.y + dy * i / n});
    }
    void ticks(int n) {
        for (int i = 0; i < n; ++i) rt_.tick();
    }
    // Ticks until `pred` holds; false after `maxMs` of simulated time.
    bool waitFor(const std::function<bool()>& pred, std::int64_t maxMs) {
        std::int64_t until = rt_.clock().nowMs() + maxMs;
        while (!pred()) {
            if (rt_.clock().nowMs() >= until) return false;
            rt_.tick();
        }
        return true;
    }

private:
    engine::Runtime& rt_;
    Finder find_;
};

}  // namespace curavel::autoplay
