/*
 * Keeps counts of use in memory and builds a three-button dialog once they reach the limits given
 * to setUp(), or at once when show() is called directly. A tap or Back first cuts off the other
 * answers, then defers answer(), which takes the dialog down, records the choice and fires the
 * outcome. A choice to rate also opens the store link through the gate. The factory at the end
 * picks this prompt only while the demo setting is on.
 */
#include "reusables/rating/desktopRatingPrompt.h"

#include <algorithm>
#include <cctype>
#include <iostream>

#include "engine/platform/runtime.h"

namespace curavel {

using namespace engine;

namespace {
constexpr std::int64_t kDayMs = 24LL * 60 * 60 * 1000;
}

DesktopRatingPrompt::DesktopRatingPrompt(Runtime& rt) : rt_(rt), screen_(rt), gate_(rt) {}

DesktopRatingPrompt::~DesktopRatingPrompt() {
    // The stage was given the dialog too, so letting go of dialog_ alone would not take it down.
    if (dialog_) dialog_->removeFromParent();
}

// rated_ and declined_ stay as they were; only reset() clears them.
void DesktopRatingPrompt::setUp(const RatingSetup& setup) {
    setup_ = setup;
    // This run is one use; nothing is kept between runs on a desktop.
    uses_ = 1;
    events_ = 0;
    firstUseMs_ = rt_.clock().wallMs();
}

std::string DesktopRatingPrompt::storeUrl() const {
    return rt_.settings().get("store_url", kStoreUrlDefault) + setup_.storeId;
}

bool DesktopRatingPrompt::thresholdsMet() const {
    // Whole days only: 47 hours after the first use divides down to 1, so a limit of 2 is not yet
    // met.
    std::int64_t days = (rt_.clock().wallMs() - firstUseMs_) / kDayMs;
    return days >= setup_.daysUntilPrompt && uses_ >= setup_.usesUntilPrompt &&
           events_ >= setup_.eventsUntilPrompt;
}

RatingInfo DesktopRatingPrompt::info() const { return {rated_, thresholdsMet()}; }

void DesktopRatingPrompt::show(const std::string& title, const std::string& message) {
    // While a dialog is up a second call is dropped, new texts included, and no Shown is fired.
    if (dialog_) return;
    dialog_ = rt_.layouts().build("rating_dialog");
    dialog_->at("txtTitle").setText(title);
    dialog_->at("txtMessage").setText(message);
    const std::pair<const char*, RatingOutcome> buttons[] = {{"btRate", RatingOutcome::Rated},
                                                             {"btLater", RatingOutcome::Later},
                                                             {"btNever", RatingOutcome::Never}};
    // Same order as `buttons`, since one index reads both; an empty label leaves the layout's own
    // text.
    const std::string* labels[] = {&setup_.rateLabel, &setup_.laterLabel, &setup_.neverLabel};
    for (int i = 0; i < 3; ++i) {
        auto& b = dialog_->at(buttons[i].first);
        if (!labels[i]->empty()) b.at("txtLabel").setText(*labels[i]);
        b.setHandCursor(true);
        screen_.on(b, PointerKind::Over, [](const PointerEvent& e) { e.current->gotoAndStop(2); });
        screen_.on(b, PointerKind::Out, [](const PointerEvent& e) { e.current->gotoAndStop(1); });
        RatingOutcome o = buttons[i].second;
        screen_.on(b, PointerKind::Tap, [this, o](const PointerEvent&) {
            // One answer per dialog: the other buttons stop at once.
            for (auto* n : {"btRate", "btLater", "btNever"}) {
                screen_.offAll(dialog_->at(n));
                dialog_->at(n).setHandCursor(false);
            }
            dialogScope_.cancelAll();
            // answer() releases the dialog whose button is still handling this tap, so it is
            // deferred.
            screen_.defer([this, o] { answer(o); });
        });
    }
    // Back is "not now".
    rt_.input().onBack(dialogScope_, [this] {
        for (auto* n : {"btRate", "btLater", "btNever"}) screen_.offAll(dialog_->at(n));
        dialogScope_.cancelAll();
        screen_.defer([this] { answer(RatingOutcome::Later); });
        return true;
    });
    rt_.stage().addChild(dialog_);
    fire(RatingOutcome::Shown);
}

void DesktopRatingPrompt::answer(RatingOutcome o) {
    dialogScope_.cancelAll();
    if (dialog_) dialog_->removeFromParent();
    dialog_.reset();
    switch (o) {
        case RatingOutcome::Rated:
            rated_ = true;
            openStore();
            break;
        case RatingOutcome::Never:
            declined_ = true;
            break;
        case RatingOutcome::Later:
            // Only setUp() and reset() raise uses_ again, so with a limit of 1 use the thresholds
            // stay unmet however many events follow.
            events_ = 0, uses_ = 0;
            break;  // not again in this run
        default:
            break;
    }
    // Fired last, so a listener finds the dialog gone and the choice already recorded.
    fire(o);
}

void DesktopRatingPrompt::incrementEventCounter() {
    ++events_;
    // With limits of 0 days, 1 use and 0 events, the first call after setUp() already shows the
    // dialog.
    if (!rated_ && !declined_ && thresholdsMet()) show(setup_.title, setup_.message);
}

void DesktopRatingPrompt::showRatingsPageNow() { openStore(); }

void DesktopRatingPrompt::reset() {
    rated_ = declined_ = false;
    uses_ = 1;
    events_ = 0;
    firstUseMs_ = rt_.clock().wallMs();
}

void DesktopRatingPrompt::openStore() {
    gate_.openLink(storeUrl());
}

std::unique_ptr<RatingPrompt> makeRatingPrompt(Runtime& rt) {
    // A child who cannot read must not meet a dialog no store is behind; the demo shows it.
    if (rt.settings().flag("rating_demo")) return std::make_unique<DesktopRatingPrompt>(rt);
    return std::make_unique<engine::NoRatingPrompt>();
}

}  // namespace curavel
