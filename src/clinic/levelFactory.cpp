/*
 * Puts a station's scene into the display tree beneath the level HUD, resets the HUD for a new
 * visit, and returns the screen that runs the level.
 */
#include "clinic/levelFactory.h"

#include "clinic/levelBones.h"
#include "reusables/SaveData.h"
#include "shell/game.h"

namespace curavel {

using namespace engine;

namespace {
const char* const kScenes[5] = {"dentist", "bones", "injury", "eye", "flu"};

// A fresh copy of the station's scene under the level HUD, with the coin counter on show.
DisplayObject& buildScene(Game& game, DisplayObject& root, const std::string& layout) {
    auto scene = game.rt().layouts().build(layout);
    scene->setName(layout);
    // Ties the scene to the root's current look, so makeLevel has to move the root to the station
    // first.
    scene->setPresentIn({root.look()});
    auto* hud = root.child("levelHud");
    // Taking the HUD's own index pushes the HUD up one place, which keeps it drawn over the scene.
    root.addChildAt(scene, hud ? root.indexOf(*hud) : root.children().size());
    if (hud) {
        for (auto* plate : {"plNext", "plReady", "plDone"})
            if (auto* p = hud->child(plate)) p->setVisible(false);
        auto& counter = hud->at("mcPunctaj1");
        game.var()._mcPunctaj = counter.handle();
        counter.at("txtPunctaj").setText(std::to_string(game.var().saveDataObject->i("punctaj")));
    }
    return *scene;
}
}  // namespace

std::unique_ptr<Screen> makeLevel(Game& game, DisplayObject& root, int station, int look) {
    // Returns before the root is touched, so a null result leaves the display as it was.
    if (station != 1) return nullptr;
    root.gotoAndStop(kScenes[station]);
    auto& scene = buildScene(game, root, "level_bones");
    auto level = std::make_unique<levelBones>(game, scene, look);
    level->adopt(scene);
    return level;
}

}  // namespace curavel
