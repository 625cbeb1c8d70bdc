#pragma once
#include <functional>

#include "engine/platform/window.h"

namespace engine {

// The game in a browser page: the window is the page's canvas and the loop is the browser's.
// Each turn runs from a frame callback and never waits; a turn is asked for only when a
// tick has something to do, an event came in or the network answered, so a game at rest
// costs the tab nothing.
class BrowserPlatform : public WindowPlatform {
public:
    BrowserPlatform();
    ~BrowserPlatform() override;

    // Starts the loop and returns at once; the browser's frames run it from now on, until
    // `stop` says so after a tick.
    void start(Runtime& rt, std::function<bool()> stop);
    // Asks for a turn of the loop soon (anything that may have given the game work).
    static void wake();

private:
    static void frame(void* self);
    void schedule();

    Runtime* rt_ = nullptr;
    std::function<bool()> stop_;
    Pace pace_;
    bool frameAsked_ = false, stopped_ = false;
    long timer_ = 0;
    double timerAt_ = 0;
};

}  // namespace engine
