#pragma once
#include <SDL_rect.h>
#include <SDL_timer.h>

#include <filesystem>
#include <functional>

#include "engine/platform/finger_count.h"
#include "engine/platform/runtime.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Cursor;
union SDL_Event;

namespace engine {

// The desktop (and phone) window: SDL events in, frames out, real time paced at 55 ticks
// a second. The only place that reads SDL's event queue. With nothing due it sleeps in
// SDL_WaitEventTimeout until the next deadline or an event, and draws nothing.
class WindowPlatform : public Platform {
public:
    // `highDpi` off draws at the screen's logical pixels (a browser page on a phone).
    WindowPlatform(int width, int height, bool fullscreen, bool highDpi = true);
    ~WindowPlatform() override;
    bool headless() const override { return false; }
    void setKeepAwake(bool on) override;
    bool keepAwake() const override { return keepAwake_; }
    bool openUrl(const std::string& url) override;
    void setPointerVisible(bool v) override;
    void setHandCursor(bool on) override;

    SDL_Renderer* renderer() const { return renderer_; }
    // The window's icon: the part `from` of a picture file, scaled to 256 pixels square.
    // False, with the icon unchanged, when the picture cannot be read.
    bool setIcon(const std::filesystem::path& picture, SDL_Rect from);
    // Runs ticks in real time until the window closes or `stop` says so after a tick.
    void run(Runtime& rt, const std::function<bool()>& stop);
    // Feeds one SDL event into the runtime; public for tests of the mapping.
    static void route(Runtime& rt, const StageMapping& map, const SDL_Event& e, bool& quit, FingerCount& fingers);

protected:
    // Real time counted in loop ticks since the loop started (or since a load ended).
    struct Pace {
        static constexpr double kTickMs = 1000.0 / Clock::kTicksPerSecond;
        Uint64 freq = SDL_GetPerformanceFrequency(), start = SDL_GetPerformanceCounter();
        std::int64_t done = 0;  // ticks run or skipped

        double elapsedMs() const { return 1000.0 * double(SDL_GetPerformanceCounter() - start) / double(freq); }
        std::int64_t due() const { return static_cast<std::int64_t>(elapsedMs() / kTickMs); }
        double msUntil(std::int64_t tick) const { return double(tick) * kTickMs - elapsedMs(); }
        void restart() { start = SDL_GetPerformanceCounter(), done = 0; }
    };
    // One turn of the loop: events in, the ticks due, a frame out. True once it should end.
    bool step(Runtime& rt, Pace& pace, const std::function<bool()>& stop);
    // How long the loop may sleep before the next tick that has something to do: 0 for
    // at once, infinity for until an event.
    double msUntilDue(Runtime& rt, const Pace& pace) const;

private:
    void syncOutputSize(Runtime& rt);
    void catchUp(Runtime& rt, Pace& pace);
    void pumpEvents(Runtime& rt, bool& quit);
    bool runDueTicks(Runtime& rt, Pace& pace, const std::function<bool()>& stop);
    void present(Runtime& rt);
    void sleepUntilDue(Runtime& rt, const Pace& pace);
    int displayFd() const;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Cursor* hand_ = nullptr;
    SDL_Cursor* arrow_ = nullptr;
    FingerCount fingers_;
    bool keepAwake_ = false, handShown_ = false, pointerShown_ = true;
    int presented_ = -1;
};

}  // namespace engine
