// The advertising and rating-prompt wrappers over their services, on a headless runtime.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/ad_network.h"
#include "engine/platform/headless.h"
#include "engine/platform/rating_prompt.h"
#include "gate_support.h"
#include "reusables/ads/adsClass.h"
#include "reusables/ads/demoAdNetwork.h"
#include "reusables/rating/desktopRatingPrompt.h"
#include "reusables/rating/rateAppClass.h"

namespace {

using namespace engine;
using curavel::adsClass;
using curavel::DemoAdNetwork;
using curavel::DesktopRatingPrompt;
using curavel::makeAdNetwork;
using curavel::rateAppClass;
using curavel::storeLinkAllowed;

// A headless runtime with the given settings and the platform's renderer attached. The settings go
// in before the runtime is built, so a test that needs other values builds another rig.
struct AdsRig {
    using Settings = std::map<std::string, std::string>;
    explicit AdsRig(Settings settings = {}) {
        RuntimeOptions o;
        o.assets = CURAVEL_DEFAULT_ASSETS;
        for (auto& [k, v] : settings) o.settings.set(k, v);
        rt = std::make_unique<Runtime>(o, platform);
        rt->attachRenderer(platform.renderer());
    }
    // Aims at the middle of the object's bounds on the stage, worked out before any loading ticks
    // run, so the object should already be where it will be tapped.
    void tap(const DisplayObject& o) { tapAt(o.boundsOnStage().centre()); }
    // As a player taps: once what is shown has loaded.
    void tapAt(Vec2 p) {
        while (rt->loading()) rt->tick();
        // Press and release fall in separate ticks, so a tap costs two ticks on top of those spent
        // loading. Tests that need several inputs inside one tick feed the input directly instead.
        rt->input().pointerMove(p);
        rt->input().pointerDown(p);
        rt->tick();
        rt->input().pointerUp(p);
        rt->tick();
    }
    // Declared before the runtime, which is built on it, so that it is destroyed after the
    // runtime.
    HeadlessPlatform platform;
    std::unique_ptr<Runtime> rt;
};

// Counts the reports a wrapper makes on its view.
struct Reports {
    // The listeners capture `this`, so a Reports has to stay where it was built. Reading an event
    // that never came gives 0, because operator[] adds the missing entry.
    Reports(DisplayObject& view) {
        for (auto* e : {"showInterstitial", "closeInterstitial", "finishVideo", "failVideo"})
            view.listen(e, scope, [this, e](DisplayObject&) { ++count[e]; });
    }
    std::map<std::string, int> count;
    Scope scope;
};

// A network the test drives by hand.
struct FakeNetwork : AdNetwork {
    void setAppKey(const std::string& k) override { key = k; }
    void loadInterstitial() override { ++interstitialLoads; }
    bool interstitialReady() const override { return ready; }
    // Showing uses the interstitial up, so a second show needs `ready` set again by the test. The
    // video's flag is left as it is.
    void showInterstitial() override { ready = false, ++interstitialsShown; }
    void loadRewardedVideo() override {
        ++videoLoads;
        // Fails before the load call has returned, which puts the wrapper's failure handler inside
        // its own call to load.
        if (failInsideLoad) fire(AdEvent::VideoLoadFailed);
    }
    bool videoReady() const override { return videoIsReady; }
    void showRewardedVideo() override { ++videosShown; }
    void showBanner() override {}
    void hideBanner() override {}
    void askConsent() override { ++consentAsked; }
    // Lets a test play the service's side and send events in whatever order it likes, even ones
    // that make no sense for the current state.
    void emit(AdEvent e) { fire(e); }

