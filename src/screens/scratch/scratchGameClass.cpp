/*
 * Plays scratch cards one after another: deal lays out a card, follow turns pointer moves into
 * strokes on each tick, and scratch rubs tiles and opens cells until win or lose ends the card.
 * Both lead to finalCard, which offers another deal. _bolStart says a card is in play, used_ that
 * it has been paid for, and enabled_ that the input in controls_ is attached. disableGame drops
 * that input in one go, so a change of phase calls it and later enableGame, which attaches what
 * the new phase needs.
 */
#include "screens/scratch/scratchGameClass.h"

#include <algorithm>
#include <string>
#include <tuple>

#include "engine/layout/layout_loader.h"
#include "reusables/ButtonClass.h"
#include "reusables/Game.h"
#include "reusables/SaveData.h"
#include "reusables/animWinClass.h"
#include "reusables/lobbyCounters.h"

namespace curavel {

using namespace engine;

namespace {
// Where the coin waits while it cannot scratch.
const Vec2 kAway{-200, -200};

// Whether a box of `hit`'s size, moved with its centre from `a` to `b`, touches `target`.
bool sweeps(Vec2 a, Vec2 b, const Rect& hit, const Rect& target) {
    if (hit.empty() || target.empty()) return false;
    // The target is widened by half the moving box, so the box can be treated as its centre point.
    // Each axis then narrows the part of the move, from 0 to 1, spent inside: going from x 0 to
    // 100 past a widened span of 40 to 60 leaves 0.4 to 0.6. When the two axes have no part in
    // common, there is no touch.
    Rect grown{target.x - hit.w / 2, target.y - hit.h / 2, target.w + hit.w, target.h + hit.h};
    double t0 = 0, t1 = 1;
    for (auto [p, d, lo, hi] : {std::tuple{a.x, b.x - a.x, grown.x, grown.right()},
                                std::tuple{a.y, b.y - a.y, grown.y, grown.bottom()}}) {
        // No movement on this axis: dividing by d is impossible, and the point is inside for the
        // whole move or not at all.
        if (d == 0) {
            if (p < lo || p > hi) return false;
            continue;
        }
        double ta = (lo - p) / d, tb = (hi - p) / d;
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    return true;
}
}  // namespace

scratchGameClass::scratchGameClass(Game& game, DisplayObject& root)
    : Screen(game.rt()), game_(game), root_(root), channel_(*this, game.var()) {
    scratchMc_ = rt().layouts().build("scratch");
    requireObjects(*scratchMc_, {"mcBan/hitMc", "txtT", "info", "btPlay", "btX"});
    root.addChild(scratchMc_);
    adopt(scratchMc_);
    for (int i = 0; i < kCells; ++i) {
        auto& c = scratchMc_->at("mc_" + std::to_string(i));
        requireObjects(c, {"mcPeste", "p_0", "mc", "mcEffect"});
        _arrMovieB.emplace_back(c);
        covers_.emplace_back(c.at("mcPeste"));
    }
    // Back is taken even while the controls are off, as during the winning rain, when it closes
    // nothing.
    rt().input().onBack(scope(), [this] {
        if (enabled_) closeGame();
        return true;
    });
    deal();
}

scratchGameClass::~scratchGameClass() {
    disableGame();
    rt().input().setPointerVisible(true);
}

void scratchGameClass::showCount() {
    part("txtT").setText("Scratchers: " + std::to_string(game_.var().saveDataObject->i("scratch")));
}

bool scratchGameClass::scratchable() {
    // used_ counts here because the last card brings the stock to 0 on its first rub and must
    // still be playable to the end.
    return _bolStart && (used_ || game_.var().saveDataObject->i("scratch") > 0);
}

void scratchGameClass::deal() {
    part("btPlay").setVisible(false);
    for (int i = 0; i < kCells; ++i) {
        covers_[std::size_t(i)].reset();
        cell(i).at("mcEffect").gotoAndStop(1);
        cell(i).at("mc").gotoAndStop(1);
    }
    _arrValueMc.fill(0);
    _arrValueCorect.fill(0);
    card_ = dealCard(rt().rng());
    _bolWin = card_.win;
    for (int i = 0; i < kCells; ++i) cell(i).gotoAndStop(card_.symbols[std::size_t(i)]);
    showCount();
    used_ = false;
    _bolStart = true;
    // With no card left nothing rubs off: no call to rub it.
    part("info").setVisible(scratchable());
    enableGame();
}

void scratchGameClass::enableGame() {
    if (enabled_) return;
    enabled_ = true;
    auto& in = rt().input();
    in.on(part("btX"), PointerKind::Tap, controls_, [this](const PointerEvent&) { closeGame(); });
    in.on(part("btPlay"), PointerKind::Tap, controls_, [this](const PointerEvent&) { playAgain(); });
    part("btX").setHandCursor(true);
    part("btPlay").setHandCursor(true);
    if (!scratchable()) return;
    in.on(*scratchMc_, PointerKind::Press, controls_, [this](const PointerEvent& e) {
        _bolScratch = true;
        last_ = e.stage;
        scratch(last_, last_);
    });
    in.watch(controls_, [this](PointerStep step, Vec2) {
        if (step == PointerStep::Up) _bolScratch = false;
    });
    in.setPointerVisible(false);
    rt().onTick(controls_, [this] { follow(); });
    follow();
}

void scratchGameClass::disableGame() {
    if (!enabled_) return;
    enabled_ = false;
    controls_.cancelAll();
    _bolScratch = false;
    rt().input().setPointerVisible(true);
    part("mcBan").setPosition(kAway.x, kAway.y);
    part("btX").setHandCursor(false);
    part("btPlay").setHandCursor(false);
}

void scratchGameClass::follow() {
    Vec2 at = rt().input().pointer();
    part("mcBan").setPosition(at.x, at.y);
    if (!_bolScratch) return;
    Vec2 from = last_;
    last_ = at;
    scratch(from, at);
}

void scratchGameClass::scratch(Vec2 from, Vec2 to) {
    Rect hit = part("mcBan/hitMc").boundsOnStage();
    // Opening a cell can end the card, so _bolStart is looked at again before each cell.
    for (int i = 0; i < kCells && _bolStart; ++i) {
        if (covers_[std::size_t(i)].rub(from, to, kRubRadius) > 0) useCard();
        // The whole way the coin went since the last update, so a quick swipe over a
        // cell's middle opens it as a slow one does.
        if (!_arrValueMc[std::size_t(i)] && sweeps(from, to, hit, cell(i).at("p_0").boundsOnStage())) uncover(i);
    }
}

void scratchGameClass::useCard() {
    if (used_) return;
    used_ = true;
    auto& save = *game_.var().saveDataObject;
    save.set("scratch", std::max(0L, save.i("scratch") - 1));
    showCount();
    showBadge(root_.at("btScratch"), save.i("scratch"));
}

void scratchGameClass::uncover(int i) {
    // The coin may touch p_0 without coming near a tile's centre, so the card is paid for here as
    // well; useCard charges once per card.
    useCard();
    covers_[std::size_t(i)].clear();
    _arrValueMc[std::size_t(i)] = 1;
    for (std::size_t k = 0; k < 3; ++k)
        if (_bolWin && card_.winning[k] == i) _arrValueCorect[k] = 1;
    // Tested before the full-card check, so a third winning cell that is also the twelfth opened
    // still wins.
    if (_bolWin && std::all_of(_arrValueCorect.begin(), _arrValueCorect.end(), [](int f) { return f == 1; }))
        return win();
    if (std::all_of(_arrValueMc.begin(), _arrValueMc.end(), [](int f) { return f == 1; })) lose();
}

void scratchGameClass::win() {
    _bolScratch = false;
    channel_.channel().stop();
    channel_.play("arata_castig");
    for (int w : card_.winning) {
        cell(w).at("mc").gotoAndStop(2);
        cell(w).at("mcEffect").gotoAndStop(2);
    }
    auto& save = *game_.var().saveDataObject;
    // Paid before the rain starts. Symbols count from 1 and the table from 0, so symbol 3 pays
    // _arrWin[2], 150 coins.
    save.set("punctaj", save.i("punctaj") + _arrWin[std::size_t(card_.symbol - 1)]);
    showPunctaj(game_);
    disableGame();
    _bolStart = false;
    rain_ = std::make_unique<animWinClass>(rt(), *scratchMc_);
    // finalCard destroys rain_, whose view sends this report, so the call is deferred until the
    // report is over.
    listen(rain_->view(), "finalAnimWin", [this](DisplayObject&) { defer([this] { finalCard(); }); });
}

void scratchGameClass::lose() {
    _bolScratch = false;
    channel_.channel().stop();
    disableGame();
    _bolStart = false;
    finalCard();
}

void scratchGameClass::finalCard() {
    rain_.reset();
    part("info").setVisible(false);
    part("btPlay").setVisible(true);
    part("btPlay").setAlpha(game_.var().saveDataObject->i("scratch") > 0 ? 1 : kAsleepAlpha);
    // _bolStart is false by now, so this attaches btX and btPlay without the coin.
    enableGame();
}

void scratchGameClass::playAgain() {
    if (game_.var().saveDataObject->i("scratch") <= 0) return;
    // Without this the enableGame inside deal would return at once and the new card would lack its
    // scratching input.
    disableGame();
    part("btPlay").setVisible(false);
    deal();
}

void scratchGameClass::closeGame() {
    disableGame();
    scratchMc_->setVisible(false);
    scratchMc_->report("closeGame");
}

}  // namespace curavel
