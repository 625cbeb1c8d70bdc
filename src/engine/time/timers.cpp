/*
 * Keeps one-shot callbacks in a list and runs the due ones by the loop's clock. Handles refer to
 * entries weakly, so they never prolong one. A cancelled or ownerless entry stays listed until
 * `fireDue` sweeps it out, so the queries skip such entries themselves.
 */
#include "engine/time/timers.h"

#include <algorithm>

#include "engine/core/guarded.h"
#include "engine/time/clock.h"

namespace engine {

void Timers::Handle::cancel() {
    if (auto e = e_.lock()) e->cancelled = true;
}

bool Timers::Handle::pending() const {
    auto e = e_.lock();
    return e && !e->cancelled && alive(e->owner);
}

Timers::Handle Timers::after(std::int64_t ms, const Scope& owner, std::function<void()> fn) {
    auto e = std::make_shared<Entry>(
        Entry{clock_.nowMs() + std::max<std::int64_t>(0, ms), seq_++, owner.token(), std::move(fn)});
    entries_.push_back(e);
    return Handle(e);
}

void Timers::fireDue() {
    std::int64_t now = clock_.nowMs();
    // Timers set while this pass runs wait for the next tick, so one that re-arms itself
    // cannot hold the loop.
    const std::uint64_t passStart = seq_;
    for (;;) {
        // Swept again before each pick: the callback just run may have cancelled others or ended
        // their owners.
        std::erase_if(entries_, [](auto& e) { return e->cancelled || !alive(e->owner); });
        // Entries set during this pass sort last, so an early due time on one cannot hide an older
        // due timer; ties fire in the order they were set.
        auto it = std::min_element(entries_.begin(), entries_.end(), [passStart](auto& a, auto& b) {
            bool aw = a->seq >= passStart, bw = b->seq >= passStart;
            if (aw != bw) return bw;
            return a->due != b->due ? a->due < b->due : a->seq < b->seq;
        });
        if (it == entries_.end() || (*it)->due > now || (*it)->seq >= passStart) return;
        auto e = *it;
        entries_.erase(it);
        // Marked and unlisted before the call, so the callback sees its own handle as no longer
        // pending and may add timers freely.
        e->cancelled = true;
        guarded("a timer", e->fn);
    }
}

std::optional<std::int64_t> Timers::nextDueMs() const {
    std::optional<std::int64_t> due;
    for (auto& e : entries_)
        if (!e->cancelled && alive(e->owner)) due = std::min(due.value_or(e->due), e->due);
    return due;
}

std::size_t Timers::pending() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                  [](auto& e) { return !e->cancelled && alive(e->owner); }));
}

std::size_t Timers::pendingOf(const Scope::Token& owner) const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [&](auto& e) {
        return !e->cancelled && alive(e->owner) && sameOwner(e->owner, owner);
    }));
}

}  // namespace engine
