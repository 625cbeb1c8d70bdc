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
#include "engine/display/pictures.h"
#include "engine/display/renderer.h"
#include "engine/input/input.h"
#include "engine/layout/layout_loader.h"
#include "engine/net/http.h"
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
class Screen;

class Runtime {
public:
    // Loading work is cut into slices of this much a tick.
    static constexpr double kLoadSliceMs = 8;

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
    Pictures& pictures() { return pictures_; }
    LayoutLoader& layouts() { return layouts_; }
    Http& net() { return net_; }
    Platform& platform() { return platform_; }
    const Settings& settings() const { return opts_.settings; }
    const std::filesystem::path& assets() const { return opts_.assets; }

    // Per-tick work: `onTick` runs with the frame animations, `onTickEnd` after everything
    // else (the save record commits there). Both end with their owner. An `onTick` hook
    // keeps the loop awake; an `onTickEnd` one runs only in ticks that happen anyway.
    void onTick(const Scope& owner, std::function<void()> fn);
    void onTickEnd(const Scope& owner, std::function<void()> fn);
    // `onTick` work that only looks at what the child can change (the stage, the input): it
    // runs in every tick that happens, in its place among the `onTick` hooks, but keeps the
    // loop awake only for the tick after something it could see changed.
    void onTickWatching(const Scope& owner, std::function<void()> fn);
    // Input that comes from inside the loop (a recorded script), as a platform's events do:
    // runs at the end of every tick, resting ones too, so that it can wake the game.
    void onInputTick(const Scope& owner, std::function<void()> fn);
    // The owner's `onTick` work has nothing to do before `ms` (loop time): until then it
    // does not keep the loop awake, though it still runs in the ticks that happen.
    void restUntil(const Scope& owner, std::int64_t ms);
    // After `idleMs` without input, and with no finger down, everything rests: no timer,
    // tween, animation or per-tick work runs, sounds pause and nothing is drawn, until the
    // next input, which wakes it all where it stood. Lasts as long as its owner.
    void restWhenIdle(const Scope& owner, std::int64_t idleMs);
    bool resting() const { return resting_; }
    // Runs after the current step of the tick, never inside the dispatch that asked.
    void defer(const Scope& owner, std::function<void()> fn);
    // Foreground (true) / background (false) notices.
    void onLifecycle(const Scope& owner, std::function<void(bool foreground)> fn);
    void lifecycle(bool foreground);

    // Loading. While a load job runs, or pictures the stage shows are still decoding, the
    // game's clock stands still: ticks only do loading work, in slices, input is dropped
    // and sounds are held. A job returns true once done; it ends with its owner too.
    void load(const Scope& owner, std::function<bool(std::int64_t untilNs)> job);
    bool loading() const { return !jobs_.empty() || heldForPictures_; }
    struct Loading {
        std::int64_t elapsedMs = 0;
        std::size_t doneBytes = 0, totalBytes = 0;  // of the picture files being decoded
        bool pictures = false;                       // the stage waits for pictures
        bool finished = false;                       // the last notice of this load
    };
    // Told at every loading tick.
    void onLoading(const Scope& owner, std::function<void(const Loading&)> fn);
    // Drawn in place of the stage while the stage waits for pictures; none keeps the last
    // frame on screen.
    void setLoadingScreen(DisplayPtr screen);

    // The screens alive now, oldest first (Screen keeps this up to date).
    const std::vector<Screen*>& screens() const { return screens_; }
    void screenStarted(Screen& s) { screens_.push_back(&s); }
    void screenEnded(Screen& s) { std::erase(screens_, &s); }
    // What of one owner can still run: timers, tweens, input handlers, per-tick and deferred
    // work, and listeners on the stage's tree.
    std::size_t liveWork(const Scope::Token& owner);

    // One tick of the loop, then a draw if anything changed and a renderer is attached.
    void tick();
    // While loading: one more slice of it that draws nothing, for a loop that shows one
    // picture a frame and has room for more work in it.
    void loadingSlice();
    void advanceMs(std::int64_t ms);
    // When something next needs a tick (loop ms); the time of the next tick or earlier
    // means every tick counts now.
    std::int64_t nextDueMs() const;
    // Moves the clock over up to `n` ticks in which nothing would happen; returns how many.
    std::int64_t skipIdleTicks(std::int64_t n);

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
        const void* key = nullptr;
        std::int64_t restUntilMs = 0;
        bool watching = false;
    };
    struct Job {
        Scope::Token owner;
        std::function<bool(std::int64_t)> fn;
    };
    void runHooks(std::vector<Hook>& hooks);
    void flushDeferred();
    bool drawing() const { return renderer_ && drawEachTick_; }
    std::int64_t sliceEnd() const;
    void preparePictures();
    void drawOrHold();
    void loadingTick();
    void setHeld(bool on);
    void tellLoading();
    void drawStage();
    bool restDue();
    void wake();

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
    Pictures pictures_;
    LayoutLoader layouts_;
    Http net_;
    std::unique_ptr<Renderer> renderer_;
    std::vector<Hook> tickHooks_, endHooks_, inputHooks_, deferred_;
    std::vector<std::pair<Scope::Token, std::function<void(bool)>>> lifecycleHooks_;
    std::vector<Job> jobs_;
    std::vector<std::pair<Scope::Token, std::int64_t>> restOwners_;
    bool resting_ = false;
    std::int64_t lastInputMs_ = 0, restFromMs_ = 0;
    std::vector<Screen*> screens_;
    std::vector<std::pair<Scope::Token, std::function<void(const Loading&)>>> loadingHooks_;
    DisplayPtr loadingScreen_;
    std::uint64_t loadingChanges_ = 1;
    int framesDrawn_ = 0;
    bool drawEachTick_ = true;
    bool held_ = false, heldForPictures_ = false, animating_ = false;
    bool quietSlice_ = false;  // the slice draws nothing
    std::int64_t animationDueTick_ = 0;  // when a playing animation next changes look
    std::uint64_t playsSeen_ = 0, upgradesSeen_ = 0;
    // Input, deferred work and sounds' ends so far, and what the watching hooks last saw.
    std::uint64_t inputs_ = 0, deferredRun_ = 0;
    std::uint64_t seenChanges_ = 0, seenInputs_ = 0, seenWork_ = 0;
    std::uint64_t workRun() const;
    bool watchersSeeNews() const;
    std::int64_t tickStartNs_ = 0, holdStartNs_ = 0;
    std::size_t holdTotal_ = 0, holdLeft_ = 0;
};

}  // namespace engine
