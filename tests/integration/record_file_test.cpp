// Kills a writer process at random moments and checks that the record file stays whole and
// keeps every commit the writer had reported.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <sstream>
#include <thread>

#include "engine/store/record.h"

namespace {
namespace fs = std::filesystem;
using engine::Record;
using nlohmann::json;

constexpr int kBigLength = 300;  // spreads one commit over several pages

// Every key of one commit is derived from the counter, so a torn commit shows.
void writeRound(Record& r, int i) {
    r.set("counter", i);
    r.set("price", json::array({i, "owned"}));
    r.set("even", i % 2 == 0);
    r.set("name", "visit " + std::to_string(i));
    r.set("big", json(std::vector<int>(kBigLength, i)));
}

void expectRound(const Record& r, int i) {
    EXPECT_EQ(r.get("price"), json::array({i, "owned"}));
    EXPECT_EQ(r.get("even"), i % 2 == 0);
    EXPECT_EQ(r.get("name"), "visit " + std::to_string(i));
    EXPECT_EQ(r.get("big"), json(std::vector<int>(kBigLength, i)));
}

[[noreturn]] void writer(const fs::path& file, int report) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    Record r(file);
    for (int i = r.get("counter").value_or(0).get<int>() + 1; std::chrono::steady_clock::now() < giveUp;
         ++i) {
        writeRound(r, i);
        r.commit();
        if (r.dirty()) _exit(3);
        const std::string line = std::to_string(i) + "\n";
        if (write(report, line.data(), line.size()) != static_cast<ssize_t>(line.size())) _exit(4);
    }
    _exit(5);
}

std::string integrity(const fs::path& file) {
    sqlite3* db = nullptr;
    std::string verdict = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr);
        verdict = sqlite3_step(s) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(s, 0))
                                                : sqlite3_errmsg(db);
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return verdict;
}

TEST(RecordFile, KeepsEveryReportedCommitThroughKills) {
    const fs::path dir = fs::temp_directory_path() / ("record_file_test-" + std::to_string(getpid()));
    fs::remove_all(dir);
    const fs::path file = dir / "save.db";
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    // A sanitized writer takes longer to open its file: kill it across a longer stretch so
    // most rounds still cut it while it commits.
#if defined(__SANITIZE_ADDRESS__)
    std::uniform_int_distribution<int> delayMs(1, 250);
#else
    std::uniform_int_distribution<int> delayMs(1, 50);
#endif

    constexpr int kRounds = 40;
    int before = 0, roundsWithProgress = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            writer(file, fds[1]);
        }
        close(fds[1]);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(rng)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;

        std::string reported;
        char buf[4096];
        for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;)
            reported.append(buf, static_cast<size_t>(n));
        close(fds[0]);
        // Only whole lines count: the kill may cut the last one.
        int last = before;
        std::istringstream lines(reported.substr(0, reported.rfind('\n') + 1));
        for (std::string line; std::getline(lines, line);) last = std::stoi(line);
        if (last > before) ++roundsWithProgress;

        if (!fs::exists(file)) {
            ASSERT_EQ(last, 0);
            continue;
        }
        ASSERT_EQ(integrity(file), "ok");
        Record r(file);
        ASSERT_FALSE(r.movedAside());
        const int counter = r.get("counter").value_or(0).get<int>();
        // The writer may have committed one more than it managed to report.
        EXPECT_GE(counter, last);
        EXPECT_LE(counter, last + 1);
        if (counter > 0) expectRound(r, counter);
        before = counter;
    }
    EXPECT_GE(roundsWithProgress, kRounds / 2) << "the writer hardly ever got to commit";
    fs::remove_all(dir);
}

}  // namespace
