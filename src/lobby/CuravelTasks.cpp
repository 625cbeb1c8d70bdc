// The task check that follows a purchase or a counted re-choice in the shop.
#include "lobby/Curavel.h"
#include "reusables/Game.h"
#include "reusables/SaveData.h"

namespace curavel {

void Curavel::verifyCompletTask() {
    auto& var = game_.var();
    auto& save = *var.saveDataObject;
    // Completing the current task belongs to the task bar, which comes with the task chain;
    // until then the check goes on as for a task not yet complete.
    if (var._cat == 0 && !var._finLevel) {
        save.add("xp", 5);
        _valXP = 5;
    }
    if (tutorialRunning()) return;
    // Once this visit has granted XP every check plays the XP animation, as the bar does.
    if (_valXP > 0) {
        animXPPuncte();
        return;
    }
    enableLobby();
    enableElem();
    reopenShopAfterPurchase();
}

}  // namespace curavel
