#pragma once
// The persistent key-value record: one SQLite file, one row per key, values as JSON.
#include <cstdint>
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
    // Opens (or creates) the record file. Only a file that is itself bad (not a database,
    // failing its integrity check) is moved aside under a new name (never deleted) and a new
    // record starts. A file this process may not write (permissions, another user's -shm, a
    // read-only folder, another game holding it) is read and played from, and nothing is
    // saved; one that cannot be read at all is left alone and the run starts from nothing.
    // Each says so in one line on stderr. Values that cannot be read count as absent, and
    // their rows are copied to the side table record_damaged first.
    explicit Record(std::filesystem::path file);
    // Commits what is still pending, waiting a moment for a lock.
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
    // A failed write (disk full, another program holding the lock, ...) keeps the changes
    // pending for the next commit. Never waits for a lock: the game's loop must not stall.
    void commit() { commitWaiting(0); }
    // The same at the end of a run, waiting a moment for another program's lock.
    void commitAtEnd();
    bool dirty() const { return !pending_.empty(); }
    // The keys the next commit writes.
    const std::set<std::string>& pendingKeys() const { return pending_; }
    // Moves whenever a value may have changed, so a reader can skip work while it stands still.
    std::uint64_t revision() const { return revision_; }
    // What this run has saved, as the last line of a run says it: "the record is saved", or
    // what was not.
    std::string saveState() const;

    const std::filesystem::path& file() const { return file_; }
    // Where a damaged file was moved, if this open had to start over.
    const std::optional<std::filesystem::path>& movedAside() const { return movedAside_; }
    // False when the file cannot be written (it is locked, or the folder is read-only): the
    // record then lives in memory for this run, from what could be read, and the file is
    // left alone.
    bool persistent() const { return db_ != nullptr; }
    // Every change of this run is in the file (false for a run that saves nothing).
    bool saved() const { return persistent() && pending_.empty(); }

private:
    enum class Outcome { ok, damaged, locked, unavailable };
    static Outcome outcomeOf(int rc);
    enum class Access { readWrite, readOnly, immutable };
    void open();
    bool lockForRun();
    bool openForReading(bool locked);
    Outcome tryOpen(std::string& why, Access access, int waitMs);
    void commitWaiting(int waitMs);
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
    std::uint64_t revision_ = 0;
    std::set<std::string> pending_;
    std::set<std::string> keep_;  // rows that could not be set aside: never overwritten
    bool failing_ = false;        // the last commit failed and said so; stay quiet until one succeeds
    std::string lastFailure_;     // why the last commit failed
    std::string unsavedWhy_;      // why a run that saves nothing does not
    bool ended_ = false;          // the end's commit, with its wait, was made
    int lockFd_ = -1;             // held for the run: one game writes the record at a time
};

}  // namespace engine
