#pragma once
#include <string>

#include "engine/platform/ad_network.h"
#include "engine/platform/screen.h"

namespace curavel {

// The build's setting default for "ads_app_key" (20 hex digits when set). Empty: the
// network is given no key and stays offline.
inline constexpr const char* kAdsAppKeyDefault = "";

// The advertising wrapper, created once at start and kept for the run. It reports on
// view(): "showInterstitial", "closeInterstitial" (exactly one per showInterstitial call),
// "finishVideo" and "failVideo", always after the event that caused them.
class adsClass : public engine::Screen {
public:
    // `videoBol` is the game's _videoBol: a rewarded video is ready to be shown.
    adsClass(engine::Runtime& rt, engine::AdNetwork& network, bool& videoBol);

    engine::DisplayObject& view() { return *view_; }

    void showInterstitial();
    void preloadInterstitial();
    void showRewardedVideo();
    void preloadRewardedVideo();
    void showBanner();
    void hideBanner();

private:
    void interstitialEnded();
    void videoEnded(const char* report);
    void subscribeVideoEnds();
    void report(std::string event);
    void log(const std::string& line);

    engine::AdNetwork& net_;
    bool& _videoBol;
    engine::DisplayPtr view_;
    int awaitingClose_ = 0;  // shown interstitials not yet answered
    bool loadingVideo_ = false;
};

// The key to hand to the network: the setting, or nothing if it is not 20 hex digits.
std::string adsAppKey(const engine::Settings& settings);

}  // namespace curavel
