// The explorer plays the whole game through a child's input, seed by seed, on a new
// record and on prepared ones: every view of every layout is reached, nearly
// every control on show is pressed, and the game holds together after every event.
// CURAVEL_EXPLORER_EVENTS sets a longer run (events per seed); CURAVEL_EXPLORER_KEEP keeps
// every seed's script and record, failed or not; CURAVEL_EXPLORER_GO_ON goes on past a
// broken rule, to see what else a long run meets.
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
    return v && *v ? std::atol(v) : 5000;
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

// The house promotion and the more-games screen show only with a promotion server (offline
// the promotion is gone within its first tick); their own tests play them against one.
bool onlyWithAServer(const std::string& view) { return view == "interstitialaAs" || view == "moregamesVornAs"; }

// Plays one seed; a failure names the seed and writes the run's script and its record.
void explore(Explorer& all, const Start& start) {
    SCOPED_TRACE(std::string("seed ") + std::to_string(start.seed) + ", " + start.what);
    HarnessOptions o;
    o.seed = start.seed;
    o.settings["ads_demo"] = "true";
    o.settings["rating_demo"] = "true";  // the self-drawn prompt and its gate are pop-ups to reach
    TempDir dir;
    std::string name = "explorer-seed-" + std::to_string(start.seed);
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
    Explorer ex(h, start.seed, name + ".txt");
    if (std::getenv("CURAVEL_EXPLORER_GO_ON")) ex.goOn();
    auto broken = ex.run(eventsPerSeed());
    for (auto& f : ex.faults()) ADD_FAILURE() << "seed " << start.seed << " " << f;
    if (ex.faultCount()) std::printf("  %ld broken rules met, going on\n", ex.faultCount());
    std::printf("explorer seed %u, %s:\n%s", start.seed, start.what, ex.coverageTable().c_str());
    for (auto& s : ex.autoplayStuck()) std::printf("  the autoplay stopped %s\n", s.c_str());
    if (!broken.empty()) {
        ADD_FAILURE() << ex.failureReport(broken, name + ".txt", name, o.settings);
    } else if (!std::getenv("CURAVEL_EXPLORER_KEEP")) {
        std::filesystem::remove_all(name);
        std::filesystem::remove(name + ".txt");
    }
    all.add(ex);
}

TEST(Explorer, ReachesEveryViewAndPressesNearlyEveryControl) {
    Harness h;  // only for the list of views
    Explorer all(h, 0);
    for (auto& start : kStarts) explore(all, start);
    std::printf("all seeds:\n%s", all.coverageTable().c_str());
    std::printf("never pressed:\n%s", all.missed().c_str());
    std::string never;
    for (auto& v : all.viewsNeverShown())
        if (!onlyWithAServer(v)) never += " " + v;
    EXPECT_EQ(never, "") << "views never on show";
    // The share moves with where the random input happens to wander: list entries behind a
    // scroll and a pop-up met twice weigh heavily. Over these seeds it lands between 0.88 and
    // 0.95, and lower with longer runs (0.94 at 10,000 events a seed before the scratch card).
    EXPECT_GE(all.pressedShare(), 0.85);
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

}  // namespace
}  // namespace curavel::testing
