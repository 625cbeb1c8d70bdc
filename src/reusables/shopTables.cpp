/*
 * Loads the price data and prepares the tables the shop reads from it. Station prices are copied
 * afresh on each build, so their owned marks always follow the saved levels rather than an earlier
 * build.
 */
#include "reusables/shopTables.h"

#include <fstream>
#include <stdexcept>

#include "reusables/SaveData.h"
#include "reusables/VarClass.h"

namespace curavel {

shopTables::shopTables(const std::filesystem::path& pricesFile) {
    std::ifstream in(pricesFile);
    if (!in) throw std::runtime_error(pricesFile.string() + ": cannot read");
    try {
        data_ = nlohmann::json::parse(in);
    } catch (const std::exception& e) {
        // Parse errors are thrown again with the file's name in front.
        throw std::runtime_error(pricesFile.string() + ": " + e.what());
    }
}

std::string priceText(const nlohmann::json& entry) {
    if (entry.is_number_integer()) return std::to_string(entry.get<long>());
    return entry.is_string() ? entry.get<std::string>() : std::string();
}

void shopTables::build(SaveData& save, VarClass& var) const {
    save.createGroup("_arrPretDec");
    save.createGroup("_arrPretItems");
    var._arrPretStatii = data_.at("_arrPretStatii");
    auto levels = save.value("levelStation");
    for (std::size_t s = 0; s < 5; ++s) {
        int level = levels.at(s).get<int>();
        // Level 2 marks index 1 and leaves index 0 at its price; level 0 marks nothing.
        if (level > 0 && level <= 5) var._arrPretStatii[s][static_cast<std::size_t>(level - 1)] = "owned";
    }
}

}  // namespace curavel
