#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// What one setting may hold. A wrong value stops the start rather than being half-used.
enum class SettingKind {
    flag,     // true or false
    storeId,  // a store identifier: letters, digits, '.' and '_'
    link,     // an http, https or market address
    appKey,   // 20 hexadecimal digits, or empty for none
    folder,   // an existing folder
    server,   // an http or https address, or empty for none
};

struct SettingRule {
    std::string key;
    SettingKind kind;
};

// Settings of a build or a machine: a JSON file of the known keys, each of which an
// environment variable CURAVEL_<KEY IN CAPITALS> overrides.
class Settings {
public:
    Settings() = default;
    // Reads `file` (when given) and the variables of `rules`. Throws one line that names the
    // file or the variable, the key, what was given and what is expected.
    static Settings load(const std::optional<std::filesystem::path>& file,
                         const std::vector<SettingRule>& rules);
    // The variable that overrides `key`.
    static std::string variable(const std::string& key);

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
