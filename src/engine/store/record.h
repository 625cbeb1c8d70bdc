#pragma once
// The persistent key-value record: one SQLite file, one row per key, values as JSON.
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class Record {
public:
    // Opens (or creates) the record file. A file that cannot be opened or fails its
    // integrity check is moved aside under a new name (never deleted) and a new record
    // starts; one line on stderr says so.
    explicit Record(std::filesystem::path file);
    // Commits what is still pending.
    ~Record();
    Record(const Record&) = delete;
    Record& operator=(const Record&) = delete;

    // std::nullopt is the distinct absent value: the key was never written.
    std::optional<nlohmann::json> get(const std::string& key) const;
    bool has(const std::string& key) const { return get(key).has_value(); }
    void set(const std::string& key, nlohmann::json value);

    // Writes every change since the last commit in one transaction. Cheap when nothing changed.
    // A failed write (disk full, ...) keeps the changes pending for the next commit.
    void commit();
    bool dirty() const { return !pending_.empty(); }

    const std::filesystem::path& file() const { return file_; }
    // Where a damaged file was moved, if this open had to start over.
    const std::optional<std::filesystem::path>& movedAside() const { return movedAside_; }
    // False when no file could be opened at all (e.g. the file is locked or the folder is
    // not writable): the record then lives in memory for this run and the file is left alone.
    bool persistent() const { return db_ != nullptr; }

private:
    enum class Outcome { ok, damaged, unavailable };
    void open();
    Outcome tryOpen(std::string& why);
    Outcome checkShape(bool& missing, std::string& why);
    int load();  // SQLITE_DONE or the error
    void close(bool checkpoint);

    std::filesystem::path file_;
    std::optional<std::filesystem::path> movedAside_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* end_ = nullptr;
    std::map<std::string, nlohmann::json> values_;
    std::set<std::string> pending_;
    bool failing_ = false;  // the last commit failed and said so; stay quiet until one succeeds
};

}  // namespace engine
