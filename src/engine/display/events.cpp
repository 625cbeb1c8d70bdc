/*
 * Keeps handlers by event name, each tied to an owner's scope, and calls the matching ones in the
 * order they were added. Entries of an ended owner may linger until the next dispatch of any name,
 * so empty() can be false with no live listener left.
 */
#include "engine/display/events.h"

#include <algorithm>

namespace engine {

void EventListeners::listen(const std::string& name, const Scope& owner, Handler h) {
    auto handler = std::make_shared<Handler>(std::move(h));
    for (auto& e : entries_) {
        if (e.name == name && e.ownerKey == owner.key() && alive(e.owner)) {
            // A fresh pointer, not an assignment into the old handler: a dispatch under way then
            // finds its snapshot's handler gone and calls neither old nor new.
            e.handler = handler;
            return;
        }
    }
    entries_.push_back({name, owner.key(), owner.token(), handler});
}

void EventListeners::unlisten(const std::string& name, const Scope& owner) {
    std::erase_if(entries_, [&](const Entry& e) { return e.name == name && e.ownerKey == owner.key(); });
}

int EventListeners::dispatch(const std::string& name, DisplayObject& source) {
    std::erase_if(entries_, [](const Entry& e) { return !alive(e.owner); });
    // A handler may listen, unlisten or end its owner: work from a snapshot and recheck.
    std::vector<Entry> snapshot;
    for (auto& e : entries_)
        if (e.name == name) snapshot.push_back(e);
    int called = 0;
    for (auto& e : snapshot) {
        // Handler identity tells whether an earlier handler in this round removed or replaced this
        // one.
        bool still = std::any_of(entries_.begin(), entries_.end(),
                                 [&](const Entry& x) { return x.handler == e.handler; });
        if (!still || !alive(e.owner)) continue;
        auto keep = e.handler;
        (*keep)(source);
        ++called;
    }
    return called;
}

std::size_t EventListeners::liveOf(const Scope::Token& owner) const {
    return static_cast<std::size_t>(std::count_if(
        entries_.begin(), entries_.end(), [&](auto& e) { return alive(e.owner) && sameOwner(e.owner, owner); }));
}

}  // namespace engine
