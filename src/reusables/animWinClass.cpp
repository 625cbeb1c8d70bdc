/*
 * Builds all the coins at once, staggers their falls by tween delays, and reports when the last
 * fall completes.
 */
#include "reusables/animWinClass.h"

#include <array>

#include "reusables/shuffleArrayClass.h"

namespace curavel {

using namespace engine;

namespace {
constexpr double kColumnStep = 35, kTop = -20, kBottom = 700;
}

animWinClass::animWinClass(Runtime& rt, DisplayObject& parent) : Screen(rt) {
    view_ = DisplayObject::create("animWinClass");
    view_->setMouseEnabled(false);
    view_->setMouseChildren(false);
    parent.addChild(view_);
    adopt(view_);
    std::array<int, kCoins> columns{};
    // Columns 1 to 30 put the coins at x 35 to 1050.
    for (int k = 0; k < kCoins; ++k) columns[std::size_t(k)] = k + 1;
    shuffleArray(columns, rt.rng());
    for (int i = 0; i < kCoins; ++i) {
        auto coin = rt.layouts().build("ban_mc");
        coin->setPosition(kColumnStep * columns[std::size_t(i)], kTop);
        auto& c = *coin;
        view_->addChild(coin);
        TweenOptions fall;
        fall.seconds = kFallSeconds;
        fall.delay = kStepSeconds * i;
        // All falls take equally long, so the coin with the longest delay, 29 * 0.1 = 2.9 s, also
        // lands last.
        if (i == kCoins - 1) fall.onComplete = [this] { view_->report("finalAnimWin"); };
        tween(c, {{"y", kBottom}}, fall);
    }
}

}  // namespace curavel
