/*
 * Copies counts into text fields on show; nothing here watches the values, so a caller runs it
 * again after each change.
 */
#include "reusables/lobbyCounters.h"

#include <string>

#include "reusables/Game.h"
#include "reusables/SaveData.h"

namespace curavel {

void showBadge(engine::DisplayObject& button, long count) {
    auto& badge = button.at("bula");
    badge.setVisible(count > 0);
    // At zero the old number stays in the hidden field.
    if (count > 0) badge.at("txtN").setText(std::to_string(count));
}

void showPunctaj(Game& game) {
    auto& var = game.var();
    if (auto counter = var._mcPunctaj.lock())
        if (auto* t = counter->descendant("txtPunctaj")) t->setText(std::to_string(var.saveDataObject->i("punctaj")));
}

}  // namespace curavel
