#include "levels/dentist/levelDentist.h"

#include <numeric>

#include "levels/frame/slide.h"
#include "reusables/Game.h"
#include "reusables/shuffleArrayClass.h"

namespace curavel {

using namespace engine;

namespace {
// Where the art puts things, in scene units.
constexpr double kTavaIn = 820;
constexpr Vec2 kArrowOverMouth{585, 218};
constexpr double kArrowAboveTava = 4;  // the arrow's tip this far above the tray
constexpr double kTavaInSeconds = 0.5, kTavaOutSeconds = 0.2;

// Indexed by _iteratie, so the order must agree with phaseLook: entry 2, the pliers, goes with
// look 3. The sounds run parallel to the tools; the empty one belongs to the pliers, which do not
// pass through verifHitTool.
constexpr const char* kTools[] = {"mcPerie", "mcFreza", "mcCleste", "mcTartru"};
constexpr const char* kToolSounds[] = {"brush", "drill", "", "tartar"};

// The pliers and the tray show upper teeth (0 to 5) as look 1, lower ones as look 2.
int group(int tooth) { return tooth < 6 ? 1 : 2; }
}  // namespace

levelDentist::levelDentist(Game& game, DisplayObject& scene, int client)
    : levelFrame(game, scene, client, Info{0, 4, false}) {
    // Called from this body, when the members exist and virtual calls reach this class's
    // overrides; from the base constructor they would not.
    startLevel();
}

void levelDentist::setupLevel() {
    obj("gura").gotoAndStop(_client);
    auto& ind = obj("mcInd");
    ind.setVisible(false);
    ind.setAlpha(1);
    for (auto* name : kTools) tools_.push_back(&obj(name));
    tavaRest_ = obj("mcTava").x();
    for (int i = 0; i < 12; ++i) _arrDinti.push_back(&obj(("dinte_" + std::to_string(i)).c_str()));
    dealProblems();
}

// One or two teeth for each problem, in a shuffled order, so no tooth gets two.
void levelDentist::dealProblems() {
    for (auto* t : _arrDinti) t->gotoAndStop(kHealthy);
    _arrOrdine.resize(12);
    std::iota(_arrOrdine.begin(), _arrOrdine.end(), 0);
    shuffleArray(_arrOrdine, rt().rng());
    // Counts the entries of the order used so far. Counts of 2, 1, 2 and 1 take entries 0-1, 2,
    // 3-4 and 5. At most eight of the twelve are used, so at least four teeth stay healthy.
    _nrDintiRai = 0;
    for (int k = 1; k <= 4; ++k) {
        int n = rt().rng().uniform() >= 0.5 ? 2 : 1;
        for (int j = 0; j < n; ++j) {
            auto& t = tooth(_arrOrdine[std::size_t(_nrDintiRai++)]);
            t.gotoAndStop(k);
            // The replacement stays hidden in the tooth until verifHitGap raises its alpha again.
            if (k == kPull) t.at("mcBun").setAlpha(0);
        }
        _arrDintiRai[std::size_t(k - 1)] = n;
    }
    // The result page shows the teeth as they were dealt.
    auto& record = game_.var()._arrElemDentist;
    // Emptied first, so a new visit replaces the twelve looks instead of adding to them.
    record.clear();
    for (auto* t : _arrDinti) record.push_back(t->look());
}

// At a tooth the tool in hand treats: the middle of the mouth may show only clean ones.
void levelDentist::pointAtMouth() {
    if (!guided()) return;
    int look = _iteratie == 2 ? kPull : phaseLook(_iteratie);
    for (auto* t : _arrDinti)
        if (t->look() == look) return pointArrowAt(t->child("hitMc") ? t->at("hitMc") : *t);
    pointArrowFrom(kArrowOverMouth);
}

void levelDentist::startPhase() {
    tool().gotoAndStop(_ales + 1);
    if (_iteratie == 2)
        startCleste();
    else
        startFadeTool();
    auto& ind = obj("mcInd");
    ind.at("mc").gotoAndStop(_iteratie + 1);
    ind.setVisible(true);
}

void levelDentist::finalTweenVerif() {
    // After the last phase the indicator stays up. Before another phase it returns to frame 1,
    // since a treated tooth has left it on frame 2.
    if (_iteratie + 1 < phases()) {
        auto& ind = obj("mcInd");
        ind.setVisible(false);
        ind.gotoAndStop(1);
    }
    levelFrame::finalTweenVerif();
}

// Brush, drill and scraper: a tooth's problem layer fades over two seconds of contact.

void levelDentist::startFadeTool() {
    _nrDinti = 0;
    // Let go on a tooth it treats, it works on until that tooth is clean.
    carryTool(tool(), [this] { return dirtyToothUnder() != nullptr; });
    pointAtMouth();
    check_.run([this] { verifHitTool(); });
}

DisplayObject* levelDentist::dirtyToothUnder() {
    auto& hit = tipOf(tool());
    int look = phaseLook(_iteratie);
    for (auto* t : _arrDinti)
        if (t->look() == look && t->hitTestObject(hit)) return t;
    return nullptr;
}

void levelDentist::verifHitTool() {
    DisplayObject* under = dirtyToothUnder();
    if (!under) {
        liftTool();
        return;
    }
    hideArrow();
    if (auto* anim = tool().child("mc"); anim && !anim->playing()) anim->play();
    if (fade_.running()) return;  // it keeps its own tooth, even when the tool slid on
    fade_.touching(&under->at("mc"), [this](DisplayObject&) { finalFade(); });
    toolSound_ = soundActiune(kToolSounds[_iteratie]);
}

void levelDentist::liftTool() {
    fade_.pause();
    toolSound_.stop();
    if (auto* anim = tool().child("mc")) anim->gotoAndStop(1);
}

void levelDentist::finalFade() {
    toolSound_.stop();
    obj("mcInd").gotoAndStop(2);
    if (auto* anim = tool().child("mc")) anim->gotoAndStop(1);
    ++_nrDinti;
    hintProgress();
    int look = phaseLook(_iteratie);
    for (auto* t : _arrDinti)
        if (t->look() == look && t->at("mc").alpha() <= 0) t->gotoAndStop(kHealthy);
    if (_nrDinti == _arrDintiRai[std::size_t(_iteratie)]) endPhase();
}

void levelDentist::endPhase() {
    check_.stop();
    putToolAway();
    soundVerify(std::nullopt);
}

// Pliers: pull the bad tooth, leave it on the tray, take the new one into the gap.

void levelDentist::startCleste() {
    _nrDinti = 0;
    auto& cleste = tool();
    cleste.at("mcC").gotoAndStop(2);
    cleste.at("mc").setAlpha(0);
    cleste.at("mcBun").setAlpha(0);
    carryTool(tool());
    pointAtMouth();
    check_.run([this] { verifHitDinte(); });
}

void levelDentist::verifHitDinte() {
    auto& hit = tipOf(tool());
    for (int i = 0; i < 12; ++i) {
        auto& t = tooth(i);
        if (t.look() != kPull || !t.at("hitMc").hitTestObject(hit)) continue;
        check_.stop();
        hideArrow();
        t.at("mc").setVisible(false);
        _dinteScos = i;
        hintProgress();
        soundActiune(_client <= 3 ? "ouchM" : "ouchW");
        auto& cleste = tool();
        auto& tava = obj("mcTava");
        for (auto* o : {&cleste.at("mc"), &cleste.at("mcBun"), &tava.at("mc"), &tava.at("mcBun")})
            o->gotoAndStop(group(i));
        cleste.at("mcC").gotoAndStop(1);
        cleste.at("mc").setAlpha(1);
        cleste.at("mcBun").setAlpha(0);
        tava.at("mc").setAlpha(0);
        tava.at("mcBun").setAlpha(1);
        slideX(*this, tava, kTavaIn, kTavaInSeconds, [this] { finalTweenTava(); });
        return;
    }
}

void levelDentist::finalTweenTava() {
    check_.run([this] { verifHitTava(); });
    if (guided() && _nrDinti == 0) {
        auto& tava = obj("mcTava");
        Rect b = tava.boundsOnStage();
        // The offset is taken from the top edge in stage coordinates and then converted: an edge
        // at y 600 gives 596.
        pointArrowFrom(scene_.stageToLocal({b.centre().x, b.y - kArrowAboveTava}));
    }
}

void levelDentist::verifHitTava() {
    auto& tava = obj("mcTava");
    if (!tava.hitTestObject(tipOf(tool()))) return;
    check_.run([this] { verifHitGap(); });
    hintProgress();
    hideArrow();
    auto& cleste = tool();
    tava.at("mc").setAlpha(1);
    tava.at("mcBun").setAlpha(0);
    cleste.at("mc").setAlpha(0);
    cleste.at("mcBun").setAlpha(1);
    if (guided() && _nrDinti == 0) pointAtMouth();
}

void levelDentist::verifHitGap() {
    auto& t = tooth(_dinteScos);
    if (t.look() != kPull || !t.at("hitMc").hitTestObject(tipOf(tool()))) return;
    check_.stop();
    hideArrow();
    t.gotoAndStop(kHealthy);
    t.at("mcBun").setAlpha(1);
    auto& cleste = tool();
    cleste.at("mcC").gotoAndStop(2);
    cleste.at("mcBun").setAlpha(0);
    ++_nrDinti;
    hintProgress();
    obj("mcInd").gotoAndStop(2);
    slideX(*this, obj("mcTava"), tavaRest_, kTavaOutSeconds, [this] { finalTweenTavaOut(); });
}

void levelDentist::finalTweenTavaOut() {
    // Runs after the tray is back at rest, so the next tooth cannot be gripped while the tray is
    // still leaving.
    if (_nrDinti == _arrDintiRai[std::size_t(_iteratie)])
        endPhase();
    else
        check_.run([this] { verifHitDinte(); });
}

// The idle hand: the next tooth with the phase's problem; for the pliers, the tray while
// they hold the bad tooth and the gap while they hold the new one.
idleHint::Aim levelDentist::nextTarget() {
    if (!check_.running()) return nullptr;
    auto firstTooth = [this](int look) -> DisplayObject* {
        for (auto* t : _arrDinti)
            if (t->look() == look) return t;
        return nullptr;
    };
    if (_iteratie != 2) return firstTooth(phaseLook(_iteratie));
    auto& cleste = tool();
    if (cleste.at("mc").alpha() > 0) return &obj("mcTava");
    if (cleste.at("mcBun").alpha() > 0) return &tooth(_dinteScos);
    return firstTooth(kPull);
}

}  // namespace curavel
