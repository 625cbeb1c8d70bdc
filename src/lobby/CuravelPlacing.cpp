// The lobby side of a shop purchase: the chosen decoration is placed in a slot the child
// picks, or the previewed furnishing, station level or item is confirmed on the plate;
// only then are the coins taken. Also deleting a placed decoration.
#include <cmath>

#include "levels/stations.h"
#include "lobby/Curavel.h"
#include "reusables/Game.h"
#include "reusables/SaveData.h"
#include "screens/shop/shopClass.h"

namespace curavel {

using namespace engine;

namespace {
// Releases on the lobby this soon after the press are taps; later ones end a drag. A
// decorated slot asks for a quicker tap, so a drag that starts on a flower still drags.
constexpr std::int64_t kTapMs = 150, kSlotTapMs = 100;
constexpr double kBlinkSeconds = 0.3, kDimmedStation = 0.2;
// A finger that moved further than this between press and release was dragging the view.
constexpr double kTapTravel = 12;
}  // namespace

void Curavel::itemChosen() {
    auto& var = game_.var();
    disableElem();
    var._bolShop = false;
    if (var._cat == 0 && var._tmpElem <= 2) {
        // The child drags and zooms to find a slot; the stations sleep meanwhile.
        _bolAnimElem = true;
        placingGroup_ = var._tmpElem;
        int g = placingGroup_;
        for (int i = 0; i < _nrElemSc[static_cast<std::size_t>(g)]; ++i) {
            auto& s = slot(g, i);
            rt().input().on(s, PointerKind::Release, placingControls_,
                            [this, i](const PointerEvent&) { clickElemente(i); });
            s.setHandCursor(true);
            s.setMouseEnabled(true);
            s.setAlpha(1);
            animElementeShop(i);
        }
        dimStations(true);
        if (tutorialRunning()) {
            homeView();
            pointInScene(tutorialSlot());
            return;
        }
        // Back, or a tap beside the slots, says no, as the red button does. The slot that
        // takes a tap has had it by the time the tap is looked at here.
        rt().input().onBack(placingControls_, [this] {
            leavePlacing();
            return true;
        });
        rt().input().on(*lobbyMc_, PointerKind::Release, placingControls_, [this](const PointerEvent&) {
            Vec2 p = rt().input().pointer();
            bool still = std::hypot(p.x - pressedAt_.x, p.y - pressedAt_.y) < kTapTravel;
            if (!still || rt().clock().wallMs() - _timpD >= kTapMs) return;  // the end of a drag
            defer([this] { leavePlacing(); });
        });
        return;
    }
    upLobby();
    disableLobby();
    showPlate();
    focusPreview();
}

void Curavel::dimStations(bool dim) {
    for (int i = 0; i < 5; ++i) {
        lobbyMc_->at(stationName(i)).setAlpha(dim ? kDimmedStation : 1);
        lobbyMc_->at("loc_" + std::to_string(i)).setMouseEnabled(!dim);
    }
}

void Curavel::animElementeShop(int i) {
    auto& s = slot(placingGroup_, i);
    if (!_bolAnimElem) return settleSlot(s);
    TweenOptions fade;
    fade.seconds = kBlinkSeconds;
    fade.onComplete = [this, i] { reverseAlphaAnim(i); };
    tween(s, {{"alpha", 0}}, fade);
}

void Curavel::reverseAlphaAnim(int i) {
    auto& s = slot(placingGroup_, i);
    if (!_bolAnimElem) return settleSlot(s);
    TweenOptions fade;
    fade.seconds = kBlinkSeconds;
    fade.onComplete = [this, i] { animElementeShop(i); };
    tween(s, {{"alpha", 1}}, fade);
}

// An empty slot is unseen, and a tap there goes to whatever the child sees under it.
void Curavel::settleSlot(DisplayObject& s) {
    rt().tweens().stopAllOf(s);
    s.setAlpha(s.look() > 1 ? 1 : 0);
    s.setMouseEnabled(s.look() > 1);
    s.setHandCursor(false);
}

void Curavel::clickElemente(int i) {
    // The end of a drag; nothing drags during the guided game.
    if (!tutorialRunning() && rt().clock().wallMs() - _timpD >= kTapMs) return;
    hideArrows();
    auto& var = game_.var();
    int g = placingGroup_;
    _tmpEl = i;
    upLobby();
    disableLobby();
    auto& chosen = slot(g, i);
    _currFrame = chosen.look();
    _bolAnimElem = false;
    actionChannel_.play("pune_elem");
    placingControls_.cancelAll();
    for (int k = 0; k < _nrElemSc[static_cast<std::size_t>(g)]; ++k) settleSlot(slot(g, k));
    chosen.gotoAndStop(var._tmpOb + 2);
    settleSlot(chosen);
    showPlate();
}

// A tool bought in the shop shows nowhere in the lobby: the plate shows its card, price
// and all, so that the tick says yes to something.
void Curavel::showItemOnPlate() {
    auto& var = game_.var();
    auto* list = var._cat == 2 && bb_ ? bb_->pane().content() : nullptr;
    auto* card = list ? list->child("bt_" + std::to_string(var._tmpOb)) : nullptr;
    if (!card) return;
    auto& shown = plate_->addChild(card->cloneTree());
    shown.setMouseEnabled(false);
    shown.setMouseChildren(false);
    shown.setPosition(0, 0);
    // Centred just above the plate.
    Rect box = shown.boundsOnStage(), plate = plate_->boundsOnStage();
    Vec2 from = plate_->stageToLocal({box.x, box.y});
    Vec2 to = plate_->stageToLocal({plate.centre().x - box.w / 2, plate.y - 8 - box.h});
    shown.setPosition(to.x - from.x, to.y - from.y);
}

void Curavel::showPlate() {
    if (bb_) bb_->disableShop();
    plate_ = rt().layouts().build("shop_plate");
    root_.addChild(plate_);
    adopt(plate_);
    showItemOnPlate();
    on(plate_->at("but_v"), PointerKind::Tap, [this](const PointerEvent&) { acceptElem(); });
    // The guided first game only accepts.
    auto& reject = plate_->at("but_x");
    reject.setVisible(!tutorialRunning());
    if (tutorialRunning()) {
        pointOnTop(plate_->at("but_v"), false);
        return;
    }
    on(reject, PointerKind::Tap, [this](const PointerEvent&) { respingElem(); });
    // Back says no, as the red button does.
    rt().input().onBack(plateControls_, [this] {
        respingElem();
        return true;
    });
}

void Curavel::focusPreview() {
    auto& var = game_.var();
    std::optional<Vec2> focus;
    if (var._cat == 0 && var._tmpElem >= 3 && var._tmpElem <= 5)
        focus = walks_.furnishingFocus[static_cast<std::size_t>(var._tmpElem - 3)];
    if (var._cat == 1) focus = walks_.stationFocus[static_cast<std::size_t>(var._tmpElem)];
    // The floor, the walls and the items are seen from wherever the view is.
    if (!focus) return;
    lobbyMc_->setScale(1);
    Vec2 p = camera_.positionFor(*focus, 1);
    lobbyMc_->setPosition(p.x, p.y);
}

void Curavel::showStationLevel(int s) {
    auto& save = *game_.var().saveDataObject;
    // A station whose level is not built stays locked, whatever was bought for it.
    int level = stationBuilt(s) ? static_cast<int>(save.at("levelStation", static_cast<std::size_t>(s))) : 0;
    lobbyMc_->at(stationName(s)).gotoAndStop(level + 1);
}

void Curavel::acceptElem() {
    auto& var = game_.var();
    auto& save = *var.saveDataObject;
    plateControls_.cancelAll();
    plate_->removeFromParent();
    plate_.reset();
    if (auto* arrow = root_.child("mcSag")) arrow->setVisible(false);
    actionChannel_.play("cumperi");
    if (var._cat == 0 && var._tmpElem <= 2) {
        auto g = static_cast<std::size_t>(placingGroup_);
        auto row = save.value("arrValElem").at(g);
        row[static_cast<std::size_t>(_tmpEl)] = var._tmpOb + 2;
        save.setAt("arrValElem", g, row);
        dimStations(false);
    }
    bb_->puneValoriShop();
    if (var._cat == 1) showStationLevel(var._tmpElem);
    save.add("punctaj", -var._pretOb);
    text(rootObj("mcPunctaj"), "txtPunctaj").setText(std::to_string(save.i("punctaj")));

    if (var._cat == 0 && !tutorialRunning()) {
        // A decoration or furnishing earns 5 XP; the shop comes back after the XP animation.
        _bolElem = true;
        if (save.b("taskBol")) {
            verifyCompletTask();
        } else {
            save.add("xp", 5);
            _valXP = 5;
            animXPPuncte();
        }
        return;
    }
    if (tutorialRunning()) {
        save.add("pasTutorial", 1);
        homeView();
        _openShop = false;
        bb_.reset();
        rootObj("btShop").setVisible(true);
        loadTutorial();
        return;
    }
    enableLobby();
    enableElem();
    slideShopIn();
    verifyCompletTask();
}

void Curavel::respingElem() {
    auto& var = game_.var();
    plateControls_.cancelAll();
    plate_->removeFromParent();
    plate_.reset();
    if (var._cat == 0 && var._tmpElem <= 2) {
        auto& s = slot(placingGroup_, _tmpEl);
        s.gotoAndStop(_currFrame);
        settleSlot(s);
        dimStations(false);
    } else {
        bb_->resetValoriShop();
    }
    enableLobby();
    enableElem();
    slideShopIn();
}

void Curavel::leavePlacing() {
    if (!_bolAnimElem) return;
    _bolAnimElem = false;
    placingControls_.cancelAll();
    for (int k = 0; k < _nrElemSc[static_cast<std::size_t>(placingGroup_)]; ++k) settleSlot(slot(placingGroup_, k));
    dimStations(false);
    enableLobby();
    enableElem();
    slideShopIn();
}

// The choice on the plate or the blinking slots was made from the shop's lists: they stay
// out of reach until it is settled, or the choice would change under it.
bool Curavel::choosing() const { return plate_ || _bolAnimElem; }

void Curavel::slideShopIn() {
    if (!bb_ || choosing()) return;
    _openShop = true;
    slideShop(shopClass::kShownY);
    bb_->enableShop();
}

// After an animation: a choice still being placed keeps the lobby as placing left it.
void Curavel::resumeLobby() {
    if (choosing()) return;
    enableLobby();
    enableElem();
    reopenShopAfterPurchase();
}

void Curavel::reopenShopAfterPurchase() {
    if (!_bolElem || choosing()) return;
    _bolElem = false;
    slideShopIn();
}

void Curavel::clickDeleteElem(int g, int i) {
    if (rt().clock().wallMs() - _timpD >= kSlotTapMs) {
        upLobby();
        return;
    }
    auto& s = slot(g, i);
    // The sub-category comes from the slot's name: "f", "s" or "t".
    const std::string& name = s.name();
    _catEl = name[0] == 'f' ? 0 : name[0] == 's' ? 1 : 2;
    for (int k = 0; k < 3; ++k)
        for (int j = 0; j < _nrElemSc[static_cast<std::size_t>(k)]; ++j) {
            auto& other = slot(k, j);
            if (&other == &s) continue;
            if (auto* badge = other.child("mcDel"); badge && badge->visible()) {
                badge->setVisible(false);
                rt().input().offAll(badge->at("mc"), elemControls_);
            }
        }
    _tmpEl = i;
    auto& badge = s.at("mcDel");
    badge.setVisible(true);
    rt().input().on(badge.at("mc"), PointerKind::Tap, elemControls_,
                    [this](const PointerEvent&) { deleteElem(); });
}

void Curavel::deleteElem() {
    auto& badge = slot(_catEl, _tmpEl).at("mcDel");
    // What the pop-up puts to sleep it wakes again, and nothing more: a reward under way
    // wakes the lobby itself when it ends.
    wakeAfterDelete_ = lobbyOn_;
    disableElem();
    upLobby();
    disableLobby();
    rt().input().offAll(badge.at("mc"), elemControls_);
    popDelete_ = rt().layouts().build("shop_delete");
    root_.addChild(popDelete_);
    adopt(popDelete_);
    on(popDelete_->at("but_y"), PointerKind::Tap, [this](const PointerEvent&) { yesDelete(); });
    on(popDelete_->at("but_n"), PointerKind::Tap, [this](const PointerEvent&) { noDelete(); });
    rt().input().onBack(deleteControls_, [this] {
        noDelete();
        return true;
    });
}

void Curavel::yesDelete() {
    auto& save = *game_.var().saveDataObject;
    auto& s = slot(_catEl, _tmpEl);
    s.at("mcDel").setVisible(false);
    deleteControls_.cancelAll();
    popDelete_->removeFromParent();
    popDelete_.reset();
    s.gotoAndStop(1);
    settleSlot(s);
    auto row = save.value("arrValElem").at(static_cast<std::size_t>(_catEl));
    row[static_cast<std::size_t>(_tmpEl)] = 1;
    save.setAt("arrValElem", static_cast<std::size_t>(_catEl), row);
    // Nothing is paid back.
    actionChannel_.play("delete_ob");
    enableElem();
    if (wakeAfterDelete_) enableLobby();
}

void Curavel::noDelete() {
    slot(_catEl, _tmpEl).at("mcDel").setVisible(false);
    deleteControls_.cancelAll();
    popDelete_->removeFromParent();
    popDelete_.reset();
    enableElem();
    if (wakeAfterDelete_) enableLobby();
}

}  // namespace curavel
