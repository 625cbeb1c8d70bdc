#pragma once
#include <memory>

namespace engine {

// What a screen starts (timers, tweens, listeners, sound channels) holds the screen's
// token; when the screen's Scope goes, the token expires and none of it fires again.
class Scope {
public:
    using Token = std::weak_ptr<const void>;

    Scope() : alive_(std::make_shared<char>(0)) {}
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

    Token token() const { return alive_; }
    const void* key() const { return alive_.get(); }
    // Cancels everything started so far; the scope stays usable for new work.
    void cancelAll() { alive_ = std::make_shared<char>(0); }

private:
    std::shared_ptr<const void> alive_;
};

inline bool alive(const Scope::Token& t) { return !t.expired(); }
// Whether `t` is the token of `owner`, gone or not.
inline bool sameOwner(const Scope::Token& t, const Scope::Token& owner) {
    return !t.owner_before(owner) && !owner.owner_before(t);
}

}  // namespace engine
