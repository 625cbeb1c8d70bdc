// Carrying a seated customer to a station by drag, and the answer of a locked station.
#include <cmath>

#include "lobby/Curavel.h"
#include "reusables/Game.h"
#include "reusables/idleHint.h"

namespace curavel {

using namespace engine;

namespace {
// How far the finger moves on a customer before she is lifted, in stage units: less is
// a tap, more is a carry, however long the finger stayed down first.
constexpr double kLiftAfter = 12;
constexpr double kLiftedScale = 1.15;
constexpr double kBackSeconds = 0.25;
}  // namespace

void Curavel::pressClient(int chairIndex) {
    if (carried_ >= 0) return;
    carryCandidate_ = chairIndex;
    pressPoint_ = rt().input().pointer();
}

// Moves and releases anywhere decide what a press on a customer was.
void Curavel::watchPointer() {
    rt().input().watch(lobbyControls_, [this](PointerStep step, Vec2 at) {
        if (step == PointerStep::Move && carryCandidate_ >= 0 &&
            std::hypot(at.x - pressPoint_.x, at.y - pressPoint_.y) > kLiftAfter)
            liftClient();
        if (step != PointerStep::Up) return;
        carryCandidate_ = -1;
        if (carried_ >= 0) dropClient(at);
    });
}

void Curavel::liftClient() {
    int i = carryCandidate_;
    carryCandidate_ = -1;
    carried_ = i;
    selectClient(i);
    auto& c = chair(i);
    carriedHome_ = {c.x(), c.y()};
    carriedScale_ = c.scaleX();
    carriedDepth_ = lobbyMc_->indexOf(c);
    lobbyMc_->bringToFront(c);
    c.setScale(carriedScale_ * kLiftedScale);
    // She catches up with the finger, held where it first pressed her.
    Vec2 now = lobbyMc_->stageToLocal(rt().input().pointer()), then = lobbyMc_->stageToLocal(pressPoint_);
    c.setPosition(carriedHome_.x + now.x - then.x, carriedHome_.y + now.y - then.y);
    rt().input().startDrag(c);
    actionChannel_.play("butoane");
}

int Curavel::stationAt(Vec2 p) {
    for (int s = 0; s < 5; ++s) {
        auto& loc = lobbyMc_->at("loc_" + std::to_string(s));
        // A station asleep while a decoration is placed takes nobody either.
        if (loc.mouseEnabled() && loc.boundsOnStage().contains(p)) return s;
    }
    return -1;
}

void Curavel::dropClient(Vec2 at) {
    int i = carried_;
    carried_ = -1;
    rt().input().stopDrag();
    auto& c = chair(i);
    c.setScale(carriedScale_);
    auto keep = lobbyMc_->removeChild(c);
    lobbyMc_->addChildAt(keep, std::min(carriedDepth_, lobbyMc_->children().size()));
    int station = stationAt(at);
    if (station >= 0 && lobbyMc_->at(stationName(station)).look() > 1) {
        // Exactly as a tap on her and then on the station: same walk, same checks.
        c.setPosition(carriedHome_.x, carriedHome_.y);
        tmpStatie = station;
        sendToStation(station);
        return;
    }
    if (station >= 0)
        lockedStation(station);
    else
        actionChannel_.play("put_back");
    TweenOptions back;
    back.seconds = kBackSeconds;
    tween(c, {{"x", carriedHome_.x}, {"y", carriedHome_.y}}, back);
}

// Side to side a few times, back where the layout put it.
void Curavel::shake(int station, std::size_t step) {
    static constexpr double kOffsets[] = {9, -9, 6, -6, 0};
    auto& s = lobbyMc_->at(stationName(station));
    if (step == 0) rt().tweens().stopAllOf(s);
    if (step >= std::size(kOffsets)) return;
    TweenOptions how;
    how.seconds = 0.06;
    how.onComplete = [this, station, step] { shake(station, step + 1); };
    tween(s, {{"x", stationX_[std::size_t(station)] + kOffsets[step]}}, how);
}

void Curavel::lockedStation(int station) {
    shake(station);
    actionChannel_.play("locked");
    if (shopOpens()) {
        game_.var()._statie = station;
        cumparaStatie();
    }
}

// The shop opens at a locked station's levels once the shop screen is there, and the
// shop's button shows when it is.
bool Curavel::shopOpens() { return rootObj("btShop").visible() && !_openShop; }

}  // namespace curavel
