#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/scope.h"

namespace engine {

class DisplayObject;

// Named events an object reports to whoever listens on it or on one of its ancestors.
// One owner listening twice for the same name on the same object is one listener.
class EventListeners {
public:
    using Handler = std::function<void(DisplayObject& source)>;

    void listen(const std::string& name, const Scope& owner, Handler h);
    void unlisten(const std::string& name, const Scope& owner);
    // Calls the live listeners for `name`; returns how many were called.
    int dispatch(const std::string& name, DisplayObject& source);
    bool empty() const { return entries_.empty(); }
    std::size_t liveOf(const Scope::Token& owner) const;

private:
    struct Entry {
        std::string name;
        const void* ownerKey;
        Scope::Token owner;
        std::shared_ptr<Handler> handler;
    };
    std::vector<Entry> entries_;
};

}  // namespace engine
