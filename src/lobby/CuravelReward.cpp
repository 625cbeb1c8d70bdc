// Back from a treatment: the interstitial cadence, the graded coin, XP and level-ups.

#include "lobby/Curavel.h"
#include "lobby/xpBar.h"
#include "reusables/Game.h"
#include "reusables/SaveData.h"
#include "reusables/ads/adsClass.h"
#include "reusables/needRule.h"
#include "reusables/rating/rateAppClass.h"
#include "screens/promotion/interstitialaAs.h"

namespace curavel {

using namespace engine;

// Any earlier promotion is destroyed before the new one is built. The handlers go through defer
// because closeInterWe destroys promo_, the object whose view is reporting the event.
void Curavel::loadInterWe() {
    promo_.reset();
    promo_ = std::make_unique<interstitialaAs>(rt(), rt().settings().get("promotion_server", ""));
    auto& view = promo_->view();
    auto close = [this](DisplayObject&) { defer([this] { closeInterWe(); }); };
    listen(view, "FALSE", close);
    listen(view, "EXIT", close);
    listen(view, "TRUE", [this](DisplayObject&) {
        defer([this] {
            // Once the promotion has reported "TRUE", neither answer is listened for again; "EXIT"
            // stays connected, so the view can still be closed.
            unlisten(promo_->view(), "TRUE");
            unlisten(promo_->view(), "FALSE");
            // Our own game is not promoted to its own players.
            if (!promo_->verifyAppID(rt().platform().appId())) closeInterWe();
        });
    });
    promo_->show(root_);
}

void Curavel::closeInterWe() { promo_.reset(); }

// Counts the customer, then pays either at once or after an interstitial; both ways lead to
// primesteBanut. With two customers counted, the next makes the count 3, and 3 % 3 == 0 puts the
// interstitial first.
void Curavel::rewardStart() {
    auto& var = game_.var();
    var._nrCliente += 1;
    // The guided game's second customer brings the first interstitial; the count starts there.
    if (tutorialRunning() && tutorialStep() == 2) {
        var._nrCliente = 0;
        loadInterAdmob();
        return;
    }
    if (var._nrCliente % 3 == 0) {
        loadInterAdmob();
        return;
    }
    primesteBanut(var._statie);
}

// The overlay stays up until closeAdMob removes it, and the reward waits there too.
void Curavel::loadInterAdmob() {
    auto& var = game_.var();
    waitFer_ = rt().layouts().build("wait_overlay");
    root_.addChild(waitFer_);
    adopt(waitFer_);
    // Without the ads object no closing event would come and the customer would never be paid, so
    // the closing step is called directly.
    if (!var.adsEv) {
        closeAdMob();
        return;
    }
    // The wrapper answers every call with exactly one "closeInterstitial", after this call.
    listen(var.adsEv->view(), "closeInterstitial",
           [this](DisplayObject&) { defer([this] { closeAdMob(); }); });
    var.adsEv->showInterstitial();
}

// Reached with or without an interstitial, hence the checks. The listener is dropped here, or the
// next interstitial would run this twice and pay twice.
void Curavel::closeAdMob() {
    if (auto& ads = game_.var().adsEv) unlisten(ads->view(), "closeInterstitial");
    if (waitFer_) waitFer_->removeFromParent();
    waitFer_.reset();
    primesteBanut(game_.var()._statie);
}

// Brings the treated station to the middle of the stage at scale 1, as far as the camera limits
// allow, then grades, shows the coin and fills chairs. gradeAndPay must come before showCoin,
// which needs the grade.
void Curavel::primesteBanut(int station) {
    coinStation_ = station;
    lobbyMc_->setScale(1);
    Vec2 view = camera_.positionFor(walks_.stationFocus[static_cast<std::size_t>(station)], 1);
    lobbyMc_->setPosition(view.x, view.y);
    int grade = gradeAndPay(station);
    showCoin(station, grade);
    // A treated customer may bring others, seated at once.
    if (_clientRamas < 2 && !tutorialRunning())
        seatExtraCustomers(grade == 0   ? rt().rng().roundTimes(1)
                           : grade == 1 ? 1
                                        : rt().rng().roundTimes(1) + 1);
    showTaskAfterTreatment();
}

// The satisfaction grade (0 sad, 1 neutral, 2 happy), and the coins and XP it is worth at
// the station's level. Every station, flu too, is graded by the same draw.
int Curavel::gradeAndPay(int station) {
    auto& save = *game_.var().saveDataObject;
    auto& t = data_.rewards;
    int grade = 1;
    if (tutorialRunning()) {
        // The guided game pays exactly: happy for the first customer, neutral after.
        grade = tutorialStep() == 0 ? 2 : 1;
    } else {
        // With the default limits of 16 and 41, a draw of 15 is sad, 16 to 40 is neutral and 41 or
        // more is happy.
        int v = rt().rng().roundTimes(100);
        grade = v < t.sadBelow ? 0 : v < t.neutralBelow ? 1 : 2;
    }
    // Table rows count from 0 and levels from 1: level 3 reads row 2. The clamp keeps a saved
    // level of 0 on the first row and anything above 5 on the last.
    int row =
        std::clamp(static_cast<int>(save.at("levelStation", static_cast<std::size_t>(station))), 1, 5) - 1;
    // The coins are just remembered here and reach the save data in actualizeazaBani, after the
    // child has tapped the coin. The XP is added to the save data right away.
    _bani = t.coins[static_cast<std::size_t>(row)][static_cast<std::size_t>(grade)].get<int>();
    _valXP = t.xp[static_cast<std::size_t>(grade)].get<int>();
    save.add("xp", _valXP);
    return grade;
}

void Curavel::showCoin(int station, int grade) {
    auto& coin = lobbyMc_->at("ban_" + std::to_string(station));
    // The resting place is noted before clickBan sends the coin flying, so that actualizeazaBani
    // can put it back.
    coinHome_ = {coin.x(), coin.y()};
    // The looks run opposite to the grades: happy (2) is look 1, neutral (1) is look 2 and sad (0)
    // is look 3.
    coin.at("feteMc").gotoAndStop(3 - grade);
    coin.at("feteMc").setVisible(true);
    actionChannel_.play(grade == 0 ? "sad_face" : grade == 1 ? "meh_face" : "happy_face");
    coin.setVisible(true);
    coin.setAlpha(1);
    listen(coin, "finalAnim", [this](DisplayObject&) { defer([this] { finalAnimBan(); }); });
    coin.gotoAndPlay(tutorialRunning() ? 2 : rt().rng().roundTimes(1) + 2);
}

// Free chairs from the first on get a customer each, without a walk, until `count` sit.
void Curavel::seatExtraCustomers(int count) {
    auto& var = game_.var();
    _arrStatiiDeblocate = unlockedNeeds();
    for (int i = 0; i < 5 && count > 0; ++i) {
        auto ui = static_cast<std::size_t>(i);
        // A taken chair is passed over without using up the count. If the free chairs run out
        // first, the remaining customers are dropped.
        if (var._arrLocuriScaune[ui] != 0) continue;
        var._arrLocuriScaune[ui] = 1;
        auto& seated = chair(i);
        seated.gotoAndStop(var._arrOrdineClientiScaun[ui]);
        seated.setVisible(true);
        seated.setAlpha(1);
        int need = drawNeed();
        seated.at("bula").gotoAndStop(need);
        seated.at("bula").setVisible(true);
        // Must be the same number as the look given to "bula", so that what the child sees matches
        // what is stored for the chair.
        var._arrOrdineActiune[ui] = need;
        ++_clientRamas;
        --count;
    }
}

// The coin takes taps from here on, not while its opening animation still plays.
void Curavel::finalAnimBan() {
    auto& coin = lobbyMc_->at("ban_" + std::to_string(coinStation_));
    unlisten(coin, "finalAnim");
    if (!coin.children().empty()) coin.children().front()->gotoAndStop(2);
    on(coin, PointerKind::Tap, [this](const PointerEvent&) { clickBan(); });
    coin.setHandCursor(true);
    coinWaiting_ = true;
    if (tutorialRunning() && coinStation_ == 0) pointInScene(coin);
}

void Curavel::clickBan() {
    auto& coin = lobbyMc_->at("ban_" + std::to_string(coinStation_));
    // Taps are cut off first: a second tap during the flight would start another flight and pay
    // the coin again.
    offAll(coin);
    coin.setHandCursor(false);
    coinWaiting_ = false;
    if (auto* arrow = lobbyMc_->child("mcSageata")) arrow->setVisible(false);
    coin.at("feteMc").setVisible(false);
    if (auto* mc = coin.child("mc")) mc->gotoAndStop(3);
    actionChannel_.play("iei_ban");
    auto& counter = rootObj("mcPunctaj");
    // The coin moves in the lobby's coordinates, which shift with pan and zoom, so the counter's
    // origin is converted through the stage.
    Vec2 to = lobbyMc_->stageToLocal(counter.localToStage({0, 0}));
    TweenOptions fly;
    fly.seconds = 0.5;
    fly.onComplete = [this] { actualizeazaBani(); };
    tween(coin, {{"x", to.x}, {"y", to.y}, {"alpha", 0.5}}, fly);
}

// Pays the coins, then returns the station's coin to its hidden resting state, because the next
// treatment there uses the same object.
void Curavel::actualizeazaBani() {
    auto& save = *game_.var().saveDataObject;
    save.add("punctaj", _bani);
    text(rootObj("mcPunctaj"), "txtPunctaj").setText(std::to_string(save.i("punctaj")));
    auto& coin = lobbyMc_->at("ban_" + std::to_string(coinStation_));
    coin.gotoAndStop(1);
    coin.setPosition(coinHome_.x, coinHome_.y);
    coin.at("feteMc").setVisible(true);
    if (!coin.children().empty()) coin.children().front()->gotoAndStop(1);
    if (auto* mc = coin.child("mc")) mc->gotoAndStop(1);
    coin.setVisible(false);
    coin.setAlpha(1);
    animPunctaj();
}

void Curavel::animPunctaj() {
    bounceCounter([this] { reiaGame(); });
}

// Grows the counter and shrinks it back, half a second each, then calls `then`. The resting scale
// is read at the start, so the counter must be at rest when this is called.
void Curavel::bounceCounter(std::function<void()> then) {
    auto& counter = rootObj("mcPunctaj");
    double sx = counter.scaleX(), sy = counter.scaleY();
    TweenOptions grow;
    grow.seconds = 0.5;
    grow.ease = Ease::BounceOut;
    grow.onComplete = [this, counter = DisplayRef(counter), sx, sy, then = std::move(then)] {
        TweenOptions shrink;
        shrink.seconds = 0.5;
        shrink.ease = Ease::BounceOut;
        shrink.onComplete = then;
        tween(*counter, {{"scaleX", sx}, {"scaleY", sy}}, shrink);
    };
    tween(counter, {{"scaleX", sx * 1.7}, {"scaleY", sy * 1.5}}, grow);
}

void Curavel::reiaGame() {
    lobbyMc_->at("ban_" + std::to_string(coinStation_)).setVisible(false);
    enableElem();
    if (tutorialRunning()) {
        auto& save = *game_.var().saveDataObject;
        // The step moves on before loadTutorial runs, so that the guide is loaded for the new
        // step.
        save.set("pasTutorial", save.i("pasTutorial") + 1);
        animXPPuncte();
        loadTutorial();
        return;
    }
    homeView();
    int treated = game_.var()._nrCliente;
    // Zero is excluded because 0 % 3 is also 0, and rewardStart sets the count to 0 during the
    // guided game.
    if (treated > 0 && treated % 3 == 0) arataIconUrgenta();
    goClient();
    countTreatedCustomer(game_.var()._statie);
}

// Plays the "+XP" animation for treatments and purchases alike. It grants nothing itself: the
// caller must already have set _valXP and added the XP to the save data.
void Curavel::animXPPuncte() {
    animXP_ = rt().layouts().build("anim_xp");
    root_.addChild(animXP_);
    adopt(animXP_);
    text(*animXP_, "txtXP").setText("+" + std::to_string(_valXP));
    actionChannel_.play("primesti_xp");
    listen(*animXP_, "finalAnimPunctaj", [this](DisplayObject&) { defer([this] { finalAnimPunctaj(); }); });
    animXP_->gotoAndPlay(1);
}

void Curavel::finalAnimPunctaj() {
    auto& var = game_.var();
    auto& save = *var.saveDataObject;
    if (animXP_) animXP_->removeFromParent();
    animXP_.reset();
    long xp = save.i("xp");
    auto& bar = rootObj("mcBar");
    text(bar, "txtProcent").setText(xpText(std::min(xp, kXpPerLevel)));
    // Looks start at 1, so 0 XP still gives look 1, and XP beyond the bar's last look stops there.
    int target = static_cast<int>(std::clamp(xp, 1L, static_cast<long>(bar.lookCount())));
    if (_valXP > 1) {
        // One look per display update until the bar reaches the XP.
        cancelBarFill();
        // The handler stays registered after reaching the target, where it does nothing. A
        // previous one has to be cancelled first, or two would step the bar towards different
        // targets.
        rt().onTick(barFill_, [bar = DisplayRef(bar), target] {
            if (bar->look() < target) bar->gotoAndStop(bar->look() + 1);
        });
    } else {
        bar.gotoAndStop(std::min(bar.lookCount(), bar.look() + _valXP));
    }
    var._finLevel = false;
    // Reaching kXpPerLevel exactly is enough for a level-up. In that case the lobby stays as it is
    // until finalAnimLevelUp resumes it.
    if (xp < kXpPerLevel) {
        resumeLobby();
    } else {
        levelUP();
    }
}

// The whole level-up is saved as it starts, in one go: a game ended during its animation
// keeps the level it showed, and never hands out its three tasks twice.
void Curavel::levelUP() {
    auto& save = *game_.var().saveDataObject;
    if (auto* task = root_.child("mcTask")) task->setVisible(false);
    animLevelUp_ = rt().layouts().build("anim_level_up");
    root_.addChild(animLevelUp_);
    adopt(animLevelUp_);
    auto& txt = text(*animLevelUp_, "txtLevel");
    txt.setVisible(false);
    // The old level is read before the add, because the animation first shows it and swaps in the
    // new one at "level2".
    long level = save.i("level");
    txt.setText(std::to_string(level));
    long next = save.add("level", 1);
    save.set("xp", 0);  // XP past the bar's end is lost
    save.add("nrTask", 3);
    // Holds from the step to level 8 onwards.
    if (next > 7) adaugaTaskuri();
    actionChannel_.play("level_up");
    listen(*animLevelUp_, "level1", [txt = DisplayRef(txt)](DisplayObject&) { txt->setVisible(true); });
    listen(*animLevelUp_, "level2",
           [txt = DisplayRef(txt), next](DisplayObject&) { txt->setText(std::to_string(next)); });
    listen(*animLevelUp_, "finalAnim", [this](DisplayObject&) { defer([this] { finalAnimLevelUp(); }); });
    animLevelUp_->gotoAndPlay(1);
}

void Curavel::finalAnimLevelUp() {
    auto& var = game_.var();
    auto& save = *var.saveDataObject;
    animLevelUp_->removeFromParent();
    animLevelUp_.reset();
    long level = save.i("level");
    auto& bar = rootObj("mcBar");
    text(bar, "txtLevel").setText(std::to_string(level));
    text(bar, "txtProcent").setText(xpText(0));
    // A bar still filling must be stopped before the reset, or its tick handler would climb from
    // look 1 towards the old target again.
    cancelBarFill();
    bar.gotoAndStop(1);
    text(rootObj("mcPunctaj"), "txtPunctaj").setText(std::to_string(save.i("punctaj")));
    // The level has already been raised, so this is the step from 2 to 3. The request waits for a
    // moment without pop-ups and keeps its own copy of the pointer until then.
    if (level == 3 && var.rateAppVar)
        game_.hooks().whenNoPopUp([rate = var.rateAppVar] { rate->showRatingDialog(); });
    actionChannel_.play("click_task");
    setTask();
    resumeLobby();
    if (level == 2) loadInterWe();
}

}  // namespace curavel
