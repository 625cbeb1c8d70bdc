/*
 * Plays an ad network without a real one. Each kind of ad moves from Idle through Loading to Ready
 * on a timer, and showing it returns it to Idle and puts up the one overlay both kinds share.
 * Closing the overlay by tap or Back takes it down on a deferred step and then fires the closing
 * events.
 */
#include "reusables/ads/demoAdNetwork.h"

#include "engine/platform/runtime.h"

namespace curavel {

using namespace engine;

DemoAdNetwork::DemoAdNetwork(Runtime& rt) : rt_(rt), screen_(rt) {}

DemoAdNetwork::~DemoAdNetwork() {
    if (overlay_) overlay_->removeFromParent();
}

void DemoAdNetwork::load(State& s) {
    // A load while one is running or ready does nothing, so repeated preloads do not stack timers.
    if (s != State::Idle) return;
    s = State::Loading;
    screen_.after(kLoadMs, [this, &s] {
        s = State::Ready;
        // The address tells which ad this is; an interstitial becomes ready without an event, and
        // callers ask interstitialReady.
        if (&s == &video_) fire(AdEvent::VideoLoaded);
    });
}

void DemoAdNetwork::loadInterstitial() { load(interstitial_); }
void DemoAdNetwork::loadRewardedVideo() { load(video_); }

void DemoAdNetwork::showInterstitial() {
    if (interstitial_ != State::Ready || overlay_) {
        // A refused show is still answered, but deferred, so the event does not arrive inside the
        // caller's own call.
        screen_.defer([this] { fire(AdEvent::InterstitialError); });
        return;
    }
    interstitial_ = State::Idle;
    putUp(false);
}

void DemoAdNetwork::showRewardedVideo() {
    if (video_ != State::Ready || overlay_) {
        screen_.defer([this] { fire(AdEvent::VideoError); });
        return;
    }
    // Idle already while the video is up, so the next one can load behind it.
    video_ = State::Idle;
    putUp(true);
    screen_.defer([this] { fire(AdEvent::VideoShown); });
}

void DemoAdNetwork::putUp(bool video) {
    overlay_ = rt_.layouts().build("ad_demo");
    rt_.stage().addChild(overlay_);
    auto& close = overlay_->at("btClose");
    close.setHandCursor(true);
    screen_.on(close, PointerKind::Over, [](const PointerEvent& e) { e.current->gotoAndStop(2); });
    screen_.on(close, PointerKind::Out, [](const PointerEvent& e) { e.current->gotoAndStop(1); });
    // Shared by the tap and Back. It removes both ways of closing before it queues the close, so
    // one overlay is closed once.
    auto shut = [this, close = DisplayRef(close), video] {
        screen_.offAll(*close);
        close->setHandCursor(false);
        overlayScope_.cancelAll();
        // Off the stage after the tap has been handled, never inside it.
        screen_.defer([this, video] { this->close(video); });
    };
    screen_.on(close, PointerKind::Tap, [shut](const PointerEvent&) { shut(); });
    // Back closes it as the phone's own advertisements do.
    rt_.input().onBack(overlayScope_, [shut] {
        shut();
        // True marks Back as handled here.
        return true;
    });
}

void DemoAdNetwork::close(bool video) {
    if (overlay_) overlay_->removeFromParent();
    // Let go before the events fire, because a listener that shows another ad at once would be
    // refused while overlay_ is set.
    overlay_.reset();
    if (video) {
        // Watched to the end, then closed: both, in that order.
        fire(AdEvent::VideoCompleted);
        fire(AdEvent::VideoClosed);
    } else {
        fire(AdEvent::InterstitialClosed);
    }
}

std::unique_ptr<AdNetwork> makeAdNetwork(Runtime& rt) {
    if (rt.settings().flag("ads_demo")) return std::make_unique<DemoAdNetwork>(rt);
    return std::make_unique<NoAdNetwork>();
}

}  // namespace curavel
