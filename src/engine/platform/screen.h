#pragma once
#include "engine/platform/runtime.h"

namespace engine {

// A screen, pop-up or level: everything it starts through these helpers (timers, tweens,
// input handlers, listeners, sounds, per-tick work) ends with it, and the display objects
// it adopts leave the stage when it goes.
class Screen {
public:
    explicit Screen(Runtime& rt) : rt_(rt) { rt_.screenStarted(*this); }
    virtual ~Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    Runtime& rt() { return rt_; }
    const Scope& scope() const { return scope_; }

    Timers::Handle after(std::int64_t ms, std::function<void()> fn) {
        return rt_.timers().after(ms, scope_, std::move(fn));
    }
    Tweens::Handle tween(DisplayObject& o, Tweens::Props props, TweenOptions how) {
        return rt_.tweens().to(o, std::move(props), std::move(how), scope_);
    }
    void on(DisplayObject& o, PointerKind k, Input::Handler h) { rt_.input().on(o, k, scope_, std::move(h)); }
    void off(DisplayObject& o, PointerKind k) { rt_.input().off(o, k, scope_); }
    void offAll(DisplayObject& o) { rt_.input().offAll(o, scope_); }
    void listen(DisplayObject& o, const std::string& event, EventListeners::Handler h) {
        o.listen(event, scope_, std::move(h));
    }
    void unlisten(DisplayObject& o, const std::string& event) { o.unlisten(event, scope_); }
    Audio::Channel sound(const std::string& name, PlayOptions opts = {}) {
        return rt_.audio().play(name, opts, scope_);
    }
    void defer(std::function<void()> fn) { rt_.defer(scope_, std::move(fn)); }
    void everyTick(std::function<void()> fn) { rt_.onTick(scope_, std::move(fn)); }
    // Runtime::onTickWatching: per-tick checks of the stage and the input.
    void everyTickWatching(std::function<void()> fn) { rt_.onTickWatching(scope_, std::move(fn)); }
    Http::Handle fetch(const std::string& url, const HttpLimits& limits, Http::Done done) {
        return rt_.net().get(url, limits, scope_, std::move(done));
    }
    // While this screen is up, the game rests after `ms` without input (Runtime::restWhenIdle).
    void restWhenIdle(std::int64_t ms) { rt_.restWhenIdle(scope_, ms); }
    // The object leaves its parent when this screen goes.
    DisplayObject& adopt(DisplayPtr o);
    DisplayObject& adopt(DisplayObject& o) { return adopt(o.self()); }
    const std::vector<DisplayPtr>& adopted() const { return adopted_; }
    // Ends everything started so far without ending the screen.
    void cancelAll() { scope_.cancelAll(); }

private:
    Runtime& rt_;
    Scope scope_;
    std::vector<DisplayPtr> adopted_;
};

}  // namespace engine
