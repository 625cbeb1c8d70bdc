/*
 * Drives the game tick by tick: the clock moves on, then timers, tweens, hooks, animations, sounds
 * and network answers run in a fixed order, with deferred work flushed in between and drawing
 * last. Two states replace that order: while loading, the clock stands still and only jobs and
 * picture decoding go on; at rest, the clock moves but little besides the input hooks runs. Hooks
 * carry their owner's token and are dropped once it has ended. nextDueMs() and skipIdleTicks()
 * tell a loop how long it may sleep and move the clock over the ticks it slept through.
 */
#include "engine/platform/runtime.h"

#include <SDL.h>

#include <algorithm>
#include <limits>

#include "engine/core/guarded.h"
#include "engine/time/steady.h"

namespace engine {

namespace {
// As a due time it means nothing is due and loses every min(); as the end of a slice it means no
// time limit.
constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();
}  // namespace

// Members are built in the header's order, which this list relies on: the clock before the timers,
// tweens and audio that take it, the stage before the input, the art before the pictures and
// layouts.
Runtime::Runtime(RuntimeOptions opts, Platform& platform)
    : opts_(std::move(opts)),
      platform_(platform),
      rng_(opts_.seed),
      stage_(DisplayObject::create("stage")),
      timers_(clock_),
      tweens_(clock_),
      input_(*stage_),
      audio_(std::make_unique<Audio>(clock_, opts_.audioDevice)),
      art_(opts_.assets / "art"),
      pictures_(art_),
      layouts_(opts_.assets / "layouts", art_) {
    stage_->countChangesIn(&displayChanges_);
    // Any input is news to the watching hooks, starts the idle time over and ends a rest.
    input_.onActivity([this] {
        ++inputs_;
        lastInputMs_ = clock_.nowMs();
        wake();
    });
}

Runtime::~Runtime() {
    // Screens go before the services they hold on to.
    stage_->removeChildren();
    stage_->countChangesIn(nullptr);  // someone may still hold the stage
    setLoadingScreen(nullptr);
    tickHooks_.clear();
    endHooks_.clear();
    inputHooks_.clear();
    deferred_.clear();
    jobs_.clear();
    renderer_.reset();
    pictures_.attach(nullptr);
}

void Runtime::onTick(const Scope& owner, std::function<void()> fn) {
    tickHooks_.push_back({owner.token(), std::move(fn), owner.key()});
}
void Runtime::onTickWatching(const Scope& owner, std::function<void()> fn) {
    tickHooks_.push_back({owner.token(), std::move(fn), owner.key(), 0, true});
}

std::uint64_t Runtime::workRun() const { return deferredRun_ + audio_->endsRun(); }

// Since the watching hooks last ran: a change on the stage, input, or work that may have
// changed what they look at (a request under way may answer at any tick).
bool Runtime::watchersSeeNews() const {
    bool any = std::any_of(tickHooks_.begin(), tickHooks_.end(), [](auto& h) { return h.watching && alive(h.owner); });
    return any && (displayChanges_ != seenChanges_ || inputs_ != seenInputs_ || workRun() != seenWork_ ||
                   net_.running() > 0);
}

void Runtime::restUntil(const Scope& owner, std::int64_t ms) {
    // The key ties hooks to their owner, so one call sets all the hooks that owner has so far; one
    // added later starts at 0, which is no rest.
    for (auto& h : tickHooks_)
        if (h.key == owner.key()) h.restUntilMs = ms;
}
void Runtime::restWhenIdle(const Scope& owner, std::int64_t idleMs) {
    restOwners_.emplace_back(owner.token(), idleMs);
}

// The shortest idle time among the living owners decides: with 30000 and 60000 asked for, the rest
// begins 30000 ms after the last input.
bool Runtime::restDue() {
    std::erase_if(restOwners_, [](auto& r) { return !alive(r.first); });
    if (restOwners_.empty() || input_.pointerDownNow()) return false;
    std::int64_t idle = restOwners_.front().second;
    for (auto& r : restOwners_) idle = std::min(idle, r.second);
    return clock_.nowMs() - lastInputMs_ >= idle;
}

// What was under way picks up where it stood: the time at rest is taken out of it.
void Runtime::wake() {
    // A rest from 5000 to 9000 ms moves everything by 4000, so a timer due at 5200 is now due at
    // 9200 and still has its 200 ms to go. A hook's restUntilMs of 0 means no rest was asked for
    // and stays 0.
    if (!resting_) return;
    resting_ = false;
    std::int64_t rested = clock_.nowMs() - restFromMs_;
    timers_.shift(rested);
    tweens_.shift(rested);
    audio_->shift(rested);
    for (auto& h : tickHooks_)
        if (h.restUntilMs) h.restUntilMs += rested;
    audio_->setPaused(false);
}

void Runtime::onTickEnd(const Scope& owner, std::function<void()> fn) {
    endHooks_.push_back({owner.token(), std::move(fn)});
}
void Runtime::onInputTick(const Scope& owner, std::function<void()> fn) {
    inputHooks_.push_back({owner.token(), std::move(fn)});
}
void Runtime::defer(const Scope& owner, std::function<void()> fn) {
    deferred_.push_back({owner.token(), std::move(fn)});
}

// Ended owners count for nothing here. Input hooks, load jobs and loading hooks are not part of
// the sum.
std::size_t Runtime::liveWork(const Scope::Token& owner) {
    auto mine = [&](const Scope::Token& t) { return alive(t) && sameOwner(t, owner); };
    std::size_t n = timers_.pendingOf(owner) + tweens_.runningOf(owner) + input_.liveOf(owner);
    for (auto* hooks : {&tickHooks_, &endHooks_, &deferred_})
        n += std::count_if(hooks->begin(), hooks->end(), [&](auto& h) { return mine(h.owner); });
    n += std::count_if(lifecycleHooks_.begin(), lifecycleHooks_.end(), [&](auto& h) { return mine(h.first); });
    std::function<void(DisplayObject&)> walk = [&](DisplayObject& o) {
        n += o.listeners().liveOf(owner);
        for (auto& c : o.children()) walk(*c);
    };
    walk(*stage_);
    return n;
}

void Runtime::onLifecycle(const Scope& owner, std::function<void(bool)> fn) {
    lifecycleHooks_.emplace_back(owner.token(), std::move(fn));
}

void Runtime::lifecycle(bool foreground) {
    std::erase_if(lifecycleHooks_, [](auto& h) { return !alive(h.first); });
    // Works on a copy, since a hook may register another and move the vector's storage. Each owner
    // is checked again because an earlier hook may have ended it.
    auto hooks = lifecycleHooks_;
    for (auto& h : hooks)
        if (alive(h.first)) guarded("a lifecycle notice", [&] { h.second(foreground); });
    // The end hooks, where the save record commits, run here without waiting for a tick.
    flushDeferred();
    runHooks(endHooks_);
}

void Runtime::load(const Scope& owner, std::function<bool(std::int64_t)> job) {
    jobs_.push_back({owner.token(), std::move(job)});
    // Input and sounds are held from this call on, before the job first runs in a loading tick.
    setHeld(true);
}

void Runtime::onLoading(const Scope& owner, std::function<void(const Loading&)> fn) {
    loadingHooks_.emplace_back(owner.token(), std::move(fn));
}

void Runtime::setLoadingScreen(DisplayPtr screen) {
    if (screen == loadingScreen_) return;
    // Someone else may still hold the old screen, so it must stop counting into this runtime
    // before it is let go.
    if (loadingScreen_) loadingScreen_->countChangesIn(nullptr);
    loadingScreen_ = std::move(screen);
    if (loadingScreen_) loadingScreen_->countChangesIn(&loadingChanges_);
    pictures_.invalidateNeeds();
    if (renderer_) renderer_->forceRedraw();
}

void Runtime::runHooks(std::vector<Hook>& hooks) {
    std::erase_if(hooks, [](auto& h) { return !alive(h.owner); });
    // Hooks may add hooks or call restUntil() while this runs: both change the real list, and a
    // hook added now first runs the next time.
    auto snapshot = hooks;
    for (auto& h : snapshot)
        if (alive(h.owner)) guarded("a per-tick hook", h.fn);
}

void Runtime::flushDeferred() {
    // Work deferred by a batch forms the next batch of the same flush, so the queue is empty on
    // return and work must not defer itself without end.
    while (!deferred_.empty()) {
        auto batch = std::move(deferred_);
        deferred_.clear();
        for (auto& h : batch)
            if (alive(h.owner)) ++deferredRun_, guarded("deferred work", h.fn);
    }
}

// The 8 ms, 8,000,000 ns, count from the start of the tick, so whatever the tick has already done
// uses up part of them.
std::int64_t Runtime::sliceEnd() const { return tickStartNs_ + std::int64_t(kLoadSliceMs * 1e6); }

void Runtime::tick() {
    tickStartNs_ = steadyNs();
    if (loading()) return loadingTick();
    flushDeferred();  // input handlers ran before this tick
    // Read before the clock moves, so that a rest is counted from the last tick that ran in full.
    std::int64_t lastTickMs = clock_.nowMs();
    clock_.advanceTick();
    if (!resting_ && restDue()) {
        // This tick is the first one skipped: waking, the next tick does what it would have.
        resting_ = true;
        restFromMs_ = lastTickMs;
        audio_->setPaused(true);
    }
    // Input hooks still run, as a recorded script must be able to wake the game.
    if (resting_) return runHooks(inputHooks_);
    timers_.fireDue();
    flushDeferred();
    tweens_.update();
    flushDeferred();
    // Noted before the hooks run, so a change made by a hook, or later in this tick, still counts
    // as news for the next one.
    seenChanges_ = displayChanges_, seenInputs_ = inputs_, seenWork_ = workRun();
    runHooks(tickHooks_);
    playsSeen_ = playRevision();
    animationDueTick_ = std::numeric_limits<std::int64_t>::max();
    animating_ = advanceAnimations(*stage_, clock_.ticks(), animationDueTick_);
    flushDeferred();
    audio_->update();
    flushDeferred();
    net_.pump();
    flushDeferred();
    runHooks(endHooks_);
    runHooks(inputHooks_);
    platform_.setHandCursor(input_.wantsHandCursor());
    platform_.setPointerVisible(input_.pointerVisible());
    drawOrHold();
}

void Runtime::loadingSlice() {
    if (!loading()) return;
    tickStartNs_ = steadyNs();
    // Makes loadingTick() return before it draws. The fresh start time gives this slice its own 8
    // ms.
    quietSlice_ = true;
    loadingTick();
    quietSlice_ = false;
}

void Runtime::preparePictures() {
    auto& map = renderer_->mapping();
    pictures_.setBaseDensity(densityFor(std::max(map.sx(), map.sy())));
    pictures_.updateNeeds({stage_.get(), loadingScreen_.get()});
}

// Pictures a change brought on screen are decoded before it is drawn: in this tick when
// they are few, behind the loading screen when they are a screen's worth.
void Runtime::drawOrHold() {
    if (!drawing()) return;
    preparePictures();
    auto missing = pictures_.missing();
    // An estimate of 5 ms is decoded right here, past the slice if need be; one of 20 ms turns
    // this tick into a loading tick, so the loading screen can show at once.
    if (missing.count > 0) {
        // A picture whose file is still on its way would leave a hole: the screen waits for it.
        if (missing.coming > 0 || pictures_.estimateMs(missing) > kLoadSliceMs) {
            heldForPictures_ = true;
            setHeld(true);
            return loadingTick();
        }
        pictures_.decodeMissing(kNever);
    }
    // Sharper versions are optional and get only what is left of the slice.
    pictures_.decodeSharper(sliceEnd());
    drawStage();
}

void Runtime::loadingTick() {
    // Pictures first: the first frame, the loading screen's own, is drawn at once.
    if (drawing()) {
        preparePictures();
        pictures_.decodeMissing(sliceEnd());
    }
    // Goes by index and runs a copy, because a job that calls load() may move the vector. The copy
    // is made anew each tick, so a job must keep its progress outside the function object, not in
    // values captured by copy. Resetting the owner marks a finished job for the erase below.
    for (std::size_t i = 0; i < jobs_.size(); ++i) {
        auto fn = jobs_[i].fn;  // a job may add jobs
        if (alive(jobs_[i].owner) && fn(sliceEnd())) jobs_[i].owner.reset();
    }
    std::erase_if(jobs_, [](auto& j) { return !alive(j.owner); });
    // Worked out again after the jobs, which may have changed what the stage shows. Without
    // drawing nothing waits for pictures.
    heldForPictures_ = false;
    if (drawing()) {
        preparePictures();
        heldForPictures_ = pictures_.missing().count > 0;
    }
    // Has to come before setHeld(false), which clears the totals and the start time that the last
    // notice reports.
    tellLoading();
    if (!loading()) setHeld(false);
    if (!drawing() || quietSlice_) return;
    if (!heldForPictures_) return drawStage();
    if (loadingScreen_ && renderer_->drawIfChanged(*loadingScreen_)) ++framesDrawn_;
}

void Runtime::setHeld(bool on) {
    // Repeated calls must change nothing, or each load() during a load would restart its time and
    // byte counts.
    if (on == held_) return;
    held_ = on;
    input_.setHeld(on);
    audio_->setPaused(on);
    holdStartNs_ = steadyNs();
    holdTotal_ = holdLeft_ = 0;
    // What was drawn before the load is stale now.
    if (!on && renderer_) renderer_->forceRedraw();
}

void Runtime::tellLoading() {
    std::erase_if(loadingHooks_, [](auto& h) { return !alive(h.first); });
    if (loadingHooks_.empty()) return;
    Loading l;
    l.elapsedMs = (steadyNs() - holdStartNs_) / 1'000'000;
    l.pictures = heldForPictures_;
    l.finished = !loading();
    // With 100 bytes missing the total is 100; at 60 left, 40 are done. If 30 more join, 90 are
    // left, the total grows to 130 and 40 stay done.
    std::size_t left = drawing() ? pictures_.missing().fileBytes : 0;
    // Pictures that join the load while it runs add to its total.
    if (left > holdLeft_) holdTotal_ += left - holdLeft_;
    holdLeft_ = left;
    l.totalBytes = holdTotal_;
    l.doneBytes = holdTotal_ - left;
    auto hooks = loadingHooks_;
    for (auto& h : hooks)
        if (alive(h.first)) guarded("a loading notice", [&] { h.second(l); });
}

void Runtime::drawStage() {
    // A sharper version of a shown picture changes pixels no object knows of.
    if (pictures_.upgrades() != upgradesSeen_) {
        upgradesSeen_ = pictures_.upgrades();
        renderer_->forceRedraw();
    }
    if (renderer_->drawIfChanged(*stage_)) ++framesDrawn_;
}

std::int64_t Runtime::nextDueMs() const {
    std::int64_t now = clock_.nowMs();
    // These need a tick at once, even at rest.
    if (loading() || !deferred_.empty() || net_.hasAnswers()) return now;
    if (resting_) return kNever;
    bool everyTick = (animating_ && animationDueTick_ <= clock_.ticks() + 1) || playRevision() != playsSeen_ ||
                     (drawing() && (!renderer_->upToDate(*stage_) || pictures_.hasWork())) || watchersSeeNews();
    if (everyTick) return now + 1;
    std::int64_t due = kNever;
    // A hook that asked for no rest has 0 here, which gives now + 1 and so keeps every tick due.
    for (auto& h : tickHooks_)
        if (alive(h.owner) && !h.watching) due = std::min(due, std::max(h.restUntilMs, now + 1));
    // Looks held a few ticks: the loop sleeps until the tick one of them changes.
    if (animating_) due = std::min(due, animationDueTick_ * 1000 / Clock::kTicksPerSecond);
    for (auto d : {timers_.nextDueMs(), tweens_.nextDueMs(), audio_->nextDueMs()})
        if (d) due = std::min(due, *d);
    if (auto t = net_.timeoutMs()) due = std::min(due, now + std::max<std::int64_t>(*t, 1));
    return due;
}

std::int64_t Runtime::skipIdleTicks(std::int64_t n) {
    if (n <= 0 || loading()) return 0;
    std::int64_t due = nextDueMs(), k = 0;
    // Stops short of the due tick: with something due at 1000 ms, the tick that lands on 1000 is
    // left for tick() to run.
    while (k < n && (clock_.ticks() + 1) * 1000 / Clock::kTicksPerSecond < due) {
        clock_.advanceTick();
        ++k;
    }
    return k;
}

void Runtime::advanceMs(std::int64_t ms) {
    // Loading ticks leave the clock where it is: count time, not ticks.
    std::int64_t until = clock_.nowMs() + ms;
    while (clock_.nowMs() < until) tick();
}

// Null detaches: drawing() turns false and ticks go on without pictures or frames.
void Runtime::attachRenderer(SDL_Renderer* r) {
    renderer_ = r ? std::make_unique<Renderer>(r, opts_.assets / "fonts") : nullptr;
    if (renderer_) renderer_->setPictures(&pictures_);
    pictures_.attach(r);
}

SDL_Surface* Runtime::snapshot() {
    if (!renderer_) return nullptr;
    // Draws even when drawing each tick is off. The result is null only without a renderer
    // attached or when a surface cannot be made.
    renderer_->draw(*stage_);
    auto& map = renderer_->mapping();
    SDL_Surface* full = SDL_CreateRGBSurfaceWithFormat(0, map.pixelW, map.pixelH, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_->readPixels(full);
    if (map.pixelW == int(kStageWidth) && map.pixelH == int(kStageHeight)) return full;
    SDL_Surface* stage =
        SDL_CreateRGBSurfaceWithFormat(0, int(kStageWidth), int(kStageHeight), 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_BlitScaled(full, nullptr, stage, nullptr);
    SDL_FreeSurface(full);
    return stage;
}

}  // namespace engine
