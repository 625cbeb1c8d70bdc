// The browser's side of Http: the page's fetch(), through the small bridge in
// platform/page.js. The same limits and events as on the desktop: only http and https,
// the body refused past its limit, the whole request past its time, no cookies. The
// browser follows redirects itself; an answer that ends up off http or https is refused.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <map>

#include "engine/net/http_parts.h"
#include "engine/platform/page.h"

extern "C" {
void curavel_http_get(int id, const char* url, int maxBytes, int timeoutMs);
void curavel_http_cancel(int id);
}

namespace engine {

struct Http::Transfer {
    int id = 0;
    std::shared_ptr<Handle::State> state;
    HttpResult result;
};

namespace {

// Requests under way, by the id the page knows them by.
std::map<int, Http*>& owners() {
    static std::map<int, Http*> m;
    return m;
}
int nextId = 1;

}  // namespace

Http::Http() = default;

Http::~Http() {
    for (auto& t : transfers_) {
        curavel_http_cancel(t->id);
        owners().erase(t->id);
    }
}

Http::Handle Http::get(const std::string& url, const HttpLimits& limits, const Scope& owner, Done done) {
    ++started_;
    auto t = std::make_unique<Transfer>();
    t->state = std::make_shared<Handle::State>(Handle::State{owner.token(), std::move(done)});
    Handle h(t->state);
    if (!httpScheme(url)) {
        t->result.error = "not an http or https address: " + url;
        answered(std::move(t->state), std::move(t->result));
        return h;
    }
    t->id = nextId++;
    owners()[t->id] = this;
    curavel_http_get(t->id, url.c_str(), static_cast<int>(limits.maxBytes), static_cast<int>(limits.timeoutMs));
    transfers_.push_back(std::move(t));
    return h;
}

void Http::reap() {
    std::erase_if(transfers_, [](auto& t) {
        if (t->state->wanted()) return false;
        curavel_http_cancel(t->id);
        owners().erase(t->id);
        return true;
    });
}

void Http::perform() {}

void Http::answer(int id, long status, std::string body, std::string error) {
    owners().erase(id);
    auto it = std::find_if(transfers_.begin(), transfers_.end(), [&](auto& t) { return t->id == id; });
    if (it == transfers_.end()) return;
    auto& r = (*it)->result;
    r.status = status;
    r.ok = error.empty() && status >= 200 && status < 300;
    if (r.ok)
        r.body = std::move(body);
    else
        r.error = error.empty() ? "status " + std::to_string(status) : error;
    answered(std::move((*it)->state), std::move(r));
    transfers_.erase(it);
}

// The page calls back when an answer is in; nothing needs a call in between.
std::optional<std::int64_t> Http::timeoutMs() const {
    if (!answered_.empty()) return 0;
    return std::nullopt;
}

void Http::wait(int, int) {}

}  // namespace engine

// From the bridge: a request ended. `body` (malloc'ed, ours to free) only on a whole answer
// within the limit; `error` (likewise) says why not.
extern "C" EMSCRIPTEN_KEEPALIVE void curavel_http_done(int id, int status, char* body, int bytes, char* error) {
    auto it = engine::owners().find(id);
    if (it != engine::owners().end())
        it->second->answer(id, status, body ? std::string(body, std::size_t(bytes)) : "", error ? error : "");
    std::free(body);
    std::free(error);
    engine::BrowserPlatform::wake();
}
