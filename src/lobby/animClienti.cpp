/*
 * Chains one tween per leg: when a leg ends, its completion starts the next, and running past the
 * last leg stops the walk and sends the report from the customer object itself. On the legs listed
 * for the station, a second tween of equal length moves the lobby.
 */
#include "lobby/animClienti.h"

#include <algorithm>

#include "levels/stations.h"

namespace curavel {

using namespace engine;

animClienti::animClienti(Runtime& rt, DisplayObject& customer, DisplayObject& lobby, const LobbyWalks& walks,
                         const LobbyCamera& camera, int station, int needIndex)
    : Screen(rt),
      customer_(customer.handle()),
      lobby_(lobby.handle()),
      walks_(walks),
      camera_(camera),
      station_(station),
      need_(needIndex) {
    leg(0);
}

// Stops the current pan only; the customer walks on, and a later panning leg starts a new one.
void animClienti::stopView() { view_.stop(); }

bool animClienti::pansOnLeg(int leg) const {
    auto& pans = stations()[static_cast<std::size_t>(station_)].panLegs;
    return std::find(pans.begin(), pans.end(), leg) != pans.end();
}

void animClienti::leg(std::size_t n) {
    auto c = customer_.lock();
    auto l = lobby_.lock();
    // If either object is gone, the chain ends here without a report.
    if (!c || !l) return;
    auto& legs = walks_.legs[static_cast<std::size_t>(station_)];
    if (n >= legs.size()) {
        if (auto* walk = c->children().empty() ? nullptr : c->children().front().get()) walk->gotoAndStop(1);
        c->report(station_ == need_ ? "corectStatie" : "gresitStatie");
        return;
    }
    double seconds = stations()[static_cast<std::size_t>(station_)].walkSeconds[n];
    c->setScaleX(std::abs(c->scaleX()));
    TweenOptions walk;
    walk.seconds = seconds;
    walk.onComplete = [this, n] { leg(n + 1); };
    tween(*c, {{"x", legs[n].x}, {"y", legs[n].y}}, walk);
    if (pansOnLeg(static_cast<int>(n))) {
        Vec2 to = camera_.positionFor(walks_.legFocus[static_cast<std::size_t>(station_)][n], l->scaleX());
        TweenOptions pan;
        pan.seconds = seconds;
        view_ = tween(*l, {{"x", to.x}, {"y", to.y}}, pan);
    }
}

}  // namespace curavel
