#include "engine/store/record.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <system_error>
#include <vector>

#include "engine/store/durable.h"

namespace engine {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// A lock met while opening is waited out this long (a commit of another program is far
// shorter); one met by a commit in the loop is not waited for at all, only at the end.
constexpr int kOpenWaitMs = 2000;
constexpr int kEndWaitMs = 1000;
// Our values are at most two lists deep; far deeper input can only be damage, and would
// cost a reader its stack when copied or printed.
constexpr int kMaxDepth = 64;
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

std::string utf8(const fs::path& p) {
    auto s = p.u8string();
    return {s.begin(), s.end()};
}

// SQLite's messages may span lines (the integrity check's do); ours must not.
std::string oneLine(std::string s) {
    for (auto& c : s)
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    return s;
}

bool taken(const fs::path& p) {
    std::error_code ec;
    // An unreadable status counts as taken: better a new name than an overwrite.
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found;
}

fs::path withSuffix(fs::path p, const std::string& suffix) {
    p += suffix;
    return p;
}

std::string utcStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
#ifdef _WIN32
    gmtime_s(&tm, &now);
#else
    gmtime_r(&now, &tm);
#endif
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// Renames the file and its SQLite companions to the first free "<name>.broken-<stamp>[-n]".
// Returns the new name; `complete` is false when a companion stayed behind.
std::optional<fs::path> moveAside(const fs::path& file, bool& complete, std::string& err) {
    complete = false;
    const std::string stamp = utcStamp();
    for (int n = 0; n < 10000; ++n) {
        fs::path target = withSuffix(file, ".broken-" + stamp + (n ? "-" + std::to_string(n) : ""));
        bool free = !taken(target);
        for (const char* c : kCompanions) free = free && !taken(withSuffix(target, c));
        if (!free) continue;
        std::error_code ec;
        fs::rename(file, target, ec);
        if (ec) {
            err = ec.message();
            return std::nullopt;
        }
        complete = true;
        for (const char* c : kCompanions) {
            fs::path from = withSuffix(file, c);
            if (!taken(from)) continue;
            fs::rename(from, withSuffix(target, c), ec);
            if (ec) {
                complete = false;
                err = utf8(from) + ": " + ec.message();
            }
        }
        return target;
    }
    err = "no free name";
    return std::nullopt;
}

// Kinds of failure that say the file itself is bad, as opposed to locked, out of space or
// out of memory, which say nothing about the player's data and must not cost it.
bool isDamage(int rc) {
    switch (rc & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_FORMAT:
            return true;
        default:
            return false;
    }
}

bool isLock(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

struct Stmt {
    sqlite3_stmt* s = nullptr;
    int rc = SQLITE_OK;
    Stmt(sqlite3* db, const char* sql) { rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr); }
    ~Stmt() { sqlite3_finalize(s); }
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;
    // SQLITE_ROW, SQLITE_DONE or the error.
    int step() { return rc = (rc == SQLITE_OK || rc == SQLITE_ROW) ? sqlite3_step(s) : rc; }
    std::string text(int col) const {
        auto p = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
        return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(s, col))) : std::string();
    }
};

bool equalsNoCase(const std::string& a, const char* b) { return sqlite3_stricmp(a.c_str(), b) == 0; }

// "file:" URI of the file with the given query, for SQLite's read-only and immutable opens.
std::string fileUri(const fs::path& file, const char* query) {
    std::error_code ec;
    fs::path abs = fs::absolute(file, ec);
    std::string out = "file:";
    for (unsigned char c : utf8(ec ? file : abs)) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out + "?" + query;
}

// Whether files inside `dir` can be looked up at all; `why` says what stands in the way.
bool reachable(const fs::path& dir, std::string& why) {
    fs::path d = dir.empty() ? fs::path(".") : dir;
    std::error_code ec;
    auto st = fs::status(d, ec);
    if (ec) {
        why = ec.message();
        return false;
    }
    if (!fs::is_directory(st)) {
        why = "not a folder";
        return false;
    }
    if (::access(utf8(d).c_str(), X_OK) != 0) {
        why = std::generic_category().message(errno);
        return false;
    }
    return true;
}

