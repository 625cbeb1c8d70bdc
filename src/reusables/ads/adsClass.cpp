/*
 * Sits between the game and an ad network: it keeps an interstitial and a rewarded video loading
 * ahead, and turns the network's events into named reports on an invisible view. awaitingClose_
 * pairs interstitial answers with shows, and the shared _videoBol tells the game when a video is
 * ready. Reports are deferred, so a listener does not run inside the network's callback.
 */
#include "reusables/ads/adsClass.h"

#include <algorithm>
#include <cctype>
#include <iostream>

namespace curavel {

using namespace engine;

std::string adsAppKey(const Settings& settings) {
    std::string key = settings.get("ads_app_key", kAdsAppKeyDefault);
    // A key of 19 characters, or one containing a "g", is dropped without an error. The unsigned
    // char matters because isxdigit is undefined for negative values.
    bool wellFormed = key.size() == 20 && std::all_of(key.begin(), key.end(),
                                                      [](unsigned char c) { return std::isxdigit(c) != 0; });
    return wellFormed ? key : std::string();
}

adsClass::adsClass(Runtime& rt, AdNetwork& network, bool& videoBol)
    : Screen(rt), net_(network), _videoBol(videoBol), view_(DisplayObject::create("adsClass")) {
    view_->setVisible(false);
    std::string key = adsAppKey(rt.settings());
    if (key.empty()) log("no advertising key set; staying offline");
    net_.setAppKey(key);

    net_.on(AdEvent::InterstitialError, scope(), [this] { interstitialEnded(); });
    net_.on(AdEvent::InterstitialClosed, scope(), [this] {
        preloadInterstitial();
        interstitialEnded();
    });
    net_.on(AdEvent::VideoLoaded, scope(), [this] { _videoBol = true; });
    net_.on(AdEvent::VideoLoadFailed, scope(), [this] {
        // A network that fails inside the load call itself would recurse without end:
        // try again on the next tick instead.
        if (loadingVideo_)
            after(1, [this] { preloadRewardedVideo(); });
        else
            preloadRewardedVideo();
    });
    net_.on(AdEvent::VideoShown, scope(),
            [this] { net_.on(AdEvent::VideoCompleted, scope(), [this] { videoEnded("finishVideo"); }); });
    subscribeVideoEnds();
    net_.on(AdEvent::VideoClicked, scope(), [this] { log("video clicked"); });

    // The first loads come after the subscriptions, so an event fired inside a load call is not
    // missed.
    preloadInterstitial();
    preloadRewardedVideo();
    net_.askConsent();
}

void adsClass::subscribeVideoEnds() {
    net_.on(AdEvent::VideoError, scope(), [this] { videoEnded("failVideo"); });
    net_.on(AdEvent::VideoClosed, scope(), [this] { videoEnded("failVideo"); });
}

// With nothing ready, the close is reported without a show, so a caller waiting for it can go on.
void adsClass::showInterstitial() {
    if (!net_.interstitialReady()) {
        report("closeInterstitial");
        return;
    }
    // Counted before the network is called, so an error raised inside showInterstitial still finds
    // a show to answer.
    ++awaitingClose_;
    report("showInterstitial");
    net_.showInterstitial();
}

void adsClass::interstitialEnded() {
    // Only shown interstitials are answered, so each call gets exactly one answer.
    if (awaitingClose_ == 0) return;
    --awaitingClose_;
    report("closeInterstitial");
}

void adsClass::preloadInterstitial() { net_.loadInterstitial(); }

void adsClass::showRewardedVideo() {
    subscribeVideoEnds();
    if (net_.videoReady()) net_.showRewardedVideo();
}

void adsClass::preloadRewardedVideo() {
    // Up only during the call, which lets the failure handler tell a failure inside it from a
    // later one.
    loadingVideo_ = true;
    net_.loadRewardedVideo();
    loadingVideo_ = false;
}

void adsClass::videoEnded(const char* event) {
    // Cleared before the preload: a network that reports VideoLoaded at once sets it again, and
    // clearing afterwards would lose that.
    _videoBol = false;
    preloadRewardedVideo();
    report(event);
}

void adsClass::showBanner() { net_.showBanner(); }
void adsClass::hideBanner() { net_.hideBanner(); }

void adsClass::report(std::string event) {
    log(event);
    // The closure owns the text, since the parameter is gone by the time it runs.
    defer([this, event = std::move(event)] { view_->report(event); });
}

void adsClass::log(const std::string& line) {
    if (rt().settings().flag("debug_log")) std::cerr << "ads: " << line << '\n';
}

}  // namespace curavel
