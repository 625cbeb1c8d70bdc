// The lobby's controls as a whole, the view (drag and pinch) and the lobby's buttons.
#include "lobby/Curavel.h"
#include "lobby/lobbyPopup.h"
#include "reusables/Game.h"
#include "reusables/SaveData.h"

namespace curavel {

using namespace engine;

void Curavel::enableLobby() {
    if (lobbyOn_) return;
    lobbyOn_ = true;
    auto& in = rt().input();
    const Scope& s = lobbyControls_;
    buttons_.push_back(std::make_unique<ButtonClass>(rt(), rootObj("btShop"), [this] { goShop(); }));
    buttons_.push_back(std::make_unique<ButtonClass>(rt(), rootObj("btSpin"), [this] { goGameSpin(); }));
    buttons_.push_back(
        std::make_unique<ButtonClass>(rt(), rootObj("btScratch"), [this] { goGameScratch(); }));
    in.on(*lobbyMc_, PointerKind::Press, s, [this](const PointerEvent&) { downLobby(); });
    in.on(*lobbyMc_, PointerKind::Release, s, [this](const PointerEvent&) { upLobby(); });
    in.on(*lobbyMc_, PointerKind::ReleaseOutside, s, [this](const PointerEvent&) { upLobby(); });
    in.onPinch(*lobbyMc_, s, [this](double fx, double fy) { onZoom(fx, fy); });
    for (int i = 0; i < 5; ++i)
        in.on(lobbyMc_->at("loc_" + std::to_string(i)), PointerKind::Release, s,
              [this, i](const PointerEvent&) { alegeStatie(i); });
    if (auto* more = lobbyMc_->child("btMore"))
        in.on(*more, PointerKind::Tap, s, [this](const PointerEvent&) { moreGames(); });
    for (int i = 0; i < 5; ++i) {
        auto& hit = chair(i).at("hit");
        in.on(hit, PointerKind::Tap, s, [this, i](const PointerEvent&) { alegeClient(i); });
        hit.setHandCursor(true);
    }
}

void Curavel::disableLobby() {
    if (!lobbyOn_) return;
    lobbyOn_ = false;
    for (auto& b : buttons_) b->removeAll();
    buttons_.clear();
    lobbyControls_.cancelAll();
    for (int i = 0; i < 5; ++i) chair(i).at("hit").setHandCursor(false);
}

void Curavel::enableElem() {
    if (elemOn_) return;
    elemOn_ = true;
    // Deleting placed decorations comes with the decoration placing; the switch is kept
    // whole here so that callers already pair it with disableElem.
}

void Curavel::disableElem() {
    if (!elemOn_) return;
    elemOn_ = false;
    elemControls_.cancelAll();
}

void Curavel::downLobby() {
    if (_dragBol) {
        _dragBol = false;
        rt().input().startDrag(*lobbyMc_, camera_.limits(lobbyMc_->scaleX()));
    }
    _timpD = rt().clock().wallMs();
}

void Curavel::upLobby() {
    if (!_dragBol) {
        rt().input().stopDrag();
        _dragBol = true;
    }
}

void Curavel::onZoom(double fx, double fy) {
    rt().input().stopDrag();
    double s0 = lobbyMc_->scaleX(), s = zoomStep(s0, fx, fy);
    lobbyMc_->setScale(s);
    Vec2 p = camera_.zoomed({lobbyMc_->x(), lobbyMc_->y()}, s0, s);
    lobbyMc_->setPosition(p.x, p.y);
    if (rt().input().pointerDownNow()) {
        _dragBol = false;
        rt().input().startDrag(*lobbyMc_, camera_.limits(s));
    }
}

void Curavel::goShop() {
    game_.var()._statieBol = false;
    openShopPanel();
}

void Curavel::openShopPanel() {
    _openShop = true;
    rootObj("btShop").setVisible(false);
    if (auto* panel = root_.child("mcShop")) {
        TweenOptions slide;
        slide.seconds = 0.5;
        tween(*panel, {{"x", 0}}, slide);
    }
    actionChannel_.play("butoane");
    // The shop screen comes with its own work; with no shop to choose from, it closes
    // again at once with nothing chosen.
    defer([this] { closeShop(); });
}

void Curavel::closeShop() {
    if (!_openShop) return;
    _openShop = false;
    auto& var = game_.var();
    if (!var._bolShop) {
        actionChannel_.play("butoane");
        rootObj("btShop").setVisible(true);
    }
    var._statieBol = false;
}

void Curavel::goGameSpin() { openMiniGame("Spin wheel"); }
void Curavel::goGameScratch() { openMiniGame("Scratch card"); }

void Curavel::openMiniGame(const std::string& title) {
    actionChannel_.play("butoane");
    disableLobby();
    disableElem();
    miniGame_ = std::make_unique<lobbyPopup>(rt(), root_, title);
    listen(miniGame_->view(), "closeGame", [this](DisplayObject&) { defer([this] { closeGame(); }); });
}

void Curavel::closeGame() {
    actionChannel_.play("butoane");
    miniGame_.reset();
    refreshBadges();
    enableLobby();
    enableElem();
}

void Curavel::moreGames() {
    if (rt().clock().wallMs() - _timpD >= 150) return;
    // The more-games module is loaded by the shell once it exists.
    if (auto& mg = game_.var()._moreGames) root_.addChild(mg);
}

void Curavel::closeMoreGames() {
    if (auto& mg = game_.var()._moreGames) mg->removeFromParent();
}

// The title keeps the pop-up, so that one opened during a walk stays over the level.
void Curavel::settingsGames() { game_.hooks().openSettings(); }

}  // namespace curavel
