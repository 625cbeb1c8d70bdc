// The lobby's controls as a whole, the view (drag and pinch) and the lobby's buttons.
#include "lobby/Curavel.h"
#include "lobby/tasks/taskBarClass.h"
#include "reusables/ButtonClass.h"
#include "reusables/Game.h"
#include "reusables/SaveData.h"
#include "reusables/idleHint.h"
#include "screens/scratch/scratchGameClass.h"
#include "screens/shop/shopClass.h"
#include "screens/spin/spinGameClass.h"

namespace curavel {

using namespace engine;

// A button on show either answers or looks asleep; a bonus game's shade says so over them
// already. The guided game answers none of them but the shop button, once its step offers it.
void Curavel::lookButtons() {
    bool asleep = !lobbyOn_ && !miniGame_;
    bool guided = tutorialRunning();
    auto look = [&](DisplayObject* b, bool offered) {
        if (b) b->setAlpha((guided ? offered && lobbyOn_ : !asleep) ? 1 : kAsleepAlpha);
    };
    look(root_.child("btShop"), tutorialShop_);
    look(root_.child("btSpin"), false);
    look(root_.child("btScratch"), false);
    look(lobbyMc_ ? lobbyMc_->child("btMore") : nullptr, false);
}

void Curavel::enableLobby() {
    if (lobbyOn_) return;
    lobbyOn_ = true;
    lookButtons();
    if (tutorialRunning()) {
        enableTutorialControls();
        return;
    }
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
    if (auto* more = lobbyMc_->child("btMore"); more && game_.var()._moreGames) {
        more->setVisible(true);
        more->setHandCursor(true);
        in.on(*more, PointerKind::Tap, s, [this](const PointerEvent&) { moreGames(); });
    }
    for (int i = 0; i < 5; ++i) {
        auto& hit = chair(i).at("hit");
        in.on(hit, PointerKind::Press, s, [this, i](const PointerEvent&) { pressClient(i); });
        in.on(hit, PointerKind::Tap, s, [this, i](const PointerEvent&) { alegeClient(i); });
        hit.setHandCursor(true);
    }
    // A tap, not any release: a drag of the view often ends on the bar.
    in.on(taskBar(), PointerKind::Tap, s, [this](const PointerEvent&) { loadTaskBar(); });
    taskBar().setHandCursor(true);
    watchPointer();
    if (hint_) hint_->progress();
}

void Curavel::disableLobby() {
    if (!lobbyOn_) return;
    lobbyOn_ = false;
    for (auto& b : buttons_) b->removeAll();
    buttons_.clear();
    lookButtons();
    lobbyControls_.cancelAll();
    for (int i = 0; i < 5; ++i) chair(i).at("hit").setHandCursor(false);
    taskBar().setHandCursor(false);
    carryCandidate_ = -1;
    if (carried_ >= 0) {
        // Whatever takes the lobby's input away puts a carried customer back.
        auto& c = chair(carried_);
        rt().input().stopDrag();
        c.setScale(carriedScale_);
        c.setPosition(carriedHome_.x, carriedHome_.y);
        auto keep = lobbyMc_->removeChild(c);
        lobbyMc_->addChildAt(keep, std::min(carriedDepth_, lobbyMc_->children().size()));
        carried_ = -1;
    }
}

// Look 1 is an empty slot, so just the decorated ones get a handler. The choice is made at the
// time of the call: after a slot changes, disableElem and then enableElem are needed for the
// handlers to match.
void Curavel::enableElem() {
    if (elemOn_ || tutorialRunning()) return;
    elemOn_ = true;
    for (int g = 0; g < 3; ++g)
        for (int i = 0; i < _nrElemSc[static_cast<std::size_t>(g)]; ++i)
            if (slot(g, i).look() > 1)
                rt().input().on(slot(g, i), PointerKind::Release, elemControls_,
                                [this, g, i](const PointerEvent&) { clickDeleteElem(g, i); });
}

void Curavel::disableElem() {
    if (!elemOn_) return;
    elemOn_ = false;
    elemControls_.cancelAll();
}

void Curavel::downLobby() {
    // A press on a customer may lift her: the view stays where it is.
    if (_dragBol && carryCandidate_ < 0) {
        _dragBol = false;
        rt().input().startDrag(*lobbyMc_, camera_.limits(lobbyMc_->scaleX()));
    }
    _timpD = rt().clock().wallMs();
    pressedAt_ = rt().input().pointer();
}

idleHint::Aim Curavel::nextHint() {
    if (coinWaiting_) {
        // The coin stands on its station: a hand from above would seem to show the station.
        idleHint::Aim coin{&lobbyMc_->at("ban_" + std::to_string(coinStation_))};
        coin.fromBelow = true;
        return coin;
    }
    // The list asks nothing of the child but to be put away; the hand lies on the list, not
    // on the dim around it, which puts it away too.
    if (taskList_) {
        if (!taskList_->closable()) return nullptr;
        idleHint::Aim close{&taskList_->view().at("btX")};
        close.fromLeft = true;
        return close;
    }
    if (!lobbyOn_ || carried_ >= 0 || root_.child("settingsClass") || miniGame_) return nullptr;
    // The offer lasts a few seconds only: it goes first, and a tap on it works from here.
    if (_bolUrgenta) return &rootObj("icon_ambulanta");
    if (_bolAnimElem) return slotToShow();
    if (_clientAles >= 0 && chair(_clientAles).visible())
        return &lobbyMc_->at(stationName(chair(_clientAles).at("bula").look() - 1));
    for (int i = 0; i < 5; ++i)
        if (chair(i).visible() && chair(i).alpha() > 0) return &chair(i);
    return nullptr;
}

// While a bought decoration waits for its place, the hand shows a slot on the screen, an
// empty one if there is one.
DisplayObject* Curavel::slotToShow() {
    int g = placingGroup_;
    DisplayObject* best = nullptr;
    for (int i = 0; i < _nrElemSc[std::size_t(g)]; ++i) {
        auto& s = slot(g, i);
        Vec2 c = s.boundsOnStage().centre();
        if (c.x < 60 || c.x > 964 || c.y < 60 || c.y > 540) continue;
        if (s.look() == 1) return &s;
        if (!best) best = &s;
    }
    return best;
}

DisplayObject* Curavel::hintTarget() const { return hint_ ? hint_->target() : nullptr; }

// Does nothing when no view drag is running, so other methods can call it just in case before they
// disable the lobby.
void Curavel::upLobby() {
    if (!_dragBol) {
        rt().input().stopDrag();
        _dragBol = true;
    }
}

void Curavel::onZoom(double fx, double fy) {
    // A customer in the hand stays there; a pinch that begins on one is about the view.
    if (carried_ >= 0) return;
    carryCandidate_ = -1;
    rt().input().stopDrag();
    // A quick pinch (or a wheel step) may jump past the limit, and the gesture may end
    // there: the scene never shrinks below the stage, whose background would show.
    double s0 = lobbyMc_->scaleX(), s = std::max(zoomStep(s0, fx, fy), camera_.coverScale());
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
    if (choosing()) return;
    auto& var = game_.var();
    leavingShop_.reset();
    bb_.reset();
    _openShop = true;
    auto& button = rootObj("btShop");
    button.setVisible(false);
    // The panel goes over the lobby and its buttons, under the pop-ups.
    bb_ = std::make_unique<shopClass>(game_, root_, root_.indexOf(button) + 1, tutorialRunning());
    slideShop(shopClass::kShownY);
    bb_->enableShop();
    listen(bb_->view(), "closeShop", [this](DisplayObject&) { defer([this] { closeShop(); }); });
    if (!tutorialRunning() && !var._statieBol)
        listen(bb_->view(), "verificaTask",
               [this](DisplayObject&) { defer([this] { verifyCompletTask(); }); });
    actionChannel_.play("butoane");
}

void Curavel::slideShop(double y, std::function<void()> then) {
    if (!bb_) return;
    TweenOptions slide;
    slide.seconds = 0.5;
    slide.onComplete = std::move(then);
    tween(bb_->view(), {{"y", y}}, slide);
}

void Curavel::closeShop() {
    if (!_openShop || !bb_) return;
    _openShop = false;
    auto& var = game_.var();
    if (var._bolShop) {
        slideShop(shopClass::kHiddenY);
        itemChosen();
        return;
    }
    actionChannel_.play("butoane");
    bb_->disableShop();
    unlisten(bb_->view(), "verificaTask");
    slideShop(shopClass::kHiddenY, [this] { defer([this] { leavingShop_.reset(); }); });
    leavingShop_ = std::move(bb_);
    // The button is back on show at once; the panel on its way out must not catch its taps.
    leavingShop_->view().setMouseEnabled(false);
    leavingShop_->view().setMouseChildren(false);
    rootObj("btShop").setVisible(true);
    var._statieBol = false;
}

void Curavel::goGameSpin() {
    auto spin = std::make_unique<spinGameClass>(game_, root_);
    auto& view = spin->view();
    openMiniGame(std::move(spin), view);
}

void Curavel::goGameScratch() {
    auto card = std::make_unique<scratchGameClass>(game_, root_);
    auto& view = card->view();
    openMiniGame(std::move(card), view);
}

void Curavel::openMiniGame(std::unique_ptr<Screen> screen, DisplayObject& view) {
    actionChannel_.play("butoane");
    disableLobby();
    disableElem();
    miniGame_ = std::move(screen);
    lookButtons();
    listen(view, "closeGame", [this](DisplayObject&) { defer([this] { closeGame(); }); });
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
    auto& mg = game_.var()._moreGames;
    if (!mg || mg->parent()) return;
    root_.addChild(mg);
    actionChannel_.play("butoane");
    listen(*mg, "DA", [this](DisplayObject&) { defer([this] { closeMoreGames(); }); });
    // Back closes it, as its X does.
    rt().input().onBack(moreGamesShown_, [this] {
        defer([this] { closeMoreGames(); });
        return true;
    });
}

void Curavel::closeMoreGames() {
    moreGamesShown_.cancelAll();
    auto& mg = game_.var()._moreGames;
    if (!mg) return;
    unlisten(*mg, "DA");
    mg->removeFromParent();
}

// The title keeps the pop-up, so that one opened during a walk stays over the level. One
// pop-up at a time: a plate waiting for its answer keeps Settings shut.
void Curavel::settingsGames() {
    for (auto* plate : {"mcPlaca", "popDelete"})
        if (auto* o = root_.child(plate); o && o->visible()) return;
    game_.hooks().openSettings();
}

}  // namespace curavel
