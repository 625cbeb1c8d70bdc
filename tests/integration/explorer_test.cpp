// The explorer plays the whole game through a child's input, seed by seed, on a new
// record and on prepared ones: every view of every layout is reached, nearly
// every control on show is pressed, and the game holds together after every event.
// CURAVEL_EXPLORER_EVENTS sets a longer run (events per seed); CURAVEL_EXPLORER_KEEP keeps
// every seed's script and record, failed or not; CURAVEL_EXPLORER_GO_ON goes on past a
// broken rule, to see what else a long run meets; CURAVEL_EXPLORER_SEED_OFFSET plays other
// seeds on the same starts. Each start is a test of its own (ctest runs them side by side);
// the coverage over all of them is a test that merges what they left in files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <algorithm>
#include <fstream>

#include "engine/display/dump.h"
#include "explorer.h"
#include "game_process.h"
#include "reusables/SaveData.h"

namespace curavel::testing {
namespace {

long eventsPerSeed() {
    const char* v = std::getenv("CURAVEL_EXPLORER_EVENTS");
    return v && *v ? std::atol(v) : 3500;
}

// The records the seeds start on: a new one (the guided first game first), and prepared ones,
// past it, that get far sooner (coins to spend, every station open, none to spend, a level
// up close).
using Prepare = std::function<void(engine::Record&)>;
struct Start {
    unsigned seed;
    const char* what;
    Prepare prepare;
};

const Start kStarts[] = {
    {1, "a new record", {}},
    {2, "coins to spend, a level up close",
     [](engine::Record& r) {
         r.set("punctaj", 500000);
         r.set("level", 2);
         r.set("xp", 95);
     }},
    {3, "every station open",
     [](engine::Record& r) {
         r.set("punctaj", 500000);
         r.set("levelStation", nlohmann::json::array({1, 1, 1, 1, 1}));
     }},
    {4, "no coins, every station open",
     [](engine::Record& r) {
         r.set("punctaj", 0);
         r.set("levelStation", nlohmann::json::array({1, 1, 1, 1, 1}));
     }},
    {5, "a level up close",
     [](engine::Record& r) {
         r.set("level", 2);
         r.set("xp", 95);
     }},
    {6, "spins and scratch cards to play",
     [](engine::Record& r) {
         r.set("day", 1);  // the harness's day: no daily reset takes them
         r.set("spin", 3);
         r.set("scratch", 6);
     }},
};

// The house promotion shows only with a promotion server (offline it is gone within its first
// tick); its own tests play it against one.
bool onlyWithAServer(const std::string& view) { return view == "interstitialaAs"; }

// Another set of seeds, to see how much the figures owe to these.
unsigned seedOffset() {
    const char* v = std::getenv("CURAVEL_EXPLORER_SEED_OFFSET");
    return v && *v ? unsigned(std::atol(v)) : 0;
}

// Where a start's run leaves its coverage for the test that merges them all.
std::string coverageFile(std::size_t start) { return "explorer-coverage-" + std::to_string(start) + ".json"; }

// Plays one start's seed; a failure names the seed and writes the run's script and its record.
class ExplorerStart : public ::testing::TestWithParam<std::size_t> {};

TEST_P(ExplorerStart, HoldsTogetherAfterEveryEvent) {
    auto& start = kStarts[GetParam()];
    unsigned seed = start.seed + seedOffset();
    SCOPED_TRACE(std::string("seed ") + std::to_string(seed) + ", " + start.what);
    std::filesystem::remove(coverageFile(GetParam()));
    HarnessOptions o;
    o.seed = seed;
    o.settings["ads_demo"] = "true";
    o.settings["rating_demo"] = "true";  // the self-drawn prompt and its gate are pop-ups to reach
    TempDir dir;
    std::string name = "explorer-seed-" + std::to_string(seed);
    std::filesystem::remove_all(name);
    auto prepare = [&](const std::filesystem::path& folder) {
        std::filesystem::create_directories(folder);
        engine::Record r(folder / "VuradEzizoz.db");
        if (start.prepare) {
            r.set("_firstBol", false);
            start.prepare(r);
        }
        r.commit();
    };
    // The record as it starts is kept beside the script, to play the run again.
    prepare(name);
    prepare(dir.path());
    o.recordDir = dir.path();
    Harness h(o);
    h.finishLoading();
    Explorer ex(h, seed, name + ".txt");
    if (std::getenv("CURAVEL_EXPLORER_GO_ON")) ex.goOn();
    auto broken = ex.run(eventsPerSeed());
    for (auto& f : ex.faults()) ADD_FAILURE() << "seed " << seed << " " << f;
    if (ex.faultCount()) std::printf("  %ld broken rules met, going on\n", ex.faultCount());
    std::printf("explorer seed %u, %s:\n%s", seed, start.what, ex.coverageTable().c_str());
    for (auto& s : ex.autoplayStuck()) std::printf("  the autoplay stopped %s\n", s.c_str());
    if (!broken.empty()) {
        ADD_FAILURE() << ex.failureReport(broken, name + ".txt", name, o.settings);
        return;
    }
    if (!std::getenv("CURAVEL_EXPLORER_KEEP")) {
        std::filesystem::remove_all(name);
        std::filesystem::remove(name + ".txt");
    }
    auto coverage = ex.coverage();
    coverage["eventsPerSeed"] = eventsPerSeed();
    coverage["seed"] = seed;
    std::ofstream(coverageFile(GetParam())) << coverage;
}

INSTANTIATE_TEST_SUITE_P(Seeds, ExplorerStart, ::testing::Range<std::size_t>(0, std::size(kStarts)));

// Over every start's run (ctest runs them first, each in a process of its own, and this one
// after them).
TEST(Explorer, ReachesEveryViewAndPressesNearlyEveryControl) {
    Harness h;  // only for the list of views
    Explorer all(h, 0);
    for (std::size_t i = 0; i < std::size(kStarts); ++i) {
        std::ifstream in(coverageFile(i));
        ASSERT_TRUE(in) << coverageFile(i) << " is missing: run Seeds/ExplorerStart.* first";
        auto j = nlohmann::json::parse(in);
        ASSERT_EQ(j.at("eventsPerSeed").get<long>(), eventsPerSeed()) << coverageFile(i) << " is from another run";
        ASSERT_EQ(j.at("seed").get<unsigned>(), kStarts[i].seed + seedOffset()) << coverageFile(i) << " is from another run";
        all.addCoverage(j);
    }
    std::printf("all seeds:\n%s", all.coverageTable().c_str());
    std::printf("never pressed:\n%s", all.missed().c_str());
    std::string never;
    for (auto& v : all.viewsNeverShown())
        if (!onlyWithAServer(v)) never += " " + v;
    EXPECT_EQ(never, "") << "views never on show";
    EXPECT_GE(all.pressedShare(), 0.95);
}

// What the explorer writes down, the binary plays to the same tree, tick for tick: a
// failure's script is its reproduction.
TEST(Explorer, ItsScriptPlaysTheSameGameInTheBinary) {
    TempDir dir, fresh;
    HarnessOptions o;
    o.seed = 7;
    o.recordDir = dir.path();
    o.settings["ads_demo"] = "true";
    auto script = dir.path() / "run.txt";
    nlohmann::json expected;
    char endAt[32];
    {
        Harness h(o);
        h.finishLoading();
        Explorer ex(h, 7, script.string());
        ASSERT_EQ(ex.run(1500), "");
        ASSERT_GT(ex.screens().size(), 3u) << ex.coverageTable();
        expected = engine::dumpTree(h.rt().stage());
        auto ticks = double(h.rt().clock().ticks());
        std::snprintf(endAt, sizeof endAt, "%.4f", std::floor(ticks * 10000 / engine::Clock::kTicksPerSecond) / 10000);
    }
    auto out = fresh.path() / "tree.json";
    GameRun run;
    run.args = {"--headless", "--record", fresh.path().string(), "--seed", "7", "--date", "2026-01-01", "--input",
                script.string(), "--run-for", endAt, "--dump", out.string()};
    run.options.env["CURAVEL_ADS_DEMO"] = "true";
    auto result = runGames({run}).front();
    ASSERT_EQ(result.exitCode, 0) << result.err;
    std::ifstream in(out);
    auto got = nlohmann::json::parse(in);
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) ASSERT_EQ(got[i], expected[i]) << "object " << i;
}

// A recorded run waits as long as the child did: a step after the game has gone to rest
// must wake it, as a finger does, or the rest of the script plays to a sleeping game.
TEST(Explorer, AScriptStepWakesAGameAtRest) {
    TempDir dir;
    {
        engine::Record r(dir.path() / "VuradEzizoz.db");
        r.set("_firstBol", false);
        r.commit();
    }
    auto script = dir.path() / "run.txt";
    std::ofstream(script) << "1 tap bt_play\n80 tap lobbyMc/btMore\n";
    auto out = dir.path() / "tree.json";
    GameRun run;
    run.args = {"--headless", "--record", dir.path().string(), "--seed", "1", "--input", script.string(),
                "--run-for", "81", "--dump", out.string()};
    auto result = runGames({run}).front();
    ASSERT_EQ(result.exitCode, 0) << result.err;
    std::ifstream in(out);
    auto tree = nlohmann::json::parse(in);
    bool shown = std::any_of(tree.begin(), tree.end(), [](auto& o) {
        return o["path"].template get<std::string>().ends_with("/moregamesVornAs/bt_close");
    });
    EXPECT_TRUE(shown) << "the tap at 80 s, after a minute without input, opened nothing";
}

}  // namespace
}  // namespace curavel::testing
