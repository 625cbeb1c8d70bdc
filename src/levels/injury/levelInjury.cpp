/*
 * Takes a customer's two wounds through four phases: tweezers and tray, wiping with cotton,
 * stitching, plasters. startPhase picks the phase from _iteratie, and the verifHit methods, run
 * one at a time through check_, test the carried tool against the wounds or the tray. A finished
 * wound goes to look 1 and soundVerify is called; finalTweenVerif then counts it in _raniV and
 * either resumes the phase for the next wound or clears up and hands over to levelFrame. _ranaMc
 * holds the wound being worked on between these steps, so it has to be set before a step that
 * reads it.
 */
#include "levels/injury/levelInjury.h"

#include "levels/frame/slide.h"
#include "levels/frame/wipeBar.h"
#include "reusables/Game.h"
#include "reusables/SaveData.h"

namespace curavel {

using namespace engine;

namespace {
// The tray's x while it is in view; its x out of view is read from the layout into tavaRest_.
constexpr double kTavaIn = 948;
// The arrow's tip beside a wound, pointing left at it.
constexpr Vec2 kBesideWound{34, 0};
// The order matters: option j owns entries 2j and 2j+1, and an entry's index plus 1 is the look
// its plaster takes. btP_20, at index 2, gives look 3.
const char* const kPlasterButtons[6] = {"btP_10", "btP_11", "btP_20", "btP_21", "btP_30", "btP_31"};

std::string indexed(const char* prefix, int i) { return prefix + std::to_string(i); }
}  // namespace

levelInjury::levelInjury(Game& game, DisplayObject& scene, int client)
    : levelFrame(game, scene, client, Info{2, 4, false}) {
    // Called here and not by the base constructor, because virtual calls made during base
    // construction would not reach this class's setupLevel and startPhase.
    startLevel();
}

void levelInjury::setupLevel() {
    auto& bar = obj("baraLoad");
    bar.setVisible(false);
    bar.setMouseEnabled(false);
    bar.setMouseChildren(false);
    obj("mcVerif").setVisible(false);
    for (int i = 0; i < 5; ++i) {
        auto& w = obj(indexed("mcRana_", i).c_str());
        w.setVisible(false);
        _arrRaniTotal.push_back(&w);
    }
    // The clamp keeps the table index within 0 to 4: a client below 1 uses the first pair of
    // wounds, one above 5 the last.
    wounds_ = kWoundsByLook[std::size_t(std::clamp(_client, 1, 5) - 1)];
    for (int k = 0; k < 2; ++k) {
        auto& w = *_arrRaniTotal[std::size_t(wounds_[std::size_t(k)])];
        w.at("mc").setVisible(false);
        w.at("mc1").setVisible(k == 0);  // the first wound holds two splinters
        // With its children deaf to the mouse, a press anywhere on the wound goes to the wound
        // itself, where the stitching listeners sit.
        w.setMouseChildren(false);
        w.gotoAndStop(2);
        w.setVisible(true);
        _arrRani.push_back(&w);
    }
    for (auto* n : kPlasterButtons) _arrButOp.push_back(&obj(n));
    // Must be read before phase 0 slides the tray in, since finalTweenVerif puts it back at this
    // x.
    tavaRest_ = obj("mcTava").x();
    scene_.gotoAndStop(1);
}

void levelInjury::pointDownAt(DisplayObject& target) {
    if (guided()) pointArrowAt(target);
}

void levelInjury::startPhase() {
    // Look 2 marks a wound as still to be treated in this phase; each phase sets it back to 1 when
    // the wound is done, so both have to be reset here.
    for (auto* w : _arrRani) w->gotoAndStop(2);
    // Scene look 1 belongs to the set-up, so phases 0 to 3 use looks 2 to 5.
    scene_.gotoAndStop(_iteratie + 2);
    switch (_iteratie) {
        case 0:
            startPenseta();
            break;
        case 1:
            startDezinfectant();
            break;
        case 2:
            startAc();
            break;
        default:
            startPlasture();
            break;
    }
}

void levelInjury::finalTweenVerif() {
    obj("mcVerif").setVisible(false);
    // _raniV was set to 0 at the start of the phase. With two wounds the first check makes it 1
    // and work goes on; the second makes it 2 and the phase closes.
    bool more = ++_raniV < _nrRani;
    switch (_iteratie) {
        case 0:
            if (more) {
                check_.run([this] { verifHitPenseta(); });
                return;
            }
            putToolAway();
            obj("mcTava").setX(tavaRest_);
            break;
        case 1:
            if (more) {
                // Still in contact: the next wipe starts once the cotton has left the wounds.
                _firstHit = false;
                check_.run([this] { verifHitVata(); });
                return;
            }
            putToolAway();
            obj("mcSticla").setVisible(false);
            break;
        case 2:
            if (more) {
                // The needle was set down on the finished wound, so it has to be carried again
                // before the check can find it on the other one. It keeps the home it had at the
                // start of the phase.
                carryTool(obj("mcAc"));
                check_.run([this] { verifHitAc(); });
                return;
            }
            putToolAway();
            obj("mcTutAc").setVisible(false);
            break;
        default:
            if (more) {
                // No tool is put away in this phase's branch: upPlasture already did that when the
                // plaster landed.
                enablePlasture();
                return;
            }
            recordForResult();
            break;
    }
    setPointer(true);
    showButtons(true);
    obj("baraLoad").setVisible(false);
    // Reached only when the last wound of the phase is done; the earlier returns keep the frame
    // from moving on between wounds.
    levelFrame::finalTweenVerif();
}

// Phase 0: tweezers.

void levelInjury::startPenseta() {
    auto& penseta = obj("mcPenseta");
    penseta.gotoAndStop(_ales + 1);
    penseta.at("mc").gotoAndStop(1);
    carryTool(penseta);
    _raniV = 0;
    _nrTepi = 0;
    pointDownAt(wound(0));
    check_.run([this] { verifHitPenseta(); });
}

void levelInjury::verifHitPenseta() {
    auto& penseta = obj("mcPenseta");
    auto& hit = penseta.at("hitMc");
    for (int k = 0; k < _nrRani; ++k) {
        auto& w = wound(k);
        if (!mayTreat(k) || !w.at("hitMc").hitTestObject(hit)) continue;
        check_.stop();
        // Remembered because the tweezers have left the wound by the time verifHitTava needs to
        // know where the splinter came from.
        _ranaMc = k;
        auto& first = w.at("mc0");
        (first.visible() ? first : w.at("mc1")).setVisible(false);
        // Look 2 is the tweezers holding a splinter; nextTarget reads it to point at the tray
        // instead of a wound.
        penseta.at("mc").gotoAndStop(2);
        hintProgress();
        soundActiune(_client <= 3 ? "ouchM" : "ouchW");
        hideArrow();
        // Only the first splinter brings the tray in. It stays in view until the phase ends, so
        // later splinters can be dropped at once, while the first has to wait for the slide to
        // finish.
        if (_nrTepi == 0) {
            slideX(*this, obj("mcTava"), kTavaIn, 0.5, [this] { finalTweenTava(); });
        } else {
            check_.run([this] { verifHitTava(); });
        }
        return;
    }
}

void levelInjury::finalTweenTava() {
    pointDownAt(obj("mcTava"));
    check_.run([this] { verifHitTava(); });
}

void levelInjury::verifHitTava() {
    auto& penseta = obj("mcPenseta");
    auto& tava = obj("mcTava");
    if (!tava.hitTestObject(penseta.at("hitMc"))) return;
    check_.stop();
    penseta.at("mc").gotoAndStop(1);
    // Splinters fill mc_0, mc_1 and mc_2 in the order they are dropped, whichever wound they came
    // from; the min keeps the name within these three.
    tava.at(indexed("mc_", std::min(_nrTepi, 2))).setAlpha(1);
    ++_nrTepi;
    hintProgress();
    hideArrow();
    auto& w = wound(_ranaMc);
    // Wound 0 holds two splinters. After the first drop mc1 is still visible, so the tweezers
    // check runs again with no check mark; after the second both are hidden and the wound is done.
    bool stillHolds = w.at("mc0").visible() || w.at("mc1").visible();
    if (_ranaMc == 0 && stillHolds) {
        check_.run([this] { verifHitPenseta(); });
        return;
    }
    w.gotoAndStop(1);
    soundVerify(woundPlace(_ranaMc));
}

// Phase 1: disinfectant.

void levelInjury::startDezinfectant() {
    _raniV = 0;
    auto& bar = obj("baraLoad");
    bar.setVisible(true);
    bar.at("mcMask").setX(kWipeBarEmpty);
    clickSticla();
    pointDownAt(wound(0));
}

void levelInjury::clickSticla() {
    // Let go on a wound it wipes on until that wound is clean.
    carryTool(obj("mcVata"), [this] { return bloodFade_.running(); });
    _firstHit = true;
    check_.run([this] { verifHitVata(); });
}

void levelInjury::verifHitVata() {
    // Unlike the other hit tests this one keeps running during the contact, as the fade has to
    // pause whenever the cotton leaves the wounds.
    auto& hit = obj("mcVata").at("hitMc");
    DisplayObject* touched = nullptr;
    for (int k = 0; k < _nrRani && !touched; ++k)
        if (mayTreat(k) && wound(k).at("hitMc").hitTestObject(hit)) touched = &wound(k).at("mcSange");
    if (!touched) {
        bloodFade_.pause();
        // Lifting the cotton allows a new wipe. After a cleaned wound _firstHit is false and the
        // fade is idle, so contact does nothing until this line has run once.
        _firstHit = true;
        return;
    }
    // Still resting on the wound just cleaned: nothing starts until the cotton lifts.
    if (!_firstHit && !bloodFade_.running()) return;
    _firstHit = false;
    bloodFade_.touching(
        touched,
        [this](DisplayObject& blood) {
            // The fade reports the blood object, not a wound number, so the wound is found again
            // by comparing addresses.
            for (int k = 0; k < _nrRani; ++k)
                if (&wound(k).at("mcSange") == &blood) _ranaMc = k;
            finalSange();
        },
        [this] { loadBara(); });
}

void levelInjury::loadBara() {
    std::vector<DisplayObject*> blood;
    for (int k = 0; k < _nrRani; ++k) blood.push_back(&wound(k).at("mcSange"));
    // The mask follows the average blood left: with one of two wounds clean and the other at alpha
    // 0.5, it stands at -150 * 0.5 / 2 = -37.5.
    fillWipeBar(obj("baraLoad").at("mcMask"), blood);
}

void levelInjury::finalSange() {
    check_.stop();
    hideArrow();
    auto& w = wound(_ranaMc);
    w.gotoAndStop(1);
    loadBara();
    soundVerify(woundPlace(_ranaMc));
}

// Phase 2: needle.

void levelInjury::startAc() {
    _raniV = 0;
    _arrNrCusaturi = {0, 0};
    auto& ac = obj("mcAc");
    ac.gotoAndStop(_ales + 1);
    ac.at("mc").gotoAndStop(1);
    carryTool(ac);
    obj("mcTutAc").setVisible(false);
    // Registered once for the phase, not in goHitAc, which runs for each wound; a second listener
    // would count every stitch twice.
    listen(ac.at("mc"), "finalAnim", [this](DisplayObject&) { finalAnimAc(); });
    pointDownAt(wound(0));
    check_.run([this] { verifHitAc(); });
}

void levelInjury::verifHitAc() {
    auto& hit = obj("mcAc").at("hitMc");
    for (int k = 0; k < _nrRani; ++k) {
        if (!mayTreat(k) || !wound(k).at("hitMc").hitTestObject(hit)) continue;
        // From here until the wound is stitched no check runs; press and release on the wound
        // drive the work, and nextTarget gives way to the stitch guide.
        check_.stop();
        setToolDown();
        hintProgress();
        _ranaMc = k;
        goHitAc();
        return;
    }
}

void levelInjury::goHitAc() {
    auto& w = wound(_ranaMc);
    hideArrow();
    obj("mcAc").setPosition(w.x(), w.y());
    auto& tut = obj("mcTutAc");
    tut.setPosition(w.x(), w.y());
    showStitchGuide();
    w.at("mcInd").setAlpha(1);
    on(w, PointerKind::Press, [this](const PointerEvent&) { startAnimAc(); });
}

// The stitch guide's fingertip presses on the wound, where holding the finger stitches.
void levelInjury::showStitchGuide() {
    auto& tut = obj("mcTutAc");
    tut.setVisible(true);
    tut.gotoAndPlay(1);
    // The guide's reader may run after the object is gone, so it holds a handle and reports
    // nothing to show when the lock fails.
    DisplayHandle h = tut.handle();
    showGuide(tut, [h] {
        auto t = h.lock();
        return t ? hintOnShow::Shown{hintOnShow::Gesture::Hold, {t->localToStage({0, 0})}} : hintOnShow::Shown{};
    });
}

void levelInjury::startAnimAc() {
    auto& w = wound(_ranaMc);
    // Press and release listeners take turns: each handler removes its own kind before adding the
    // other, so they don't pile up over repeated holds.
    off(w, PointerKind::Press);
    obj("mcTutAc").setVisible(false);
    obj("mcAc").at("mc").gotoAndPlay(2);
    // The press started on the wound, so every release reaches it one way or the other.
    on(w, PointerKind::Release, [this](const PointerEvent&) { stopAnimAc(); });
    on(w, PointerKind::ReleaseOutside, [this](const PointerEvent&) { stopAnimAc(); });
}

void levelInjury::stopAnimAc() {
    auto& w = wound(_ranaMc);
    off(w, PointerKind::Release);
    off(w, PointerKind::ReleaseOutside);
    showStitchGuide();
    // Letting go drops the stitch under way, but those already counted in _arrNrCusaturi stay, so
    // the next hold carries on from there.
    obj("mcAc").at("mc").gotoAndStop(1);
    on(w, PointerKind::Press, [this](const PointerEvent&) { startAnimAc(); });
}

void levelInjury::finalAnimAc() {
    auto& stitch = obj("mcAc").at("mc");
    stitch.gotoAndStop(1);
    auto& w = wound(_ranaMc);
    auto& picture = w.at("mcRana");
    int& count = _arrNrCusaturi[std::size_t(_ranaMc)];
    ++count;
    hintProgress();
    picture.gotoAndStop(count + 1);
    // Look 1 is the unstitched wound, so a picture with 4 looks needs 3 stitches. While some are
    // left the next one starts by itself as long as the finger holds.
    if (count + 1 < picture.lookCount()) {
        stitch.gotoAndPlay(2);
        return;
    }
    // Must go before the check step, or the release that ends the hold would bring the guide back
    // on a finished wound.
    off(w, PointerKind::Release);
    off(w, PointerKind::ReleaseOutside);
    w.gotoAndStop(1);
    w.at("mcInd").setAlpha(0);
    soundVerify(woundPlace(_ranaMc));
}

// Phase 3: plasters.

void levelInjury::startPlasture() {
    _dragBol = true;
    _raniV = 0;
    auto items = game_.var().saveDataObject->value("_arrPretItems")[2];
    for (std::size_t j = 0; j < 3; ++j) {
        // Each of items 9 to 11 decides two buttons: item 10 (j = 1) sets buttons 2 and 3.
        // Anything but the string "owned" leaves them at look 1, and enablePlasture skips them.
        auto& e = items[9 + j];
        int usable = e.is_string() && e.get<std::string>() == "owned" ? 1 : 0;
        for (std::size_t b : {2 * j, 2 * j + 1}) {
            _arrValueButOp[b] = usable;
            _arrButOp[b]->gotoAndStop(usable + 1);
        }
    }
    enablePlasture();
}

void levelInjury::enablePlasture() {
    bool onlyFirst = guided();
    if (onlyFirst) pointArrowBeside(*_arrButOp[0]);
    for (int b = 0; b < 6; ++b) {
        if (!_arrValueButOp[std::size_t(b)] || (onlyFirst && b > 0)) continue;
        on(*_arrButOp[std::size_t(b)], PointerKind::Press,
           [this, b](const PointerEvent&) { downPlasture(b); });
    }
}

void levelInjury::disablePlasture() {
    for (auto* b : _arrButOp) offAll(*b);
}

void levelInjury::downPlasture(int b) {
    // _dragBol is true while no plaster is in hand, so a second press cannot pick up another.
    if (!_dragBol) return;
    _dragBol = false;
    disablePlasture();
    _tmpB = b;
    auto& p = obj("mcPlasture");
    plastureDepth_.bringToFront(p);
    p.gotoAndStop(b + 1);
    p.setVisible(true);
    carryTool(p);
    auto& button = *_arrButOp[std::size_t(b)];
    // The press began on the button, so its release is reported there too, as Release or
    // ReleaseOutside, wherever the plaster has been carried.
    on(button, PointerKind::Release, [this](const PointerEvent&) { upPlasture(); });
    on(button, PointerKind::ReleaseOutside, [this](const PointerEvent&) { upPlasture(); });
    if (guided()) {
        Vec2 at = woundPlace(_raniV);
        pointArrowFrom({at.x + kBesideWound.x, at.y + kBesideWound.y}, 90);
    }
    check_.run([this] { verifHitPlasture(); });
}

void levelInjury::verifHitPlasture() {
    auto& hit = obj("mcPlasture").at("hitMc");
    int target = -1;
    for (int k = 0; k < _nrRani; ++k)
        if (mayTreat(k) && wound(k).at("hitMc").hitTestObject(hit)) target = k;  // the last one counts
    if (target < 0) return;
    // Has to come before upPlasture, which takes a check still running to mean that the plaster
    // was dropped away from the wounds and would offer the buttons again.
    check_.stop();
    _ranaMc = target;
    upPlasture();
    auto& w = wound(target);
    auto& plaster = w.at("mc");
    plaster.gotoAndStop(_tmpB + 1);
    plaster.setAlpha(1);
    plaster.setVisible(true);
    w.gotoAndStop(1);
    soundVerify(std::nullopt);
}

void levelInjury::upPlasture() {
    if (_dragBol) return;
    _dragBol = true;
    for (auto* b : _arrButOp) {
        off(*b, PointerKind::Release);
        off(*b, PointerKind::ReleaseOutside);
    }
    putToolAway();
    plastureDepth_.putBack();
    obj("mcPlasture").setVisible(false);
    if (check_.running()) {
        // Let go away from the wounds: offer the plasters again.
        check_.stop();
        enablePlasture();
    } else {
        hideArrow();
    }
}

void levelInjury::recordForResult() {
    auto& rec = game_.var()._arrElemInjury;
    for (std::size_t k = 0; k < 2; ++k) {
        rec.wounds[k] = wound(int(k)).name();
        // The look is the chosen button's index plus 1, as set in verifHitPlasture.
        rec.plasters[k] = wound(int(k)).at("mc").look();
    }
}

// The idle hand: the wound still to treat (the tray while the tweezers hold a splinter, the
// wound the needle is set on), and first an owned plaster.
idleHint::Aim levelInjury::nextTarget() {
    auto treatable = [this]() -> DisplayObject* {
        for (int k = 0; k < _nrRani; ++k)
            if (mayTreat(k)) return &wound(k);
        return nullptr;
    };
    switch (_iteratie) {
        case 0:
            // While the tray slides in or a check mark shows, no check runs and the hand has
            // nothing to point at.
            if (!check_.running()) return nullptr;
            return obj("mcPenseta").at("mc").look() == 2 ? &obj("mcTava") : treatable();
        case 1:
            return check_.running() ? treatable() : nullptr;
        case 2:
            // Set on a wound, the stitch guide shows the hold.
            return check_.running() ? treatable() : nullptr;
        default:
            // A plaster is taken from its button onto the wound.
            if (auto* b = firstAnswering(_arrButOp)) {
                auto* w = treatable();
                if (!w) return b;
                auto aim = dragOnto(obj("mcPlasture"), &w->at("hitMc"));
                // The plaster object lies hidden until a button is pressed, so the drag is shown
                // starting from the button.
                aim.from = b;
                return aim;
            }
            return check_.running() ? treatable() : nullptr;
    }
}

}  // namespace curavel
