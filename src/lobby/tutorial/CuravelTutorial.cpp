// The guided first game: a mode of the lobby, step by step.
#include "lobby/Curavel.h"
#include "reusables/Game.h"
#include "reusables/SaveData.h"

namespace curavel {

using namespace engine;

void Curavel::hideArrows() {
    for (auto* arrow : {root_.child("mcSag"), lobbyMc_->child("mcSageata")})
        if (arrow) {
            arrow->gotoAndStop(1);
            arrow->setVisible(false);
        }
}

void Curavel::enableTutorialShopButton() {}
void Curavel::tutorialTaskListClosed() {}
void Curavel::endTutorial() {}

}  // namespace curavel
