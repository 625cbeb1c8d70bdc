#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/scope.h"
#include "engine/display/art_library.h"
#include "engine/display/display_object.h"
#include "engine/display/renderer.h"
#include "engine/input/input.h"
#include "engine/layout/layout_loader.h"
#include "engine/platform/settings.h"
#include "engine/time/clock.h"
#include "engine/time/rng.h"
#include "engine/time/timers.h"
#include "engine/tween/tweens.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

// What only the platform can do; the window and the headless backend each provide it.
class Platform {
public:
    virtual ~Platform() = default;
    virtual bool headless() const = 0;
    virtual void setKeepAwake(bool on) = 0;
    virtual bool keepAwake() const = 0;
    // Opens a link in the system's handler; only checked links reach here.
    virtual bool openUrl(const std::string& url) = 0;
    virtual std::string appId() const { return "com.curavel.hospital"; }
    virtual void setPointerVisible(bool) {}
    virtual void setHandCursor(bool) {}
};

struct RuntimeOptions {
    std::filesystem::path assets;  // the build's asset folder
    std::uint64_t seed = 1;
    bool audioDevice = false;
    Settings settings;
};

// The context every screen is given: stage, clock, randomness, timers, tweens, input,
// sounds, art and layouts. One loop drives it tick by tick; nothing else advances time.
class Runtime {
public:
    Runtime(RuntimeOptions opts, Platform& platform);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    DisplayObject& stage() { return *stage_; }
    std::uint64_t displayChanges() const { return displayChanges_; }
    Clock& clock() { return clock_; }
    Rng& rng() { return rng_; }
    Timers& timers() { return timers_; }
    Tweens& tweens() { return tweens_; }
    Input& input() { return input_; }
    Audio& audio() { return *audio_; }
    ArtLibrary& art() { return art_; }
    LayoutLoader& layouts() { return layouts_; }
    Platform& platform() { return platform_; }
    const Settings& settings() const { return opts_.settings; }
    const std::filesystem::path& assets() const { return opts_.assets; }

    // Per-tick work: `onTick` runs with the frame animations, `onTickEnd` after everything
    // else (the save record commits there). Both end with their owner.
    void onTick(const Scope& owner, std::function<void()> fn);
    void onTickEnd(const Scope& owner, std::function<void()> fn);
    // Runs after the current step of the tick, never inside the dispatch that asked.
    void defer(const Scope& owner, std::function<void()> fn);
    // Foreground (true) / background (false) notices.
    void onLifecycle(const Scope& owner, std::function<void(bool foreground)> fn);
    void lifecycle(bool foreground);

    // One tick of the loop, then a draw if anything changed and a renderer is attached.
    void tick();
    void advanceMs(std::int64_t ms);
    void attachRenderer(SDL_Renderer* r);
    Renderer* renderer() { return renderer_.get(); }
    // Off: ticks draw nothing and only snapshot() draws (headless runs need no frames).
    void setDrawEachTick(bool on) { drawEachTick_ = on; }
    int framesDrawn() const { return framesDrawn_; }
    // Draws the stage now and returns it as a 1024 x 600 picture (caller frees).
    SDL_Surface* snapshot();

private:
    struct Hook {
        Scope::Token owner;
        std::function<void()> fn;
    };
    void runHooks(std::vector<Hook>& hooks);
    void flushDeferred();

    RuntimeOptions opts_;
    Platform& platform_;
    // Counts every change to what the stage draws (the renderer compares it between frames).
    std::uint64_t displayChanges_ = 1;
    Clock clock_;
    Rng rng_;
    DisplayPtr stage_;
    Timers timers_;
    Tweens tweens_;
    Input input_;
    std::unique_ptr<Audio> audio_;
    ArtLibrary art_;
    LayoutLoader layouts_;
    std::unique_ptr<Renderer> renderer_;
    std::vector<Hook> tickHooks_, endHooks_, deferred_;
    std::vector<std::pair<Scope::Token, std::function<void(bool)>>> lifecycleHooks_;
    int framesDrawn_ = 0;
    bool drawEachTick_ = true;
};

}  // namespace engine
