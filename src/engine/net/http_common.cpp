/*
 * Holds the part of Http that no transport owns: the scheme check, the handle and the queue of
 * finished requests. A transport queues each result with answered(), and pump() later hands it to
 * its callback, so no callback runs inside the call that queued its answer.
 */
#include <algorithm>
#include <cctype>

#include "engine/net/http_parts.h"

namespace engine {

bool httpScheme(const std::string& url) {
    auto starts = [&](const std::string& s) {
        return url.size() > s.size() && std::equal(s.begin(), s.end(), url.begin(), [](char a, char b) {
                   return a == std::tolower(static_cast<unsigned char>(b));
               });
    };
    return starts("http://") || starts("https://");
}

void Http::Handle::cancel() {
    if (auto s = s_.lock()) s->cancelled = true;
}

bool Http::Handle::pending() const {
    auto s = s_.lock();
    return s && s->wanted();
}

void Http::answered(std::shared_ptr<Handle::State> state, HttpResult result) {
    answered_.push_back({std::move(state), std::move(result)});
}

void Http::pump() {
    reap();
    perform();
    std::erase_if(answered_, [](auto& a) { return !a.state->wanted(); });
    if (answered_.empty()) return;
    // The queue is moved out first: a callback may call get() and queue an answer, which then
    // waits for the next pump.
    auto ready = std::move(answered_);
    answered_.clear();
    for (auto& a : ready)
        if (a.state->wanted()) {
            auto done = std::move(a.state->done);
            a.state->cancelled = true;  // answered: no longer pending
            done(a.result);
        }
}

std::size_t Http::active() const { return transfers_.size() + answered_.size(); }

}  // namespace engine
