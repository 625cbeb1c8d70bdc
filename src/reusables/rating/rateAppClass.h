#pragma once
#include <string>

#include "engine/platform/rating_prompt.h"
#include "engine/platform/runtime.h"

namespace curavel {

// The build's setting default for "store_id".
inline constexpr const char* kStoreIdDefault = "com.curavel.hospital";

// The rating-prompt wrapper, created once at start and kept for the run. Where the prompt
// is not supported every operation does nothing. The answers only reach the debug log.
class rateAppClass {
public:
    rateAppClass(engine::Runtime& rt, engine::RatingPrompt& prompt);
    rateAppClass(const rateAppClass&) = delete;
    rateAppClass& operator=(const rateAppClass&) = delete;

    void showRatingDialog();
    void incrementEventCounter();
    void showRatingsPageNow();
    void resetRateApp();
    void showInfo();
    void enableInlineStoreView();
    void disableInlineStoreView();

private:
    void log(const std::string& line);

    engine::Runtime& rt_;
    engine::RatingPrompt& prompt_;
    bool supported_;
    engine::Scope scope_;
};

}  // namespace curavel
