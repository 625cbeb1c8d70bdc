#include "engine/platform/runtime.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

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
      layouts_(opts_.assets / "layouts", art_) {
    stage_->countChangesIn(&displayChanges_);
}

Runtime::~Runtime() {
    // Screens go before the services they hold on to.
    stage_->removeChildren();
    stage_->countChangesIn(nullptr);  // someone may still hold the stage
    tickHooks_.clear();
    endHooks_.clear();
    deferred_.clear();
    renderer_.reset();
    art_.attach(nullptr);
}

void Runtime::onTick(const Scope& owner, std::function<void()> fn) {
    tickHooks_.push_back({owner.token(), std::move(fn)});
}
void Runtime::onTickEnd(const Scope& owner, std::function<void()> fn) {
    endHooks_.push_back({owner.token(), std::move(fn)});
}
void Runtime::defer(const Scope& owner, std::function<void()> fn) {
    deferred_.push_back({owner.token(), std::move(fn)});
}

void Runtime::onLifecycle(const Scope& owner, std::function<void(bool)> fn) {
    lifecycleHooks_.emplace_back(owner.token(), std::move(fn));
}

void Runtime::lifecycle(bool foreground) {
    std::erase_if(lifecycleHooks_, [](auto& h) { return !alive(h.first); });
    auto hooks = lifecycleHooks_;
    for (auto& [owner, fn] : hooks)
        if (alive(owner)) fn(foreground);
    flushDeferred();
    runHooks(endHooks_);
}

void Runtime::runHooks(std::vector<Hook>& hooks) {
    std::erase_if(hooks, [](auto& h) { return !alive(h.owner); });
    auto snapshot = hooks;
    for (auto& h : snapshot)
        if (alive(h.owner)) h.fn();
}

void Runtime::flushDeferred() {
    while (!deferred_.empty()) {
        auto batch = std::move(deferred_);
        deferred_.clear();
        for (auto& h : batch)
            if (alive(h.owner)) h.fn();
    }
}

void Runtime::tick() {
    flushDeferred();  // input handlers ran before this tick
    clock_.advanceTick();
    timers_.fireDue();
    flushDeferred();
    tweens_.update();
    flushDeferred();
    runHooks(tickHooks_);
    forEachPresent(*stage_, [](DisplayObject& o) { o.advanceFrame(); });
    flushDeferred();
    audio_->update();
    flushDeferred();
    runHooks(endHooks_);
    platform_.setHandCursor(input_.wantsHandCursor());
    platform_.setPointerVisible(input_.pointerVisible());
    if (renderer_ && drawEachTick_ && renderer_->drawIfChanged(*stage_)) ++framesDrawn_;
}

void Runtime::advanceMs(std::int64_t ms) {
    for (auto n = clock_.ticksFor(ms); n > 0; --n) tick();
}

void Runtime::attachRenderer(SDL_Renderer* r) {
    renderer_ = r ? std::make_unique<Renderer>(r, opts_.assets / "fonts") : nullptr;
    if (renderer_) renderer_->setArtLibrary(&art_);
    art_.attach(r);
}

SDL_Surface* Runtime::snapshot() {
    if (!renderer_) return nullptr;
    renderer_->draw(*stage_);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_->sdl(), &w, &h);
    SDL_Surface* full = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_RenderReadPixels(renderer_->sdl(), nullptr, SDL_PIXELFORMAT_ARGB8888, full->pixels, full->pitch);
    if (w == int(kStageWidth) && h == int(kStageHeight)) return full;
    SDL_Surface* stage =
        SDL_CreateRGBSurfaceWithFormat(0, int(kStageWidth), int(kStageHeight), 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_BlitScaled(full, nullptr, stage, nullptr);
    SDL_FreeSurface(full);
    return stage;
}

}  // namespace engine
