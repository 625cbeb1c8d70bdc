#include "reusables/purchaseEffects.h"

#include "reusables/Game.h"
#include "reusables/SaveData.h"

namespace curavel {

namespace {

using nlohmann::json;

const char* const kTaskLists[5] = {"task1", "task2", "banTask", "nrElTask", "arrTipTask"};

bool tracking(SaveData& save) { return save.b("taskBol"); }
bool isType(SaveData& save, const std::string& type) { return save.s("tipTask") == type; }
void countOne(SaveData& save) { save.add("nrTaskComplete", 1); }

// The lowest task of that type goes from all five lists at once, so they stay parallel.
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

// Only these stations are ever unlocked by a task of their own.
std::string unlockTaskType(int station) {
    switch (station) {
        case 1:
            return "Bones Doctor Station";
        case 3:
            return "Eye Doctor Station";
        case 4:
            return "Flu Doctor Station";
        default:
            return "";
    }
}

void decorationBought(SaveData& save, int sub) {
    if (!tracking(save)) return;
    for (auto& t : decorationTaskTypes(sub))
        if (isType(save, t)) {
            countOne(save);
            return;
        }
}

void stationBought(SaveData& save, int station) {
    std::string unlock = unlockTaskType(station);
    if (tracking(save) && (isType(save, "Station") || (!unlock.empty() && isType(save, unlock)))) {
        countOne(save);
        return;
    }
    if (!unlock.empty()) removeFirstTask(save, unlock);
    int atTop = 0;
    auto levels = save.value("levelStation");
    for (auto& l : levels)
        if (l.get<int>() == 5) ++atTop;
    // With nearly every station at the top, an upgrade task could no longer be done.
    if (atTop > 3) removeFirstTask(save, "Station");
}

void itemBought(SaveData& save, int station) {
    if (station != 0) return;
    if (tracking(save) && isType(save, "Dentist")) {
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

const std::vector<std::string>& decorationTaskTypes(int sub) {
    static const std::vector<std::string> types[8] = {
        {"Flower", "Flowers"}, {"Statue"}, {"Painting"}, {"Reception"}, {"Chairs"},
        {"Enterance"},         {"Floor"},  {"Wall"}};
    static const std::vector<std::string> none;
    return sub >= 0 && sub < 8 ? types[sub] : none;
}

void verifyElemShopClass(Game& game, int kind, int sub, int /*entry: the rules do not look at it*/) {
    auto* save = game.var().saveDataObject.get();
    if (!save) return;
    if (kind == 0) decorationBought(*save, sub);
    if (kind == 1) stationBought(*save, sub);
    if (kind == 2) itemBought(*save, sub);
}

}  // namespace curavel
