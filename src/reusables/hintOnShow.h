#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/platform/runtime.h"

namespace curavel {

// The one hint a child sees at a time: the idle hand, a guided arrow, a swipe or stitch
// guide, a tutorial's arrow. Every hint shows through here. A guide that comes up puts away
// whatever hint was on show; the idle hand only comes while no guide is up. What the hint on
// show asks of the child stays in the tree, under the stage's `hintGesture`: its text says
// "tap", "hold" or "drag" and its children p_0, p_1, ... sit at the stage points of the
// gesture, read from where the hint is drawn, so what is shown can be held against what works.
class hintOnShow {
public:
    enum class Gesture { Tap, Hold, Drag };
    struct Shown {
        Gesture gesture = Gesture::Tap;
        std::vector<engine::Vec2> path;  // stage points; one for a tap or a hold
    };
    // What the hint asks now, read again at every tick's end (hints bob and slide).
    using Reader = std::function<Shown()>;

    explicit hintOnShow(engine::Runtime& rt);
    ~hintOnShow();
    hintOnShow(const hintOnShow&) = delete;
    hintOnShow& operator=(const hintOnShow&) = delete;

    // `drawn` is shown (by its owner) as a guide from now on.
    void guide(engine::DisplayObject& drawn, Reader what);
    // The idle hand asks first; false while a guide is up.
    bool idleMayShow();
    void idle(engine::DisplayObject& drawn, Reader what);
    // The owner hid `drawn`; hiding it directly does as much, seen at the tick's end.
    void gone(engine::DisplayObject& drawn);
    // The drawing on show, null when none.
    engine::DisplayObject* onShow();
    // Something useful was done (the idle hand's wait starts again); counted, as the sign
    // that the game moved on.
    void useful() { ++useful_; }
    std::uint64_t usefulSteps() const { return useful_; }

private:
    void check();
    void publish();

    engine::Runtime& rt_;
    engine::Scope scope_;
    engine::DisplayHandle drawn_;
    Reader what_;
    bool isGuide_ = false;
    std::uint64_t useful_ = 0;
    engine::DisplayHandle tree_;
};

}  // namespace curavel
