#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/store/record.h"
#include "reusables/countRange.h"

namespace curavel {

// The save record "VuradEzizoz" as the game reads it: every key has a default, and a
// reader never meets an absent value or one of the wrong shape (it gets the default; a copy
// of the stored value goes to record_damaged, and then the default replaces it). A counter
// outside its valid range is brought into it, once, when its group becomes known, and lists
// read side by side are cut to one length. Each says so in one line on stderr.
class SaveData {
public:
    // Opens <dir>/<name>.db; `defaultsFile` lists the key groups (data/record.json).
    SaveData(const std::filesystem::path& dir, const std::string& name,
             const std::filesystem::path& defaultsFile, const std::filesystem::path& tasksFile);

    engine::Record& record() { return *record_; }
    const engine::Record& record() const { return *record_; }
    bool has(const std::string& key) const { return record_->has(key); }
    std::optional<nlohmann::json> raw(const std::string& key) const { return record_->get(key); }
    void set(const std::string& key, nlohmann::json v) { record_->set(key, std::move(v)); }
    void commitIfDirty() {
        if (record_->dirty()) record_->commit();
    }

    // The stored value when it has the default's shape, else the default.
    nlohmann::json value(const std::string& key) const;
    long i(const std::string& key) const { return value(key).get<long>(); }
    bool b(const std::string& key) const { return value(key).get<bool>(); }
    std::string s(const std::string& key) const { return value(key).get<std::string>(); }
    long at(const std::string& key, std::size_t index) const { return value(key).at(index).get<long>(); }
    void setAt(const std::string& key, std::size_t index, nlohmann::json v);
    // Adds to a counter, staying inside its range; returns what is stored.
    long add(const std::string& key, long by) {
        long v = addCount(i(key), by, range(key));
        set(key, v);
        return v;
    }

    // The valid range of a counter key (data/record.json "ranges").
    CountRange range(const std::string& key) const;

    // Creates each group whose test key is absent, in order, and each key missing from a group
    // that is there; a present key is never overwritten. `today` fills "$today".
    void createMissingGroups(int today);
    // Adds a group kept elsewhere (the shop's price tables).
    void addGroup(const std::string& testKey, nlohmann::json keys);
    // Writes the group's absent keys; a present key is kept. True when the test key was absent.
    bool createGroup(const std::string& testKey);

private:
    nlohmann::json resolve(const nlohmann::json& v, int today) const;
    // A stored value of the wrong shape is copied aside; one out of range is brought into it.
    void checkStored(const std::string& key);
    // Side-by-side lists of unequal length are cut to the shortest.
    void mendParallel();

    std::unique_ptr<engine::Record> record_;
    nlohmann::json tasks_;
    std::vector<std::pair<std::string, nlohmann::json>> groups_;  // test key, keys
    std::map<std::string, nlohmann::json> defaults_;
    std::map<std::string, CountRange> ranges_;
    std::set<std::string> anyLength_;  // lists that grow and shrink: the task chain
    std::vector<std::string> parallel_;  // lists of one entry per task each
    int today_ = 1;
};

// Same kind of value: numbers with numbers, lists of the same length and element shapes
// (`anyLength`: a list of any length whose elements are all shaped like the model's first).
// A price entry may be a number or the text "owned".
bool sameShape(const nlohmann::json& value, const nlohmann::json& model, bool anyLength = false);

}  // namespace curavel
