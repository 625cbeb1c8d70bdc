#pragma once
// What Http's two transports (libcurl's, the page's fetch) share; theirs alone.
#include <string>

#include "engine/net/http.h"

namespace engine {

struct Http::Handle::State {
    Scope::Token owner;
    Done done;
    bool cancelled = false;
    bool wanted() const { return !cancelled && alive(owner); }
};

// http:// or https://, in any case, with something after it.
bool httpScheme(const std::string& url);

}  // namespace engine
