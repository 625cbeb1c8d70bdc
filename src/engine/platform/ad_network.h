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

// A stand-in for trying the advertising paths on a desktop: whatever is loaded becomes
// ready a moment later, and showing it puts a full-stage placeholder (layout "ad_demo")
// on top of the stage until its close button is tapped. It needs no key and no network.
class DemoAdNetwork : public AdNetwork {
public:
    static constexpr std::int64_t kLoadMs = 600;

    explicit DemoAdNetwork(Runtime& rt);
    ~DemoAdNetwork() override;

    void setAppKey(const std::string&) override {}
    void loadInterstitial() override;
    bool interstitialReady() const override { return interstitial_ == State::Ready; }
    void showInterstitial() override;
    void loadRewardedVideo() override;
    bool videoReady() const override { return video_ == State::Ready; }
    void showRewardedVideo() override;
    // Banners and consent have nothing to stand in for on a desktop.
    void showBanner() override {}
    void hideBanner() override {}
    void askConsent() override {}

    // The placeholder while one is up.
    DisplayObject* placeholder() const { return overlay_.get(); }

private:
    enum class State { Idle, Loading, Ready };
    void load(State& s);
    void putUp(bool video);
    void close(bool video);

    Runtime& rt_;
    Screen screen_;
    State interstitial_ = State::Idle, video_ = State::Idle;
    DisplayPtr overlay_;
};

// NoAdNetwork unless the setting "ads_demo" is on.
std::unique_ptr<AdNetwork> makeAdNetwork(Runtime& rt);

}  // namespace engine
