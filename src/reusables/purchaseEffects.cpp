#include "reusables/purchaseEffects.h"

#include "reusables/SaveData.h"
#include "reusables/Game.h"

namespace curavel {

namespace {

using nlohmann::json;

const char* const kTaskLists[5] = {"task1", "task2", "banTask", "nrElTask", "arrTipTask"};

bool taskRunning(SaveData& save, const char* type) { return save.b("taskBol") && save.s("tipTask") == type; }

void countOne(SaveData& save) { save.set("nrTaskComplete", save.i("nrTaskComplete") + 1); }

// Deletes the same position from all five lists so they stay parallel.
void removeFirstTask(SaveData& save, const std::string& type) {
    json types = save.value("arrTipTask");
    std::size_t p = 0;
    while (p < types.size() && !(types[p].is_string() && types[p].get<std::string>() == type)) ++p;
    if (p == types.size()) return;
    for (auto* key : kTaskLists) {
        json list = save.value(key);
        if (p < list.size()) list.erase(list.begin() + static_cast<std::ptrdiff_t>(p));
        save.set(key, std::move(list));
    }
}

void itemBought(SaveData& save, int station) {
    if (station != 0) return;
    if (taskRunning(save, "Dentist")) {
        countOne(save);
        return;
    }
    int forSale = 0;
    // Keep the list alive: a loop straight over value(...).at(0) would walk a freed copy.
    json prices = save.value("_arrPretItems");
    for (auto& e : prices.at(0))
        if (!(e.is_string() && e.get<std::string>() == "owned")) ++forSale;
    if (forSale < 4) removeFirstTask(save, "Dentist");
}

}  // namespace

void purchaseEffects(Game& game, int kind, int sub, int /*entry: not used by the rules*/) {
    auto* save = game.var().saveDataObject.get();
    if (!save) return;
    switch (kind) {
        case 0:  // decoration: completed with the shop
            break;
        case 1:  // station level: completed with the shop
            break;
        case 2:
            itemBought(*save, sub);
            break;
        default:
            break;
    }
}

}  // namespace curavel
