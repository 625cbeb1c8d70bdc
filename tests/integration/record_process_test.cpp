// The save record across real runs of the game binary.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "child_process.h"
#include "engine/store/record.h"
#include "harness.h"

namespace curavel::testing {
namespace {

// Runs the game once on the record directory and returns its exit status. When waitFor gives no
// status the result is -1, so a check for 0 fails on that as well.
int runGame(const std::filesystem::path& record, std::vector<std::string> extra) {
    std::vector<std::string> argv = {CURAVEL_BINARY, "--headless", "--seed", "3", "--run-for", "4",
                                     "--record", record.string()};
    argv.insert(argv.end(), extra.begin(), extra.end());
    return waitFor(spawn(argv, {}, record / "run.log"), std::chrono::seconds(60)).value_or(-1);
}

TEST(RecordAcrossRuns, SecondProcessOpensTheSameRecordWithAllProgress) {
    TempDir dir;
    auto file = dir.path() / "VuradEzizoz.db";
    ASSERT_EQ(runGame(dir.path(), {}), 0);
    EXPECT_FALSE(std::filesystem::exists(file)) << "no record before the first Play";

    ASSERT_EQ(runGame(dir.path(), {"--tap", "bt_play@2"}), 0);
    {
        // The block closes this Record before the next game process opens the same file.
        engine::Record r(file);
        ASSERT_TRUE(r.get("punctaj"));
        EXPECT_EQ(*r.get("punctaj"), 920);
        // Differs from the 920 that the first Play leaves, so a third run that started afresh
        // instead of loading would be caught by the 1234 check.
        r.set("punctaj", 1234);
        r.set("xp", 40);
        r.commit();
    }
    ASSERT_EQ(runGame(dir.path(), {"--tap", "bt_play@2"}), 0);
    engine::Record r(file);
    EXPECT_EQ(*r.get("punctaj"), 1234);
    EXPECT_EQ(*r.get("xp"), 40);
    EXPECT_FALSE(r.movedAside());
}

}  // namespace
}  // namespace curavel::testing