    // Unset until setAppKey is called, so comparing it with the expected text also proves that the
    // call was made.
    std::optional<std::string> key;
    bool ready = false, videoIsReady = false, failInsideLoad = false;
    int interstitialLoads = 0, interstitialsShown = 0, videoLoads = 0, videosShown = 0, consentAsked = 0;
};

// The accepted key has twenty hexadecimal digits, in mixed case. Nineteen digits, or twenty
// characters with a G among them, must not reach the network, yet both loads and the consent
// question still happen once in each case.
TEST(Ads, ConstructionPassesTheKeyLoadsBothAndAsksConsent) {
    struct Case {
        std::optional<std::string> setting;
        std::string given;
    } cases[] = {
        {std::nullopt, ""},
        {"0123456789abcdefABCD", "0123456789abcdefABCD"},
        {"0123456789abcdefABC", ""},   // one digit short
        {"0123456789abcdefABCG", ""},  // not hexadecimal
    };
    for (auto& c : cases) {
        std::map<std::string, std::string> s;
        // The absent case leaves the setting out of the map altogether rather than storing a blank
        // one.
        if (c.setting) s["ads_app_key"] = *c.setting;
        AdsRig rig(s);
        FakeNetwork net;
        bool videoBol = false;
        adsClass ads(*rig.rt, net, videoBol);
        EXPECT_EQ(net.key, c.given) << c.setting.value_or("(absent)");
        EXPECT_EQ(net.interstitialLoads, 1);
        EXPECT_EQ(net.videoLoads, 1);
        EXPECT_EQ(net.consentAsked, 1);
    }
}

// With no ad to show, the wrapper still owes its caller a closeInterstitial, or a game waiting for
// the ad to end would stay stuck. The answer has to come late enough for a caller that subscribes
// just after asking.
TEST(Ads, NoneReadyIsAnsweredOnceAfterTheCurrentEvent) {
    AdsRig rig;
    NoAdNetwork net;
    bool videoBol = false;
    adsClass ads(*rig.rt, net, videoBol);

    // Called from inside a dispatch, subscribing only after the call.
    std::unique_ptr<Reports> reports;
    Scope caller;
    // The deferred function runs inside the tick below. Its first request is made before anyone
    // listens and its second after, and neither may be answered until the function has returned.
    rig.rt->defer(caller, [&] {
        ads.showInterstitial();
        reports = std::make_unique<Reports>(ads.view());
        ads.showInterstitial();
        EXPECT_EQ(reports->count["closeInterstitial"], 0) << "answered inside the caller's event";
    });
    rig.rt->tick();
    // Both requests are answered within that same tick, the one made before the listeners existed
    // included: two calls, two answers.
    EXPECT_EQ(reports->count["closeInterstitial"], 2);

    // Called between ticks: answered on the next one.
    ads.showInterstitial();
    EXPECT_EQ(reports->count["closeInterstitial"], 2);
    // Two seconds of ticks add exactly one answer, from 2 to 3, so the answer does not repeat. No
    // showInterstitial is reported, since nothing was shown.
    rig.rt->advanceMs(2000);
    EXPECT_EQ(reports->count["closeInterstitial"], 3);
    EXPECT_EQ(reports->count["showInterstitial"], 0);
}

// An interstitial on show is answered by the service's end event, whether it closed or failed, and
// the answer goes out on a later tick rather than from within that event.
TEST(Ads, ShownInterstitialIsAnsweredOnceByItsEnd) {
    struct Case {
        AdEvent end;
        int newLoads;  // a closed one is replaced, a failed one is not
    } cases[] = {{AdEvent::InterstitialClosed, 1}, {AdEvent::InterstitialError, 0}};
    for (auto& c : cases) {
        AdsRig rig;
        FakeNetwork net;
        bool videoBol = false;
        adsClass ads(*rig.rt, net, videoBol);
        Reports reports(ads.view());

        net.emit(c.end);  // nothing was shown: nothing to answer
        net.ready = true;
        ads.showInterstitial();
        // A second passes without an answer: while the ad is up, the wrapper waits for the service
        // and not for a timer.
        rig.rt->advanceMs(1000);
        EXPECT_EQ(net.interstitialsShown, 1);
        EXPECT_EQ(reports.count["showInterstitial"], 1);
        EXPECT_EQ(reports.count["closeInterstitial"], 0);

        // Taken after the stray end event above, which may itself have caused a load, so that the
        // next check measures just the one real ending.
        int loads = net.interstitialLoads;
        net.emit(c.end);
        EXPECT_EQ(net.interstitialLoads, loads + c.newLoads);
        EXPECT_EQ(reports.count["closeInterstitial"], 0) << "answered inside the service's event";
        net.emit(c.end);  // a service that reports twice still gets one answer out
        rig.rt->tick();
        EXPECT_EQ(reports.count["closeInterstitial"], 1);
    }
}

// Each row plays a list of service events and gives the flag, the extra loads and the report
// expected after them. A failed load after a good one leaves the flag true but loads again; an
// error or a close takes the flag down, loads again and reports failVideo; a click changes
// nothing.
TEST(Ads, RewardedVideoEventsMoveTheFlagReloadAndReport) {
    struct Case {
        const char* name;
        std::vector<AdEvent> events;
        bool videoBol;
        int reloads;
        std::string report;
    } cases[] = {
        {"loaded", {AdEvent::VideoLoaded}, true, 0, ""},
        {"load failed", {AdEvent::VideoLoaded, AdEvent::VideoLoadFailed}, true, 1, ""},
        {"watched",
         {AdEvent::VideoLoaded, AdEvent::VideoShown, AdEvent::VideoCompleted},
         false,
         1,
         "finishVideo"},
        {"error", {AdEvent::VideoLoaded, AdEvent::VideoError}, false, 1, "failVideo"},
        {"closed", {AdEvent::VideoLoaded, AdEvent::VideoClosed}, false, 1, "failVideo"},
        {"clicked", {AdEvent::VideoLoaded, AdEvent::VideoClicked}, true, 0, ""},
    };
    for (auto& c : cases) {
        AdsRig rig;
        FakeNetwork net;
        bool videoBol = false;
        adsClass ads(*rig.rt, net, videoBol);
        Reports reports(ads.view());
        for (auto e : c.events) net.emit(e);
        // Reports and reloads are checked after a tick, so the wrapper may put either off until
        // then.
        rig.rt->tick();
        EXPECT_EQ(videoBol, c.videoBol) << c.name;
        // The constructor's own load is the 1: "watched" ends at 1 + 1 = 2, "clicked" stays at 1.
        EXPECT_EQ(net.videoLoads, 1 + c.reloads) << c.name;
        // The two reports are added up first, so that a row expecting finishVideo also fails if
        // failVideo came along with it.
        int reported = reports.count["finishVideo"] + reports.count["failVideo"];
        EXPECT_EQ(reported, c.report.empty() ? 0 : 1) << c.name;
        if (!c.report.empty()) {
            EXPECT_EQ(reports.count[c.report], 1) << c.name;
        }
    }
}

TEST(Ads, VideoShownOnlyWhenReadyAndALoadFailingInsideTheCallRetriesNextTick) {
    AdsRig rig;
    FakeNetwork net;
    bool videoBol = false;
    adsClass ads(*rig.rt, net, videoBol);
    // Not ready yet: the request is dropped, not kept for later, as the count reaches just 1 after
    // the second call.
    ads.showRewardedVideo();
    EXPECT_EQ(net.videosShown, 0);
    net.videoIsReady = true;
    ads.showRewardedVideo();
    EXPECT_EQ(net.videosShown, 1);

    FakeNetwork failing;
    failing.failInsideLoad = true;
    adsClass again(*rig.rt, failing, videoBol);  // must not recurse without end
    // The load made by the constructor has failed on the spot, and the retry is held back. Each
    // tick then makes one more failing load, so two ticks bring the count from 1 to 3.
    EXPECT_EQ(failing.videoLoads, 1);
    rig.rt->tick();
    rig.rt->tick();
    EXPECT_EQ(failing.videoLoads, 3);
}

// The wrapper goes while its interstitial is still on show, the moment when an end event is still
// due. Its callbacks must go with it, and the flag it held by reference must stay untouched by
// later events.
TEST(Ads, NothingReachesAWrapperThatHasGone) {
    AdsRig rig;
    FakeNetwork net;
    bool videoBol = false;
    auto ads = std::make_unique<adsClass>(*rig.rt, net, videoBol);
    net.ready = true;
    ads->showInterstitial();
    ads.reset();
    EXPECT_FALSE(net.hasCallback(AdEvent::InterstitialClosed));
    net.emit(AdEvent::InterstitialClosed);
    net.emit(AdEvent::VideoLoaded);
    rig.rt->advanceMs(100);
    EXPECT_FALSE(videoBol);
}

// Runs the wrapper over the demo network, from a request made too early, through a placeholder
// closed by a tap, to the next ad being loaded.
TEST(DemoAds, PlaceholderComesUpWhenReadyAndItsCloseAnswersOnce) {
    AdsRig rig(AdsRig::Settings{{"ads_demo", "true"}});
    auto net = makeAdNetwork(*rig.rt);
    auto* demo = dynamic_cast<DemoAdNetwork*>(net.get());
    ASSERT_NE(demo, nullptr);
    bool videoBol = false;
    adsClass ads(*rig.rt, *net, videoBol);
    Reports reports(ads.view());

    ads.showInterstitial();  // not loaded yet
    rig.rt->tick();
    // A request before loading ends is answered like one with no network at all: closed at once,
    // with no placeholder.
    EXPECT_EQ(reports.count["closeInterstitial"], 1);
    EXPECT_EQ(demo->placeholder(), nullptr);

    // The 50 ms on top make sure that the load's end falls inside the time advanced.
    rig.rt->advanceMs(DemoAdNetwork::kLoadMs + 50);
    EXPECT_TRUE(videoBol);
    ads.showInterstitial();
    // The placeholder does not close by itself: five seconds later it is still up and the close
    // count is still 1 from the early request.
    rig.rt->advanceMs(5000);
    ASSERT_NE(demo->placeholder(), nullptr);
    EXPECT_EQ(demo->placeholder()->parent(), &rig.rt->stage());
    EXPECT_EQ(rig.rt->stage().children().back().get(), demo->placeholder());
    EXPECT_EQ(reports.count["showInterstitial"], 1);
    EXPECT_EQ(reports.count["closeInterstitial"], 1);
    EXPECT_FALSE(net->interstitialReady());

    // The same spot twice, as a child taps: the placeholder is gone after the first.
    Vec2 close = demo->placeholder()->at("btClose").boundsOnStage().centre();
    rig.tapAt(close);
    rig.tapAt(close);  // the second tap finds nothing to close
    EXPECT_EQ(demo->placeholder(), nullptr);
    EXPECT_EQ(rig.rt->stage().find("adDemo"), nullptr);
    // One for the request that came too early and one for this close; the second tap adds none.
    EXPECT_EQ(reports.count["closeInterstitial"], 2);

    rig.rt->advanceMs(DemoAdNetwork::kLoadMs + 50);
    EXPECT_TRUE(net->interstitialReady()) << "the next one is loaded";
}

TEST(DemoAds, WatchedVideoFinishesThenFailsAndNoPlaceholderOutlivesTheNetwork) {
    AdsRig rig(AdsRig::Settings{{"ads_demo", "1"}});
    auto net = makeAdNetwork(*rig.rt);
    auto* demo = dynamic_cast<DemoAdNetwork*>(net.get());
    ASSERT_NE(demo, nullptr);
    bool videoBol = false;
    adsClass ads(*rig.rt, *net, videoBol);
    Reports reports(ads.view());
    rig.rt->advanceMs(DemoAdNetwork::kLoadMs + 50);
    ads.showRewardedVideo();
    rig.rt->tick();
    // Closing the video sends both reports, finishVideo for having been watched and failVideo for
    // the close that follows. A listener that gives a reward has to cope with getting both.
    rig.tap(demo->placeholder()->at("btClose"));
    EXPECT_EQ(reports.count["finishVideo"], 1);
    EXPECT_EQ(reports.count["failVideo"], 1);
    EXPECT_FALSE(videoBol);

    rig.rt->advanceMs(DemoAdNetwork::kLoadMs + 50);
    ads.showInterstitial();
    rig.rt->tick();
    ASSERT_NE(rig.rt->stage().find("adDemo"), nullptr);
    // Destroying the network must take its placeholder off the stage at once; no tick runs before
    // the check.
    net.reset();
    EXPECT_EQ(rig.rt->stage().find("adDemo"), nullptr);
}

// Without the ads_demo setting the factory gives the network that has no ads.
TEST(Ads, DesktopDefaultIsOffline) {
    AdsRig rig;
    auto net = makeAdNetwork(*rig.rt);
    EXPECT_NE(dynamic_cast<NoAdNetwork*>(net.get()), nullptr);
}

// A prompt that records every call made on it.
struct UnsupportedPrompt : RatingPrompt {
    bool supported() const override { return false; }
    void setUp(const RatingSetup&) override { ++calls; }
    void show(const std::string&, const std::string&) override { ++calls; }
    void incrementEventCounter() override { ++calls; }
    void showRatingsPageNow() override { ++calls; }
    void reset() override { ++calls; }
    // The comma counts the call before returning a blank info; `calls` is mutable because this
    // method is const.
    RatingInfo info() const override { return ++calls, RatingInfo{}; }
    void setInlineStoreView(bool) override { ++calls; }
    mutable int calls = 0;
};

// Where the platform has no rating prompt, each call on the wrapper must end in the wrapper. Time
// is advanced as well, to catch calls that were put off, and no callback may even be registered.
TEST(Rating, UnsupportedPromptIsNeverAskedAnything) {
    AdsRig rig;
    UnsupportedPrompt prompt;
    rateAppClass rate(*rig.rt, prompt);
    rate.showRatingDialog();
    rate.incrementEventCounter();
    rate.showRatingsPageNow();
    rate.resetRateApp();
    rate.showInfo();
    rate.enableInlineStoreView();
    rate.disableInlineStoreView();
    rig.rt->advanceMs(100);
    EXPECT_EQ(prompt.calls, 0);
    for (auto o : {RatingOutcome::Rated, RatingOutcome::Later, RatingOutcome::Never, RatingOutcome::Shown,
                   RatingOutcome::NoNetwork})
        EXPECT_FALSE(prompt.hasCallback(o));
    EXPECT_EQ(rig.rt->stage().children().size(), 0u);
    EXPECT_TRUE(rig.platform.opened.empty());
}

// Follows Rate Now from the dialog through the grown-up's gate to the store page, with the
// wrapper's default texts and store address.
TEST(Rating, DialogShowsTheTextsAndRateNowOpensTheStoreOnceAGrownUpPassesTheGate) {
    AdsRig rig;
    DesktopRatingPrompt prompt(*rig.rt);
    rateAppClass rate(*rig.rt, prompt);
    rate.showRatingDialog();
    rate.showRatingDialog();  // one dialog at a time
    rig.rt->tick();
    ASSERT_NE(prompt.dialog(), nullptr);
    EXPECT_EQ(rig.rt->stage().children().size(), 1u);
    auto& d = *prompt.dialog();
    auto text = [&](const char* path) { return d.at(path).text()->value; };
    EXPECT_EQ(text("txtTitle"), "Rate This App");
    EXPECT_EQ(text("txtMessage"), "Please rate my app if you like it!");
    EXPECT_EQ(text("btRate/txtLabel"), "Rate Now");
    EXPECT_EQ(text("btLater/txtLabel"), "Ask Me Later");
    EXPECT_EQ(text("btNever/txtLabel"), "Don't ask again");

    // `d` and `text` must not be used after this tap, since the dialog they refer to has been
    // taken down.
    rig.tap(d.at("btRate"));
    EXPECT_EQ(prompt.dialog(), nullptr);
    // The rating counts as given when the button is tapped, before the gate is passed or the store
    // opened.
    EXPECT_TRUE(prompt.info().ratedThisVersion);
    // Nothing leaves the game before a grown-up passes the gate.
    ASSERT_NE(prompt.gate().view(), nullptr);
    EXPECT_TRUE(rig.platform.opened.empty());
    curavel::testing::passGate(*rig.rt, *prompt.gate().view());
    EXPECT_EQ(prompt.gate().view(), nullptr);
    EXPECT_EQ(rig.platform.opened,
              std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.curavel.hospital"});
}

// Goes to the prompt directly, without the wrapper, and takes each button in turn with a second
// button tapped right behind it.
TEST(Rating, EachAnswerClosesTheDialogAndFiresItsOutcomeOnce) {
    struct Case {
        const char* button;
        RatingOutcome outcome;
        bool asksGate;
    } cases[] = {{"btRate", RatingOutcome::Rated, true},
                 {"btLater", RatingOutcome::Later, false},
                 {"btNever", RatingOutcome::Never, false}};
    for (auto& c : cases) {
        AdsRig rig;
        DesktopRatingPrompt prompt(*rig.rt);
        RatingSetup setup;
        setup.storeId = "com.example.x";
        prompt.setUp(setup);
        Scope spy;
        std::map<RatingOutcome, int> fired;
        for (auto o :
             {RatingOutcome::Rated, RatingOutcome::Later, RatingOutcome::Never, RatingOutcome::Shown})
            prompt.on(o, spy, [&fired, o] { ++fired[o]; });
        prompt.show("T", "M");
        // Shown is fired from within show() itself; no tick has run yet.
        EXPECT_EQ(fired[RatingOutcome::Shown], 1);
        auto& b = prompt.dialog()->at(c.button);
        // The rival must be a different button from the one under test: btNever for the first two
        // rows, btRate for the third.
        auto& other = prompt.dialog()->at(c.outcome == RatingOutcome::Never ? "btRate" : "btNever");
        // Both points are taken while the dialog is up, since the first answer removes it.
        Vec2 p = b.boundsOnStage().centre(), q = other.boundsOnStage().centre();
        // Both buttons tapped within one tick: only the first answer counts.
        rig.rt->input().pointerDown(p);
        rig.rt->input().pointerUp(p);
        rig.rt->input().pointerDown(q);
        rig.rt->input().pointerUp(q);
        rig.rt->tick();
        EXPECT_EQ(prompt.dialog(), nullptr) << c.button;
        // The sum catches a second outcome of a different kind, which the check of the expected
        // one alone would let through.
        EXPECT_EQ(fired[RatingOutcome::Rated] + fired[RatingOutcome::Later] + fired[RatingOutcome::Never], 1)
            << c.button;
        EXPECT_EQ(fired[c.outcome], 1) << c.button;
        // Rate Now asks the grown-up's gate first; the others open nothing at all.
        EXPECT_EQ(prompt.gate().view() != nullptr, c.asksGate) << c.button;
        EXPECT_TRUE(rig.platform.opened.empty()) << c.button;
    }
}

TEST(Rating, StoreLinkComesFromTheSettingsAndOnlySafeSchemesOpen) {
    struct Case {
        std::string storeUrl;
        std::optional<std::string> opened;
    } cases[] = {
        {"market://details?id=", "market://details?id=com.example.x"},
        {"HTTPS://store.example/app/", "HTTPS://store.example/app/com.example.x"},
        {"http://store.example/?id=", "http://store.example/?id=com.example.x"},
        {"javascript://alert(1)/", std::nullopt},
        {"file:///etc/", std::nullopt},
        {"intent://x/", std::nullopt},
        {"https://store.example/ x?id=", std::nullopt},
    };
    for (auto& c : cases) {
        // About the link itself: the gate is off here.
        AdsRig rig(AdsRig::Settings{
            {"store_url", c.storeUrl}, {"store_id", "com.example.x"}, {"grown_up_gate", "false"}});
        DesktopRatingPrompt prompt(*rig.rt);
        rateAppClass rate(*rig.rt, prompt);
        // With the gate off the link opens inside this call, so the list is compared without a
        // tick in between.
        rate.showRatingsPageNow();
        auto want = c.opened ? std::vector<std::string>{*c.opened} : std::vector<std::string>{};
        EXPECT_EQ(rig.platform.opened, want) << c.storeUrl;
    }
}

}  // namespace
