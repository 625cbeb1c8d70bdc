/*
 * Checks settings against a list of rules and answers lookups. Loading parses the JSON file,
 * matches each key to its rule and stores accepted values as text, then checks the environment
 * variable of each rule without storing it. Lookups read the environment afresh and fall back to
 * the stored text, so a variable also wins over a value set in code. A refused value ends in an
 * exception whose message is a single line.
 */
#include "engine/platform/settings.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace engine {

namespace {

using nlohmann::json;

// These phrases complete the refusal message, so they must change together with the tests in
// textFits.
const char* expected(SettingKind kind) {
    switch (kind) {
        case SettingKind::flag:
            return "true or false";
        case SettingKind::storeId:
            return "a store identifier of letters, digits, '.' and '_'";
        case SettingKind::link:
            return "an http://, https:// or market:// address";
        case SettingKind::appKey:
            return "20 hexadecimal digits, or \"\" for none";
        case SettingKind::folder:
            return "an existing folder";
        case SettingKind::server:
            return "an http:// or https:// address, or \"\" for none";
    }
    return "?";
}

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

bool textFits(SettingKind kind, const std::string& v) {
    // Bytes go to the predicates as unsigned char, since the cctype functions are undefined for
    // negative char values.
    auto all = [&](auto pred) {
        return std::all_of(v.begin(), v.end(), [&](unsigned char c) { return pred(c); });
    };
    switch (kind) {
        case SettingKind::flag:
            return false;  // a flag is a boolean, not text
        case SettingKind::storeId:
            return !v.empty() && all([](unsigned char c) { return std::isalnum(c) || c == '.' || c == '_'; });
        case SettingKind::link:
            return (startsWith(v, "http://") || startsWith(v, "https://") || startsWith(v, "market://")) &&
                   all([](unsigned char c) { return c > 0x20 && c < 0x7f; });
        case SettingKind::appKey:
            return v.empty() || (v.size() == 20 && all([](unsigned char c) { return std::isxdigit(c); }));
        case SettingKind::server:
            return v.empty() || ((startsWith(v, "http://") || startsWith(v, "https://")) &&
                                 all([](unsigned char c) { return c > 0x20 && c < 0x7f; }));
        case SettingKind::folder: {
            std::error_code ec;
            // With an error code, a path that cannot be examined counts as a misfit instead of
            // throwing.
            return !v.empty() && std::filesystem::is_directory(v, ec);
        }
    }
    return false;
}

// What was given, short and on one line.
std::string shown(const json& v) {
    // Escaping to ASCII keeps line breaks out of the message and lets the cut at 60 fall between
    // any two bytes without splitting a character. Invalid UTF-8 is replaced, as dump would
    // otherwise throw in place of the refusal.
    std::string s = v.dump(-1, ' ', true, json::error_handler_t::replace);
    return s.size() > 60 ? s.substr(0, 60) + "..." : s;
}

[[noreturn]] void refuse(const std::string& where, const std::string& key, const json& given,
                         SettingKind kind) {
    throw std::runtime_error(where + ": " + key + " is " + shown(given) + "; expected " + expected(kind));
}

// The pointer refers into `rules`, so it lasts only while that vector is unchanged; null means an
// unknown key.
const SettingRule* ruleFor(const std::vector<SettingRule>& rules, const std::string& key) {
    for (auto& r : rules)
        if (r.key == key) return &r;
    return nullptr;
}

json readFile(const std::filesystem::path& file) {
    const std::string name = file.string();
    std::error_code ec;
    // Some systems open a folder as a stream and fail only on reading, which would pass for broken
    // JSON.
    if (std::filesystem::is_directory(file, ec))
        throw std::runtime_error(name + ": is a folder, not a settings file");
    std::ifstream in(file);
    if (!in) throw std::runtime_error(name + ": cannot read settings (" + std::strerror(errno) + ")");
    try {
        return json::parse(in);
    } catch (const json::exception& e) {
        throw std::runtime_error(name + ": broken JSON: " + e.what());
    } catch (const std::exception& e) {
        throw std::runtime_error(name + ": cannot read settings (" + e.what() + ")");
    }
}

}  // namespace

// Characters other than letters and digits become '_': "store.id" gives CURAVEL_STORE_ID, and so
// does "store-id".
std::string Settings::variable(const std::string& key) {
    std::string env = "CURAVEL_";
    for (char c : key)
        env += static_cast<char>(std::isalnum(static_cast<unsigned char>(c)) ? std::toupper(c) : '_');
    return env;
}

Settings Settings::load(const std::optional<std::filesystem::path>& file,
                        const std::vector<SettingRule>& rules) {
    Settings s;
    if (file) {
        const std::string name = file->string();
        json j = readFile(*file);
        if (!j.is_object()) throw std::runtime_error(name + ": settings must be a JSON object");
        for (auto& [k, v] : j.items()) {
            const SettingRule* rule = ruleFor(rules, k);
            if (!rule) {
                std::string known;
                for (auto& r : rules) known += (known.empty() ? "" : ", ") + r.key;
                throw std::runtime_error(name + ": unknown setting " + shown(json(k)) + "; expected one of " +
                                         known);
            }
            if (rule->kind == SettingKind::flag) {
                if (!v.is_boolean()) refuse(name, k, v, rule->kind);
                s.values_[k] = v.get<bool>() ? "true" : "false";
            } else {
                // The type test must come first, because get<std::string>() throws on a value that
                // is not a string.
                if (!v.is_string() || !textFits(rule->kind, v.get<std::string>()))
                    refuse(name, k, v, rule->kind);
                s.values_[k] = v.get<std::string>();
            }
        }
    }
    for (auto& r : rules) {
        const std::string var = variable(r.key);
        const char* raw = std::getenv(var.c_str());
        // An unset variable is skipped, but one set to empty is checked, and passes only for kinds
        // that allow empty text.
        if (!raw) continue;
        const std::string v = raw;
        // Matching is exact, so "TRUE" is refused. The words meaning on are repeated in
        // Settings::flag, where a word missing from that list reads as false.
        static const char* const kFlagWords[] = {"1", "0", "true", "false", "yes", "no", "on", "off"};
        bool fits = r.kind == SettingKind::flag
                        ? std::find(std::begin(kFlagWords), std::end(kFlagWords), v) != std::end(kFlagWords)
                        : textFits(r.kind, v);
        if (!fits) refuse(var, r.key, json(v), r.kind);
    }
    return s;
}

std::optional<std::string> Settings::get(const std::string& key) const {
    if (const char* v = std::getenv(variable(key).c_str())) return std::string(v);
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

bool Settings::flag(const std::string& key) const {
    // A key with no value anywhere reads as false, the same as one switched off.
    auto v = get(key);
    return v && (*v == "1" || *v == "true" || *v == "yes" || *v == "on");
}

}  // namespace engine