// Keys for one line: few, short, printable.
std::string keyList(const std::vector<std::string>& keys) {
    constexpr std::size_t kShown = 8, kLength = 40;
    std::string out;
    for (std::size_t i = 0; i < keys.size() && i < kShown; ++i) {
        std::string k = oneLine(keys[i]);
        if (k.size() > kLength) k = k.substr(0, kLength) + "...";
        out += (i ? ", " : "") + k;
    }
    if (keys.size() > kShown) out += " and " + std::to_string(keys.size() - kShown) + " more";
    return out;
}

}  // namespace

Record::Outcome Record::outcomeOf(int rc) {
    return isDamage(rc) ? Outcome::damaged : isLock(rc) ? Outcome::locked : Outcome::unavailable;
}

Record::Record(fs::path file) : file_(std::move(file)) { open(); }

Record::~Record() {
    // Once waited for at the end is enough.
    ended_ ? commit() : commitAtEnd();
    close(true);
    // Only now: closing it any earlier could not drop SQLite's locks (another file), but the
    // next game must not start writing while this one still commits.
    if (lockFd_ >= 0) ::close(lockFd_);
}

std::optional<json> Record::get(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void Record::set(const std::string& key, json value) {
    values_[key] = std::move(value);
    ++revision_;
    if (!keep_.count(key)) pending_.insert(key);
}

bool Record::setAside(const std::string& key, std::string& why) {
    if (!db_ || keep_.count(key)) return true;  // nothing replaces the row this run
    if (copyToDamaged(key, why)) return true;
    keep_.insert(key);
    pending_.erase(key);
    return false;
}

bool Record::copyToDamaged(const std::string& key, std::string& why) {
    // The row's own bytes and type, once per distinct value.
    const char* sql =
        "INSERT INTO record_damaged(key, value, seen_at) "
        "SELECT key, value, strftime('%Y-%m-%dT%H:%M:%SZ', 'now') FROM record AS r WHERE r.key = ?1 "
        "AND NOT EXISTS (SELECT 1 FROM record_damaged AS d WHERE d.key IS r.key AND d.value IS r.value)";
    bool ok = sqlite3_exec(db_,
                           "BEGIN IMMEDIATE; "
                           "CREATE TABLE IF NOT EXISTS record_damaged(key TEXT, value, seen_at TEXT)",
                           nullptr, nullptr, nullptr) == SQLITE_OK;
    if (ok) {
        Stmt copy(db_, sql);
        if (copy.rc == SQLITE_OK)
            sqlite3_bind_text(copy.s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        ok = copy.step() == SQLITE_DONE;
    }
    ok = ok && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok) {
        why = oneLine(sqlite3_errmsg(db_));
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    return ok;
}

void Record::commitAtEnd() {
    ended_ = true;
    commitWaiting(kEndWaitMs);
}

void Record::commitWaiting(int waitMs) {
    if (pending_.empty() || !db_) return;
    sqlite3_busy_timeout(db_, waitMs);
    int rc = sqlite3_step(begin_);
    bool ok = rc == SQLITE_DONE;
    sqlite3_reset(begin_);
    for (auto it = pending_.begin(); ok && it != pending_.end(); ++it) {
        // Replace rather than throw on text that is not UTF-8: a save must never abort the game.
        const std::string text = values_.at(*it).dump(-1, ' ', false, json::error_handler_t::replace);
        sqlite3_bind_text(upsert_, 1, it->data(), static_cast<int>(it->size()), SQLITE_STATIC);
        sqlite3_bind_text(upsert_, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        rc = sqlite3_step(upsert_);
        ok = rc == SQLITE_DONE;
        sqlite3_reset(upsert_);
        sqlite3_clear_bindings(upsert_);
    }
    if (ok) {
        rc = sqlite3_step(end_);
        ok = rc == SQLITE_DONE;
        sqlite3_reset(end_);
    }
    if (!ok) {
        const std::string why = oneLine(sqlite3_errmsg(db_));
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_busy_timeout(db_, 0);
        lastFailure_ = isLock(rc) ? "another program holds the record's lock" : why;
        if (!failing_ && isLock(rc))
            std::fprintf(stderr, "record: %s is locked by another program; saving again once it is free\n",
                         utf8(file_).c_str());
        else if (!failing_)
            std::fprintf(stderr, "record: could not save %s (%s); will try again at the next save\n",
                         utf8(file_).c_str(), why.c_str());
        failing_ = true;
        return;
    }
    sqlite3_busy_timeout(db_, 0);
    pending_.clear();
    recordCommitted();
    if (failing_) std::fprintf(stderr, "record: %s is saved again\n", utf8(file_).c_str());
    failing_ = false;
}

std::string Record::saveState() const {
    if (!db_) return "nothing was saved: " + unsavedWhy_;
    if (pending_.empty()) return "the record is saved";
    return "the last changes are not saved (" + keyList({pending_.begin(), pending_.end()}) +
           "): " + lastFailure_;
}

// An advisory lock beside the file, held for the whole run. Not on the file itself: closing
// any descriptor of that would drop the locks SQLite holds on it in this process.
bool Record::lockForRun() {
    const fs::path lock = withSuffix(file_, ".lock");
    lockFd_ = ::open(utf8(lock).c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
    // No lock to be had (a read-only folder, another user's lock file): open without one.
    if (lockFd_ < 0) return true;
    if (::flock(lockFd_, LOCK_EX | LOCK_NB) == 0) return true;
    const bool held = errno == EWOULDBLOCK;
    ::close(lockFd_);
    lockFd_ = -1;
    return !held;
}

void Record::open() {
    std::error_code ec;
    if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);
    const std::string where = utf8(file_);
    // A folder that cannot be entered holds nothing to read, move or replace: say so plainly.
    if (std::string why; !reachable(file_.parent_path(), why)) {
        unsavedWhy_ = "the record's folder cannot be reached (" + why + ")";
        std::fprintf(stderr, "record: cannot reach the folder %s (%s); nothing will be saved this run\n",
                     utf8(file_.parent_path()).c_str(), why.c_str());
        return;
    }

    if (!lockForRun()) {
        // Another game plays this record: it is read as that game last saved it, never written.
        if (taken(file_) && openForReading(false)) {
            std::fprintf(stderr,
                         "record: %s is in use by another game; playing from it read-only, nothing will be "
                         "saved this run\n",
                         where.c_str());
        } else {
            std::fprintf(stderr,
                         "record: %s is in use by another game; playing without it, nothing will be saved "
                         "this run\n",
                         where.c_str());
        }
        unsavedWhy_ = "the record is in use by another game";
        return;
    }
    std::string why;
    Outcome outcome = tryOpen(why, Access::readWrite, kOpenWaitMs);
    if (outcome == Outcome::ok) return;
    // Whole and readable, only not writable: the child's record is played, and left alone.
    if (taken(file_) && openForReading(outcome == Outcome::locked)) {
        std::fprintf(stderr,
                     "record: could not open %s for writing (%s); playing from it read-only, nothing will be "
                     "saved this run\n",
                     where.c_str(), why.c_str());
        unsavedWhy_ = "the record was played read-only (" + why + ")";
        return;
    }
    unsavedWhy_ = "the record could not be opened (" + why + ")";
    if (outcome == Outcome::damaged && taken(file_)) {
        bool complete = false;
        std::string err;
        movedAside_ = moveAside(file_, complete, err);
        if (!movedAside_) {
            std::fprintf(
                stderr,
                "record: %s is unusable (%s) and could not be moved aside (%s); nothing will be saved\n",
                where.c_str(), why.c_str(), err.c_str());
            return;
        }
        if (!complete) {
            // A companion left behind could be replayed into the new file: do not start one.
            std::fprintf(
                stderr,
                "record: %s is unusable (%s); moved it to %s but not all of it (%s); nothing will be saved\n",
                where.c_str(), why.c_str(), utf8(*movedAside_).c_str(), err.c_str());
            return;
        }
        std::string whyNew;
        outcome = tryOpen(whyNew, Access::readWrite, kOpenWaitMs);
        if (outcome == Outcome::ok) {
            std::fprintf(stderr, "record: %s is unusable (%s); moved it to %s and started a new record\n",
                         where.c_str(), why.c_str(), utf8(*movedAside_).c_str());
        } else {
            unsavedWhy_ = "a new record could not be started (" + whyNew + ")";
            std::fprintf(stderr,
                         "record: %s is unusable (%s); moved it to %s, and a new one failed too (%s); "
                         "nothing will be saved\n",
                         where.c_str(), why.c_str(), utf8(*movedAside_).c_str(), whyNew.c_str());
        }
        return;
    }
    // Locked or unreadable, the file is the child's all the same: left exactly as it is.
    std::fprintf(stderr,
                 "record: could not open %s (%s); playing without it, nothing will be saved this run and the "
                 "file is left as it is\n",
                 where.c_str(), why.c_str());
}

bool Record::openForReading(bool locked) {
    std::string why;
    // What kept it from being opened for writing has been waited out already.
    if (tryOpen(why, Access::readOnly, locked ? 0 : kOpenWaitMs) == Outcome::ok) return true;
    // A WAL file cannot be read where its -shm cannot be opened (a read-only folder, another
    // user's -shm). With no -wal holding commits, the main file is the whole record; never
    // while a lock says someone is writing it.
    std::error_code ec;
    const fs::path wal = withSuffix(file_, "-wal");
    const bool walEmpty = !taken(wal) || fs::file_size(wal, ec) == 0;
    if (locked || !walEmpty || ec) return false;
    return tryOpen(why, Access::immutable, 0) == Outcome::ok;
}

Record::Outcome Record::tryOpen(std::string& why, Access access, int waitMs) {
    ++revision_;
    values_.clear();
    keep_.clear();
    why.clear();
    auto giveUp = [&](Outcome o) {
        close(false);
        values_.clear();
        return o;
    };
    auto sqlFailed = [&](int rc) {
        if (why.empty()) why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        why = oneLine(why);
        return giveUp(outcomeOf(rc));
    };
    // Statements must be finalized before a close, so each one lives only inside this.
    auto firstRow = [&](const char* sql, std::string& text) {
        Stmt st(db_, sql);
        if (st.step() == SQLITE_ROW)
            text = st.text(0);
        else
            why = sqlite3_errmsg(db_);
        return st.rc;
    };
    const bool writable = access == Access::readWrite;
    int rc =
        writable
            ? sqlite3_open_v2(utf8(file_).c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
            : sqlite3_open_v2(fileUri(file_, access == Access::immutable ? "immutable=1" : "mode=ro").c_str(),
                              &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (rc != SQLITE_OK) return sqlFailed(rc);
    sqlite3_busy_timeout(db_, waitMs);

    std::string verdict;
    rc = firstRow("PRAGMA integrity_check", verdict);
    if (rc != SQLITE_ROW) return sqlFailed(rc);
    if (verdict != "ok") {
        why = oneLine("integrity check: " + verdict);
        return giveUp(Outcome::damaged);
    }
    // Judge the file before changing it, so a file moved aside keeps the bytes it was found with.
    bool missing = false;
    Outcome shape = checkShape(missing, why);
    if (shape != Outcome::ok) return giveUp(shape);
    if (!writable) {
        rc = missing ? SQLITE_DONE : load(false);
        if (rc != SQLITE_DONE) return sqlFailed(rc);
        close(false);  // what was read stays in memory; the file is not touched again
        return Outcome::ok;
    }

    // WAL plus NORMAL: a commit survives the process being killed; a power cut may lose the
    // last few, never the file.
    std::string mode;
    rc = firstRow("PRAGMA journal_mode=WAL", mode);
    if (rc != SQLITE_ROW) return sqlFailed(rc);
    rc = sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return sqlFailed(rc);
    if (missing) {
        rc = sqlite3_exec(db_, "CREATE TABLE record(key TEXT PRIMARY KEY, value TEXT)", nullptr, nullptr,
                          nullptr);
        if (rc != SQLITE_OK) return sqlFailed(rc);
    }

    const char* sql[] = {
        "BEGIN IMMEDIATE",
        "INSERT INTO record(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
        "COMMIT",
    };
    sqlite3_stmt** stmts[] = {&begin_, &upsert_, &end_};
    for (int i = 0; i < 3; ++i) {
        rc = sqlite3_prepare_v3(db_, sql[i], -1, SQLITE_PREPARE_PERSISTENT, stmts[i], nullptr);
        if (rc != SQLITE_OK) return sqlFailed(rc);
    }
    rc = load(true);
    if (rc != SQLITE_DONE) return sqlFailed(rc);
    sqlite3_busy_timeout(db_, 0);
    return Outcome::ok;
}

Record::Outcome Record::checkShape(bool& missing, std::string& why) {
    int kind = 0;  // 0 absent, 1 table, 2 something else
    {
        Stmt s(db_,
               "SELECT type FROM sqlite_schema WHERE name = 'record' COLLATE NOCASE AND type <> 'trigger'");
        while (s.step() == SQLITE_ROW) kind = s.text(0) == "table" ? 1 : 2;
        if (s.rc != SQLITE_DONE) {
            why = oneLine(sqlite3_errmsg(db_));
            return outcomeOf(s.rc);
        }
    }
    if (kind == 2) {
        why = "'record' is not a table";
        return Outcome::damaged;
    }
    missing = kind == 0;
    if (missing) return Outcome::ok;
    // The upsert needs `key` to be the whole primary key, and nothing else may be required.
    Stmt s(db_, "SELECT name, type, pk FROM pragma_table_info('record') ORDER BY cid");
    int columns = 0;
    bool right = true;
    while (s.step() == SQLITE_ROW) {
        const std::string col = s.text(0), type = s.text(1);
        const int pk = sqlite3_column_int(s.s, 2);
        right = right && equalsNoCase(type, "TEXT") &&
                ((columns == 0 && equalsNoCase(col, "key") && pk == 1) ||
                 (columns == 1 && equalsNoCase(col, "value") && pk == 0));
        ++columns;
    }
    if (s.rc != SQLITE_DONE) {
        why = oneLine(sqlite3_errmsg(db_));
        return outcomeOf(s.rc);
    }
    if (!right || columns != 2) {
        why = "the record table has the wrong columns";
        return Outcome::damaged;
    }
    return Outcome::ok;
}

int Record::load(bool writable) {
    std::vector<std::string> unreadable;
    int rc = SQLITE_OK;
    {
        Stmt s(db_, "SELECT key, value FROM record");
        while (s.step() == SQLITE_ROW) {
            if (sqlite3_column_type(s.s, 0) == SQLITE_NULL) continue;
            bool tooDeep = false;
            auto guard = [&](int depth, json::parse_event_t, json&) {
                if (depth > kMaxDepth) tooDeep = true;
                return !tooDeep;
            };
            json v = sqlite3_column_type(s.s, 1) == SQLITE_NULL
                         ? json(json::value_t::discarded)
                         : json::parse(s.text(1), guard, /*allow_exceptions=*/false);
            if (v.is_discarded() || tooDeep) {
                unreadable.push_back(s.text(0));
                continue;
            }
            values_[s.text(0)] = std::move(v);
        }
        rc = s.rc;
    }
    if (rc != SQLITE_DONE || unreadable.empty()) return rc;
    const std::string where = utf8(file_), keys = keyList(unreadable);
    if (!writable) {
        std::fprintf(stderr, "record: unreadable value(s) in %s (%s); read as absent\n", where.c_str(),
                     keys.c_str());
        return SQLITE_DONE;
    }
    // Absent, a key gets its default, which would replace the row: keep a copy first.
    std::string why;
    bool copied = true;
    for (const auto& key : unreadable) copied = setAside(key, why) && copied;
    if (copied)
        std::fprintf(stderr,
                     "record: unreadable value(s) in %s (%s) copied to record_damaged; read as absent\n",
                     where.c_str(), keys.c_str());
    else
        std::fprintf(
            stderr,
            "record: unreadable value(s) in %s (%s) could not be copied to record_damaged (%s); read "
            "as absent and left in place this run\n",
            where.c_str(), keys.c_str(), why.c_str());
    return SQLITE_DONE;
}

void Record::close(bool checkpoint) {
    for (sqlite3_stmt** st : {&begin_, &upsert_, &end_}) {
        sqlite3_finalize(*st);
        *st = nullptr;
    }
    if (!db_) return;
    // A damaged file is kept exactly as found: no checkpoint into it on the way out.
    if (!checkpoint) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (sqlite3_close(db_) != SQLITE_OK) sqlite3_close_v2(db_);  // never leak the handle
    db_ = nullptr;
}

}  // namespace engine
