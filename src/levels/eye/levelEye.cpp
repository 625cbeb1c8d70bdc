/*
 * Runs the eye level's frame side: it prepares the scene once, sends each phase to its start
 * method by _iteratie, and tells the idle hand where to point. The scene shows look 1 between
 * phases and looks 2 to 5 during them. The phases' own state, such as the answer order and the
 * lens slots, is read here only to find the next target.
 */
#include "levels/eye/levelEye.h"

namespace curavel {

using namespace engine;

levelEye::levelEye(Game& game, DisplayObject& scene, int client)
    : levelFrame(game, scene, client, Info{3, 4, false}) {
    // Called from this constructor because a virtual call made in the frame's own would not reach
    // the overrides here.
    startLevel();
}

void levelEye::setupLevel() {
    scene_.gotoAndStop(1);
    for (int n = 0; n < 2; ++n)
        listen(bottle(n).at("mc"), "finalAnim", [this](DisplayObject&) { finalAnim(); });
    // The order fixes the index, 2 * (row - 1) + k: "btL_21" is button 3. A chart entry of look n
    // asks for button n - 1.
    for (int row = 1; row <= 3; ++row)
        for (int k = 0; k < 2; ++k)
            lensButtons_.push_back(&obj(("btL_" + std::to_string(row) + std::to_string(k)).c_str()));
    aparatRestY_ = obj("mcAparat").y();
}

void levelEye::startPhase() {
    scene_.gotoAndStop(_iteratie + 2);
    switch (_iteratie) {
        case 0:
            startTest();
            break;
        case 1:
            startDrops();
            break;
        case 2:
            startLenses();
            break;
        default:
            startGlasses();
            break;
    }
}

// The idle hand: the right answer, a bottle and then its eye, the lens the first empty slot
// asks for, glasses and then Ready.
idleHint::Aim levelEye::nextTarget() {
    switch (_iteratie) {
        case 0:
            if (_arrOrdineBut.empty()) return nullptr;
            // question() puts the right number on the button that comes first in the shuffled
            // order.
            return firstAnswering({&answerButton(_arrOrdineBut[0])}, PointerKind::Tap);
        case 1:
            return firstAnswering({&eye(_nrSticla), &bottle(0), &bottle(1)});
        case 2: {
            if (lensButtons_.empty()) return nullptr;
            // The lens the first empty slot asks for, taken from its button into the slot.
            for (int i = 0; i < kSlots; ++i)
                if (slot(i).look() == 1)
                    if (auto* b = firstAnswering({&lensButton(chartEntry(i).look() - 1)})) {
                        auto aim = dragOnto(obj("mcLentila"), &slot(i).at("hitMc"));
                        // The drag starts at the button, not at mcLentila itself.
                        aim.from = b;
                        return aim;
                    }
            std::vector<DisplayObject*> offered;
            for (int b : _arrOrdineDioptrii) offered.push_back(&lensButton(b));
            return firstAnswering(offered);
        }
        default: {
            // Ready is asked first, as it takes taps only once glasses are on.
            if (auto* r = firstAnswering({&ready()}, PointerKind::Tap)) return r;
            std::vector<DisplayObject*> offered;
            for (int g = 0; g < 6; ++g) offered.push_back(&glassesButton(g));
            return firstAnswering(offered, PointerKind::Tap);
        }
    }
}

void levelEye::finalTweenVerif() {
    scene_.gotoAndStop(1);
    // Ready hangs under root_, not under the scene, so it is hidden by hand.
    if (_iteratie == 3) ready().setVisible(false);
    levelFrame::finalTweenVerif();
}

}  // namespace curavel
