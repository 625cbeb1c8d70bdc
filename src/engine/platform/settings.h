#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace engine {

// Settings of a build or a machine: a JSON file of strings, numbers or booleans, each of
// which an environment variable CURAVEL_<KEY IN CAPITALS> overrides.
class Settings {
public:
    Settings() = default;
    // Throws with the file name when the file is unreadable or not a flat JSON object.
    static Settings fromFile(const std::filesystem::path& file);

    void set(const std::string& key, std::string value) { values_[key] = std::move(value); }
    std::optional<std::string> get(const std::string& key) const;
    std::string get(const std::string& key, const std::string& fallback) const {
        return get(key).value_or(fallback);
    }
    bool flag(const std::string& key) const;

private:
    std::map<std::string, std::string> values_;
};

}  // namespace engine
