// Glasses: the child tries owned glasses on the patient, then taps Ready.
#include "levels/eye/levelEye.h"
#include "reusables/Game.h"

namespace curavel {

using namespace engine;

namespace {
constexpr int kFirstGlassesItem = 9;
}  // namespace

// Two buttons to a group, groups counted from 1: g = 3 gives 1 + 3 / 2 = 2 and 3 % 2 = 1, so
// "btO_21".
DisplayObject& levelEye::glassesButton(int g) const {
    return obj(("btO_" + std::to_string(1 + g / 2) + std::to_string(g % 2)).c_str());
}
DisplayObject& levelEye::ready() const { return root_.at("levelHud/plReady"); }

void levelEye::startGlasses() {
    _arrValueDioptrii.assign(6, 0);
    // Item k opens buttons 2k and 2k + 1: k = 2 reads entry 11 and opens buttons 4 and 5.
    for (int k = 0; k < 3; ++k) {
        if (_arrValueItems[std::size_t(kFirstGlassesItem + k)] != 1) continue;
        for (int g : {2 * k, 2 * k + 1}) {
            glassesButton(g).gotoAndStop(2);
            _arrValueDioptrii[std::size_t(g)] = 1;
        }
    }
    _firstHit = true;
    // Shown from the start, but only taken once glasses are on.
    auto& r = ready();
    r.setVisible(true);
    r.setAlpha(0.5);
    offerGlasses();
}

void levelEye::offerGlasses() {
    auto offer = [this](int g) {
        on(glassesButton(g), PointerKind::Tap, [this, g](const PointerEvent&) { clickOchelari(g); });
    };
    if (guided()) {
        // Guided play offers button 0 whatever is owned.
        offer(0);
        pointArrowBeside(glassesButton(0));
        return;
    }
    for (int g = 0; g < 6; ++g)
        if (_arrValueDioptrii[std::size_t(g)] == 1) offer(g);
}

void levelEye::clickOchelari(int g) {
    if (guided()) {
        // Guided play takes a single choice, so that only Ready is left to tap.
        for (int i = 0; i < 6; ++i) offAll(glassesButton(i));
        // From the left, over the empty desk: above it stand the glasses.
        Rect b = ready().boundsOnStage();
        pointArrowFrom(scene_.stageToLocal({b.x, b.centre().y}), -90);
    }
    hintProgress();
    auto& glasses = obj("mcOchelari");
    // Ready is bound on the first choice alone; later choices only change the look and the stored
    // number.
    if (_firstHit) {
        _firstHit = false;
        glasses.setAlpha(1);
        ready().setAlpha(1);
        on(ready(), PointerKind::Tap, [this](const PointerEvent&) { clickReady(); });
    }
    // Stored counting from 1, like the look: button 0 gives 1.
    game_.var()._elemEye = g + 1;
    glasses.gotoAndStop(g + 1);
}

void levelEye::clickReady() {
    setPointer(true);
    // Unbound before the closing sound, so a late tap can neither change the stored choice nor end
    // the phase twice.
    for (int i = 0; i < 6; ++i) offAll(glassesButton(i));
    offAll(ready());
    hideArrow();
    soundVerify(std::nullopt);
}

}  // namespace curavel
