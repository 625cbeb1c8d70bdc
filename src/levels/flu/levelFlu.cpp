/*
 * Plays the flu level in five phases, which startPhase picks by _iteratie. In the first four a
 * tool is carried while check_ tests its tip against a target; a hit stops the check, fixes the
 * tool in place and starts an animation, tween or swipe whose end leads on. The last phase works
 * by presses on bottles and mouth instead. The first two phases close through soundVerify, the
 * others call finalTweenVerif themselves. _locV, _locA and check_ are shared between phases, so a
 * phase that uses the counter resets it at its start.
 */
#include "levels/flu/levelFlu.h"

#include <cmath>

#include "levels/frame/counterText.h"
#include "reusables/shuffleArrayClass.h"

namespace curavel {

using namespace engine;

namespace {
// How far the patient rises for the stethoscope, and where a tool sits on a spot it reached
// (from the spot's origin to the tool's).
constexpr double kRise = 150;
// Added to the spot's own position: a spot at (100, 300) puts the stethoscope at (340, 80).
constexpr Vec2 kOnSpotS{240, -220}, kOnSpotI{115, -220};
// The swipe hint's fingertip dot travels from here to there along its own y axis.
constexpr double kSwipeDotFrom = -40, kSwipeDotTo = 36;
constexpr int kPills = 3;
// The scene's look in each phase.
constexpr int kPhaseLook[5] = {2, 2, 3, 4, 5};

std::string indexed(const char* prefix, int i) { return prefix + std::to_string(i); }
}  // namespace

levelFlu::levelFlu(Game& game, DisplayObject& scene, int client)
    : levelFrame(game, scene, client, Info{4, 5, false}) {
    // Called from this constructor because a virtual call made in the frame's own would not reach
    // the overrides here.
    startLevel();
}

DisplayObject& levelFlu::counter(int i) const { return obj("mcPast").at(indexed("locS_", i)); }

void levelFlu::setupLevel() {
    auto& bar = obj("baraLoad");
    bar.setVisible(false);
    bar.setAlpha(1);
    // Both are for show only. The swipe hint lies in front of the very points the finger must
    // pass, so it must not take the pointer.
    for (auto* n : {"baraLoad", "animSwipe"}) {
        obj(n).setMouseEnabled(false);
        obj(n).setMouseChildren(false);
    }
    scene_.gotoAndStop(1);
}

void levelFlu::startPhase() {
    // Phases 0 and 1 share look 2, so the scene's look does not change between the thermometer and
    // the ice pack.
    scene_.gotoAndStop(kPhaseLook[_iteratie]);
    switch (_iteratie) {
        case 0:
            startTermometru();
            break;
        case 1:
            startGheata();
            break;
        case 2:
            startStetoscop();
            break;
        case 3:
            startSeringa();
            break;
        default:
            startPastile();
            break;
    }
}

void levelFlu::finalTweenVerif() {
    setPointer(true);
    showButtons(true);
    levelFrame::finalTweenVerif();
}

// The move is relative, so a rise must be matched by an equal drop later. The ice pack and the
// thermometer go along to keep their place on the patient.
void levelFlu::movePatient(double dy) {
    for (auto* n : {"pers", "mcGheata", "mcTermometru"}) obj(n).setY(obj(n).y() + dy);
}

void levelFlu::placeTipOn(DisplayObject& tool, DisplayObject& target) {
    // Tip and target have different parents, so both centres pass through stage coordinates into
    // the scene's. The tool's origin then moves by the difference: a tip at (200, 300) and a
    // target at (230, 280) shift the tool by (30, -20). The tool's own position must therefore be
    // in scene units.
    Vec2 tip = tool.at("hitMc").boundsOnStage().centre();
    Vec2 to = target.boundsOnStage().centre();
    Vec2 from = scene_.stageToLocal(tip), at = scene_.stageToLocal(to);
    tool.setPosition(tool.x() + at.x - from.x, tool.y() + at.y - from.y);
}

// Copies x and y without conversion, so both objects must share a coordinate space.
void levelFlu::moveTo(DisplayObject& o, DisplayObject& marker) { o.setPosition(marker.x(), marker.y()); }

void levelFlu::fadeOut(DisplayObject& spot, std::function<void()> then) {
    TweenOptions how;
    how.seconds = 0.5;
    // The handle lets the tween end after the spot is gone: hiding is then skipped, but then still
    // runs. A faded spot keeps alpha 0 and stays hidden until a phase start resets it.
    auto h = spot.handle();
    how.onComplete = [h, then = std::move(then)] {
        if (auto s = h.lock()) s->setVisible(false);
        then();
    };
    tween(spot, {{"alpha", 0}}, how);
}

// Phase 0: the thermometer goes into the mouth and its mercury rises.

void levelFlu::startTermometru() {
    auto& t = obj("mcTermometru");
    t.gotoAndStop(_ales + 1);
    t.at("mcMaskT").gotoAndStop(1);
    t.at("mcMask").gotoAndStop(1);
    scene_.bringToFront(t);
    carryTool(t);
    if (guided()) pointArrowAt(obj("pers").at("hitMc"));
    check_.run([this] { verifHitTermometru(); });
}

void levelFlu::verifHitTermometru() {
    auto& target = obj("pers").at("hitMc");
    if (!tipOf(obj("mcTermometru")).hitTestObject(target)) return;
    // Stopped at the first hit, or the next update would bind and start the mercury again.
    check_.stop();
    hideArrow();
    hintProgress();
    setToolDown();
    auto& t = obj("mcTermometru");
    placeTipOn(t, target);
    t.at("mcMaskT").gotoAndStop(2);
    auto& mercury = t.at("mcMask");
    // Bound before the animation starts, so that its end cannot be missed.
    listen(mercury, "finalAnim", [this](DisplayObject&) { finalMercur(); });
    mercury.gotoAndPlay(1);
}

void levelFlu::finalMercur() {
    unlisten(obj("mcTermometru").at("mcMask"), "finalAnim");
    soundVerify(std::nullopt);
}

// Phase 1: the ice pack on the forehead while the bar fills.

void levelFlu::startGheata() {
    auto& bar = obj("baraLoad");
    bar.setVisible(true);
    // The mask starts 150 units to the left and slides to 0 once the pack is in place, which fills
    // the bar.
    bar.at("mcMask").setX(-150);
    auto& g = obj("mcGheata");
    g.gotoAndStop(_ales + 1);
    scene_.bringToFront(g);
    carryTool(g);
    if (guided()) pointArrowAt(obj("pers").at("hit2Mc"));
    check_.run([this] { verifHitGheata(); });
}

void levelFlu::verifHitGheata() {
    auto& target = obj("pers").at("hit2Mc");
    if (!tipOf(obj("mcGheata")).hitTestObject(target)) return;
    check_.stop();
    hideArrow();
    hintProgress();
    setToolDown();
    placeTipOn(obj("mcGheata"), target);
    TweenOptions how;
    how.seconds = 1.5;
    how.onComplete = [this] {
        obj("baraLoad").setVisible(false);
        soundVerify(std::nullopt);
    };
    tween(obj("baraLoad").at("mcMask"), {{"x", 0}}, how);
}

// Phase 2: the stethoscope at three spots; it may be put down and picked up at will.

void levelFlu::startStetoscop() {
    // Counts the spots that have finished fading; in guided play it is also the index of the spot
    // to treat next.
    _locV = 0;
    movePatient(-kRise);
    // Undoes what listening and fadeOut leave behind. A spot's look tells its state: 1 waiting, 2
    // being listened to, 3 done.
    for (int i = 0; i < 3; ++i) {
        auto& s = spotS(i);
        s.gotoAndStop(1);
        s.setAlpha(1);
        s.setVisible(true);
    }
    obj("mcStetoscop").gotoAndStop(_ales + 1);
    pickUpStetoscop();
}

void levelFlu::pickUpStetoscop() {
    auto& st = obj("mcStetoscop");
    // The press is bound again when the tool is let go or parked; while it is in hand another
    // pick-up must not start.
    off(st, PointerKind::Press);
    scene_.bringToFront(st);
    // Let go, it lies where it is until a press picks it up again.
    carryTool(st, {}, LetGo::Stays);
    check_.run([this] { verifHitStetoscop(); });
    pointAtNextSpotS();
}

void levelFlu::pointAtNextSpotS() {
    // The limit keeps the index within spots 0 to 2.
    if (!guided() || _locV > 2) return;
    auto& s = spotS(_locV);
    // The tool may be picked up while the last spot still fades. That spot has look 3 and _locV
    // has not moved on, so no arrow shows until finalSpotS calls here again.
    if (s.look() == 1 && s.visible()) pointArrowAt(s);
}

void levelFlu::dropStetoscop() {
    check_.stop();
    setToolDown();
    hideArrow();
    on(obj("mcStetoscop"), PointerKind::Press, [this](const PointerEvent&) { pickUpStetoscop(); });
}

void levelFlu::verifHitStetoscop() {
    // Letting go is noticed here, at the next check, and not by a release event.
    if (!rt().input().pointerDownNow()) {
        dropStetoscop();
        return;
    }
    auto& hit = tipOf(obj("mcStetoscop"));
    for (int i = 0; i < 3; ++i) {
        // Guided play takes the spots in order; otherwise the first waiting spot under the tip
        // counts.
        if (guided() && i != _locV) continue;
        auto& s = spotS(i);
        if (s.look() != 1 || !s.visible() || !s.hitTestObject(hit)) continue;
        check_.stop();
        setToolDown();
        auto& st = obj("mcStetoscop");
        st.setPosition(s.x() + kOnSpotS.x, s.y() + kOnSpotS.y);
        _locA = i;
        hideArrow();
        hintProgress();
        // Leaving look 1 first takes the spot out of the search, so it cannot be reached a second
        // time.
        s.gotoAndStop(2);
        listen(s, "finalAnim", [this, i](DisplayObject&) { finalAscultare(i); });
        s.at("mc").gotoAndPlay(1);
        return;
    }
}

void levelFlu::finalAscultare(int i) {
    auto& s = spotS(i);
    unlisten(s, "finalAnim");
    s.gotoAndStop(3);
    auto& st = obj("mcStetoscop");
    moveTo(st, obj("parkS"));
    bool more = false;
    // Asks the looks and not _locV, which lags behind: it rises only after the sound and the
    // half-second fade. After the third spot no press is bound, and the tool stays parked.
    for (int k = 0; k < 3; ++k) more = more || spotS(k).look() == 1;
    if (more) on(st, PointerKind::Press, [this](const PointerEvent&) { pickUpStetoscop(); });
    // The spot is bound now: another may be reached before this sound ends.
    soundActiune("final_verif").onEnd([this, i] { fadeOut(spotS(i), [this] { finalSpotS(); }); });
}

void levelFlu::finalSpotS() {
    // It waits where it is parked (or goes on with the finger) for the next spot.
    if (++_locV < 3) {
        pointAtNextSpotS();
        return;
    }
    // Fades of different spots can overlap, so the phase ends with the third fade to finish,
    // whichever spot it belongs to.
    auto& st = obj("mcStetoscop");
    offAll(st);
    putToolAway();
    // Takes back the rise made in startStetoscop.
    movePatient(kRise);
    finalTweenVerif();
}

// Phase 3: one filling, then two injections at two of four spots drawn for this visit.

void levelFlu::startSeringa() {
    _locV = 0;
    obj("pers").at("mc").gotoAndStop(2);
    for (auto* n : {"mcSeringaTrage", "mcSeringaImpinge"}) {
        auto& s = obj(n);
        s.gotoAndStop(_ales + 1);
        s.at("mc").gotoAndStop(1);
    }
    obj("mcSeringaTrage").setVisible(true);
    obj("mcSeringaImpinge").setVisible(false);
    for (int i = 0; i < 4; ++i) {
        auto& s = spotI(i);
        s.setVisible(false);
        s.setAlpha(1);
        s.gotoAndStop(1);
    }
    // Shuffling the four numbers and taking the first two gives two different spots: {2, 0, 3, 1}
    // gives 2 and 0.
    _arrOrdine = {0, 1, 2, 3};
    shuffleArrayClass<std::vector<int>>(_arrOrdine, rt().rng());
    _arrLocuriI = {_arrOrdine[0], _arrOrdine[1]};
    // Part 0 is the filling, part 1 the injections; the end handler in armSwipe reads it to choose
    // the next step.
    _partS = 0;
    armSwipe();
}

// Runs three times in the phase: for the filling and for each of the two injections. A swipe moves
// the plunger step by step, and completing it lets the plunger play on to the finalAnim that
// closes the part.
void levelFlu::armSwipe() {
    auto& syringe = seringa();
    std::vector<DisplayObject*> points;
    for (int i = 0; i < 5; ++i) points.push_back(&syringe.at(indexed("p_", i)));
    showSwipeGuide(*points.front(), *points.back());
    // The reports hold a handle, not a reference, and do nothing to a plunger that is gone.
    auto plunger = syringe.at("mc").handle();
    SwipeChain::Reports r;
    r.reached = [this, plunger](int) {
        hintProgress();
        // One frame further for each reported point, so the plunger follows the finger.
        if (auto p = plunger.lock()) p->gotoAndStop(p->look() + 1);
    };
    r.completed = [this, plunger] {
        auto& hint = obj("animSwipe");
        hint.gotoAndStop(1);
        hint.setVisible(false);
        if (auto p = plunger.lock()) p->play();
    };
    // A broken swipe sets the plunger back to its first frame, and the steps count from there
    // again.
    r.broken = [plunger] {
        if (auto p = plunger.lock()) p->gotoAndStop(1);
    };
    listen(syringe, "finalAnim", [this](DisplayObject&) {
        // Removed before moving on, since the injecting syringe is armed twice and would otherwise
        // keep its first listener.
        unlisten(seringa(), "finalAnim");
        if (_partS == 0)
            finalTrage();
        else
            finalImpinge();
    });
    swipe_.arm(points, std::move(r));
}

// The swipe hint is drawn right over the chain of points it asks for, from the first to the
// last, so that a finger copying its dot fills or empties the syringe.
void levelFlu::showSwipeGuide(DisplayObject& first, DisplayObject& last) {
    auto& hint = obj("animSwipe");
    Vec2 a = scene_.stageToLocal(first.boundsOnStage().centre());
    Vec2 b = scene_.stageToLocal(last.boundsOnStage().centre());
    double dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
    // The dot's own path is 76 units long, so points 152 apart give scale 2. The two points must
    // lie apart, as length is also a divisor below.
    double scale = length / (kSwipeDotTo - kSwipeDotFrom);
    // Turns the dot's downward path onto the line from a to b: a swipe straight to the right has
    // dx > 0 and dy = 0, which gives -90 degrees.
    hint.setRotation(std::atan2(-dx, dy) * 180 / M_PI);
    hint.setScale(scale);
    // Sets the origin so that the dot starts on a. For a swipe 152 straight down at scale 2 the
    // origin lies 80 below a; the dot then runs from a to 80 + 72 = 152 below it.
    hint.setPosition(a.x - dx / length * scale * kSwipeDotFrom, a.y - dy / length * scale * kSwipeDotFrom);
    hint.setVisible(true);
    hint.gotoAndPlay(1);
    scene_.bringToFront(hint);
    DisplayHandle hintHandle = hint.handle();
    // The path is worked out when asked for, from where the hint is then; a hint that is gone
    // gives an empty answer.
    showGuide(hint, [hintHandle] {
        auto h = hintHandle.lock();
        if (!h) return hintOnShow::Shown{};
        return hintOnShow::Shown{hintOnShow::Gesture::Drag,
                                 {h->localToStage({0, kSwipeDotFrom}), h->localToStage({0, kSwipeDotTo})}};
    });
}

void levelFlu::finalTrage() {
    auto& trage = obj("mcSeringaTrage");
    trage.setVisible(false);
    trage.at("mc").gotoAndStop(1);
    _partS = 1;
    auto& impinge = obj("mcSeringaImpinge");
    impinge.setVisible(true);
    // The two spots that were not drawn stay hidden.
    for (int i : _arrLocuriI) spotI(i).setVisible(true);
    carrySeringa();
}

void levelFlu::carrySeringa() {
    auto& syringe = obj("mcSeringaImpinge");
    scene_.bringToFront(syringe);
    carryTool(syringe);
    check_.run([this] { verifHitSeringa(); });
    if (guided()) pointArrowAt(spotI(_arrLocuriI[std::size_t(_locV)]));
}

void levelFlu::verifHitSeringa() {
    auto& hit = tipOf(obj("mcSeringaImpinge"));
    for (int k = 0; k < 2; ++k) {
        // Guided play takes the two spots in the order drawn.
        if (guided() && k != _locV) continue;
        auto& s = spotI(_arrLocuriI[std::size_t(k)]);
        if (s.look() != 1 || !s.visible() || !s.hitTestObject(hit)) continue;
        check_.stop();
        setToolDown();
        auto& syringe = obj("mcSeringaImpinge");
        syringe.setPosition(s.x() + kOnSpotI.x, s.y() + kOnSpotI.y);
        setPointer(true);
        hideArrow();
        // Keeps the spot's number, 0 to 3, not its place k in the draw; finalImpinge needs it
        // after the swipe.
        _locA = _arrLocuriI[std::size_t(k)];
        hintProgress();
        // Only after the syringe has its final position: the swipe guide is laid over the points
        // where they stand now.
        armSwipe();
        return;
    }
}

void levelFlu::finalImpinge() {
    auto& syringe = obj("mcSeringaImpinge");
    // Empties the animation back to its start, ready for the second injection.
    syringe.at("mc").gotoAndStop(1);
    moveTo(syringe, obj("parkI"));
    int i = _locA;
    spotI(i).gotoAndStop(2);
    soundActiune("final_verif").onEnd([this, i] { fadeOut(spotI(i), [this] { finalSpotI(); }); });
}

void levelFlu::finalSpotI() {
    // The syringe is carried again only after the first spot has faded, so the two injections
    // never overlap.
    if (_locV == 0) {
        _locV = 1;
        carrySeringa();
        return;
    }
    putToolAway();
    obj("mcSeringaImpinge").setVisible(false);
    obj("pers").at("mc").gotoAndStop(1);
    finalTweenVerif();
}

// Phase 4: three pills from each bottle.

void levelFlu::startPastile() {
    obj("mcTermometru").setVisible(false);
    obj("gura").gotoAndStop(_client);
    _nrSticla = 0;
    for (int i = 0; i < 2; ++i) {
        auto& b = bottle(i);
        b.gotoAndStop(_ales + 1);
        b.at("mc").gotoAndStop(1);
        b.setVisible(true);
        _arrNrPast[std::size_t(i)] = 0;
        counter(i).gotoAndStop(1);
        counter(i).at("txtPast").setText(counterText(0, kPills));
    }
    offerSticle();
}

void levelFlu::offerSticle() {
    for (int i = 0; i < 2; ++i) {
        auto& b = bottle(i);
        // A hidden bottle is an emptied one. Guided play offers bottle 0 and then bottle 1.
        if (!b.visible() || (guided() && i != _nrSticla)) continue;
        on(b, PointerKind::Press, [this, i](const PointerEvent&) { clickSticla(i); });
    }
    if (guided()) pointArrowAt(bottle(_nrSticla));
}

void levelFlu::clickSticla(int i) {
    // Both lose their press, so the other bottle cannot be taken until this one is empty.
    for (int k = 0; k < 2; ++k) off(bottle(k), PointerKind::Press);
    _nrSticla = i;
    hintProgress();
    auto& b = bottle(i);
    sticlaPlace_.bringToFront(b);
    moveTo(b, obj("giveSticla"));
    if (guided()) {
        // From the left: the bottle stands on the mouth's right.
        Rect m = obj("gura").boundsOnStage();
        pointArrowFrom(scene_.stageToLocal({m.x, m.centre().y}), -90);
    }
    enablePastila();
}

void levelFlu::enablePastila() {
    // A press on the mouth or on the bottle gives a pill.
    auto give = [this](const PointerEvent&) { givePastila(); };
    on(obj("gura"), PointerKind::Press, give);
    on(bottle(_nrSticla), PointerKind::Press, give);
}

void levelFlu::givePastila() {
    auto& b = bottle(_nrSticla);
    // Both presses go until the animation ends, so one press gives one pill.
    off(obj("gura"), PointerKind::Press);
    off(b, PointerKind::Press);
    listen(b, "finalAnim", [this](DisplayObject&) { finalPastila(); });
    // Frame 1 is the rest position, to which finalPastila returns, so play starts at 2.
    b.at("mc").gotoAndPlay(2);
}

void levelFlu::finalPastila() {
    auto& b = bottle(_nrSticla);
    unlisten(b, "finalAnim");
    setPointer(true);
    b.at("mc").gotoAndStop(1);
    int n = ++_arrNrPast[std::size_t(_nrSticla)];
    hintProgress();
    auto& c = counter(_nrSticla);
    c.at("txtPast").setText(counterText(n, kPills));
    // Pills 1 and 2 open the presses again; the third goes on to put the bottle away.
    if (n < kPills) {
        enablePastila();
        return;
    }
    hideArrow();
    sticlaPlace_.putBack();
    // Hiding marks the bottle as used for offerSticle and finalSticla.
    b.setVisible(false);
    c.gotoAndStop(2);
    soundActiune("final_verif").onEnd([this] { finalSticla(); });
}

void levelFlu::finalSticla() {
    // Guided play goes by the index, since bottle 1 always follows bottle 0; free play asks which
    // bottle is still visible.
    bool more = guided() ? _nrSticla == 0 : bottle(0).visible() || bottle(1).visible();
    if (more) {
        if (guided()) _nrSticla = 1;
        offerSticle();
        return;
    }
    setPointer(true);
    finalTweenVerif();
}

// The idle hand: the mouth, the forehead, the next listening spot (or the stethoscope lying
// where it was let go), where the next swipe starts, the next injection spot, then a bottle
// and the mouth.
idleHint::Aim levelFlu::nextTarget() {
    // The first spot in the given order that is visible and still waiting at look 1, or null.
    auto firstOpen = [this](auto spot, std::initializer_list<int> order) -> DisplayObject* {
        for (int i : order)
            if (auto& s = spot(i); s.visible() && s.look() == 1) return &s;
        return nullptr;
    };
    switch (_iteratie) {
        case 0:
            // The check runs only until the tool reaches its target, so nothing is pointed at
            // while the mercury rises.
            return check_.running() ? &obj("pers").at("hitMc") : nullptr;
        case 1:
            return check_.running() ? &obj("pers").at("hit2Mc") : nullptr;
        case 2: {
            auto spot = [this](int i) -> DisplayObject& { return spotS(i); };
            // In guided play this is null while the current spot is in use or fading.
            auto* next = guided() ? firstOpen(spot, {_locV}) : firstOpen(spot, {0, 1, 2});
            if (check_.running()) return next;
            // Lying where it was let go: picked up and brought to the spot.
            if (next && firstAnswering({&obj("mcStetoscop")})) return dragOnto(obj("mcStetoscop"), next);
            return nullptr;
        }
        case 3: {
            // The swipe hint shows the swipe itself.
            if (swipe_.waitingAt()) return nullptr;
            // No check means that the syringe is not being carried, as during a fade.
            if (!check_.running()) return nullptr;
            auto spot = [this](int i) -> DisplayObject& { return spotI(_arrLocuriI[std::size_t(i)]); };
            return guided() ? firstOpen(spot, {_locV}) : firstOpen(spot, {0, 1});
        }
        default:
            // The mouth comes first: it takes presses only while a bottle is held up to it.
            return firstAnswering({&obj("gura"), &bottle(0), &bottle(1)});
    }
}

}  // namespace curavel
