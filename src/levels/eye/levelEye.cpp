/*
 * Dresses the eye level's scene and starts the phase that `_iteratie` selects; each phase hands
 * over to its own start method.
 */
#include "levels/eye/levelEye.h"

namespace curavel {

using namespace engine;

levelEye::levelEye(Game& game, DisplayObject& scene, int client)
    : levelFrame(game, scene, client, Info{3, 4, false}) {
    startLevel();
}

void levelEye::setupLevel() {
    scene_.gotoAndStop(1);
    for (int n = 0; n < 2; ++n)
        listen(bottle(n).at("mc"), "finalAnim", [this](DisplayObject&) { finalAnim(); });
    for (int row = 1; row <= 3; ++row)
        for (int k = 0; k < 2; ++k)
            lensButtons_.push_back(&obj(("btL_" + std::to_string(row) + std::to_string(k)).c_str()));
    lens_.emplace(*this, obj("mcLentila"));
    aparatRestY_ = obj("mcAparat").y();
}

void levelEye::startPhase() {
    // Look 1 is the scene between phases, so phase 0 shows look 2 and phase 3 shows look 5.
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

void levelEye::finalTweenVerif() {
    // The scene is back on look 1 before the base class carries on.
    scene_.gotoAndStop(1);
    if (_iteratie == 3) ready().setVisible(false);
    levelFrame::finalTweenVerif();
}

}  // namespace curavel
