/*
 * Builds a level's scene from its layout, places it under the HUD, hides the HUD's plates and
 * registers the coin counter that refreshCoins later updates.
 */
#include "levels/frame/levelScene.h"

#include "reusables/Game.h"
#include "reusables/SaveData.h"

namespace curavel {

using namespace engine;

DisplayObject& buildLevelScene(Game& game, DisplayObject& root, const std::string& layout) {
    auto scene = game.rt().layouts().build(layout);
    scene->setName(layout);
    scene->setPresentIn({root.look()});
    auto& hud = root.at("levelHud");
    // Inserting at the HUD's own index moves the HUD up one, so it draws over the scene.
    root.addChildAt(scene, root.indexOf(hud));
    for (auto* plate : {"plNext", "plReady", "plDone"})
        if (auto* p = hud.child(plate)) p->setVisible(false);
    auto& counter = hud.at("mcPunctaj1");
    game.var()._mcPunctaj = counter.handle();
    counter.at("txtPunctaj").setText(std::to_string(game.var().saveDataObject->i("punctaj")));
    return *scene;
}

}  // namespace curavel
