#pragma once
#include <cstdint>
#include <memory>

#include "engine/platform/ad_network.h"
#include "engine/platform/screen.h"

namespace curavel {

using engine::DisplayObject;
using engine::DisplayPtr;
using engine::Runtime;
using engine::Screen;

// A stand-in for trying the advertising paths on a desktop: whatever is loaded becomes
// ready a moment later, and showing it puts a full-stage placeholder (layout "ad_demo")
// on top of the stage until its close button is tapped. It needs no key and no network.
class DemoAdNetwork : public engine::AdNetwork {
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
    engine::Scope overlayScope_;
    State interstitial_ = State::Idle, video_ = State::Idle;
    DisplayPtr overlay_;
};

// NoAdNetwork unless the setting "ads_demo" is on.
std::unique_ptr<engine::AdNetwork> makeAdNetwork(Runtime& rt);

}  // namespace curavel
