/*
 * Hands the prompt its texts and limits at construction, then forwards calls to it. Support is
 * asked once and remembered; without it the setup and the listeners are skipped as well. Outcomes
 * come back through listeners held by scope_ and end as lines on stderr, written only while the
 * debug setting is on.
 */
#include "reusables/rating/rateAppClass.h"

#include <iostream>

namespace curavel {

using namespace engine;

rateAppClass::rateAppClass(Runtime& rt, RatingPrompt& prompt)
    : rt_(rt), prompt_(prompt), supported_(prompt.supported()) {
    if (!supported_) return;
    RatingSetup setup;
    setup.storeId = rt.settings().get("store_id", kStoreIdDefault);
    setup.title = "Rate This App";
    setup.message = "If you like this app, please rate it!";
    setup.rateLabel = "Rate Now";
    setup.laterLabel = "Ask Me Later";
    setup.neverLabel = "Don't ask again";
    // These limits ask for no wait: DesktopRatingPrompt counts the run as one use, so the first
    // counted event is enough.
    setup.daysUntilPrompt = 0;
    setup.usesUntilPrompt = 1;
    setup.eventsUntilPrompt = 0;
    prompt_.setUp(setup);

    const std::pair<RatingOutcome, const char*> outcomes[] = {
        {RatingOutcome::Rated, "rated"},
        {RatingOutcome::Later, "asked later"},
        {RatingOutcome::Never, "never"},
        {RatingOutcome::Shown, "prompt shown"},
        {RatingOutcome::NoNetwork, "prompt not shown: no network"},
    };
    // `line` copies a pointer to a string literal, so it stays good after the local array is gone.
    for (auto& [o, text] : outcomes) prompt_.on(o, scope_, [this, line = text] { log(line); });
}

void rateAppClass::showRatingDialog() {
    // This message differs from the one in the setup, which DesktopRatingPrompt shows when its
    // counter brings the dialog up.
    if (supported_) prompt_.show("Rate This App", "Please rate my app if you like it!");
}

void rateAppClass::incrementEventCounter() {
    if (supported_) prompt_.incrementEventCounter();
}

void rateAppClass::showRatingsPageNow() {
    if (supported_) prompt_.showRatingsPageNow();
}

void rateAppClass::resetRateApp() {
    if (supported_) prompt_.reset();
}

void rateAppClass::showInfo() {
    if (!supported_) return;
    RatingInfo i = prompt_.info();
    log(std::string("rated this version: ") + (i.ratedThisVersion ? "yes" : "no") +
        ", thresholds met: " + (i.thresholdsMet ? "yes" : "no"));
}

void rateAppClass::enableInlineStoreView() {
    if (supported_) prompt_.setInlineStoreView(true);
}

void rateAppClass::disableInlineStoreView() {
    if (supported_) prompt_.setInlineStoreView(false);
}

void rateAppClass::log(const std::string& line) {
    if (rt_.settings().flag("debug_log")) std::cerr << "rating: " << line << '\n';
}

}  // namespace curavel
