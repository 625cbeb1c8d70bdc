/*
 * Runs GET requests on one libcurl multi handle, moved on by whoever calls perform() or wait().
 * get() sets up a Transfer and puts it in transfers_; perform() collects the finished ones, fills
 * in their results and passes them to answered(). Requests that cannot start take that same way
 * out, so get() itself reports no failure to its caller. A Transfer must leave the multi handle
 * before it is destroyed, and each path that drops one keeps to that order.
 */
#include "engine/net/http.h"

#include <curl/curl.h>

#include <algorithm>

#include "engine/net/http_parts.h"

namespace engine {

// The body as it comes, refused past its limit. Outside the anonymous namespace because
// Transfer holds one and is built in a batch with other files.
struct HttpSink {
    std::string body;
    std::size_t maxBytes = 0;
    bool tooBig = false;
};

// libcurl holds pointers to the sink and the error buffer, so a Transfer must stay at one address;
// transfers_ therefore owns it by unique_ptr. The destructor frees the easy handle before those
// members go.
struct Http::Transfer {
    CURL* easy = nullptr;
    std::shared_ptr<Handle::State> state;
    HttpSink sink;
    HttpResult result;
    char error[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
    }
};

namespace {

std::size_t collect(char* data, std::size_t size, std::size_t n, void* user) {
    auto& s = *static_cast<HttpSink*>(user);
    std::size_t bytes = size * n;
    // Checked before appending, so the body never grows past the limit: with 8 of 10 bytes held, a
    // chunk of 2 fits and one of 3 is refused whole.
    if (s.body.size() + bytes > s.maxBytes) {
        s.tooBig = true;
        return 0;  // libcurl ends the transfer with a write error
    }
    s.body.append(data, bytes);
    return bytes;
}

void initOnce() {
    // A static local is initialised once, however many Http objects are made.
    static const bool done = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
    (void)done;
}

}  // namespace

Http::Http() {
    initOnce();
    multi_ = curl_multi_init();
}

// The easy handles are detached and freed before the multi handle they were attached to. No
// callback runs here.
Http::~Http() {
    for (auto& t : transfers_) curl_multi_remove_handle(multi_, t->easy);
    transfers_.clear();
    curl_multi_cleanup(multi_);
}

Http::Handle Http::get(const std::string& url, const HttpLimits& limits, const Scope& owner, Done done) {
    ++started_;
    auto t = std::make_unique<Transfer>();
    t->state = std::make_shared<Handle::State>(Handle::State{owner.token(), std::move(done)});
    t->sink.maxBytes = limits.maxBytes;
    // Made before any branch moves the state out of the Transfer, so a failed request returns a
    // handle too.
    Handle h(t->state);
    if (!httpScheme(url) || !(t->easy = curl_easy_init())) {
        t->result.error = "not an http or https address: " + url;
        answered(std::move(t->state), std::move(t->result));
        return h;
    }
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
#if LIBCURL_VERSION_NUM >= 0x075500
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
    curl_easy_setopt(e, CURLOPT_PROTOCOLS, long(CURLPROTO_HTTP | CURLPROTO_HTTPS));
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS, long(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, long(limits.timeoutMs));
    // Connecting gets at most 5 seconds of the total: 15000 gives 5000, 2000 stays 2000.
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, long(std::min<std::int64_t>(limits.timeoutMs, 5000)));
    // Keeps libcurl from using signals for its timeouts.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // A declared length past the limit is refused before any of the body comes.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(limits.maxBytes));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t->sink);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
    curl_easy_setopt(e, CURLOPT_USERAGENT, "Curavel");
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    if (curl_multi_add_handle(multi_, e) != CURLM_OK) {
        t->result.error = "cannot start the request";
        answered(std::move(t->state), std::move(t->result));
        return h;
    }
    transfers_.push_back(std::move(t));
    return h;
}

void Http::reap() {
    // A dropped transfer is only detached and destroyed; nothing is passed to answered().
    std::erase_if(transfers_, [this](auto& t) {
        if (t->state->wanted()) return false;
        curl_multi_remove_handle(multi_, t->easy);
        return true;
    });
}

void Http::perform() {
    if (transfers_.empty()) return;
    int running = 0;
    curl_multi_perform(multi_, &running);
    int left = 0;
    while (CURLMsg* m = curl_multi_info_read(multi_, &left)) {
        if (m->msg != CURLMSG_DONE) continue;
        auto it = std::find_if(transfers_.begin(), transfers_.end(),
                               [&](auto& t) { return t->easy == m->easy_handle; });
        if (it == transfers_.end()) continue;
        auto& t = **it;
        auto& r = t.result;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
        // Copied now, because the message is no longer valid once its handle is removed from the
        // multi handle.
        CURLcode code = m->data.result;
        if (code == CURLE_OK && r.status >= 200 && r.status < 300) {
            r.ok = true;
            r.body = std::move(t.sink.body);
        } else {
            r.ok = false;
            // The limit can be hit in two ways: collect() refused a chunk, or the declared length
            // was already too large. Both give the same message, checked ahead of libcurl's own
            // write error.
            if (t.sink.tooBig || code == CURLE_FILESIZE_EXCEEDED)
                r.error = "more than " + std::to_string(t.sink.maxBytes) + " bytes";
            else if (code != CURLE_OK)
                r.error = t.error[0] ? t.error : curl_easy_strerror(code);
            else
                r.error = "status " + std::to_string(r.status);
        }
        // Detach, pass on the result, then erase: `t` and `r` refer into the Transfer that erase()
        // destroys.
        curl_multi_remove_handle(multi_, t.easy);
        answered(std::move(t.state), std::move(r));
        transfers_.erase(it);
    }
}

std::optional<std::int64_t> Http::timeoutMs() const {
    // Waiting answers ask for a call at once; no value means there is no deadline to keep.
    if (!answered_.empty()) return 0;
    if (transfers_.empty()) return std::nullopt;
    long ms = -1;
    curl_multi_timeout(multi_, &ms);
    if (ms < 0) return std::nullopt;
    return ms;
}

void Http::wait(int ms, int extraFd) {
    if (transfers_.empty()) return;
    curl_waitfd extra{};
    extra.fd = extraFd;
    extra.events = CURL_WAIT_POLLIN;
    int ready = 0;
    // A negative `ms` counts as 0. perform() follows even when no socket became ready, so that
    // libcurl can act on its own timeouts.
    curl_multi_wait(multi_, extraFd >= 0 ? &extra : nullptr, extraFd >= 0 ? 1u : 0u, std::max(ms, 0), &ready);
    perform();
}

}  // namespace engine
