#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace curavel {

class SaveData;
struct VarClass;

// The shop's price tables: the two saved ones are created in the record when absent (and
// never reset); the station upgrade prices are rebuilt from the base prices and marked
// "owned" at each station's current level.
// A price entry as its button shows it: the number in decimal, or "owned".
std::string priceText(const nlohmann::json& entry);

class shopTables {
public:
    explicit shopTables(const std::filesystem::path& pricesFile);
    // What building a shop object does to the tables.
    void build(SaveData& save, VarClass& var) const;
    const nlohmann::json& data() const { return data_; }

private:
    nlohmann::json data_;
};

}  // namespace curavel
