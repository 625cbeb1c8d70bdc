// The ambulance emergency: an icon on offer after every third customer, the view out to the
// ambulance and back, and a bonus coin. It pays coins only: no XP, no task counts it.
#include "lobby/Curavel.h"
#include "reusables/Game.h"
#include "reusables/SaveData.h"
#include "reusables/idleHint.h"

namespace curavel {

using namespace engine;

namespace {
constexpr std::int64_t kOfferMs = 10000, kAmbulanceMs = 3000, kBonusMs = 3000;
constexpr int kBonusCoins = 30;
// The siren runs 2.5 s a pass: enough passes to outlast the offer and the trip out.
constexpr int kSirenRepeats = 6;

TweenOptions linear(double seconds, std::function<void()> then) {
    TweenOptions o;
    o.seconds = seconds;
    o.onComplete = std::move(then);
    return o;
}

TweenOptions bounceIn(std::function<void()> then) {
    TweenOptions o = linear(1, std::move(then));
    o.ease = Ease::BounceOut;
    return o;
}
}  // namespace

// Both live on the root and outlast a visit, so each visit puts them back where they rest.
void Curavel::restAmbulanceHud() {
    if (auto* icon = root_.child("icon_ambulanta")) {
        icon->gotoAndStop(1);
        icon->setPosition(walks_.iconRest.x, walks_.iconRest.y);
        icon->setHandCursor(false);
    }
    if (auto* coin = root_.child("mcBanutAmb")) {
        coin->gotoAndStop(1);
        coin->setVisible(false);
        coin->setPosition(walks_.bonusRest.x, walks_.bonusRest.y);
        coin->setHandCursor(false);
    }
}

void Curavel::arataIconUrgenta() {
    auto& icon = rootObj("icon_ambulanta");
    actionChannel_.play("click_task");
    icon.setPosition(walks_.iconRest.x, walks_.iconRest.y);
    iconSlide_ = tween(icon, {{"x", walks_.iconShown.x}, {"y", walks_.iconShown.y}},
                       bounceIn([this] { finalTweenIcon(); }));
}

void Curavel::finalTweenIcon() {
    auto& icon = rootObj("icon_ambulanta");
    _bolUrgenta = true;
    icon.gotoAndStop(2);
    icon.setHandCursor(true);
    on(icon, PointerKind::Tap, [this](const PointerEvent&) { trimiteUrgenta(); });
    _timpUrgenta = after(kOfferMs, [this] { dispareIconUrgenta(); });
    ambulanceChannel_.play("ambulance", kSirenRepeats);
}

void Curavel::dispareIconUrgenta() {
    _bolUrgenta = false;
    auto& icon = rootObj("icon_ambulanta");
    offAll(icon);
    iconSlide_.stop();
    restAmbulanceHud();
    ambulanceChannel_.channel().stop();
}

void Curavel::withdrawUrgenta() {
    // Also while it is still sliding in: it would otherwise come on offer under a level.
    if (!_bolUrgenta && !iconSlide_.running()) return;
    _timpUrgenta.cancel();
    dispareIconUrgenta();
}

// Another screen over the lobby, a walk or a reward under way keeps the lobby's controls
// off, and the shop or a purchase being placed has the lobby's attention; the icon waits
// for them, so the trip out never leaves one of those half done.
void Curavel::trimiteUrgenta() {
    if (!_bolUrgenta || !lobbyOn_ || bb_ || leavingShop_ || _bolAnimElem) return;
    disableLobby();
    disableElem();
    ambulanceAway_ = true;
    rt().input().stopDrag();
    _dragBol = true;
    _bolUrgenta = false;
    _timpUrgenta.cancel();
    auto& icon = rootObj("icon_ambulanta");
    offAll(icon);
    restAmbulanceHud();
    amb1Home_ = {lobbyMc_->at("mcAmb1").x(), lobbyMc_->at("mcAmb1").y()};
    amb2Home_ = {lobbyMc_->at("mcAmb2").x(), lobbyMc_->at("mcAmb2").y()};
    Vec2 p = camera_.zoomed({lobbyMc_->x(), lobbyMc_->y()}, lobbyMc_->scaleX(), 1);
    lobbyMc_->setScale(1);
    lobbyMc_->setPosition(p.x, p.y);
    panView(walks_.ambulanceFocus, [this] { finaltweenLobby1(); });
}

void Curavel::panView(Vec2 focus, std::function<void()> then) {
    Vec2 to = camera_.positionFor(focus, 1);
    tween(*lobbyMc_, {{"x", to.x}, {"y", to.y}}, linear(1, std::move(then)));
}

void Curavel::finaltweenLobby1() {
    auto& amb = lobbyMc_->at("mcAmb1");
    amb.at("mcUrg").setVisible(true);
    amb.setHandCursor(true);
    on(amb, PointerKind::Tap, [this](const PointerEvent&) { clickAmbulanta(); });
    _timpUrgenta = after(kAmbulanceMs, [this] { dispareIconAmbulanta(); });
}

void Curavel::clickAmbulanta() {
    auto& amb = lobbyMc_->at("mcAmb1");
    offAll(amb);
    amb.setHandCursor(false);
    _timpUrgenta.cancel();
    ambulanceChannel_.channel().stop();
    _trimisUrgenta = true;
    amb.at("mcUrg").setVisible(false);
    tween(amb, {{"x", walks_.amb1Away.x}, {"y", walks_.amb1Away.y}}, linear(0.5, [this] { tween2Lobby(); }));
}

void Curavel::tween2Lobby() { panView(walks_.ambulance2Focus, [this] { anim2Ambulanta(); }); }

void Curavel::anim2Ambulanta() {
    auto& amb = lobbyMc_->at("mcAmb2");
    amb.setPosition(walks_.amb2From.x, walks_.amb2From.y);
    amb.setVisible(true);
    tween(amb, {{"x", walks_.amb2To.x}, {"y", walks_.amb2To.y}}, linear(1, [this] { dispareIconAmbulanta(); }));
}

void Curavel::dispareIconAmbulanta() {
    auto& amb = lobbyMc_->at("mcAmb1");
    offAll(amb);
    amb.setHandCursor(false);
    ambulanceChannel_.channel().stop();
    panView(walks_.homeFocus, [this] { restartTimpUrgenta(); });
}

void Curavel::restartTimpUrgenta() {
    auto& amb1 = lobbyMc_->at("mcAmb1");
    auto& amb2 = lobbyMc_->at("mcAmb2");
    amb1.setPosition(amb1Home_.x, amb1Home_.y);
    amb1.at("mcUrg").setVisible(false);
    amb2.setPosition(amb2Home_.x, amb2Home_.y);
    amb2.setVisible(false);
    ambulanceAway_ = false;
    if (_trimisUrgenta) {
        _trimisUrgenta = false;
        arataBanutAmbulanta();
    }
    enableLobby();
    enableElem();
}

void Curavel::arataBanutAmbulanta() {
    auto& coin = rootObj("mcBanutAmb");
    coin.setPosition(walks_.bonusRest.x, walks_.bonusRest.y);
    coin.setVisible(true);
    tween(coin, {{"x", walks_.bonusShown.x}, {"y", walks_.bonusShown.y}}, bounceIn([this] { finalTweenBanut(); }));
}

void Curavel::finalTweenBanut() {
    auto& coin = rootObj("mcBanutAmb");
    coin.gotoAndStop(2);
    coin.setHandCursor(true);
    on(coin, PointerKind::Tap, [this](const PointerEvent&) { iaBanutAmbulanta(); });
    _timpUrgenta = after(kBonusMs, [this] { resetBanAmbulanta(); });
}

void Curavel::resetBanAmbulanta() {
    offAll(rootObj("mcBanutAmb"));
    restAmbulanceHud();
}

void Curavel::iaBanutAmbulanta() {
    resetBanAmbulanta();
    _timpUrgenta.cancel();
    actionChannel_.play("iei_ban");
    auto& save = *game_.var().saveDataObject;
    save.add("punctaj", kBonusCoins);
    text(rootObj("mcPunctaj"), "txtPunctaj").setText(std::to_string(save.i("punctaj")));
    reversePunctaj2();
    if (hint_) hint_->progress();
}

void Curavel::reversePunctaj2() { bounceCounter({}); }

}  // namespace curavel
