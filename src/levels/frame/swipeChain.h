#pragma once
#include <functional>
#include <vector>

#include "engine/platform/screen.h"

namespace curavel {

// A swipe along a chain of points, as when a plunger is pulled or pushed: a press on the first
// point starts it, then the finger has to pass into each next point in turn. Skipping a point,
// leaving the chain, or lifting the finger before the last point breaks the swipe off; the
// next press on the first point starts afresh, as often as needed.
class SwipeChain {
public:
    struct Reports {
        std::function<void(int point)> reached;  // 1, 2, ... up to the last point
        std::function<void()> completed;         // after the last point's `reached`
        std::function<void()> broken;
    };
    explicit SwipeChain(engine::Screen& owner) : owner_(owner) {}

    // Waits for a press on the first of `points`.
    void arm(const std::vector<engine::DisplayObject*>& points, Reports reports);
    // Stops waiting; a swipe under way ends without a report.
    void disarm();
    bool swiping() const { return swiping_; }
    // The last point the finger reached, 0 when none beyond the first.
    int reached() const { return reached_; }

private:
    void waitForPress();
    void begin();
    void follow();
    void breakOff();
    engine::DisplayObject* point(int i) const;

    engine::Screen& owner_;
    engine::Scope scope_;
    std::vector<engine::DisplayHandle> points_;
    Reports reports_;
    bool swiping_ = false;
    int reached_ = 0;
};

}  // namespace curavel
