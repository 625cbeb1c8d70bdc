#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/scope.h"

namespace engine {

// What one GET may cost: the body is refused past maxBytes, the whole request past
// timeoutMs (real time: the network does not follow the game's clock).
struct HttpLimits {
    std::size_t maxBytes = 256 * 1024;
    std::int64_t timeoutMs = 15000;
};

struct HttpResult {
    bool ok = false;     // a 2xx answer, whole and within the limits
    long status = 0;     // the HTTP status, 0 when none came
    std::string body;    // only when ok
    std::string error;   // why not, for the debug log
};

// HTTP GET on libcurl's multi interface (the page's fetch in a browser), driven by the
// loop: no threads. A request
// belongs to an owner scope and is dropped, unanswered, once that scope is gone. Answers
// and failures are delivered by pump(), in the loop's network step. Only http and https,
// also after redirects (at most kMaxRedirects), no cookies.
class Http {
public:
    static constexpr long kMaxRedirects = 3;

    class Handle {
    public:
        Handle() = default;
        // Drops the request: its callback never runs.
        void cancel();
        bool pending() const;

    private:
        friend class Http;
        struct State;
        explicit Handle(std::weak_ptr<State> s) : s_(std::move(s)) {}
        std::weak_ptr<State> s_;
    };
    using Done = std::function<void(HttpResult&)>;

    Http();
    ~Http();
    Http(const Http&) = delete;
    Http& operator=(const Http&) = delete;

    Handle get(const std::string& url, const HttpLimits& limits, const Scope& owner, Done done);
    // Moves the transfers on without waiting and delivers what has ended.
    void pump();
    // Requests still under way or waiting to be delivered.
    std::size_t active() const;
    // Requests still under way (their sockets are worth waiting on).
    std::size_t running() const { return transfers_.size(); }
    // Something ended and waits for pump().
    bool hasAnswers() const { return !answered_.empty(); }
    // When libcurl next wants to be called even if no socket is ready (ms from now).
    std::optional<std::int64_t> timeoutMs() const;
    // Sleeps until a transfer's socket or `extraFd` (when >= 0) is ready, or `ms` passed,
    // then moves the transfers on. Returns at once with nothing under way.
    void wait(int ms, int extraFd = -1);
    // Requests started since the start (every one, answered or not).
    std::size_t started() const { return started_; }
#ifdef __EMSCRIPTEN__
    // What the page's fetch got for request `id` (an error says why it failed).
    void answer(int id, long status, std::string body, std::string error);
#endif

private:
    struct Transfer;
    // Ended, waiting for pump() to tell its owner.
    struct Answer {
        std::shared_ptr<Handle::State> state;
        HttpResult result;
    };
    void perform();
    // Drops the transfers nobody waits for any more.
    void reap();
    void answered(std::shared_ptr<Handle::State> state, HttpResult result);

#ifndef __EMSCRIPTEN__
    void* multi_ = nullptr;  // the page's fetch has no handle of its own
#endif
    std::vector<std::unique_ptr<Transfer>> transfers_;
    std::vector<Answer> answered_;
    std::size_t started_ = 0;
};

}  // namespace engine
