/*
 * Changes numbers over time along an easing curve and writes them out through setters. Both ways
 * of starting a tween reduce it to channels (a getter, a setter, an end value) and add it to one
 * list, which update() walks. Values are worked out from the clock and the start time, not from
 * the previous frame, so late updates do not drift. The list owns the tweens while handles hold
 * weak references, and stopping just sets a flag that the next update acts on. nextDueMs() repeats
 * the timing rules of update(), so the two must change together.
 */
#include "engine/tween/tweens.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/guarded.h"
#include "engine/time/clock.h"

namespace engine {

// Each later arc first moves t to the middle of its own parabola, then adds the lowest height of
// that arc. For t = 0.5 the second arc applies: 0.5 - 0.5455 = -0.0455, squared times 7.5625 is
// 0.0156, plus 0.75 gives 0.7656.
double ease(Ease e, double t) {
    t = std::clamp(t, 0.0, 1.0);
    if (e == Ease::Linear) return t;
    // The usual four-bounce curve: lands at 1 and bounces lower each time.
    const double n = 7.5625, d = 2.75;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) return t -= 1.5 / d, n * t * t + 0.75;
    if (t < 2.5 / d) return t -= 2.25 / d, n * t * t + 0.9375;
    return t -= 2.625 / d, n * t * t + 0.984375;
}

void Tweens::Handle::stop() {
    if (auto t = t_.lock()) t->stopped = true;
}

bool Tweens::Handle::running() const {
    auto t = t_.lock();
    return t && !t->stopped && alive(t->owner) && (!t->bound || !t->target.expired());
}

bool Tweens::live(const Tween& t) const {
    return !t.stopped && alive(t.owner) && (!t.bound || !t.target.expired());
}

Tweens::Handle Tweens::to(DisplayObject& target, Props props, TweenOptions how, const Scope& owner) {
    auto t = std::make_shared<Tween>();
    DisplayHandle h = target.handle();
    for (auto& prop : props) {
        const std::string& name = prop.first;
        const auto& to = prop.second;
        if (!target.property(name))
            throw std::invalid_argument("cannot tween '" + name + "' of " + target.path());
        Channel c;
        // The closures hold a weak handle and a copy of the name, so a tween does not keep its
        // object alive; once it is gone, reads give 0 and writes do nothing.
        c.get = [h, name] {
            auto o = h.lock();
            return o ? *o->property(name) : 0.0;
        };
        c.set = [h, name](double v) {
            if (auto o = h.lock()) o->setProperty(name, v);
        };
        c.to = to;
        t->channels.push_back(std::move(c));
    }
    t->target = h;
    // An identity for stopAllOf(), which compares the address and does not follow it.
    t->targetKey = &target;
    t->bound = true;
    t->how = std::move(how);
    t->owner = owner.token();
    return add(t);
}

Tweens::Handle Tweens::value(Getter get, Setter set, double to, TweenOptions how, const Scope& owner) {
    auto t = std::make_shared<Tween>();
    // The 0 is a placeholder for the start value, which update() reads through the getter.
    t->channels.push_back({std::move(get), std::move(set), 0, to});
    t->how = std::move(how);
    t->owner = owner.token();
    return add(t);
}

Tweens::Handle Tweens::add(std::shared_ptr<Tween> t) {
    t->startMs = clock_.nowMs();
    tweens_.push_back(t);
    return Handle(t);
}

void Tweens::stopAllOf(const DisplayObject& target) {
    for (auto& t : tweens_)
        if (t->targetKey == &target) t->stopped = true;
}

void Tweens::update() {
    std::erase_if(tweens_, [this](auto& t) { return !live(*t); });
    // Hooks may add or stop tweens: run over a snapshot.
    auto snapshot = tweens_;
    double now = double(clock_.nowMs());
    for (auto& t : snapshot) {
        // A hook or setter run earlier in this pass may have ended this tween.
        if (!live(*t)) continue;
        double elapsed = (now - double(t->startMs)) / 1000.0 - t->how.delay;
        if (elapsed < 0) continue;
        // The start value is read once the delay is over, so changes made during the delay count.
        if (!t->started) {
            for (auto& c : t->channels) c.from = c.get();
            t->started = true;
        }
        double p = t->how.seconds <= 0 ? 1 : std::min(1.0, elapsed / t->how.seconds);
        if (t->how.step > 0 && p < 1) {
            // A hair over, so that a step due at a whole millisecond is taken then.
            auto steps = std::int64_t(std::floor(elapsed / t->how.step + 1e-9));
            // Between steps neither the setters nor onUpdate run. With step 0.1 and 0.25 s
            // elapsed, steps is 2 and the value stays at the one for 0.2 s.
            if (steps == t->stepsShown) continue;
            t->stepsShown = steps;
            p = double(steps) * t->how.step / t->how.seconds;
        }
        double e = ease(t->how.ease, p);
        for (auto& c : t->channels) c.set(c.from + (c.to - c.from) * e);
        if (t->how.onUpdate && live(*t)) guarded("a tween's update", t->how.onUpdate);
        if (p >= 1 && live(*t)) {
            // Marked stopped before the hook, so onComplete already sees this tween as not
            // running.
            t->stopped = true;
            if (t->how.onComplete) guarded("a tween's end", t->how.onComplete);
        }
    }
    std::erase_if(tweens_, [this](auto& t) { return !live(*t); });
}

std::optional<std::int64_t> Tweens::nextDueMs() const {
    std::optional<std::int64_t> due;
    for (auto& t : tweens_) {
        if (!live(*t)) continue;
        auto begin = t->startMs + std::int64_t(std::floor(t->how.delay * 1000));
        auto next = t->started ? clock_.nowMs() : begin;
        if (t->started && t->how.step > 0) {
            // The next step, or the end if it comes first.
            double s = std::min(double(t->stepsShown + 1) * t->how.step, t->how.seconds);
            // With step 0.25, seconds 0.6 and step 2 shown, s is min(0.75, 0.6), so the answer is
            // begin + 600, but never earlier than now.
            next = std::max(clock_.nowMs(), begin + std::int64_t(std::ceil(s * 1000)));
        }
        due = std::min(due.value_or(next), next);
    }
    return due;
}

std::size_t Tweens::running() const {
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [this](auto& t) { return live(*t); }));
}

std::size_t Tweens::runningOf(const Scope::Token& owner) const {
    return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(), [&](auto& t) {
        return live(*t) && sameOwner(t->owner, owner);
    }));
}

}  // namespace engine
