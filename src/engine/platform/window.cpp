#include "engine/platform/window.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace engine {

namespace {

// Full screen is the desktop's own size from the start: without a window manager to grow
// it, a window made at the stage's size stays that small while SDL draws for the whole
// screen, and the stage comes out cropped. The run loop maps the stage to whatever size
// the renderer reports.
SDL_Window* openWindow(int width, int height, bool fullscreen, bool highDpi) {
    Uint32 flags = highDpi ? SDL_WINDOW_ALLOW_HIGHDPI : 0;
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    SDL_DisplayMode desktop;
    if (fullscreen && SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
        width = desktop.w, height = desktop.h;
        x = y = 0;
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS;
    } else {
        flags |= SDL_WINDOW_RESIZABLE | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }
    return SDL_CreateWindow("Curavel", x, y, width, height, flags);
}

}  // namespace

WindowPlatform::WindowPlatform(int width, int height, bool fullscreen, bool highDpi) {
    // On X11 the software renderer otherwise shows frames through a GL texture: slower.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The phone's Back key comes to the game instead of ending it.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    IMG_Init(IMG_INIT_PNG);
    window_ = openWindow(width, height, fullscreen, highDpi);
    if (!window_) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) throw std::runtime_error(std::string("cannot draw in the window: ") + SDL_GetError());
    hand_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
}

