#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/platform/rating_prompt.h"
#include "engine/platform/screen.h"
#include "reusables/grownUpGate.h"

namespace curavel {

using engine::DisplayObject;
using engine::DisplayPtr;
using engine::Runtime;
using engine::Screen;

// The prompt drawn in the game (layout "rating_dialog"); "Rate Now" opens the app's store
// page, the setting "store_url" followed by the store id, through the grown-up's gate.
class DesktopRatingPrompt : public engine::RatingPrompt {
public:
    static constexpr const char* kStoreUrlDefault = "https://play.google.com/store/apps/details?id=";

    explicit DesktopRatingPrompt(Runtime& rt);
    ~DesktopRatingPrompt() override;

    bool supported() const override { return true; }
    void setUp(const engine::RatingSetup& setup) override;
    void show(const std::string& title, const std::string& message) override;
    void incrementEventCounter() override;
    void showRatingsPageNow() override;
    void reset() override;
    engine::RatingInfo info() const override;
    void setInlineStoreView(bool on) override { inlineStoreView_ = on; }

    // The dialog while it is up.
    DisplayObject* dialog() const { return dialog_.get(); }
    const grownUpGate& gate() const { return gate_; }
    std::string storeUrl() const;

private:
    void answer(engine::RatingOutcome o);
    bool thresholdsMet() const;
    void openStore();

    Runtime& rt_;
    Screen screen_;
    engine::Scope dialogScope_;
    grownUpGate gate_;
    engine::RatingSetup setup_;
    DisplayPtr dialog_;
    int uses_ = 0, events_ = 0;
    std::int64_t firstUseMs_ = 0;
    bool rated_ = false, declined_ = false, inlineStoreView_ = false;
};

// The self-drawn prompt with the setting "rating_demo" on; otherwise none is supported.
std::unique_ptr<engine::RatingPrompt> makeRatingPrompt(Runtime& rt);

}  // namespace curavel
