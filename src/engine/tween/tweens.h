#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/scope.h"
#include "engine/display/display_object.h"

namespace engine {

class Clock;

enum class Ease { Linear, BounceOut };
double ease(Ease e, double t);

struct TweenOptions {
    double seconds = 1;
    Ease ease = Ease::Linear;
    double delay = 0;  // seconds
    // A slow or small motion needs no new value every tick: with a step it takes one only
    // every `step` seconds (and the last at the end), and the loop sleeps in between.
    double step = 0;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
};

// Property tweens timed by the loop clock. A tween ends silently when its owner scope
// or its target object goes; stop() leaves the property where it is.
class Tweens {
public:
    struct Tween;
    class Handle {
    public:
        Handle() = default;
        explicit Handle(std::weak_ptr<Tween> t) : t_(std::move(t)) {}
        void stop();
        bool running() const;

    private:
        std::weak_ptr<Tween> t_;
    };
    using Props = std::vector<std::pair<std::string, double>>;
    using Getter = std::function<double()>;
    using Setter = std::function<void(double)>;

    explicit Tweens(const Clock& clock) : clock_(clock) {}
    // Tweens named properties of a display object (x y scaleX scaleY scale rotation alpha).
    Handle to(DisplayObject& target, Props props, TweenOptions how, const Scope& owner);
    // Tweens any numeric value reached through a getter and a setter.
    Handle value(Getter get, Setter set, double to, TweenOptions how, const Scope& owner);
    // Stops every tween of this object where it is.
    void stopAllOf(const DisplayObject& target);
    void update();
    std::size_t running() const;
    // Live tweens of one owner.
    std::size_t runningOf(const Scope::Token& owner) const;
    // When the next update has work: now while one runs, its start when all are delayed.
    std::optional<std::int64_t> nextDueMs() const;
    // Every tween `ms` later, from where it stands: time that passed at rest does not count.
    void shift(std::int64_t ms) {
        for (auto& t : tweens_) t->startMs += ms;
    }

    struct Channel {
        Getter get;
        Setter set;
        double from = 0, to = 0;
    };
    struct Tween {
        std::vector<Channel> channels;
        TweenOptions how;
        std::int64_t startMs = 0;
        bool started = false, stopped = false, bound = false;
        std::int64_t stepsShown = -1;  // with a step: the last one set
        DisplayHandle target;
        const DisplayObject* targetKey = nullptr;
        Scope::Token owner;
    };

private:
    Handle add(std::shared_ptr<Tween> t);
    bool live(const Tween& t) const;

    const Clock& clock_;
    std::vector<std::shared_ptr<Tween>> tweens_;
};

}  // namespace engine
