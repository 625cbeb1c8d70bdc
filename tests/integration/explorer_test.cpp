// The explorer plays the whole game through a child's input, seed by seed, on a new
// record and on one with coins to spend: every view of every layout is reached, nearly
// every control on show is pressed, and the game holds together after every event.
// CURAVEL_EXPLORER_EVENTS sets a longer run (events per seed).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "explorer.h"
#include "reusables/SaveData.h"

namespace curavel::testing {
namespace {

long eventsPerSeed() {
    const char* v = std::getenv("CURAVEL_EXPLORER_EVENTS");
    return v && *v ? std::atol(v) : 5000;
}

// Plays one seed; a failure names the seed and writes the run's script.
void explore(Explorer& all, unsigned seed, bool rich) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    HarnessOptions o;
    o.seed = seed;
    o.settings["ads_demo"] = "true";
    TempDir dir;
    std::unique_ptr<Harness> h;
    if (rich) {
        h = playOnRecord(dir, [](engine::Record& r) { r.set("punctaj", 500000); }, {}, o);
    } else {
        h = std::make_unique<Harness>(o);
        h->finishLoading();
    }
    Explorer ex(*h, seed);
    auto broken = ex.run(eventsPerSeed());
    std::printf("explorer seed %u (%s record):\n%s", seed, rich ? "a rich" : "a new", ex.coverageTable().c_str());
    if (!broken.empty()) {
        std::string file = "explorer-seed-" + std::to_string(seed) + ".txt";
        std::ofstream(file) << ex.script();
        ADD_FAILURE() << ex.failureReport(broken, file);
    }
    all.add(ex);
}

TEST(Explorer, ReachesEveryViewAndPressesNearlyEveryControl) {
    Harness h;  // only for the list of views
    Explorer all(h, 0);
    for (unsigned seed : {1u, 2u}) explore(all, seed, false);
    for (unsigned seed : {3u, 4u}) explore(all, seed, true);
    std::printf("all seeds:\n%s", all.coverageTable().c_str());
    std::printf("never pressed:\n%s", all.missed().c_str());
    std::string never;
    for (auto& v : all.viewsNeverShown()) never += " " + v;
    EXPECT_EQ(never, "") << "views never on show";
    EXPECT_GE(all.pressedShare(), 0.95);
}

}  // namespace
}  // namespace curavel::testing
