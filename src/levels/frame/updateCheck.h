#pragma once
#include <functional>

#include "engine/platform/screen.h"

namespace curavel {

// The one test a level runs at every display update while a step waits on the child (a hit
// test of the tool, a gesture): starting another replaces it, `stop` ends it. A check may
// start the next one or stop itself from inside.
class UpdateCheck {
public:
    explicit UpdateCheck(engine::Screen& owner) {
        // A hit test or gesture sees only the stage and the input.
        owner.everyTickWatching([this] {
            if (!check_) return;
            auto now = check_;  // survives being replaced from inside
            now();
        });
    }
    void run(std::function<void()> check) { check_ = std::move(check); }
    void stop() { check_ = nullptr; }
    bool running() const { return static_cast<bool>(check_); }

private:
    std::function<void()> check_;
};

}  // namespace curavel
