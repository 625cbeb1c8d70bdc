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
    // starts; one line on stderr says so. A whole file that cannot be written (a read-only
    // folder) is read and played from, and nothing is saved. Values that cannot be read
    // count as absent, and their rows are copied to the side table record_damaged first.
    explicit Record(std::filesystem::path file);
    // Commits what is still pending.
    ~Record();
    Record(const Record&) = delete;
    Record& operator=(const Record&) = delete;

    // std::nullopt is the distinct absent value: the key was never written.
    std::optional<nlohmann::json> get(const std::string& key) const;
    bool has(const std::string& key) const { return get(key).has_value(); }
    void set(const std::string& key, nlohmann::json value);
    // Copies the key's row, as it stands in the file, into record_damaged(key, value, seen_at)
    // before anything replaces it. When that fails the row is never overwritten this run and
    // the answer is false (with why).
    bool setAside(const std::string& key, std::string& why);

    // Writes every change since the last commit in one transaction. Cheap when nothing changed.
    // A failed write (disk full, ...) keeps the changes pending for the next commit.
    void commit();
    bool dirty() const { return !pending_.empty(); }

    const std::filesystem::path& file() const { return file_; }
    // Where a damaged file was moved, if this open had to start over.
    const std::optional<std::filesystem::path>& movedAside() const { return movedAside_; }
    // False when the file cannot be written (it is locked, or the folder is read-only): the
    // record then lives in memory for this run, from what could be read, and the file is
    // left alone.
    bool persistent() const { return db_ != nullptr; }

private:
    enum class Outcome { ok, damaged, unavailable };
    enum class Access { readWrite, readOnly, immutable };
    void open();
    bool openForReading();
    Outcome tryOpen(std::string& why, Access access);
    Outcome checkShape(bool& missing, std::string& why);
    int load(bool writable);  // SQLITE_DONE or the error
    bool copyToDamaged(const std::string& key, std::string& why);
    void close(bool checkpoint);

    std::filesystem::path file_;
    std::optional<std::filesystem::path> movedAside_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* end_ = nullptr;
    std::map<std::string, nlohmann::json> values_;
    std::set<std::string> pending_;
    std::set<std::string> keep_;  // rows that could not be set aside: never overwritten
    bool failing_ = false;        // the last commit failed and said so; stay quiet until one succeeds
};

}  // namespace engine
