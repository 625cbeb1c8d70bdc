#include "engine/platform/page.h"

#include <SDL.h>
#include <emscripten/emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstdio>
#include <exception>

namespace engine {

namespace {
BrowserPlatform* current = nullptr;
// What loading may take of a frame before the drawing slice.
constexpr double kLoadingFrameMs = 14;

// Any event SDL takes in from the page (touch, mouse, keys, a resize) wakes the loop.
int onEvent(void*, SDL_Event*) {
    BrowserPlatform::wake();
    return 1;
}
}  // namespace

// Logical pixels: a phone's three device pixels to one would only draw larger pictures
// for the same look.
BrowserPlatform::BrowserPlatform() : WindowPlatform(1024, 600, false, false) {
    current = this;
    SDL_AddEventWatch(onEvent, nullptr);
}

BrowserPlatform::~BrowserPlatform() {
    SDL_DelEventWatch(onEvent, nullptr);
    if (timer_) emscripten_clear_timeout(timer_);
    if (current == this) current = nullptr;
}

void BrowserPlatform::start(Runtime& rt, std::function<bool()> stop) {
    rt_ = &rt;
    stop_ = std::move(stop);
    pace_.restart();
    wake();
}

void BrowserPlatform::wake() {
    auto* p = current;
    if (!p || !p->rt_ || p->stopped_ || p->frameAsked_) return;
    p->frameAsked_ = true;
    emscripten_request_animation_frame([](double, void* self) -> EM_BOOL {
        frame(self);
        return EM_FALSE;
    }, p);
}

void BrowserPlatform::frame(void* self) {
    auto& p = *static_cast<BrowserPlatform*>(self);
    p.frameAsked_ = false;
    if (p.stopped_) return;
    // The page shows one picture a frame: a load runs slices that draw nothing while the
    // frame has room, then the turn that draws.
    try {
        double start = emscripten_get_now();
        while (p.rt_->loading() && emscripten_get_now() - start + Runtime::kLoadSliceMs < kLoadingFrameMs)
            p.rt_->loadingSlice();
        p.stopped_ = p.step(*p.rt_, p.pace_, p.stop_);
    } catch (const std::exception& e) {
        // What ends the binary with its message (a broken layout, say) stops the page's loop
        // with the same line, the last frame left on show.
        std::fprintf(stderr, "curavel: %s\n", e.what());
        p.stopped_ = true;
    }
    if (!p.stopped_) p.schedule();
}

// The next frame at once when a tick is due by then, a timer up to the tick that has
// something to do, or nothing until an event wakes the loop.
void BrowserPlatform::schedule() {
    double ms = msUntilDue(*rt_, pace_);
    if (ms <= Pace::kTickMs) return wake();
    if (!std::isfinite(ms)) return;
    double at = emscripten_get_now() + ms;
    if (timer_ && std::abs(timerAt_ - at) < 1) return;
    if (timer_) emscripten_clear_timeout(timer_);
    timerAt_ = at;
    timer_ = emscripten_set_timeout([](void* self) {
        static_cast<BrowserPlatform*>(self)->timer_ = 0;
        wake();
    }, ms, this);
}

}  // namespace engine
