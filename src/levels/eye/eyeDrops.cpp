// Eye drops: five from each bottle into its eye.
#include "levels/eye/levelEye.h"
#include "levels/frame/counterText.h"

namespace curavel {

using namespace engine;

namespace {
constexpr int kDrops = 5;
// How high above its eye a bottle is held, turned over, so that the drop lands on the eye.
constexpr double kDropAbove = 112;
}  // namespace

DisplayObject& levelEye::bottle(int n) const { return obj(("mcSticla_" + std::to_string(n)).c_str()); }
DisplayObject& levelEye::eye(int n) const { return obj(("pers/hitMc_" + std::to_string(n)).c_str()); }

void levelEye::setCounter(int n) {
    obj(("locS_" + std::to_string(n) + "/txtPic").c_str())
        .setText(counterText(_arrNrPic[std::size_t(n)], kDrops));
}

void levelEye::startDrops() {
    _nrSticla = 0;
    // Must come before the loop, because setCounter prints these counts.
    _arrNrPic = {0, 0};
    for (int n = 0; n < 2; ++n) {
        bottle(n).gotoAndStop(_ales + 1);
        bottle(n).at("mc").gotoAndStop(1);
        obj(("locS_" + std::to_string(n)).c_str()).gotoAndStop(1);
        setCounter(n);
    }
    offerBottles();
}

void levelEye::offerBottles() {
    // A guided visit goes through the bottles in order, bottle 0 first. Otherwise both are
    // offered, less the one already used up, which finalAnim has hidden.
    if (guided()) {
        int n = _nrSticla;
        on(bottle(n), PointerKind::Press, [this, n](const PointerEvent&) { clickSticla(n); });
        pointArrowAt(bottle(n));
        return;
    }
    for (int n = 0; n < 2; ++n)
        if (bottle(n).visible())
            on(bottle(n), PointerKind::Press, [this, n](const PointerEvent&) { clickSticla(n); });
}

void levelEye::clickSticla(int n) {
    // Clearing both bottles keeps the other one from being taken while this one is held, and frees
    // the held bottle's press for enableDrop to use as a drop.
    for (int b = 0; b < 2; ++b) offAll(bottle(b));
    _nrSticla = n;
    auto& b = bottle(n);
    bottlePlace_.bringToFront(b);
    Rect e = eye(n).boundsOnStage();
    // The eye's centre is converted from stage to scene coordinates before the offset: an eye at y
    // 300 puts the bottle at 188.
    Vec2 over = scene_.stageToLocal(e.centre());
    b.setPosition(over.x, over.y - kDropAbove);
    b.setRotation(180);
    if (guided()) {
        // From the outer side of that eye: the bottle hangs above it.
        Vec2 side = scene_.stageToLocal({n == 0 ? e.x : e.right(), e.centre().y});
        pointArrowFrom(side, n == 0 ? -90 : 90);
    }
    enableDrop();
}

void levelEye::enableDrop() {
    on(eye(_nrSticla), PointerKind::Press, [this](const PointerEvent&) { giveDrop(); });
    on(bottle(_nrSticla), PointerKind::Press, [this](const PointerEvent&) { giveDrop(); });
}

void levelEye::giveDrop() {
    // Both targets go dead until finalAnim has counted the drop, so a quick second press cannot
    // start another.
    offAll(eye(_nrSticla));
    offAll(bottle(_nrSticla));
    bottle(_nrSticla).at("mc").gotoAndPlay(2);
}

void levelEye::finalAnim() {
    int n = _nrSticla;
    setPointer(true);
    bottle(n).at("mc").gotoAndStop(1);
    ++_arrNrPic[std::size_t(n)];
    setCounter(n);
    // The count is raised before this test: the fourth drop arms the bottle again, the fifth ends
    // it.
    if (_arrNrPic[std::size_t(n)] < kDrops) {
        enableDrop();
        return;
    }
    auto& b = bottle(n);
    bottlePlace_.putBack();
    // Being hidden is also the record that this bottle is done, read by offerBottles and
    // finalVerifSticla.
    b.setVisible(false);
    obj(("locS_" + std::to_string(n)).c_str()).gotoAndStop(2);
    hideArrow();
    soundActiune("final_verif").onEnd([this] { finalVerifSticla(); });
}

void levelEye::finalVerifSticla() {
    // The guided order is fixed, so finishing bottle 1 means both are done; in free order both
    // must be hidden.
    bool done = guided() ? _nrSticla == 1 : !bottle(0).visible() && !bottle(1).visible();
    if (!done) {
        if (guided()) _nrSticla = 1;
        offerBottles();
        return;
    }
    setPointer(true);
    finalTweenVerif();
}

}  // namespace curavel
