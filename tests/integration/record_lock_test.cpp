// The save record while another program or another game holds it: the game never waits on
// it in its loop, never writes over the other game, and its last line says what was saved.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "child_process.h"
#include "engine/store/record.h"
#include "game_process.h"
#include "harness.h"
#include "sql_file.h"

namespace curavel::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Far beyond a run that never waits (well under a second), far below one that waits out a
// lock at every save (minutes).
constexpr auto kLimit = 60s;

std::vector<std::string> gameArgs(const fs::path& dir, std::vector<std::string> extra) {
    std::vector<std::string> argv = {CURAVEL_BINARY, "--headless", "--seed", "3", "--record", dir.string()};
    argv.insert(argv.end(), extra.begin(), extra.end());
    return argv;
}

// A child past the tutorial with 2930 coins.
fs::path writeRecord(const fs::path& dir) {
    const fs::path file = dir / "VuradEzizoz.db";
    engine::Record r(file);
    r.set("punctaj", 2930);
    r.set("_firstBol", false);
    r.set("pasTutorial", 4);
    return file;
}

// Until the log holds `text`; false when the game ended or the limit passed first.
bool waitForLine(const fs::path& log, const std::string& text) {
    for (auto until = std::chrono::steady_clock::now() + kLimit; std::chrono::steady_clock::now() < until;) {
        if (slurp(log).find(text) != std::string::npos) return true;
        std::this_thread::sleep_for(20ms);
    }
    return false;
}

long coinsIn(const fs::path& file) { return std::stol(SqlFile(file).value("punctaj").value_or("-1")); }

TEST(RecordLock, AnotherProgramsWriteLockNeverStallsTheGameAndTheLastLineSaysWhatWasSaved) {
    struct Case {
        const char* what;
        bool stop;     // SIGTERM during a long run; else one customer to the end
        bool release;  // the other program lets go before the stop
        int exitCode;
        std::vector<std::string> says;
        bool saved;
    } cases[] = {
        {"held to the end",
         false,
         false,
         1,
         {"\ncuravel: the last changes are not saved (", "holds the record's lock"},
         false},
        {"held until SIGTERM",
         true,
         false,
         128 + SIGTERM,
         {"autoplay: stopped by signal 15 after ", " customers; the last changes are not saved ("},
         false},
        {"let go during the run",
         true,
         true,
         128 + SIGTERM,
         {"is saved again\n", " customers; the record is saved\n"},
         true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const fs::path file = writeRecord(dir.path()), log = dir.path() / "run.log";
        SqlFile other(file);
        other.exec("BEGIN IMMEDIATE");
        const pid_t pid = spawn(gameArgs(dir.path(), {"--autoplay", c.stop ? "100000" : "1"}), {}, log);
        if (c.stop) {
            ASSERT_TRUE(waitForLine(log, "locked")) << slurp(log);
            if (c.release) {
                other.exec("ROLLBACK");
                ASSERT_TRUE(waitForLine(log, "saved again")) << slurp(log);
            }
            kill(pid, SIGTERM);
        }
        const auto status = waitFor(pid, kLimit);
        ASSERT_TRUE(status) << "the game stalled on the lock";
        EXPECT_EQ(*status, c.exitCode);
        const std::string said = slurp(log);
        for (auto& part : c.says) EXPECT_NE(said.find(part), std::string::npos) << part << "\n" << said;
        if (!c.release) other.exec("ROLLBACK");
        // The lobby's first commit adds the groups the record lacked.
        EXPECT_EQ(SqlFile(file).value("xp").has_value(), c.saved);
        if (!c.saved) {
            EXPECT_EQ(coinsIn(file), 2930);
        }
    }
}

TEST(RecordLock, ASecondGameOnTheSameRecordPlaysItReadOnlyAndLeavesTheFirstUntouched) {
    TempDir dir;
    const fs::path file = writeRecord(dir.path());
    const pid_t first = spawn(gameArgs(dir.path(), {"--autoplay", "100000"}), {}, dir.path() / "first.log");
    // Held still once it has saved its first customers, so nothing but the second game could change the file.
    for (auto until = std::chrono::steady_clock::now() + kLimit;
         coinsIn(file) == 2930 && std::chrono::steady_clock::now() < until;)
        std::this_thread::sleep_for(20ms);
    kill(first, SIGSTOP);
    const long coins = coinsIn(file);
    ASSERT_NE(coins, 2930) << slurp(dir.path() / "first.log");
    const std::string before = slurp(file), walBefore = slurp(file.string() + "-wal");

    const fs::path dump = dir.path() / "second.json";
    const auto second =
        waitFor(spawn(gameArgs(dir.path(), {"--run-for", "4", "--tap", "bt_play@2", "--dump", dump.string()}),
                      {}, dir.path() / "second.log"),
                kLimit);
    const std::string said = slurp(dir.path() / "second.log");
    EXPECT_EQ(second, 0) << said;
    EXPECT_NE(
        said.find("is in use by another game; playing from it read-only, nothing will be saved this run"),
        std::string::npos)
        << said;
    EXPECT_EQ(linesOf(said).size(), 1u) << said;
    EXPECT_NE(slurp(dump).find("\"text\": \"" + std::to_string(coins) + "\""), std::string::npos)
        << "the second game shows the first one's coins";
    EXPECT_TRUE(slurp(file) == before && slurp(file.string() + "-wal") == walBefore)
        << "the second game wrote to the record";

    kill(first, SIGCONT);
    kill(first, SIGTERM);
    EXPECT_EQ(waitFor(first, kLimit), 128 + SIGTERM);
    EXPECT_NE(slurp(dir.path() / "first.log").find("; the record is saved\n"), std::string::npos);
}

TEST(RecordLock, ARecordLockedAgainstReadingIsLeftAsItIsAndTheRunSaysItSavedNothing) {
    TempDir dir;
    const fs::path file = writeRecord(dir.path()), log = dir.path() / "run.log";
    SqlFile other(file);
    // A writer in the middle of its commit, in the journal mode other tools use. (Reading
    // the file here would drop this process's locks on it.)
    other.exec("PRAGMA journal_mode=DELETE");
    const std::string before = slurp(file);
    other.exec("BEGIN EXCLUSIVE");
    // Long enough in any case: a lobby left alone rests, and its ticks then cost next to nothing.
    const pid_t pid = spawn(gameArgs(dir.path(), {"--run-for", "10000000", "--tap", "bt_play@2"}), {}, log);
    ASSERT_TRUE(waitForLine(log, "playing without it")) << slurp(log);
    kill(pid, SIGTERM);
    EXPECT_EQ(waitFor(pid, kLimit), 128 + SIGTERM);
    const std::string said = slurp(log);
    EXPECT_NE(said.find("could not open " + file.string() +
                        " (database is locked); playing without it, nothing will be saved this run and the "
                        "file is left as it is\n"),
              std::string::npos)
        << said;
    EXPECT_NE(said.find("curavel: stopped by signal 15; nothing was saved: the record could not be opened"),
              std::string::npos)
        << said;
    other.exec("ROLLBACK");
    EXPECT_TRUE(slurp(file) == before);
}

}  // namespace
}  // namespace curavel::testing
