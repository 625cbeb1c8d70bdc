// The explorer plays the whole game through a child's input, seed by seed, on a new
// record and on prepared ones: every view of every layout is reached, nearly
// every control on show is pressed, and the game holds together after every event.
// CURAVEL_EXPLORER_EVENTS sets a longer run (events per seed).
#include <gtest/gtest.h>

#include <cstdlib>
#include <algorithm>
#include <fstream>

#include "explorer.h"
#include "reusables/SaveData.h"

namespace curavel::testing {
namespace {

long eventsPerSeed() {
    const char* v = std::getenv("CURAVEL_EXPLORER_EVENTS");
    return v && *v ? std::atol(v) : 5000;
}

// The records the seeds start on: a new one, and prepared ones that get far sooner (coins
// to spend, every station open, none to spend, a level up close).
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
};

// The scratch card's button stays hidden until that game is built.
const char* const kNotInPlayYet = "lobbyPopup";

// Plays one seed; a failure names the seed and writes the run's script and its record.
void explore(Explorer& all, const Start& start) {
    SCOPED_TRACE(std::string("seed ") + std::to_string(start.seed) + ", " + start.what);
    HarnessOptions o;
    o.seed = start.seed;
    o.settings["ads_demo"] = "true";
    TempDir dir;
    std::string name = "explorer-seed-" + std::to_string(start.seed);
    std::filesystem::remove_all(name);
    if (start.prepare) {
        engine::Record r(dir.path() / "VuradEzizoz.db");
        start.prepare(r);
        r.commit();
    }
    o.recordDir = dir.path();
    Harness h(o);
    h.finishLoading();
    Explorer ex(h, start.seed);
    auto broken = ex.run(eventsPerSeed());
    std::printf("explorer seed %u, %s:\n%s", start.seed, start.what, ex.coverageTable().c_str());
    for (auto& s : ex.autoplayStuck()) std::printf("  the autoplay stopped %s\n", s.c_str());
    if (!broken.empty()) {
        std::filesystem::create_directories(name);
        if (start.prepare) {
            engine::Record r(std::filesystem::path(name) / "VuradEzizoz.db");
            start.prepare(r);
            r.commit();
        }
        std::ofstream(name + ".txt") << ex.script();
        ADD_FAILURE() << ex.failureReport(broken, name + ".txt", name);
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
        if (v != kNotInPlayYet) never += " " + v;
    EXPECT_EQ(never, "") << "views never on show";
    auto left = all.viewsNeverShown();
    EXPECT_NE(std::find(left.begin(), left.end(), kNotInPlayYet), left.end())
        << kNotInPlayYet << " is in play now: expect it like every other view";
    EXPECT_GE(all.pressedShare(), 0.95);
}

}  // namespace
}  // namespace curavel::testing
