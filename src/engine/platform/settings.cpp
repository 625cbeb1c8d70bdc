#include "engine/platform/settings.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace engine {

Settings Settings::fromFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file.string() + ": cannot read settings");
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& e) {
        throw std::runtime_error(file.string() + ": broken JSON: " + e.what());
    }
    if (!j.is_object()) throw std::runtime_error(file.string() + ": settings must be a JSON object");
    Settings s;
    for (auto& [k, v] : j.items()) {
        if (v.is_string())
            s.values_[k] = v.get<std::string>();
        else if (v.is_boolean())
            s.values_[k] = v.get<bool>() ? "true" : "false";
        else if (v.is_number())
            s.values_[k] = v.dump();
        else
            throw std::runtime_error(file.string() + ": setting '" + k +
                                     "' must be text, a number or a boolean");
    }
    return s;
}

std::optional<std::string> Settings::get(const std::string& key) const {
    std::string env = "CURAVEL_";
    for (char c : key)
        env += static_cast<char>(std::isalnum(static_cast<unsigned char>(c)) ? std::toupper(c) : '_');
    if (const char* v = std::getenv(env.c_str())) return std::string(v);
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

bool Settings::flag(const std::string& key) const {
    auto v = get(key);
    return v && (*v == "1" || *v == "true" || *v == "yes" || *v == "on");
}

}  // namespace engine
