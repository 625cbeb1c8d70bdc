/*
 * Puts Record, a store of JSON values by key in an SQLite file, through reopening, failed writes
 * and damaged files. RecordTest gives each test a folder of its own. Since the destructor commits,
 * tests end one Record's scope before they open the next on the same file and look at what came
 * through. Db reads or spoils that file over a second connection, behind the Record's back.
 * StderrCapture collects what was reported; where a test counts the lines it expects exactly one,
 * however many commits failed or rows were bad.
 */
#include "engine/store/record.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>

#include "sql_file.h"

namespace {
namespace fs = std::filesystem;
using engine::Record;
using nlohmann::json;

// A file that doesn't exist reads as an empty string, so a "-wal" missing both before and after
// compares as equal.
std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

std::string garbage(size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (auto& c : s) c = static_cast<char>(rng());
    return s;
}

// The path comes by value, so the caller's stays as it is, and += adds no separator: "save.db"
// becomes "save.db-wal".
fs::path plus(fs::path p, const char* suffix) { return p += suffix; }

using Db = curavel::testing::SqlFile;

// Catches what goes to fd 2 through a pipe (not a file, so a file size limit cannot eat it).
class StderrCapture {
public:
    StderrCapture() {
        // Sends what is already buffered to the real stderr, so it isn't counted as captured.
        std::fflush(stderr);
        if (pipe(fds_) != 0) ADD_FAILURE() << "pipe";
        saved_ = dup(2);
        dup2(fds_[1], 2);
    }
    ~StderrCapture() { finish(); }
    // Puts stderr back and returns what was caught. saved_ is -1 afterwards, so a later call, such
    // as the destructor's, only returns the text again. Nothing reads the pipe before this point,
    // so a test must not print more than a pipe holds, or the write blocks.
    std::string finish() {
        if (saved_ < 0) return text_;
        std::fflush(stderr);
        // This and the close of fds_[1] shut both write ends. read() reports the end only when
        // none is left; with one still open the loop below would hang.
        dup2(saved_, 2);
        ::close(saved_);
        ::close(fds_[1]);
        saved_ = -1;
        char buf[4096];
        for (ssize_t n; (n = read(fds_[0], buf, sizeof buf)) > 0;) text_.append(buf, static_cast<size_t>(n));
        ::close(fds_[0]);
        return text_;
    }

private:
    int fds_[2] = {-1, -1};
    int saved_ = -1;
    std::string text_;
};

// Counts line breaks, so "oops" without one at its end gives 0.
size_t lines(const std::string& s) { return static_cast<size_t>(std::count(s.begin(), s.end(), '\n')); }

class RecordTest : public testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep tests that run at the same time apart. A folder
        // left by an earlier process with the same id is cleared before use.
        dir_ = fs::temp_directory_path() / ("record_test-" + std::to_string(getpid()) + "-" +
                                            testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path file() const { return dir_ / "save.db"; }

    fs::path dir_;
};

TEST_F(RecordTest, ValuesSurviveReopenWithTheirTypes) {
    const std::vector<std::pair<std::string, json>> cases = {
        {"xp", 0},
        {"punctaj", 920},
        {"negative", -17},
        {"huge", INT64_MAX},
        {"_firstBol", true},
        {"taskBol", false},
        {"tipTask", ""},
        {"one as text", "1"},
        {"quotes", "Zo\u00eb said \"hi\" and 'bye' \\ done"},
        {"looks like sql", "x'); DROP TABLE record; --"},
        {"levelStation", json::array({0, 1, 0, 0, 0})},
        {"price", json::array({100, "owned"})},
        {"arrValElem", json::array({json::array({1, 1}), json::array({1, 1, 1}), json::array()})},
        {"", "empty key"},
        {"key with 'quote' and \u2713", 3},
    };
    // Also checks the parent folders are made.
    const fs::path path = dir_ / "not" / "yet" / "save.db";
    {
        Record r(path);
        EXPECT_FALSE(r.movedAside());
        EXPECT_TRUE(r.persistent());
        for (auto& [k, v] : cases) {
            r.set(k, v);
            EXPECT_EQ(r.get(k), v) << k;  // visible at once, before any commit
        }
        // Not in the table, because it doesn't come back as set: the stray byte returns as EF BF
        // BD, the UTF-8 form of U+FFFD.
        r.set("not utf-8", std::string("ok \xff"));
    }  // the destructor commits
    {
        Record r(path);
        EXPECT_FALSE(r.dirty());
        // dump() tells 1, 1.0, true and "1" apart, which json's == does not.
        for (auto& [k, v] : cases) EXPECT_EQ(r.get(k).value_or("absent").dump(), v.dump()) << k;
        EXPECT_EQ(r.get("not utf-8"), "ok \xEF\xBF\xBD");
        // Rewrite every key with another case's value: existing rows must be updated.
        for (size_t i = 0; i < cases.size(); ++i) r.set(cases[i].first, cases[(i + 1) % cases.size()].second);
        r.commit();
        EXPECT_FALSE(r.dirty());
    }
    Record r(path);
    // Each key now has the value of the case after it, so xp holds 920 and the last key wraps
    // round to the first value, 0.
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(r.get(cases[i].first).value_or("absent").dump(),
                  cases[(i + 1) % cases.size()].second.dump())
            << cases[i].first;
}

TEST_F(RecordTest, NeverWrittenIsAbsentButNullIsAValue) {
    {
        Record r(file());
        EXPECT_EQ(r.get("xp"), std::nullopt);
        EXPECT_FALSE(r.has("xp"));
        r.set("nothing", nullptr);
        ASSERT_TRUE(r.has("nothing"));
        EXPECT_TRUE(r.get("nothing")->is_null());
    }
    Record r(file());
    EXPECT_FALSE(r.has("xp"));
    ASSERT_TRUE(r.has("nothing"));
    EXPECT_TRUE(r.get("nothing")->is_null());
}

TEST_F(RecordTest, CommitWritesAllPendingChangesInOneTransaction) {
    // Opened before Db, because the trigger needs the record table and a new file has none until
    // Record makes it.
    Record r(file());
    Db db(file());
    // Refuses the middle key of the batch, after "a" went in.
    db.exec(
        "CREATE TRIGGER refuse BEFORE INSERT ON record WHEN NEW.key = 'b' "
        "BEGIN SELECT RAISE(ABORT, 'no'); END");
    r.set("a", 1);
    r.set("b", 2);
    r.set("c", 3);
    EXPECT_EQ(db.count(), "0") << "nothing may reach the file before commit";

    StderrCapture err;
    // Both calls fail, yet the second says nothing more: the one line counted below covers both.
    r.commit();
    r.commit();
    const std::string said = err.finish();
    EXPECT_EQ(db.count(), "0") << "a failed batch must leave no part of itself";
    EXPECT_TRUE(r.dirty());
    EXPECT_EQ(r.get("a"), 1);
    EXPECT_EQ(lines(said), 1u) << said;

    db.exec("DROP TRIGGER refuse");
    r.commit();
    EXPECT_FALSE(r.dirty());
    EXPECT_EQ(db.count(), "3");
    EXPECT_EQ(db.value("c"), "3");
}

// Disk full, as far as a test can make it: every write to a regular file fails.
class NoRoomForFiles {
public:
    NoRoomForFiles() {
        // Going over the limit raises SIGXFSZ, which ends the process by default; ignored, it
        // leaves just a failed write.
        oldHandler_ = signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit none = old_;
        // Only the soft limit drops, as a process without privileges can't raise a hard limit
        // again.
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~NoRoomForFiles() {
        setrlimit(RLIMIT_FSIZE, &old_);
        signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit old_{};
    sighandler_t oldHandler_;
};

TEST_F(RecordTest, FailedWriteKeepsChangesForTheNextCommit) {
    {
        Record r(file());
        r.set("kept", 1);
        r.commit();
        r.set("kept", 2);
        r.set("new", "x");
        StderrCapture err;
        {
            NoRoomForFiles full;
            r.commit();
            r.commit();
        }
        const std::string said = err.finish();
        EXPECT_EQ(lines(said), 1u) << said;
        EXPECT_TRUE(r.dirty());
        // Read through another connection, this is what is on disk: the failed commits left the
        // old value there, while r keeps the new one in memory.
        EXPECT_EQ(Db(file()).value("kept"), "1");
        EXPECT_EQ(r.get("kept"), 2);
        // The same object can write again once the limit is lifted, without the values being set
        // anew.
        r.commit();
        EXPECT_FALSE(r.dirty());
    }
    Record r(file());
    EXPECT_EQ(r.get("kept"), 2);
    EXPECT_EQ(r.get("new"), "x");
    EXPECT_EQ(Db(file()).one("PRAGMA integrity_check"), "ok");
}

TEST_F(RecordTest, DamagedFileIsMovedAsideIntactAndANewRecordStarts) {
    struct Damage {
        const char* what;
        std::function<void(const fs::path&)> make;
    };
    const Damage cases[] = {
        {"random bytes with companions",
         [](const fs::path& p) {
             writeBytes(p, garbage(3000, 1));
             writeBytes(plus(p, "-wal"), garbage(700, 2));
             writeBytes(plus(p, "-shm"), garbage(700, 3));
         }},
        {"a damaged page",
         [](const fs::path& p) {
             {
                 Db db(p);
                 // Has to come before the first table, since SQLite settles the page size when it
                 // first writes the database.
                 db.exec("PRAGMA page_size=1024");
                 db.exec("CREATE TABLE record(key TEXT PRIMARY KEY, value TEXT)");
                 db.exec("BEGIN");
                 for (int i = 0; i < 300; ++i) db.put("k" + std::to_string(i), std::string(200, 'v'));
                 db.exec("COMMIT");
             }
             std::string bytes = readBytes(p);
             ASSERT_GT(bytes.size(), 6 * 1024u);
             // Spoils the start of the fifth page (bytes 4096 to 4159) and leaves the file header
             // alone, so the file still passes for a database at first sight. The size check above
             // makes sure that page exists.
             std::fill_n(bytes.begin() + 4 * 1024, 64, '\xAB');
             writeBytes(p, bytes);
         }},
        {"a table of other columns", [](const fs::path& p) { Db(p).exec("CREATE TABLE record(a, b, c)"); }},
        {"a key that is not unique",
         [](const fs::path& p) { Db(p).exec("CREATE TABLE record(key TEXT, value TEXT)"); }},
        {"a view called record",
         [](const fs::path& p) {
             Db(p).exec("CREATE TABLE t(x); CREATE VIEW record AS SELECT x AS key, x AS value FROM t");
         }},
    };
    int n = 0;
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path f = dir_ / std::to_string(n++) / "save.db";
        fs::create_directories(f.parent_path());
        c.make(f);
        // Read before Record opens the file, to have the untouched bytes to compare with.
        const std::string mainBytes = readBytes(f), walBytes = readBytes(plus(f, "-wal"));
        const bool hadShm = fs::exists(plus(f, "-shm"));
        StderrCapture err;
        {
            Record r(f);
            // Collected straight after the constructor, so the move and its report have to happen
            // there and not at a later commit.
            const std::string said = err.finish();
            ASSERT_TRUE(r.movedAside());
            const fs::path aside = *r.movedAside();
            EXPECT_EQ(aside.parent_path(), f.parent_path());
            EXPECT_TRUE(aside.filename().string().starts_with("save.db.broken-")) << aside;
            EXPECT_TRUE(readBytes(aside) == mainBytes) << "the file was changed before it was moved";
            EXPECT_TRUE(readBytes(plus(aside, "-wal")) == walBytes);
            EXPECT_EQ(fs::exists(plus(aside, "-shm")), hadShm);
            EXPECT_EQ(lines(said), 1u) << said;
            EXPECT_NE(said.find(f.string()), std::string::npos) << said;
            EXPECT_NE(said.find(aside.string()), std::string::npos) << said;

            EXPECT_TRUE(r.persistent());
            // k0 was a row of the damaged-page case; nothing is carried over from the file set
            // aside.
            EXPECT_FALSE(r.has("k0"));
            r.set("fresh", true);
        }
        Record r(f);
        EXPECT_FALSE(r.movedAside());
        EXPECT_EQ(r.get("fresh"), true);
    }
}

TEST_F(RecordTest, MovedAsideFilesNeverOverwriteEachOther) {
    std::vector<std::pair<fs::path, std::string>> asides;
    for (unsigned i = 0; i < 3; ++i) {  // quick enough to share a timestamp
        // Each round has its own seed, so an overwritten file would show up as the wrong bytes.
        const std::string bytes = garbage(2000, 10 + i);
        writeBytes(file(), bytes);
        StderrCapture quiet;
        Record r(file());
        ASSERT_TRUE(r.movedAside());
        asides.emplace_back(*r.movedAside(), bytes);
    }
    for (size_t i = 0; i < asides.size(); ++i) {
        EXPECT_TRUE(readBytes(asides[i].first) == asides[i].second) << asides[i].first;
        for (size_t j = 0; j < i; ++j) EXPECT_NE(asides[i].first, asides[j].first);
    }
}

TEST_F(RecordTest, UnreadableValuesCountAsAbsentAndAreCopiedBeforeAnythingReplacesThem) {
    // nullopt stands for an SQL NULL. "5 6" starts with a valid value but has more after it, and
    // the last row nests 100,000 arrays, a depth that could exhaust the stack of a reader
    // recursing once a level.
    const std::vector<std::pair<std::string, std::optional<std::string>>> bad = {
        {"cut short", "[100, \"own"},
        {"prose", "not json"},
        {"empty", ""},
        {"two values", "5 6"},
        {"sql null", std::nullopt},
        {"lone surrogate", "\"\\ud800\""},
        {"very deep", std::string(100000, '[') + std::string(100000, ']')},
    };
    {
        Record r(file());
        r.set("good", 5);
    }
    {
        Db db(file());
        for (auto& [k, v] : bad) db.put(k, v);
    }
    StderrCapture err;
    {
        Record r(file());
        const std::string said = err.finish();
        EXPECT_FALSE(r.movedAside());
        EXPECT_EQ(r.get("good"), 5);
        for (auto& [k, v] : bad) EXPECT_FALSE(r.has(k)) << k;
        EXPECT_EQ(lines(said), 1u) << said;
        r.set("other", 1);
        // Sets one damaged key and leaves the other six, so the test sees both a replaced row and
        // rows that must stay as found.
        r.set("cut short", json::array({100, "owned"}));
    }
    {
        StderrCapture again;
        Record r(file());  // the same damage seen a second time is not copied twice
    }
    Db db(file());
    for (auto& [k, v] : bad) {
        if (k == "cut short") continue;
        EXPECT_EQ(db.value(k), v) << k;
    }
    EXPECT_EQ(db.value("cut short"), R"([100,"owned"])");
    // Each damaged row once, as it was found (NULL included), with when it was seen.
    EXPECT_EQ(db.one("SELECT count(*) FROM record_damaged"), std::to_string(bad.size()));
    for (auto& [k, v] : bad) {
        EXPECT_EQ(db.one("SELECT value FROM record_damaged WHERE key = ?", k), v) << k;
        EXPECT_EQ(db.one("SELECT count(*) FROM record_damaged WHERE key = ?", k), "1") << k;
    }
    const auto seen = db.one("SELECT seen_at FROM record_damaged WHERE key = ?", "prose").value_or("");
    EXPECT_EQ(seen.size(), 20u) << seen;  // 2026-01-01T00:00:00Z
    EXPECT_EQ(seen.back(), 'Z') << seen;
}

// Nowhere to put the copy: the damaged row must then outlive this run untouched.
TEST_F(RecordTest, AnUnreadableValueThatCannotBeCopiedIsNeverOverwritten) {
    {
        Record r(file());
        r.set("good", 5);
    }
    {
        Db db(file());
        db.put("punctaj", "abc{");
        // Takes the name with a column list that the copy's key, value and seen_at don't fit.
        db.exec("CREATE TABLE record_damaged(only_one_column)");
    }
    StderrCapture err;
    {
        Record r(file());
        const std::string said = err.finish();
        EXPECT_EQ(lines(said), 1u) << said;
        EXPECT_NE(said.find("record_damaged"), std::string::npos) << said;
        EXPECT_FALSE(r.has("punctaj"));
        r.set("punctaj", 920);
        // A sound key in the same commit shows that holding back one row doesn't hold back the
        // others.
        r.set("good", 6);
        r.commit();
        EXPECT_EQ(r.get("punctaj"), 920) << "the game still plays with the default";
    }
    Db db(file());
    EXPECT_EQ(db.value("punctaj"), "abc{");
    EXPECT_EQ(db.value("good"), "6");
}

}  // namespace