WindowPlatform::~WindowPlatform() {
    if (hand_) SDL_FreeCursor(hand_);
    if (arrow_) SDL_FreeCursor(arrow_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

bool WindowPlatform::setIcon(const std::filesystem::path& picture, SDL_Rect from) {
    SDL_Surface* whole = IMG_Load(picture.string().c_str());
    if (!whole) return false;
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_ARGB8888);
    bool done = icon && SDL_BlitScaled(whole, &from, icon, nullptr) == 0;
    if (done) SDL_SetWindowIcon(window_, icon);
    if (icon) SDL_FreeSurface(icon);
    SDL_FreeSurface(whole);
    return done;
}

void WindowPlatform::setKeepAwake(bool on) {
    keepAwake_ = on;
    on ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
}

bool WindowPlatform::openUrl(const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; }

void WindowPlatform::setPointerVisible(bool v) {
    if (v == pointerShown_) return;
    pointerShown_ = v;
    SDL_ShowCursor(v ? SDL_ENABLE : SDL_DISABLE);
}

void WindowPlatform::setHandCursor(bool on) {
    if (on == handShown_) return;
    handShown_ = on;
    SDL_SetCursor(on ? hand_ : arrow_);
}

void WindowPlatform::route(Runtime& rt, const StageMapping& map, const SDL_Event& e, bool& quit,
                           FingerCount& fingers) {
    auto& in = rt.input();
    auto background = [&] {
        fingers.clear();
        rt.lifecycle(false);
    };
    auto touchAt = [&](float nx, float ny) { return map.toStage(nx * map.pixelW, ny * map.pixelH); };
    switch (e.type) {
        case SDL_QUIT:
            quit = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) in.pointerDown(map.toStage(e.button.x, e.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) in.pointerUp(map.toStage(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            in.pointerMove(map.toStage(e.motion.x, e.motion.y));
            break;
        case SDL_KEYDOWN:
            if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
                in.back();
            break;
        case SDL_MOUSEWHEEL:
            in.wheel(e.wheel.preciseY, in.pointer());
            break;
        // Only a lone finger drives the pointer; two fingers make a pinch.
        case SDL_FINGERDOWN:
            fingers.down(e.tfinger.touchId);
            if (fingers.total() == 1) {
                in.pointerMove(touchAt(e.tfinger.x, e.tfinger.y));
                in.pointerDown(touchAt(e.tfinger.x, e.tfinger.y));
            }
            break;
        case SDL_FINGERMOTION:
            if (fingers.total() == 1) in.pointerMove(touchAt(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            if (fingers.up(e.tfinger.touchId) && fingers.total() == 0)
                in.pointerUp(touchAt(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_MULTIGESTURE:
            if (e.mgesture.dDist != 0) {
                double f = 1.0 + e.mgesture.dDist * 2.0;
                in.pinch(f, f, touchAt(e.mgesture.x, e.mgesture.y));
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            background();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            rt.lifecycle(true);
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                background();
            else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                     e.window.event == SDL_WINDOWEVENT_RESTORED)
                rt.lifecycle(true);
            break;
        default:
            break;
    }
}

void WindowPlatform::run(Runtime& rt, const std::function<bool()>& stop) {
    Pace pace;
    while (!step(rt, pace, stop)) sleepUntilDue(rt, pace);
}

bool WindowPlatform::step(Runtime& rt, Pace& pace, const std::function<bool()>& stop) {
    bool quit = false;
    syncOutputSize(rt);
    catchUp(rt, pace);
    pumpEvents(rt, quit);
    if (!quit) quit = runDueTicks(rt, pace, stop);
    present(rt);
    return quit;
}

void WindowPlatform::syncOutputSize(Runtime& rt) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (rt.renderer()) rt.renderer()->setOutputSize(w, h);
}

// The ticks slept through had nothing to do: the clock moves over them before events are
// read, so taps are timed by the clock of the moment they happen.
void WindowPlatform::catchUp(Runtime& rt, Pace& pace) {
    if (rt.loading()) return;
    std::int64_t behind = pace.due() - pace.done;
    if (behind > 1) pace.done += rt.skipIdleTicks(behind - 1);
}

void WindowPlatform::pumpEvents(Runtime& rt, bool& quit) {
    StageMapping map = rt.renderer() ? rt.renderer()->mapping() : StageMapping{};
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED && rt.renderer())
            rt.renderer()->forceRedraw();
        route(rt, map, e, quit, fingers_);
    }
}

bool WindowPlatform::runDueTicks(Runtime& rt, Pace& pace, const std::function<bool()>& stop) {
    if (rt.loading()) {
        // Loading ticks leave the clock alone: they run back to back, and the pace starts
        // again from where the load ends.
        rt.tick();
        pace.restart();
        return stop && stop();
    }
    std::int64_t due = pace.due();
    // After a stall, catch up a little and let the rest go.
    constexpr std::int64_t kMaxCatchUp = 5;
    if (due - pace.done > kMaxCatchUp) pace.done = due - kMaxCatchUp;
    while (pace.done < due) {
        rt.tick();
        ++pace.done;
        if (stop && stop()) return true;
        if (rt.loading()) break;
    }
    return false;
}

void WindowPlatform::present(Runtime& rt) {
    if (rt.framesDrawn() == presented_ || !rt.renderer()) return;
    presented_ = rt.framesDrawn();
    rt.renderer()->present();
}

double WindowPlatform::msUntilDue(Runtime& rt, const Pace& pace) const {
    if (rt.loading()) return 0;
    std::int64_t dueMs = rt.nextDueMs();
    if (dueMs == std::numeric_limits<std::int64_t>::max()) return std::numeric_limits<double>::infinity();
    // The first tick at or after the deadline (tick t runs at floor(t * 1000 / 55) ms);
    // the next one on schedule at the soonest.
    std::int64_t dueTick = (dueMs * Clock::kTicksPerSecond + 999) / 1000;
    std::int64_t ticks = std::max<std::int64_t>(1, dueTick - rt.clock().ticks());
    return std::max(0.0, pace.msUntil(pace.done + ticks));
}

void WindowPlatform::sleepUntilDue(Runtime& rt, const Pace& pace) {
    double waitMs = std::min(msUntilDue(rt, pace), double(std::numeric_limits<int>::max()));
    // Rounded up: a wait cut short would spin the loop, reading events, until the tick.
    if (waitMs <= 0) return;
    int ms = static_cast<int>(std::min(std::ceil(waitMs), double(std::numeric_limits<int>::max())));
    if (rt.net().running() == 0) {
        // Up to the next tick a plain sleep does: input that comes meanwhile is read before
        // that tick just as it would be on waking, and waiting on the display costs a
        // screen left alone more than the sleep itself.
        if (ms <= 1000 / Clock::kTicksPerSecond + 1)
            SDL_Delay(Uint32(ms));
        else
            SDL_WaitEventTimeout(nullptr, ms);
        return;
    }
    // A request under way: sleep on its sockets and on the display's, so that an answer
    // and a tap both wake the loop. Without the display's socket, wake now and then for input.
    SDL_PumpEvents();
    if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return;
    int fd = displayFd();
    rt.net().wait(std::min(ms, fd >= 0 ? 250 : 20), fd);
}

int WindowPlatform::displayFd() const {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window_, &info) && info.subsystem == SDL_SYSWM_X11)
        return ConnectionNumber(info.info.x11.display);
#endif
    return -1;
}

}  // namespace engine
