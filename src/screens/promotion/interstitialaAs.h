#pragma once
#include <cstdint>
#include <string>

#include "engine/platform/screen.h"
#include "reusables/grownUpGate.h"
#include "screens/promotion/promoFeed.h"

namespace curavel {

// The house promotion: a full-screen picture of another of our games, fetched with its feed
// from the promotion server each time it is shown. Reports "TRUE" (the picture came and the
// feed runs a promotion), "FALSE" (no promotion, no picture, or none within kWaitMs) and
// "EXIT" (bt_exit). The owner removes it; a removed one reports nothing more.
class interstitialaAs : public engine::Screen {
public:
    static constexpr std::int64_t kWaitMs = 5000;
    static constexpr std::size_t kFeedBytes = 256 * 1024, kPictureBytes = 2 * 1024 * 1024;
    static constexpr const char* kFeedPath = "/prize/promoExit.xml";
    static constexpr const char* kPicturePath = "/prize/interstitiala.png";

    // `server`: the promotion server's address; empty behaves as no network.
    interstitialaAs(engine::Runtime& rt, std::string server);
    ~interstitialaAs() override;

    engine::DisplayObject& view() { return *view_; }
    // Goes on top of `parent` and starts fetching.
    void show(engine::DisplayObject& parent);
    // False when the feed promotes the app with this identifier.
    bool verifyAppID(const std::string& appId) const { return feed_.appID != appId; }

private:
    void feedArrived(engine::HttpResult& r);
    void pictureArrived(engine::HttpResult& r);
    void giveUp();
    void exitTapped();

    std::string server_;
    engine::DisplayPtr view_;
    engine::Http::Handle feedFetch_, pictureFetch_;
    engine::Timers::Handle timer_;
    std::string feedText_;
    promoFeed feed_;
    bool waiting_ = false;
    grownUpGate gate_;
};

}  // namespace curavel
