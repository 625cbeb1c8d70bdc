// Customers walking in, sitting down, being chosen and sent to a station.
#include "lobby/Curavel.h"
#include "lobby/animClienti.h"
#include "reusables/Game.h"
#include "reusables/SaveData.h"
#include "reusables/idleHint.h"

namespace curavel {

using namespace engine;

void Curavel::goClient() {
    std::int64_t ms = 1000;
    if (_firstClient) {
        _firstClient = false;
    } else if (!tutorialRunning()) {
        ms = 10000 + rt().rng().roundTimes(5) * 1000;
    }
    arrival_.cancel();
    nextArrivalMs_ = rt().clock().nowMs() + ms;
    arrival_ = after(ms, [this] { htApare(); });
}

// The walker's first child holds the walk cycle; switching it off also rewinds it to frame 1.
void Curavel::setWalking(DisplayObject& walker, bool on) {
    if (walker.children().empty()) return;
    auto& anim = *walker.children().front();
    on ? anim.play() : anim.gotoAndStop(1);
}

void Curavel::walkTo(DisplayObject& o, Vec2 to, double seconds, std::function<void()> then) {
    TweenOptions s;
    s.seconds = seconds;
    s.onComplete = std::move(then);
    tween(o, {{"x", to.x}, {"y", to.y}}, s);
}

// Starts one arrival on the single walker object, which is reused for every newcomer. The need is
// drawn here but kept in _actiune until sitDown shows it on the chair's bubble.
void Curavel::htApare() {
    nextArrivalMs_ = -1;
    auto& var = game_.var();
    _nrAnim = 0;
    // Read again at each arrival, so a station bought since the last one can already be asked for.
    _arrStatiiDeblocate = unlockedNeeds();
    _actiune = drawNeed();
    // _clientVenit grows only when someone sits down, so a customer turned away by a full room
    // leaves her place in the shuffled order to the next arrival.
    int look = _clientVenit < 5 ? var._arrOrdineClienti[static_cast<std::size_t>(_clientVenit)]
                                : rt().rng().roundTimes(4) + 1;
    auto& v = lobbyMc_->at("clientVenit");
    auto& walks = walks_;
    v.gotoAndStop(look);
    v.setScaleX(std::abs(v.scaleX()));
    v.setPosition(walks.door.x, walks.door.y);
    v.setVisible(true);
    v.setAlpha(0);
    setWalking(v, false);
    if (auto* g = v.child("gresit")) g->setVisible(false);
    TweenOptions fade;
    fade.seconds = 0.2;
    fade.onComplete = [this] { anim1(); };
    tween(v, {{"alpha", 1}}, fade);
    soundClient("apare_client");
}

// Runs at the end of each phase of a customer walking in: entering, at the reception, at
// the chair.
void Curavel::anim1() {
    stopClient();
    if (_nrAnim == 0)
        walkToReception();
    else if (_nrAnim == 1)
        leaveReception();
    else
        sitDown();
}

// One second of walking, then a pause of 1.5 seconds at the desk before phase 1 begins.
void Curavel::walkToReception() {
    auto& v = lobbyMc_->at("clientVenit");
    soundClient("tocuri");
    setWalking(v, true);
    walkTo(v, walks_.reception, 1, [this, v = DisplayRef(v)] {
        stopClient();
        setWalking(*v, false);
        after(1500, [this] {
            _nrAnim = 1;
            anim1();
        });
    });
}

// To the lowest free chair, taken at once; with every chair taken, out of the door again.
void Curavel::leaveReception() {
    auto& var = game_.var();
    auto& v = lobbyMc_->at("clientVenit");
    setWalking(v, true);
    v.setScaleX(-std::abs(v.scaleX()));
    soundClient("tocuri");
    // The chairs themselves say whether one is free: the count of customers can disagree
    // with them, and must never send anyone past the fifth.
    int i = 0;
    while (i < 5 && var._arrLocuriScaune[static_cast<std::size_t>(i)] != 0) ++i;
    if (_clientRamas < 5 && i < 5) {
        var._arrLocuriScaune[static_cast<std::size_t>(i)] = 1;
        _locScaun = i;
        walkTo(v, walks_.chairs[static_cast<std::size_t>(i)], 1, [this] {
            _nrAnim = 2;
            anim1();
        });
        return;
    }
    walkTo(v, walks_.door, 1, [this, v = DisplayRef(v)] {
        stopClient();
        TweenOptions fade;
        fade.seconds = 0.2;
        fade.onComplete = [this, v] {
            v->setScaleX(std::abs(v->scaleX()));
            goClient();
        };
        tween(*v, {{"alpha", 0}}, fade);
    });
}

// The chair's customer takes the walker's look and need; the walker waits unseen at the door.
void Curavel::sitDown() {
    auto& var = game_.var();
    auto& v = lobbyMc_->at("clientVenit");
    auto i = static_cast<std::size_t>(_locScaun);
    auto& c = chair(_locScaun);
    c.gotoAndStop(v.look());
    var._arrOrdineClientiScaun[i] = v.look();
    c.setAlpha(1);
    c.setVisible(true);
    auto& bubble = c.at("bula");
    bubble.gotoAndStop(_actiune);
    // Once someone is selected, newcomers show their need only when chosen.
    bubble.setVisible(_clientAles < 0);
    var._arrOrdineActiune[i] = _actiune;
    setWalking(v, false);
    v.setAlpha(0);
    v.setPosition(walks_.door.x, walks_.door.y);
    v.setScaleX(std::abs(v.scaleX()));
    if (auto* g = v.child("gresit")) g->setVisible(false);
    ++_clientVenit;
    ++_clientRamas;
    // The guided game has one customer at a time, shown by its arrow.
    if (tutorialRunning()) {
        pointInScene(c);
        return;
    }
    if (!_bolStatie) goClient();
}

void Curavel::alegeClient(int chairIndex) {
    // The release that ends a carry is no tap.
    if (carried_ >= 0) return;
    selectClient(chairIndex);
}

void Curavel::selectClient(int chairIndex) {
    if (hint_) hint_->progress();
    tmpScaun = chairIndex;
    _clientAles = chairIndex;
    if (auto* arrow = lobbyMc_->child("mcSageata")) arrow->setVisible(false);
    for (int i = 0; i < 5; ++i) chair(i).at("bula").setVisible(false);
    chair(chairIndex).at("bula").setVisible(true);
    for (auto& h : game_.var()._arrStatiiLobby)
        if (auto s = h.lock())
            if (auto* b = s->child("bula")) b->setVisible(false);
    if (!tutorialRunning()) return;
    // The guided game shows the way: the station's marker, in view.
    int station = chair(chairIndex).at("bula").look() - 1;
    if (auto* b = lobbyMc_->at(stationName(station)).child("bula")) b->setVisible(true);
    lobbyMc_->setScale(1);
    Vec2 p = camera_.positionFor(walks_.stationFocus[std::size_t(station)], 1);
    lobbyMc_->setPosition(p.x, p.y);
}

void Curavel::alegeStatie(int station) {
    if (carried_ >= 0) return;  // her drop decides
    // Nothing drags during the guided game: every release is a tap.
    if (!tutorialRunning() && rt().clock().wallMs() - _timpD >= 150) {
        upLobby();
        return;
    }
    tmpStatie = station;
    bool locked = lobbyMc_->at(stationName(station)).look() == 1;
    if (locked) {
        lockedStation(station);
        return;
    }
    if (_clientAles >= 0) sendToStation(station);
}

// The station to offer is already in _statie, set by lockedStation before it calls this.
void Curavel::cumparaStatie() {
    auto& var = game_.var();
    var._statieBol = true;
    if (auto* arrow = lobbyMc_->child("mcSageata")) arrow->setVisible(false);
    openShopPanel();
}

void Curavel::sendToStation(int station) {
    auto& var = game_.var();
    // The placed decorations sleep with the lobby: no pop-up of theirs opens over the walk.
    disableLobby();
    disableElem();
    _bolStatie = true;
    arrival_.cancel();
    nextArrivalMs_ = -1;
    withdrawUrgenta();
    for (int s : _arrStatiiDeblocate)
        if (auto st = var._arrStatiiLobby[static_cast<std::size_t>(s - 1)].lock())
            if (auto* b = st->child("bula")) b->setVisible(false);
    auto& seated = chair(tmpScaun);
    int needIndex = seated.at("bula").look() - 1;
    seated.setVisible(false);
    seated.at("bula").setVisible(false);
    auto& go = lobbyMc_->at("clientGo");
    go.gotoAndStop(seated.look());
    go.setVisible(true);
    go.setAlpha(1);
    if (auto* g = go.child("gresit")) g->setVisible(false);
    setWalking(go, true);
    auto& walks = walks_;
    go.setPosition(walks.chairs[static_cast<std::size_t>(tmpScaun)].x,
                   walks.chairs[static_cast<std::size_t>(tmpScaun)].y);

    lobbyMc_->setScale(1.3);
    Vec2 p = camera_.positionFor(walks.waitingFocus, 1.3);
    lobbyMc_->setPosition(p.x, p.y);
    if (_openShop) closeShop();
    soundClient("tocuri");
    rt().input().stopDrag();
    _dragBol = true;
    if (station <= 1)
        if (auto* front = lobbyMc_->child("pesteMore")) front->setVisible(true);

    listen(go, "corectStatie", [this](DisplayObject&) { defer([this] { corectStatie(); }); });
    listen(go, "gresitStatie", [this](DisplayObject&) { defer([this] { gresitStatie(); }); });
    walk_ = std::make_unique<animClienti>(rt(), go, *lobbyMc_, walks, camera_, station, needIndex);
    --_clientRamas;
    var._arrLocuriScaune[static_cast<std::size_t>(tmpScaun)] = 0;
}

// Shows the wrong-station mark for three seconds. The lobby controls stay off until goStartClient,
// and the customer does not go back to her chair, which was freed when she set out.
void Curavel::gresitStatie() {
    auto& go = lobbyMc_->at("clientGo");
    setWalking(go, false);
    if (auto* g = go.child("gresit")) g->setVisible(true);
    stopClient();
    rt().input().stopDrag();
    _dragBol = true;
    _bolStatie = false;
    after(3000, [this] { goStartClient(); });
}

void Curavel::goStartClient() {
    auto& go = lobbyMc_->at("clientGo");
    go.setVisible(false);
    if (auto* g = go.child("gresit")) g->setVisible(false);
    _clientAles = -1;
    if (auto* front = lobbyMc_->child("pesteMore")) front->setVisible(false);
    walk_.reset();
    homeView();
    enableLobby();
    enableElem();
    goClient();
}

void Curavel::corectStatie() {
    disableLobby();
    cancelBarFill();
    if (walk_) walk_->stopView();
    rt().input().stopDrag();
    _dragBol = true;
    stopClient();
    withdrawUrgenta();
    // The title's channel outlives this visit, so the sound carries into the level.
    game_.hooks().lastingEffect("intra_statie");
    auto& go = lobbyMc_->at("clientGo");
    setWalking(go, false);
    loadStatie(tmpStatie, go.look());
}

}  // namespace curavel
