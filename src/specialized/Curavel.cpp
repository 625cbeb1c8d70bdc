/*
 * Each lobby entry fills in the save's missing groups, renews the daily values if the UTC day
 * changed, then sets the root to 2.
 */
#include "specialized/Curavel.h"

#include "reusables/SaveData.h"
#include "shell/game.h"

namespace curavel {

using namespace engine;

Curavel::Curavel(Game& game, DisplayObject& root) : Screen(game.rt()), game_(game), root_(root) {}

void Curavel::addStage() { updateStage(); }

void Curavel::updateStage() {
    auto& var = game_.var();
    var._modul = "main";
    auto& save = *var.saveDataObject;
    int today = rt().clock().utcDayOfMonth();
    save.createMissingGroups(today);
    // From day 4 to day 5, for example, `spin` returns to 1.
    if (save.i("day") != today) {
        save.set("day", today);
        save.set("spin", 1);
        save.set("scratch", 0);
    }
    root_.gotoAndStop(2);
}

}  // namespace curavel
