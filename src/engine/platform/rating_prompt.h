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

enum class RatingOutcome { Rated, Later, Never, Shown, NoNetwork };

struct RatingSetup {
    std::string storeId;
    std::string title, message;
    std::string rateLabel, laterLabel, neverLabel;
    // When the prompt may come up by itself: days since the first use, uses, and events
    // counted with incrementEventCounter. A threshold of 0 is met from the start.
    int daysUntilPrompt = 0;
    int usesUntilPrompt = 0;
    int eventsUntilPrompt = 0;
};

struct RatingInfo {
    bool ratedThisVersion = false;
    bool thresholdsMet = false;
};

// A store-rating prompt. Outcomes arrive through the callbacks set with on(); a callback
// ends with the scope that set it.
class RatingPrompt {
public:
    virtual ~RatingPrompt() = default;

    virtual bool supported() const = 0;
    virtual void setUp(const RatingSetup& setup) = 0;
    // Shows the prompt now, whatever the thresholds say.
    virtual void show(const std::string& title, const std::string& message) = 0;
    // Counts one event toward the thresholds; the prompt may come up once they are all met.
    virtual void incrementEventCounter() = 0;
    virtual void showRatingsPageNow() = 0;
    // Forgets the answers and the counts, as on a fresh install.
    virtual void reset() = 0;
    virtual RatingInfo info() const = 0;
    // Whether the store page opens inside the app where the platform can do that.
    virtual void setInlineStoreView(bool on) = 0;

    void on(RatingOutcome o, const Scope& owner, std::function<void()> fn) {
        slots_.on(o, owner, std::move(fn));
    }
    bool hasCallback(RatingOutcome o) const { return slots_.has(o); }

protected:
    void fire(RatingOutcome o) { slots_.fire(o); }

private:
    CallbackSlots<RatingOutcome, 5> slots_;
};

// Where no store can take a rating (a desktop build): not supported, so nothing is asked.
class NoRatingPrompt : public RatingPrompt {
public:
    bool supported() const override { return false; }
    void setUp(const RatingSetup&) override {}
    void show(const std::string&, const std::string&) override {}
    void incrementEventCounter() override {}
    void showRatingsPageNow() override {}
    void reset() override {}
    RatingInfo info() const override { return {}; }
    void setInlineStoreView(bool) override {}
};

}  // namespace engine
