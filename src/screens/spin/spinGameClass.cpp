/*
 * Runs a spin as a chain of timed steps: a press on the lever starts a per-tick pull, a full pull
 * draws and saves the prize, the lever springs back, the strip rolls and a pop-up shows the win.
 * Both ends of a pull switch input off, and it comes back on when the chain is through. A pull let
 * go early takes the same way back without a roll; _finBol tells the two apart.
 */
#include "screens/spin/spinGameClass.h"

#include <algorithm>
#include <string>

#include "engine/layout/layout_loader.h"
#include "reusables/ButtonClass.h"
#include "reusables/Game.h"
#include "reusables/SaveData.h"
#include "reusables/animWinClass.h"
#include "reusables/lobbyCounters.h"

namespace curavel {

using namespace engine;

spinGameClass::spinGameClass(Game& game, DisplayObject& root)
    : Screen(game.rt()),
      game_(game),
      root_(root),
      leverChannel_(*this, game.var()),
      rollChannel_(*this, game.var()),
      winChannel_(*this, game.var()) {
    spinMc_ = rt().layouts().build("spin");
    requireObjects(*spinMc_, {"maneta", "mcPrize/mc", "sageata", "txtT", "btX"});
    root.addChild(spinMc_);
    adopt(spinMc_);
    part("maneta").gotoAndStop(1);
    strip().setY(0);
    showSpins();
    // Back closes the wheel only where its close button would.
    rt().input().onBack(scope(), [this] {
        if (enabled_) closeGame();
        return true;
    });
    enableGame();
}

spinGameClass::~spinGameClass() { disableGame(); }

double spinGameClass::stripOffset() const { return spinMc_->at("mcPrize/mc").y(); }

void spinGameClass::showSpins() {
    long spins = game_.var().saveDataObject->i("spin");
    part("txtT").setText("Spins: " + std::to_string(spins));
    // Without a spin the lever takes no pull, and looks it.
    part("maneta").setAlpha(spins > 0 ? 1 : kAsleepAlpha);
}

void spinGameClass::enableGame() {
    // Returning early keeps the handlers from being registered twice.
    if (enabled_) return;
    enabled_ = true;
    auto& in = rt().input();
    in.on(part("btX"), PointerKind::Tap, controls_, [this](const PointerEvent&) { closeGame(); });
    in.on(part("maneta"), PointerKind::Press, controls_, [this](const PointerEvent&) { pressManeta(); });
    // Not tied to the lever, so letting go after the finger has slid off it still ends the pull.
    in.watch(controls_, [this](PointerStep step, Vec2) {
        if (step == PointerStep::Up && _dragBol) endPull();
    });
    part("btX").setHandCursor(true);
    part("maneta").setHandCursor(true);
}

void spinGameClass::disableGame() {
    if (!enabled_) return;
    enabled_ = false;
    controls_.cancelAll();
    pull_.cancelAll();
    part("btX").setHandCursor(false);
    part("maneta").setHandCursor(false);
}

void spinGameClass::pressManeta() {
    if (_dragBol || game_.var().saveDataObject->i("spin") <= 0) return;
    _dragBol = true;
    _currY = rt().input().pointer().y;
    rt().onTick(pull_, [this] { pullTick(); });
}

void spinGameClass::pullTick() {
    double y = rt().input().pointer().y;
    // Measured from the last accepted position, at most one look per tick: pressed at y 100, the
    // lever moves at 106, then not before the finger passes 111. Moving up takes no look back.
    if (y <= _currY + kPullStep) return;
    leverChannel_.play("tragi_maneta");
    _currY = y;
    auto& lever = part("maneta");
    lever.gotoAndStop(lever.look() + 1);
    if (lever.look() >= kPulled) pullComplete();
}

void spinGameClass::endPull() {
    disableGame();
    _dragBol = false;
    leverBack();
}

void spinGameClass::pullComplete() {
    // Cancels the release watch too, so endPull can't start a second lever return for this pull.
    disableGame();
    _dragBol = false;
    _finBol = true;
    auto& save = *game_.var().saveDataObject;
    save.set("spin", std::max(0L, save.i("spin") - 1));
    // Drawn now and saved with the used spin, so a game ended during the roll keeps it;
    // the screen still shows it only when the pop-up opens.
    SpinDraw d = drawSpin(rt().rng());
    _nrRun = d.laps;
    _prize = d.prize;
    auto p = static_cast<std::size_t>(_prize);
    const char* key = _arrTipPrize[p] == "game" ? "scratch" : "punctaj";
    save.set(key, save.i(key) + _arrNrPrize[p]);
    showSpins();
    showBadge(root_.at("btSpin"), save.i("spin"));
    leverBack();
}

// Steps back one look every 10 ms by scheduling itself again, eight steps from look 9. At look 1
// it starts the roll or allows a new pull.
void spinGameClass::leverBack() {
    after(kReturnMs, [this] {
        auto& lever = part("maneta");
        if (lever.look() > 1) lever.gotoAndStop(lever.look() - 1);
        if (lever.look() > 1) return leverBack();
        if (_finBol) {
            _finBol = false;
            startRoll();
        } else {
            enableGame();
        }
    });
}

void spinGameClass::startRoll() {
    _rot = 0;
    _firstRot = true;
    nextRun();
}

// Runs once per lap and once more for the final stretch: with 3 laps and prize 7, three tweens go
// to 845 in 1 s each, the fourth to 455 in 0.7 s.
void spinGameClass::nextRun() {
    strip().setY(0);
    // During the pull this held the finger's y; from here it is the strip offset at the pointer's
    // last flick.
    _currY = 0;
    if (_bolSound) {
        _bolSound = false;
        rollChannel_.play("curg_castiguri").onEnd([this] { _bolSound = true; });
    }
    TweenOptions run;
    run.onUpdate = [this] { tickPointer(); };
    if (_rot < _nrRun) {
        ++_rot;
        run.seconds = 1;
        run.onComplete = [this] { nextRun(); };
        tween(strip(), {{"y", kLap}}, run);
        return;
    }
    // Prize 0 sits where the strip already is, so there is nothing left to roll.
    if (_prize == 0) return stopped();
    run.seconds = 0.1 * _prize;
    run.onComplete = [this] { stopped(); };
    tween(strip(), {{"y", kRow * _prize}}, run);
}

// Flicks the pointer once the strip has moved more than a row since the last flick; the first
// update of a roll asks for more than 10.
void spinGameClass::tickPointer() {
    double offset = stripOffset();
    double past = _firstRot ? 10 : kRow;
    _firstRot = false;
    if (offset - _currY <= past) return;
    _currY = offset;
    part("sageata").gotoAndPlay(2);
}

void spinGameClass::stopped() {
    rollChannel_.channel().stop();
    // Set here too, so the next roll has its sound even if stopping the channel doesn't run onEnd.
    _bolSound = true;
    if (_arrTipPrize[static_cast<std::size_t>(_prize)] == "ban")
        rain_ = std::make_unique<animWinClass>(rt(), *spinMc_);
    after(kPopUpMs, [this] { showPopUp(); });
}

// Only displays the win: pullComplete has already added it to the save, so crediting it here would
// count it twice.
void spinGameClass::showPopUp() {
    winChannel_.play("arata_castig");
    popUp_ = rt().layouts().build("popup_win");
    requireObjects(*popUp_, {"mc", "txtT", "btX"});
    spinMc_->addChild(popUp_);
    auto p = static_cast<std::size_t>(_prize);
    auto& save = *game_.var().saveDataObject;
    if (_arrTipPrize[p] == "game") {
        popUp_->at("mc").gotoAndStop(1);
        showBadge(root_.at("btScratch"), save.i("scratch"));
    } else {
        popUp_->at("mc").gotoAndStop(2);
        showPunctaj(game_);
    }
    popUp_->at("txtT").setText("x " + std::to_string(_arrNrPrize[p]));
    auto& close = popUp_->at("btX");
    close.setHandCursor(true);
    rt().input().on(close, PointerKind::Tap, popControls_, [this](const PointerEvent&) { closePopUp(); });
}

void spinGameClass::closePopUp() {
    popControls_.cancelAll();
    rain_.reset();
    if (popUp_) popUp_->removeFromParent();
    popUp_.reset();
    strip().setY(0);
    enableGame();
}

void spinGameClass::closeGame() {
    disableGame();
    spinMc_->setVisible(false);
    spinMc_->report("closeGame");
}

}  // namespace curavel
