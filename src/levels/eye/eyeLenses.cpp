// Lenses: the chart asks for three lenses, the child drags them into the test device's
// slots, then each slot is judged.
#include "levels/eye/levelEye.h"

namespace curavel {

using namespace engine;

namespace {
constexpr double kAparatInY = 290;
constexpr double kSlideSeconds = 0.5;
constexpr int kFirstLensItem = 6;
constexpr int kSlots = 3;
}  // namespace

DisplayObject& levelEye::slot(int i) const {
    return obj(("mcAparat/mcLentila_" + std::to_string(i)).c_str());
}
DisplayObject& levelEye::chartEntry(int i) const {
    // Chart entries are named from 1 and slots from 0, so slot 0 is judged against "mc1".
    return obj(("mcHarta/mc" + std::to_string(i + 1)).c_str());
}

void levelEye::startLenses() {
    _nrDioptrie = 0;
    _dragBol = true;
    _arrValueDioptrii.assign(6, 0);
    _arrOrdineDioptrii.clear();
    for (int k = 0; k < 3; ++k) {
        // Each owned item opens two lenses: item 7 has k = 1 and opens buttons 2 and 3.
        if (_arrValueItems[std::size_t(kFirstLensItem + k)] != 1) continue;
        for (int b : {2 * k, 2 * k + 1}) {
            lensButton(b).gotoAndStop(2);
            _arrValueDioptrii[std::size_t(b)] = 1;
        }
    }
    for (int b = 0; b < 6; ++b)
        if (_arrValueDioptrii[std::size_t(b)] == 1) _arrOrdineDioptrii.push_back(b);
    // The nearest owned lens to r across the list: the two ends are half as likely.
    long last = long(_arrOrdineDioptrii.size()) - 1;
    for (int i = 0; i < kSlots; ++i) {
        // With four lenses owned, last is 3: a draw of 0.1 gives 0.3 and entry 0, while 0.5 gives
        // 1.5 and entry 2. The draws are independent, so the chart may ask for the same lens more
        // than once.
        long j = roundHalfUp(rt().rng().uniform() * double(last));
        chartEntry(i).gotoAndStop(_arrOrdineDioptrii[std::size_t(j)] + 1);
        chartEntry(i).at("mcVer").setAlpha(0);
        slot(i).gotoAndStop(1);
    }
    auto& aparat = obj("mcAparat");
    // Placed at rest first, so that the slide starts from there. The lenses are not offered until
    // it ends.
    aparat.setY(aparatRestY_);
    TweenOptions how;
    how.seconds = kSlideSeconds;
    how.onComplete = [this] { finalTweenAparat(); };
    tween(aparat, {{"y", kAparatInY}}, how);
}

void levelEye::finalTweenAparat() { offerLenses(); }

void levelEye::offerLenses() {
    auto offer = [this](int b) {
        on(lensButton(b), PointerKind::Press, [this, b](const PointerEvent&) { downLentila(b); });
    };
    if (guided()) {
        // The chart shows lens b as frame b + 1, so frame 3 asks for button 2.
        int b = chartEntry(_nrDioptrie).look() - 1;
        offer(b);
        pointArrowAt(lensButton(b));
        return;
    }
    for (int b : _arrOrdineDioptrii) offer(b);
}

void levelEye::downLentila(int b) {
    // _dragBol is true while no lens is being dragged; a press during a drag is ignored.
    if (!_dragBol) return;
    for (auto* button : lensButtons_) offAll(*button);
    _dioptrieAleasa = b;
    _dragBol = false;
    auto& lens = lens_->tool();
    // One frame further than on the chart, because frame 1 stands for no lens, here and in the
    // slots.
    lens.gotoAndStop(b + 2);
    lensPlace_.bringToFront(lens);
    lens_->pickUp();
    // The lens is under the finger, so the release lands on it; off the stage it misses it.
    on(lens, PointerKind::Release, [this](const PointerEvent&) { upLentila(); });
    on(lensButton(b), PointerKind::ReleaseOutside, [this](const PointerEvent&) { upLentila(); });
    if (guided()) pointArrowAt(slot(_nrDioptrie));
}

void levelEye::upLentila() {
    // Release is listened for on both the lens and its button, so a second call for the same drag
    // must do nothing.
    if (_dragBol) return;
    auto& tip = lens_->tip();
    int b = _dioptrieAleasa;
    bool check = false;
    if (guided()) {
        auto& target = slot(_nrDioptrie);
        // A miss leaves _nrDioptrie as it is, and the same lens is offered again.
        if (tip.hitTestObject(target.at("hitMc"))) {
            hideArrow();
            target.gotoAndStop(b + 2);
            if (_nrDioptrie < 2)
                ++_nrDioptrie;
            else
                check = true;
        }
    } else {
        // The first slot touched takes the lens and replaces one already there; a drop outside the
        // slots changes nothing.
        for (int i = 0; i < kSlots; ++i) {
            if (!tip.hitTestObject(slot(i).at("hitMc"))) continue;
            slot(i).gotoAndStop(b + 2);
            break;
        }
        int filled = 0;
        for (int i = 0; i < kSlots; ++i) filled += slot(i).look() > 1 ? 1 : 0;
        check = filled == kSlots;
    }
    _dragBol = true;
    lens_->putAway();
    // Handlers from this drag are removed before offerLenses adds new ones, or they would pile up
    // on the same button.
    offAll(lens_->tool());
    offAll(lensButton(b));
    lens_->tool().gotoAndStop(1);
    lensPlace_.putBack();
    if (!check) {
        offerLenses();
        return;
    }
    // The counter now restarts as the index of the slot being judged.
    _nrDioptrie = 0;
    checkSlot();
}

void levelEye::checkSlot() {
    auto& entry = chartEntry(_nrDioptrie);
    // For lens 2 the slot is on frame 4 and the chart on frame 3, so 4 - 1 matches. The end of
    // each sound starts the next slot, and after slot 2 the device slides out.
    bool right = slot(_nrDioptrie).look() - 1 == entry.look();
    auto& ver = entry.at("mcVer");
    ver.gotoAndStop(right ? 1 : 2);
    ver.setAlpha(1);
    soundActiune(right ? "corectBeep" : "gresitBeep").onEnd([this] {
        if (_nrDioptrie < 2) {
            ++_nrDioptrie;
            checkSlot();
            return;
        }
        TweenOptions how;
        how.seconds = kSlideSeconds;
        how.onComplete = [this] { finalAparatOut(); };
        tween(obj("mcAparat"), {{"y", aparatRestY_}}, how);
    });
}

void levelEye::finalAparatOut() {
    setPointer(true);
    for (auto* button : lensButtons_) scene_.removeChild(*button);
    // The list holds plain pointers, so it is emptied once the buttons have left the scene.
    lensButtons_.clear();
    finalTweenVerif();
}

}  // namespace curavel
