/*
 * Loads defaults, ranges and list rules from JSON and holds the stored record against them. Adding
 * a group registers its defaults, then checks what is stored: a misshapen value is set aside, an
 * out-of-range count is clamped and written back. Reads repeat the shape and range checks in
 * memory, so a value that could not be mended still reads as a usable one. Writing absent keys is
 * a separate step, run once the groups are known and the day is given.
 */
#include "reusables/SaveData.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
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
// Every whole number in `v` brought into `r`; texts (a price's "owned") stay as they are.
json clamped(const json& v, CountRange r) {
    // Compared while still unsigned: a value above the largest long could turn negative in the
    // cast and end at lo instead of hi. With a range of 0 to 99, 2^64-1 gives 99.
    if (v.is_number_unsigned()) {
        auto u = v.get<std::uint64_t>();
        return u > static_cast<std::uint64_t>(r.hi) ? r.hi : clampCount(static_cast<long>(u), r);
    }
    if (v.is_number_integer()) return clampCount(v.get<long>(), r);
    if (v.is_array()) {
        json out = json::array();
        for (auto& e : v) out.push_back(clamped(e, r));
        return out;
    }
    return v;
}
}  // namespace

bool sameShape(const json& v, const json& m, bool anyLength) {
    // Whole-number models are tested before is_number(), which is true for them too; otherwise a
    // stored 2.5 would pass as a count.
    if (m.is_number_integer() || m.is_number_unsigned()) return v.is_number_integer() || v == "owned";
    if (m.is_number()) return v.is_number();
    if (m.is_boolean()) return v.is_boolean();
    if (m.is_string()) return v.is_string() || (m == "owned" && v.is_number_integer());
    if (m.is_array() && anyLength) {
        if (!v.is_array()) return false;
        // An empty model has no first element to compare with, so any list passes.
        for (auto& e : v)
            if (!m.empty() && !sameShape(e, m[0])) return false;
        return true;
    }
    if (m.is_array()) {
        if (!v.is_array() || v.size() != m.size()) return false;
        // Against the model [0, 0, 0], [1, "owned", 3] passes, while [1, 2] has already failed on
        // its length.
        for (std::size_t k = 0; k < m.size(); ++k)
            if (!sameShape(v[k], m[k])) return false;
        return true;
    }
    // Objects and null end here: two objects match whatever their keys are.
    return v.type() == m.type();
}

SaveData::SaveData(const std::filesystem::path& dir, const std::string& name,
                   const std::filesystem::path& defaultsFile, const std::filesystem::path& tasksFile)
    : record_(std::make_unique<engine::Record>(dir / (name + ".db"))), tasks_(readJson(tasksFile)) {
    // The order below matters: addGroup checks stored values against anyLength_ and ranges_, so
    // both are filled first, and mendParallel needs the defaults that the groups bring.
    json d = readJson(defaultsFile);
    for (auto& k : d.at("anyLength")) anyLength_.insert(k.get<std::string>());
    for (auto& k : d.value("parallel", json::array())) parallel_.push_back(k.get<std::string>());
    for (auto& [k, r] : d.at("ranges").items()) ranges_[k] = {r.at(0).get<long>(), r.at(1).get<long>()};
    for (auto& g : d.at("groups")) addGroup(g.at("test").get<std::string>(), g.at("keys"));
    mendParallel();
}

json SaveData::resolve(const json& v, int today) const {
    if (v.is_string()) {
        auto s = v.get<std::string>();
        if (s == "$today") return today;
        // Dropping the 7 characters of "$tasks." leaves the member name; a name the tasks file
        // lacks throws. Markers nested inside a list are not replaced.
        if (s.rfind("$tasks.", 0) == 0) return tasks_.at(s.substr(7));
    }
    return v;
}

void SaveData::addGroup(const std::string& testKey, json keys) {
    for (auto& [k, v] : keys.items()) {
        // The default goes in first, since checkStored skips a key that has none. groups_ keeps
        // the unresolved form, so "$today" can still be filled with a later day.
        defaults_[k] = resolve(v, today_);
        checkStored(k);
    }
    groups_.emplace_back(testKey, std::move(keys));
}

CountRange SaveData::range(const std::string& key) const {
    auto r = ranges_.find(key);
    if (r == ranges_.end()) throw std::logic_error("save record key '" + key + "' has no range");
    return r->second;
}

