/*
 * Plays the bones level in five phases chosen by _iteratie: an X-ray puzzle, tweezers,
 * disinfectant, bandage and plaster. startPhase() sets the scene and starts the phase; a finished
 * task ends in soundVerify(), and finalTweenVerif() holds what follows, either the next wound or
 * the close of the phase. The tool phases share one check_, which runs the current hit test and is
 * stopped or given another test as the work moves on, so a step must not leave an old test
 * running. Wound looks, the shuffled order and the counters carry state from one step, and
 * sometimes one phase, to the next.
 */
#include "levels/bones/levelBones.h"

#include <cmath>
#include <numeric>

#include "levels/frame/wipeBar.h"
#include "reusables/Game.h"
#include "reusables/SaveData.h"
#include "reusables/shuffleArrayClass.h"

namespace curavel {

using namespace engine;

namespace {
// Where the art puts things, in scene units.
constexpr double kRazeIn = 630, kTavaIn = 948;
// The first six bandage passes lie on a straight line: pass index 2 sits at 560 + 80 = 640, 412 -
// 60 = 352.
constexpr Vec2 kRolaFirst{560, 412}, kRolaStep{40, -30};
constexpr Vec2 kRolaLateLeftUp{785, 217}, kRolaLateRightDown{735, 172};
constexpr Vec2 kArrowOverXray{695, 87};
constexpr Vec2 kMarkFromOrigin{-65, 70};
// A roll step needs more than kPassStep on both axes, and a release past kPassRelease finishes a
// pass. A brush stroke needs more than kStroke of height and adds kStrokeAlpha to the cast and
// kStrokeBar to the bar.
constexpr double kPassStep = 10, kPassRelease = 50, kStroke = 100, kStrokeAlpha = 0.15, kStrokeBar = 21;

std::string indexed(const char* prefix, int i) { return prefix + std::to_string(i); }
}  // namespace

levelBones::levelBones(Game& game, DisplayObject& scene, int client)
    : levelFrame(game, scene, client, Info{1, 4, true}) {
    // By now the frame and this class's members are built, so the start can use them.
    startLevel();
}

void levelBones::setupLevel() {
    for (int i = 0; i < 14; ++i) _arrBones.push_back(obj(indexed("mcOs_", i).c_str()));
    for (int i = 0; i < 6; ++i) _arrDrag.push_back(obj(indexed("mcDrag_", i).c_str()));
    for (int i = 0; i < 6; ++i) _arrRani.push_back(obj(indexed("mcRana_", i).c_str()));
    auto& verif = obj("mcVerif");
    // mcVerif only lends its position for the check mark of the X-ray phase, then stays hidden.
    verifPlace_ = {verif.x(), verif.y()};
    verif.setVisible(false);
    // Rest positions are read here, before a slide moves the tray or the X-ray plate, because both
    // are later put back to them.
    auto rest = [this](const char* n) { return Vec2{obj(n).x(), obj(n).y()}; };
    tavaRest_ = rest("mcTava");
    razeRest_ = rest("mcRaze");
    // The bar and the swipe guides lie in the scene as display only; with the mouse off they do
    // not take presses meant for the tools.
    for (auto* n : {"baraLoad", "animSwipe", "animSwipe2"}) {
        obj(n).setMouseEnabled(false);
        obj(n).setMouseChildren(false);
    }
    scene_.gotoAndStop(1);
}

void levelBones::pointDownAt(DisplayObject& target) {
    if (guided()) pointArrowAt(target);
}

// Moves o to x in half a second at even speed, then runs the callback; the move does not block the
// caller.
void levelBones::slide(DisplayObject& o, double x, std::function<void()> then) {
    TweenOptions how;
    how.seconds = 0.5;
    how.onComplete = std::move(then);
    tween(o, {{"x", x}}, how);
}

void levelBones::startPhase() {
    // Look 1 is the choosing state, so phase 0 uses look 2 and phase 4 look 6.
    scene_.gotoAndStop(_iteratie + 2);
    switch (_iteratie) {
        case 0:
            startRadiografie();
            break;
        case 1:
            startPenseta();
            break;
        case 2:
            startDezinfectant();
            break;
        case 3:
            startBandaj();
            break;
        default:
            startGhips();
            break;
    }
}

void levelBones::finalTweenVerif() {
    switch (_iteratie) {
        case 0: {
            obj("mcVerif").setVisible(false);
            obj("mcOase").setVisible(false);
            for (auto& b : _arrBones) b->setVisible(false);
            // This phase leaves early, because the plate has to slide out before
            // finalTweenRadOut() closes it.
            slide(obj("mcRaze"), razeRest_.x, [this] { finalTweenRadOut(); });
            return;
        }
        case 1:
            // The count goes up before the comparison: with two wounds the first check gives 1 and
            // goes on, the second gives 2 and falls through to the close.
            if (++_raniV < _nrRani) {
                check_.run([this] { verifHitPenseta(); });
                return;
            }
            putToolAway();
            obj("mcTava").setPosition(tavaRest_.x, tavaRest_.y);
            break;
        case 2:
            if (++_raniV < _nrRani) {
                check_.run([this] { verifHitVata(); });
                return;
            }
            putToolAway();
            obj("mcSticla").setVisible(false);
            obj("baraLoad").setVisible(false);
            break;
        default:
            break;
    }
    setPointer(true);
    // After the plaster there is nothing left to choose, so the buttons stay away.
    if (_iteratie < 4) showButtons(true);
    levelFrame::finalTweenVerif();
}

// Phase 0: the X-ray.

void levelBones::startRadiografie() {
    obj("mcOase").setVisible(false);
    obj("mcVerif").setVisible(false);
    for (auto& b : _arrBones) b->setVisible(false);
    for (auto& p : _arrDrag) p->setVisible(false);
    _arrOrdine.resize(14);
    std::iota(_arrOrdine.begin(), _arrOrdine.end(), 0);
    shuffleArray(_arrOrdine, rt().rng());
    // This must not exceed 6, the number of drag pieces, since each missing bone takes one piece
    // by index.
    _nrBones = rt().rng().roundTimes(3) + 3;
    // 1 marks a bone that is in place, 0 one the player has to bring.
    _arrValueBones.fill(1);
    std::vector<int> missing(_arrOrdine.begin(), _arrOrdine.begin() + _nrBones);
    for (int m : missing) _arrValueBones[std::size_t(m)] = 0;
    // pieceSlot_ maps a piece to its bone, with bones 0 and 1 put first. If 7, 1 and 4 are missing
    // it becomes {1, 7, 4}, and the pieces show looks 2, 8 and 5.
    pieceSlot_.clear();
    for (int first : {0, 1})
        if (_arrValueBones[std::size_t(first)] == 0) pieceSlot_.push_back(first);
    for (int m : missing)
        if (m > 1) pieceSlot_.push_back(m);
    for (std::size_t k = 0; k < pieceSlot_.size(); ++k) _arrDrag[k]->gotoAndStop(pieceSlot_[k] + 1);
    _nrDrag = 0;
    slide(obj("mcRaze"), kRazeIn, [this] { finalTweenRad(); });
}

void levelBones::finalTweenRad() {
    auto& oase = obj("mcOase");
    oase.setVisible(true);
    // The listener is set before the animation starts, so its end cannot be missed.
    listen(oase, "finalRad", [this](DisplayObject&) { finalRadiograph(); });
    oase.gotoAndPlay(1);
}

void levelBones::finalRadiograph() {
    unlisten(obj("mcOase"), "finalRad");
    for (int i = 0; i < 14; ++i) {
        bone(i).setVisible(true);
        // Missing bones become visible too but keep their alpha; upBones() raises it to 1 when the
        // piece lands.
        if (_arrValueBones[std::size_t(i)] == 1) bone(i).setAlpha(1);
    }
    for (std::size_t k = 0; k < pieceSlot_.size(); ++k) _arrDrag[k]->setVisible(true);
    enableDragBones();
    hintProgress();
    pointAtFirstPiece();
}

// A piece is carried to its place, not tapped: the arrow over it asks for the whole way.
void levelBones::pointAtFirstPiece() {
    if (!guided()) return;
    pointArrowAt(*_arrDrag[0]);
    // The path is worked out when the guide asks for it, from where the piece and its slot are at
    // that moment.
    showGuide(obj("mcSageata"), [this] {
        return hintOnShow::Shown{hintOnShow::Gesture::Drag,
                                 {_arrDrag[0]->boundsOnStage().centre(), bone(pieceSlot_[0]).boundsOnStage().centre()}};
    });
}

void levelBones::enableDragBones() {
    for (std::size_t k = 0; k < pieceSlot_.size(); ++k) {
        auto& p = *_arrDrag[k];
        int piece = int(k);
        on(p, PointerKind::Press, [this, piece](const PointerEvent&) { downBones(piece); });
        on(p, PointerKind::Release, [this](const PointerEvent&) { upBones(); });
        // A finger may let go away from the piece, and that has to end the drag as well.
        on(p, PointerKind::ReleaseOutside, [this](const PointerEvent&) { upBones(); });
    }
}

void levelBones::disableDragBones() {
    for (auto& p : _arrDrag) offAll(*p);
}

void levelBones::downBones(int piece) {
    // _dragBol is true while nothing is carried, so a second press cannot take another piece
    // during a drag.
    if (!_dragBol || !_arrDrag[std::size_t(piece)]->visible()) return;
    _dragBol = false;
    _currDrag = piece;
    auto& p = *_arrDrag[std::size_t(piece)];
    // Place and depth are noted before bringToFront() changes the order, for upBones() to restore.
    dragStart_ = {p.x(), p.y()};
    dragDepth_ = scene_.indexOf(p);
    scene_.bringToFront(p);
    rt().input().startDrag(p, std::nullopt, true);
    setPointer(false);
    if (guided() && _nrDrag == 0) pointArrowFrom(kArrowOverXray);
}

void levelBones::upBones() {
    if (_dragBol) return;
    _dragBol = true;
    rt().input().stopDrag();
    setPointer(true);
    auto& p = *_arrDrag[std::size_t(_currDrag)];
    auto& slot = bone(pieceSlot_[std::size_t(_currDrag)]);
    // The hit test has to come before the piece is put back at its start below.
    if (p.at("hitMc").hitTestObject(slot)) {
        slot.setAlpha(1);
        p.setVisible(false);
        offAll(p);
        ++_nrDrag;
        hideArrow();
        hintProgress();
    } else if (_nrDrag == 0) {
        pointAtFirstPiece();
    }
    // Placed or not, the piece returns to its start; a placed one is already hidden.
    p.setPosition(dragStart_.x, dragStart_.y);
    // The returned value keeps the piece alive while it is out of the scene. The depth is capped
    // at the child count after removal, which puts a piece that was last at the end again.
    auto keep = scene_.removeChild(p);
    scene_.addChildAt(keep, std::min(dragDepth_, scene_.children().size()));
    _currDrag = -1;
    // The check starts once, on the release that fills the last gap.
    if (_nrDrag == _nrBones) {
        disableDragBones();
        soundVerify(verifPlace_);
    }
}

void levelBones::finalTweenRadOut() {
    obj("mcRaze").setVisible(false);
    scene_.gotoAndStop(1);
    showButtons(true);
    obj("baraScor").gotoAndStop(2);
    // The step to phase 1 is made here, since the X-ray branch of finalTweenVerif() does not reach
    // the frame's own version.
    _iteratie = 1;
    enableGame();
}

// Phase 1: tweezers.

void levelBones::startPenseta() {
    obj("animPhone").gotoAndStop(1);
    auto& penseta = obj("mcPenseta");
    // _ales counts options from 0 while looks count from 1.
    penseta.gotoAndStop(_ales + 1);
    penseta.at("mc").gotoAndStop(1);
    carryTool(penseta);
    for (auto& w : _arrRani) w->setVisible(false);
    // The first _nrRani entries become the wounds in play. Phase 2 reads the same entries again,
    // so the order must stay untouched until the disinfecting is done.
    _arrOrdine.resize(6);
    std::iota(_arrOrdine.begin(), _arrOrdine.end(), 0);
    shuffleArray(_arrOrdine, rt().rng());
    _nrRani = rt().rng().roundTimes(1) + 2;
    for (int k = 0; k < _nrRani; ++k) {
        auto& w = wound(_arrOrdine[std::size_t(k)]);
        // Wound looks tell the stage of treatment: 1 still holds its splinter, 2 bleeds, 3 is
        // wiped. The hit tests and nextTarget() choose wounds by them.
        w.gotoAndStop(1);
        w.setVisible(true);
    }
    _raniV = 0;
    pointDownAt(wound(_arrOrdine[0]));
    check_.run([this] { verifHitPenseta(); });
}

void levelBones::verifHitPenseta() {
    auto& penseta = obj("mcPenseta");
    auto& hit = penseta.at("hitMc");
    for (int i = 0; i < 6; ++i) {
        auto& w = wound(i);
        if (!w.visible() || w.look() != 1 || !w.at("hitMc").hitTestObject(hit)) continue;
        // One splinter at a time: the search stops here and resumes from finalTweenVerif() after
        // the tray.
        check_.stop();
        _ranaMc = i;
        // Look 2 means the tweezers hold a splinter; nextTarget() reads it to point at the tray.
        penseta.at("mc").gotoAndStop(2);
        w.gotoAndStop(2);
        w.at("mcInd").setAlpha(0);
        soundActiune(_client <= 3 ? "ouchM" : "ouchW");
        hideArrow();
        hintProgress();
        // For the first splinter the tray still has to slide in, and its test starts on arrival.
        // Later the tray is already there and the test starts at once.
        if (_raniV == 0)
            slide(obj("mcTava"), kTavaIn, [this] { finalTweenTava(); });
        else
            check_.run([this] { verifHitTava(); });
        return;
    }
}

void levelBones::finalTweenTava() {
    pointDownAt(obj("mcTava"));
    check_.run([this] { verifHitTava(); });
}

void levelBones::verifHitTava() {
    auto& penseta = obj("mcPenseta");
    auto& tava = obj("mcTava");
    if (!tava.hitTestObject(penseta.at("hitMc"))) return;
    check_.stop();
    penseta.at("mc").gotoAndStop(1);
    // _raniV is still the number of splinters done before this one, so the first shows mc_0 and
    // the second mc_1.
    tava.at(indexed("mc_", _raniV)).setAlpha(1);
    hideArrow();
    soundVerify(woundPlace(_ranaMc));
}

// Phase 2: disinfectant.

void levelBones::startDezinfectant() {
    // Counts the same wounds from the start, this time as they are wiped.
    _raniV = 0;
    auto& bar = obj("baraLoad");
    bar.setVisible(true);
    bar.at("mcMask").setX(kWipeBarEmpty);
    clickSticla();
    pointDownAt(wound(_arrOrdine[0]));
}

void levelBones::clickSticla() {
    // Let go on a bleeding wound, the cotton stays and wipes on.
    carryTool(obj("mcVata"), [this] { return bloodFade_.running(); });
    check_.run([this] { verifHitVata(); });
}

void levelBones::verifHitVata() {
    auto& hit = obj("mcVata").at("hitMc");
    DisplayObject* touched = nullptr;
    // If the cotton covers two bleeding wounds, the one with the lower index is taken.
    for (int i = 0; i < 6 && !touched; ++i) {
        auto& w = wound(i);
        if (w.visible() && w.look() == 2 && w.at("hitMc").hitTestObject(hit)) touched = &w.at("mcSange");
    }
    // Passed on even when nothing is touched, as null, so the fade also learns that the cotton has
    // left.
    bloodFade_.touching(
        touched,
        [this](DisplayObject& blood) {
            // The callback receives just the blood object, so its wound is found by comparing
            // addresses; finalSange() relies on _ranaMc.
            for (int i = 0; i < 6; ++i)
                if (&wound(i).at("mcSange") == &blood) _ranaMc = i;
            finalSange();
        },
        [this] { loadBara(); });
}

void levelBones::loadBara() {
    hintProgress();
    // The bar covers the blood of the wounds in play together, so it does not start over at the
    // next one.
    std::vector<DisplayObject*> blood;
    for (int k = 0; k < _nrRani; ++k) blood.push_back(&wound(_arrOrdine[std::size_t(k)]).at("mcSange"));
    fillWipeBar(obj("baraLoad").at("mcMask"), blood);
}

void levelBones::finalSange() {
    check_.stop();
    auto& w = wound(_ranaMc);
    // Look 3 takes this wound out of the test in verifHitVata(), which accepts look 2.
    w.gotoAndStop(3);
    w.at("mcSange").setVisible(false);
    loadBara();
    hideArrow();
    soundVerify(woundPlace(_ranaMc));
}

// Phase 3: bandage.

void levelBones::startBandaj() {
    auto& rola = obj("mcRola");
    rola.gotoAndStop(_ales + 1);
    obj("mcBandaj").gotoAndStop(_ales + 1);
    rola.children().front()->gotoAndStop(1);
    auto& rec = game_.var()._arrElemBones;
    // The record has two places, the bandage first and the plaster second, stored as option + 1. A
    // record of another size starts again as two zeros.
    if (rec.size() != 2) rec = {0, 0};
    rec[0] = _ales + 1;
    _nrOri = 0;
    _directie = 0;
    listen(*rola.children().front(), "finalRola", [this](DisplayObject&) { finalRola(); });
    placeRola();
}

void levelBones::placeRola() {
    auto& rola = obj("mcRola");
    // Odd passes run the other way: a scale of -1 on both axes turns the roll and its guide half
    // round.
    double s = _directie == 1 ? -1 : 1;
    rola.setScaleX(s);
    rola.setScaleY(s);
    // Pass index 3 gives 560 + 120 = 680, 412 - 90 = 322. From index 6 on, the roll alternates
    // between two fixed places according to its direction.
    Vec2 p = _nrOri < 6 ? Vec2{kRolaFirst.x + kRolaStep.x * _nrOri, kRolaFirst.y + kRolaStep.y * _nrOri}
                        : (_directie == 1 ? kRolaLateLeftUp : kRolaLateRightDown);
    rola.setPosition(p.x, p.y);
    rola.setVisible(true);
    on(rola, PointerKind::Press, [this](const PointerEvent&) { downBandaj(); });
    // Every pass shows its own swipe, from the roll the way this pass goes.
    auto& guide = obj("animSwipe");
    guide.setPosition(p.x, p.y);
    guide.setScaleX(s);
    guide.setScaleY(s);
    // These points are in the guide's own coordinates, so its scale of -1 also reverses the path
    // on stage.
    showSwipeGuide(guide, {{-44, -42}, {46, 48}});
    rollWaiting_ = true;
}

// A swipe guide's hand travels these points of its own; the finger copying it does the work.
void levelBones::showSwipeGuide(DisplayObject& guide, std::vector<Vec2> handPath) {
    guide.setVisible(true);
    guide.gotoAndPlay(1);
    // The guide is held weakly; if it is gone when asked, the path comes back empty.
    DisplayHandle h = guide.handle();
    showGuide(guide, [h, handPath] {
        hintOnShow::Shown s{hintOnShow::Gesture::Drag, {}};
        if (auto g = h.lock())
            for (auto p : handPath) s.path.push_back(g->localToStage(p));
        return s;
    });
}

void levelBones::downBandaj() {
    auto& rola = obj("mcRola");
    off(rola, PointerKind::Press);
    // _currPoint keeps where the finger went down, for the release test, while _currPointB moves
    // along with each step.
    _currPoint = _currPointB = rt().input().pointer();
    _passOpen = true;
    on(rola, PointerKind::Release, [this](const PointerEvent&) { upBandaj(); });
    on(rola, PointerKind::ReleaseOutside, [this](const PointerEvent&) { upBandaj(); });
    check_.run([this] { verifMiscareBandaj(); });
}

void levelBones::verifMiscareBandaj() {
    Vec2 p = rt().input().pointer();
    double dx = p.x - _currPointB.x, dy = p.y - _currPointB.y;
    // Both axes must pass the limit since the last step, so a purely sideways move does not turn
    // the roll.
    bool step = _directie == 0 ? (dx > kPassStep && dy > kPassStep) : (dx < -kPassStep && dy < -kPassStep);
    if (!step) return;
    auto& anim = *obj("mcRola").children().front();
    anim.gotoAndStop(anim.look() + 1);
    hintProgress();
    _currPointB = p;
    // From look 1, five steps finish the pass without waiting for the release.
    if (anim.look() >= 6) completePass();
}

void levelBones::upBandaj() {
    // The pass may already have been completed by movement, in which case the release has nothing
    // left to do.
    if (!_passOpen) return;
    double dx = rt().input().pointer().x - _currPoint.x;
    // Here x alone counts, over the whole press: down at 560 and up at 615 gives 55, which is past
    // 50 and completes a forward pass.
    if (_directie == 0 ? dx > kPassRelease : dx < -kPassRelease) {
        completePass();
        return;
    }
    auto& rola = obj("mcRola");
    check_.stop();
    _passOpen = false;
    // After a short release the roll waits for a new press but keeps its look, so the steps
    // already made still count.
    off(rola, PointerKind::Release);
    off(rola, PointerKind::ReleaseOutside);
    on(rola, PointerKind::Press, [this](const PointerEvent&) { downBandaj(); });
}

void levelBones::completePass() {
    auto& rola = obj("mcRola");
    check_.stop();
    _passOpen = false;
    rollWaiting_ = false;
    // Input is dropped before the roll plays on to its end, where finalRola() takes over; a press
    // meanwhile cannot open the pass again.
    offAll(rola);
    obj("animSwipe").setVisible(false);
    hintProgress();
    rola.children().front()->play();
}

void levelBones::finalRola() {
    auto& rola = obj("mcRola");
    rola.setVisible(false);
    rola.children().front()->gotoAndStop(1);
    ++_nrOri;
    // The first pass makes the bandage appear, and later ones show its look of the same number.
    // That look count also decides how many passes there are.
    auto& bandaj = obj("mcBandaj");
    if (_nrOri == 1)
        bandaj.setAlpha(1);
    else
        bandaj.at("mc").gotoAndStop(_nrOri);
    if (_nrOri < bandaj.at("mc").lookCount()) {
        _directie = 1 - _directie;
        placeRola();
        return;
    }
    // The listener stays through all the passes and goes only after the last, before the check.
    unlisten(*rola.children().front(), "finalRola");
    soundVerify(Vec2{bandaj.x() + kMarkFromOrigin.x, bandaj.y() + kMarkFromOrigin.y});
}

// Phase 4: plaster.

void levelBones::startGhips() {
    obj("mcBorcan").gotoAndStop(_ales + 1);
    obj("mcGhips").gotoAndStop(_ales + 1);
    auto& rec = game_.var()._arrElemBones;
    if (rec.size() != 2) rec = {0, 0};
    rec[1] = _ales + 1;
    obj("mcPensula").gotoAndStop(1);
    auto& bar = obj("baraLoad");
    bar.setVisible(true);
    bar.at("mcMask").setX(-150);
    hideArrow();
    showSwipeGuide(obj("animSwipe2"), {{4, -64}, {4, 60}, {4, -64}});
    clickBorcan();
}

void levelBones::clickBorcan() {
    obj("mcBorcan").children().front()->gotoAndPlay(1);
    carryTool(obj("mcPensula"));
    // The first touch of the brush only sets the point from which strokes are measured.
    _firstHit = true;
    _strokes = 0;
    check_.run([this] { verifHitPensula(); });
}

void levelBones::verifHitPensula() {
    auto& brush = obj("mcPensula");
    auto& cast = obj("mcGhips");
    Vec2 p = rt().input().pointer();
    // Leaving the cast drops the current measure, so the next touch begins a new one; strokes
    // already counted stay.
    if (!brush.at("hitMc").hitTestObject(cast.at("hitMc"))) {
        brush.gotoAndStop(1);
        _firstHit = true;
        return;
    }
    if (_firstHit) {
        _firstHit = false;
        _currPoint = p;
        brush.gotoAndPlay(1);
        return;
    }
    // Up and down both count, measured from the last counted point: touching at y 200, the brush
    // scores at 301 and again on its way back at 200.
    if (std::abs(p.y - _currPoint.y) <= kStroke) return;
    auto& hint = obj("animSwipe2");
    hint.setVisible(false);
    hint.gotoAndStop(1);
    ++_strokes;
    hintProgress();
    cast.setAlpha(std::min(1.0, kStrokeAlpha * _strokes));
    auto& mask = obj("baraLoad").at("mcMask");
    mask.setX(mask.x() + kStrokeBar);
    _currPoint = p;
    // Six strokes give 0.9 and go on; the seventh gives 1.05 and ends the phase. By then the bar
    // mask has moved 7 * 21 = 147, from -150 to -3.
    if (kStrokeAlpha * _strokes <= 1) return;
    check_.stop();
    brush.gotoAndStop(1);
    putToolAway();
    obj("mcBorcan").children().front()->gotoAndStop(1);
    soundVerify(Vec2{cast.x() + kMarkFromOrigin.x, cast.y() + kMarkFromOrigin.y});
}

// The idle hand: the next bone slot, the splinter or the tray, the bleeding wound, the
// roll of the next pass, the cast.
idleHint::Aim levelBones::nextTarget() {
    // Wounds are searched in the shuffled order, the one the guide arrow also starts with.
    auto firstWound = [this](int look) -> DisplayObject* {
        for (int k = 0; k < _nrRani; ++k)
            if (auto& w = wound(_arrOrdine[std::size_t(k)]); w.visible() && w.look() == look) return &w;
        return nullptr;
    };
    switch (_iteratie) {
        case 0:
            // No hint while a piece is being carried. Before the X-ray is ready the pieces are
            // hidden, so none is found then either.
            for (std::size_t k = 0; k < pieceSlot_.size() && _dragBol; ++k)
                if (auto& piece = *_arrDrag[k]; piece.visible()) {
                    // The piece comes to the finger by its origin; its middle goes onto the slot.
                    idleHint::Aim a{&bone(pieceSlot_[k])};
                    a.from = &piece;
                    Vec2 origin = scene_.localToStage({piece.x(), piece.y()}), mid = piece.boundsOnStage().centre();
                    // With the origin at 100, 100 and the middle at 120, 130 the shift is -20,
                    // -30: the origin has to stop that far from the slot's centre for the middle
                    // to meet it.
                    a.shift = {origin.x - mid.x, origin.y - mid.y};
                    return a;
                }
            return nullptr;
        case 1:
            // A stopped check means an animation or a verdict is under way, with nothing for the
            // player to do.
            if (!check_.running()) return nullptr;
            return obj("mcPenseta").at("mc").look() == 2 ? &obj("mcTava") : firstWound(1);
        case 2:
            return check_.running() ? firstWound(2) : nullptr;
        case 3:
            // Each pass has its swipe guide.
            return nullptr;
        default: {
            if (!check_.running()) return nullptr;
            // Brought onto the cast, the brush goes up and down over it.
            auto aim = dragOnto(obj("mcPensula"), &obj("mcGhips").at("hitMc"));
            // The legs are 105 and 210 long against the 100 a stroke has to pass, so a finger
            // copying them scores.
            aim.then = {{0, -kStroke * 1.05}, {0, kStroke * 2.1}, {0, -kStroke * 2.1}, {0, kStroke * 2.1}};
            return aim;
        }
    }
}

}  // namespace curavel
