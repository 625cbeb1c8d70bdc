// The guided first game: a mode of the lobby in which each step offers the one control it
// needs and an arrow shows it. Two customers, a station bought, the first task taken and a
// flower placed; every amount works out exactly.
#include "lobby/Curavel.h"
#include "reusables/ButtonClass.h"
#include "reusables/Game.h"
#include "reusables/SaveData.h"
#include "reusables/hintOnShow.h"
#include "reusables/idleHint.h"
#include "screens/shop/shopClass.h"

namespace curavel {

using namespace engine;

namespace {
constexpr double kBobUnits = 16, kBobSeconds = 0.35;
// A few units a place: a new one every third tick, as the levels' arrows take.
constexpr double kBobStep = 3.0 / Clock::kTicksPerSecond;

// The object's own picture on the stage, without what hangs on it (a station's marker).
Rect ownBox(const DisplayObject& o) {
    Rect own = o.ownRect();
    return own.empty() ? o.boundsOnStage() : o.stageTransform().box(own);
}
}  // namespace

bool Curavel::tutorialRunning() const {
    auto& save = game_.var().saveDataObject;
    return save && save->b("_firstBol");
}

int Curavel::tutorialStep() const { return static_cast<int>(game_.var().saveDataObject->i("pasTutorial")); }

void Curavel::loadTutorial() {
    disableLobby();
    hideArrows();
    switch (tutorialStep()) {
        case 0:
        case 2:
            // A customer back from a level left before its end is the one to treat.
            if (_clientRamas > 0) {
                for (int i = 0; i < 5; ++i)
                    if (chair(i).visible()) pointInScene(chair(i));
            } else {
                goClient();
            }
            break;
        case 1: {
            game_.var()._statie = 0;
            lobbyMc_->setScale(1);
            Vec2 p = camera_.positionFor(walks_.stationFocus[0], 1);
            lobbyMc_->setPosition(p.x, p.y);
            // The station takes its taps on its tap area, whose top clears the marker.
            pointWhenLive([this] { pointInScene(lobbyMc_->at("loc_0")); });
            break;
        }
        case 3:
            homeView();
            actionChannel_.play("click_task");
            setTask();
            pointWhenLive([this] { pointOnTop(taskBar(), true); });
            break;
        case 4:
            finalTaskBar();
            return;
    }
    // After a customer the XP animation runs first; its end turns the step's controls on.
    if (!animXP_) enableLobby();
}

// An arrow asks for a tap that works the moment it shows: after the XP animation, whose end
// turns the step's controls on.
void Curavel::pointWhenLive(std::function<void()> point) {
    if (animXP_) {
        arrowWhenLive_ = std::move(point);
        return;
    }
    point();
}

// The controls of the step in hand, in place of the lobby's own.
void Curavel::enableTutorialControls() {
    auto& in = rt().input();
    const Scope& s = lobbyControls_;
    for (int i = 0; i < 5; ++i) {
        auto& hit = chair(i).at("hit");
        in.on(hit, PointerKind::Tap, s, [this, i](const PointerEvent&) { selectClient(i); });
        hit.setHandCursor(true);
    }
    auto station = [&](int i, std::function<void()> fn) {
        in.on(lobbyMc_->at("loc_" + std::to_string(i)), PointerKind::Release, s,
              [fn = std::move(fn)](const PointerEvent&) { fn(); });
    };
    // The customer's station: the first open one, as her need is.
    auto needs = unlockedNeeds();
    int open = needs.empty() ? 1 : needs.front() - 1;
    switch (tutorialStep()) {
        case 0:
        case 2:
            station(open, [this, open] { alegeStatie(open); });
            break;
        case 1:
            station(0, [this] { clickStatieTutorial(); });
            break;
        case 3:
            in.on(taskBar(), PointerKind::Release, s, [this](const PointerEvent&) { loadTaskBar(); });
            taskBar().setHandCursor(true);
            if (tutorialShop_) enableTutorialShopButton();
            break;
    }
    if (auto point = std::exchange(arrowWhenLive_, nullptr)) point();
}

void Curavel::clickStatieTutorial() {
    disableLobby();
    game_.var()._statie = 0;
    cumparaStatie();
}

void Curavel::enableTutorialShopButton() {
    tutorialShop_ = true;
    lookButtons();
    if (!lobbyOn_) return;
    buttons_.push_back(std::make_unique<ButtonClass>(rt(), rootObj("btShop"), [this] {
        disableLobby();
        hideArrows();
        goShop();
    }));
}

void Curavel::tutorialTaskListClosed() { pointOnTop(rootObj("btShop"), false); }

// The first task's reward ends the guided game: normal arrivals, then the lobby as it is.
void Curavel::endTutorial() {
    disableLobby();
    disableElem();
    game_.var().saveDataObject->set("_firstBol", false);
    goClient();
}

// The empty slot nearest the middle of the home view, clear of the interface at the edges.
DisplayObject& Curavel::tutorialSlot() {
    int g = placingGroup_;
    DisplayObject* best = &slot(g, 0);
    double bestD = 1e18;
    for (int i = 0; i < _nrElemSc[std::size_t(g)]; ++i) {
        auto& s = slot(g, i);
        Vec2 c = s.boundsOnStage().centre();
        double d = (c.x - 512) * (c.x - 512) + (c.y - 330) * (c.y - 330);
        if (s.look() == 1 && d < bestD) best = &s, bestD = d;
    }
    return *best;
}

void Curavel::hideArrows() {
    arrowBob_.cancelAll();
    for (auto* arrow : {root_.child("mcSag"), lobbyMc_->child("mcSageata")})
        if (arrow) {
            arrow->gotoAndStop(1);
            arrow->setVisible(false);
            game_.hint().gone(*arrow);
        }
}

bool Curavel::tutorialArrowOnShow() const {
    auto* inScene = lobbyMc_ ? lobbyMc_->child("mcSageata") : nullptr;
    auto* onTop = root_.child("mcSag");
    return (inScene && inScene->visible()) || (onTop && onTop->visible());
}

DisplayObject* Curavel::tutorialTarget() const {
    return tutorialArrowOnShow() ? arrowTarget_.lock().get() : nullptr;
}

// The arrow in the scene moves with the view; its tip rests just above the target.
void Curavel::pointInScene(DisplayObject& target) {
    hideArrows();
    auto& arrow = lobbyMc_->at("mcSageata");
    Rect box = ownBox(target);
    // A customer's need stays in sight: the arrow points from above her bubble.
    if (auto* bubble = target.child("bula"); bubble && bubble->visible()) {
        double top = bubble->boundsOnStage().y;
        box.h += box.y - top;
        box.y = std::min(box.y, top);
    }
    Vec2 tip = lobbyMc_->stageToLocal({box.centre().x, box.y});
    lobbyMc_->bringToFront(arrow);
    arrow.setPosition(tip.x, tip.y);
    arrow.setVisible(true);
    arrowTarget_ = target.handle();
    bob(arrow, tip.y, -kBobUnits);
    showAsHint(arrow);
}

// The arrow over the interface; flipped, it points up at the task bar from below.
void Curavel::pointOnTop(DisplayObject& target, bool fromBelow) {
    hideArrows();
    auto& arrow = rootObj("mcSag");
    Rect box = ownBox(target);
    root_.bringToFront(arrow);
    arrow.setScaleY(fromBelow ? -1 : 1);
    arrow.setPosition(box.centre().x, fromBelow ? box.bottom() : box.y);
    arrow.setVisible(true);
    arrow.gotoAndPlay(1);
    arrowTarget_ = target.handle();
    showAsHint(arrow);
}

// The arrow is the one hint on show while it points: it asks for a tap on its target.
void Curavel::showAsHint(DisplayObject& arrow) {
    if (hint_) hint_->progress();
    game_.hint().guide(arrow, [target = arrowTarget_] {
        hintOnShow::Shown shown;
        if (auto t = target.lock()) shown.path.push_back(t->boundsOnStage().centre());
        return shown;
    });
}

void Curavel::bob(DisplayObject& arrow, double restY, double by) {
    TweenOptions half;
    half.seconds = kBobSeconds;
    half.step = kBobStep;
    half.onComplete = [this, a = DisplayRef(arrow), restY, by] {
        if (a && a->visible()) bob(*a, restY, -by);
    };
    rt().tweens().to(arrow, {{"y", by < 0 ? restY + by : restY}}, half, arrowBob_);
}

}  // namespace curavel