void SaveData::checkStored(const std::string& key) {
    auto v = record_->get(key);
    auto d = defaults_.find(key);
    if (!v || d == defaults_.end()) return;
    auto text = [](const json& j, std::size_t most) {
        // With the replace handler, invalid UTF-8 in a damaged text is substituted; the default
        // handler would throw while the damage is being reported.
        std::string t = j.dump(-1, ' ', false, json::error_handler_t::replace);
        return t.size() > most ? t.substr(0, most) + "..." : t;
    };
    if (!sameShape(*v, d->second, anyLength_.count(key) > 0)) {
        // Readers get the default; it replaces the stored value only once a copy is kept.
        std::string why;
        const bool kept = record_->setAside(key, why);
        const std::string where = !record_->persistent()
                                      ? "left in place, nothing is saved this run, reading the default"
                                  : kept ? "copied to record_damaged and replaced by the default"
                                         : "left in place this run (" + why + "), reading the default";
        std::fprintf(stderr, "record: %s is %s, not a value like %s; %s\n", key.c_str(), text(*v, 60).c_str(),
                     text(d->second, 60).c_str(), where.c_str());
        if (kept && record_->persistent()) record_->set(key, d->second);
        return;
    }
    auto r = ranges_.find(key);
    if (r == ranges_.end()) return;
    json fixed = clamped(*v, r->second);
    // Numbers compare by value, signed or not, so a record already in range is neither rewritten
    // nor reported.
    if (fixed == *v) return;
    std::fprintf(stderr, "record: %s was %s, outside %ld to %ld; now %s\n", key.c_str(),
                 text(*v, 400).c_str(), r->second.lo, r->second.hi, text(fixed, 400).c_str());
    record_->set(key, std::move(fixed));
}

// The chain's tasks are read by position across the lists: past the shortest, a task would
// read another's reward or type. The front, where the current task is, is what is kept.
void SaveData::mendParallel() {
    std::size_t shortest = SIZE_MAX, longest = 0;
    std::string lengths;
    // An absent list reads as its default, and is written cut like the others.
    for (auto& k : parallel_) {
        std::size_t n = value(k).size();
        shortest = std::min(shortest, n);
        longest = std::max(longest, n);
        lengths += (lengths.empty() ? "" : " ") + k + "=" + std::to_string(n);
    }
    // Equal lengths leave here, and so does an empty parallel_, where shortest is still SIZE_MAX.
    // Lengths 5, 4 and 5 go on, and the two longer lists lose their last entry.
    if (shortest >= longest) return;
    for (auto& k : parallel_) {
        json list = value(k);
        if (list.size() == shortest) continue;
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(shortest), list.end());
        record_->set(k, std::move(list));
    }
    std::fprintf(stderr, "record: the lists %s were not of one length; each now keeps its first %zu\n",
                 lengths.c_str(), shortest);
}

bool SaveData::createGroup(const std::string& testKey) {
    // Taken before the loop, which may itself write the test key.
    const bool whole = !record_->has(testKey);
    // Only what is absent: the keys still there are the child's, whatever the test key says.
    for (auto& [test, keys] : groups_)
        if (test == testKey)
            for (auto& [k, v] : keys.items()) {
                if (record_->has(k)) continue;
                record_->set(k, resolve(v, today_));
            }
    return whole;
}

void SaveData::createMissingGroups(int today) {
    today_ = today;
    // Groups added by the constructor were resolved with today_ still at 1, so the fallback for
    // "day" is renewed here.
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
        // A key without a default is handed back as stored, with no shape or range check.
        if (v) return *v;
        throw std::logic_error("save record key '" + key + "' has no default");
    }
    if (!v || !sameShape(*v, d->second, anyLength_.count(key) > 0)) return d->second;
    auto r = ranges_.find(key);
    // The clamp applies to the returned value alone; set() stores unchecked, so a count written
    // past its range still reads back inside it.
    return r == ranges_.end() ? *v : clamped(*v, r->second);
}

void SaveData::setAt(const std::string& key, std::size_t index, json v) {
    json list = value(key);
    // Without this, list[index] would pad the list with nulls up to the index.
    if (index >= list.size()) return;
    list[index] = std::move(v);
    set(key, std::move(list));
}

}  // namespace curavel
