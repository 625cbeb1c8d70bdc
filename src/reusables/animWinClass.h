#pragma once
#include "engine/platform/screen.h"

namespace curavel {

// The coin rain over a won prize: 30 coins fall in shuffled columns, one every 0.1 s, each
// for 1.5 s, and "finalAnimWin" is reported when the last has landed (4.4 s). It starts when
// built; removing it early takes the falling coins with it.
class animWinClass : public engine::Screen {
public:
    static constexpr int kCoins = 30;
    static constexpr double kFallSeconds = 1.5, kStepSeconds = 0.1;

    animWinClass(engine::Runtime& rt, engine::DisplayObject& parent);
    engine::DisplayObject& view() { return *view_; }

private:
    engine::DisplayPtr view_;
};

}  // namespace curavel
