#include "reusables/SaveData.h"

#include <fstream>
#include <stdexcept>

namespace curavel {

using nlohmann::json;

namespace {
json readJson(const std::filesystem::path& f) {
    std::ifstream in(f);
    if (!in) throw std::runtime_error(f.string() + ": cannot read");
    try {
        return json::parse(in);
    } catch (const json::parse_error& e) {
        throw std::runtime_error(f.string() + ": broken JSON: " + e.what());
    }
}
}  // namespace

bool sameShape(const json& v, const json& m) {
    if (m.is_number_integer() || m.is_number_unsigned()) return v.is_number_integer() || v == "owned";
    if (m.is_number()) return v.is_number();
    if (m.is_boolean()) return v.is_boolean();
    if (m.is_string()) return v.is_string() || (m == "owned" && v.is_number_integer());
    if (m.is_array()) {
        if (!v.is_array() || v.size() != m.size()) return false;
        for (std::size_t k = 0; k < m.size(); ++k)
            if (!sameShape(v[k], m[k])) return false;
        return true;
    }
    return v.type() == m.type();
}

SaveData::SaveData(const std::filesystem::path& dir, const std::string& name,
                   const std::filesystem::path& defaultsFile, const std::filesystem::path& tasksFile)
    : record_(std::make_unique<engine::Record>(dir / (name + ".db"))), tasks_(readJson(tasksFile)) {
    json d = readJson(defaultsFile);
    for (auto& g : d.at("groups")) addGroup(g.at("test").get<std::string>(), g.at("keys"));
}

json SaveData::resolve(const json& v, int today) const {
    if (v.is_string()) {
        auto s = v.get<std::string>();
        if (s == "$today") return today;
        if (s.rfind("$tasks.", 0) == 0) return tasks_.at(s.substr(7));
    }
    return v;
}

void SaveData::addGroup(const std::string& testKey, json keys) {
    for (auto& [k, v] : keys.items()) defaults_[k] = resolve(v, today_);
    groups_.emplace_back(testKey, std::move(keys));
}

bool SaveData::createGroup(const std::string& testKey) {
    if (record_->has(testKey)) return false;
    for (auto& [test, keys] : groups_)
        if (test == testKey)
            for (auto& [k, v] : keys.items()) record_->set(k, resolve(v, today_));
    return true;
}

void SaveData::createMissingGroups(int today) {
    today_ = today;
    defaults_["day"] = today;
    for (auto& [test, keys] : groups_) {
        (void)keys;
        createGroup(test);
    }
}

json SaveData::value(const std::string& key) const {
    auto d = defaults_.find(key);
    auto v = record_->get(key);
    if (d == defaults_.end()) {
        if (v) return *v;
        throw std::logic_error("save record key '" + key + "' has no default");
    }
    if (v && sameShape(*v, d->second)) return *v;
    return d->second;
}

void SaveData::setAt(const std::string& key, std::size_t index, json v) {
    json list = value(key);
    if (index >= list.size()) return;
    list[index] = std::move(v);
    set(key, std::move(list));
}

}  // namespace curavel
