#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/scope.h"

namespace engine {

class Clock;

// One-shot timers in ms. A timer belongs to an owner scope and never fires once that
// scope is gone; cancel() on the handle stops it too.
class Timers {
public:
    struct Entry {
        std::int64_t due;
        std::uint64_t seq;
        Scope::Token owner;
        std::function<void()> fn;
        bool cancelled = false;
    };
    class Handle {
    public:
        Handle() = default;
        explicit Handle(std::weak_ptr<Entry> e) : e_(std::move(e)) {}
        void cancel();
        bool pending() const;

    private:
        std::weak_ptr<Entry> e_;
    };

    explicit Timers(const Clock& clock) : clock_(clock) {}
    Handle after(std::int64_t ms, const Scope& owner, std::function<void()> fn);
    // Runs every timer that is due, in due order, ties in the order they were set.
    void fireDue();
    std::size_t pending() const;
    // Live timers of one owner.
    std::size_t pendingOf(const Scope::Token& owner) const;
    // When the earliest live timer is due (loop ms), or nothing.
    std::optional<std::int64_t> nextDueMs() const;
    // Every pending timer `ms` later: time that passed at rest does not count.
    void shift(std::int64_t ms) {
        for (auto& e : entries_) e->due += ms;
    }

private:
    const Clock& clock_;
    std::vector<std::shared_ptr<Entry>> entries_;
    std::uint64_t seq_ = 0;
};

}  // namespace engine
