#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/callback_slots.h"
#include "engine/core/scope.h"
#include "engine/platform/screen.h"

namespace engine {

class Runtime;

enum class AdEvent {
    InterstitialError,
    InterstitialClosed,
    VideoLoaded,
    VideoLoadFailed,
    VideoShown,
    VideoCompleted,
    VideoError,
    VideoClosed,
    VideoClicked,
};

// An advertising service: interstitials, rewarded videos, a banner and the consent
// question. Its news arrives through the callbacks set with on(); a callback ends with the
// scope that set it, so a wrapper that goes hears nothing more.
class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    virtual void setAppKey(const std::string& key) = 0;
    virtual void loadInterstitial() = 0;
    virtual bool interstitialReady() const = 0;
    virtual void showInterstitial() = 0;
    virtual void loadRewardedVideo() = 0;
    virtual bool videoReady() const = 0;
    virtual void showRewardedVideo() = 0;
    // A banner of automatic size at the top of the screen.
    virtual void showBanner() = 0;
    virtual void hideBanner() = 0;
    // Asks the user through the service's own dialog.
    virtual void askConsent() = 0;

    // Setting a callback again replaces the one before.
    void on(AdEvent e, const Scope& owner, std::function<void()> fn) { slots_.on(e, owner, std::move(fn)); }
    void off(AdEvent e) { slots_.off(e); }
    bool hasCallback(AdEvent e) const { return slots_.has(e); }

protected:
    void fire(AdEvent e) { slots_.fire(e); }

private:
    CallbackSlots<AdEvent, 9> slots_;
};

// Where no service is linked in: nothing ever becomes ready, loads never complete and
// nothing is ever reported, so the game goes on as if offline.
class NoAdNetwork : public AdNetwork {
public:
    void setAppKey(const std::string&) override {}
    void loadInterstitial() override {}
    bool interstitialReady() const override { return false; }
    void showInterstitial() override {}
    void loadRewardedVideo() override {}
    bool videoReady() const override { return false; }
    void showRewardedVideo() override {}
    void showBanner() override {}
    void hideBanner() override {}
    void askConsent() override {}
};

}  // namespace engine
