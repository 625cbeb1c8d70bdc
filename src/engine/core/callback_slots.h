#pragma once
#include <array>
#include <cstddef>
#include <functional>
#include <memory>

#include "engine/core/scope.h"

namespace engine {

// One callback per event of an enum, each ending with its owner; setting one again
// replaces it. What the service extensions report through.
template <class Event, std::size_t N>
class CallbackSlots {
public:
    void on(Event e, const Scope& owner, std::function<void()> fn) {
        slots_[index(e)] = {owner.token(), std::make_shared<std::function<void()>>(std::move(fn))};
    }
    void off(Event e) { slots_[index(e)] = {}; }
    bool has(Event e) const {
        auto& s = slots_[index(e)];
        return s.fn && alive(s.owner);
    }
    void fire(Event e) {
        // Copy: the callback may set itself again or set another.
        Slot s = slots_[index(e)];
        if (s.fn && alive(s.owner)) (*s.fn)();
    }

private:
    struct Slot {
        Scope::Token owner;
        std::shared_ptr<std::function<void()>> fn;
    };
    static std::size_t index(Event e) { return static_cast<std::size_t>(e); }
    std::array<Slot, N> slots_;
};

}  // namespace engine
