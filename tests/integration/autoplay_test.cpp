// The binary's autoplay: whole visits through input alone, in simulated time.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <regex>

#include "engine/store/record.h"
#include "harness.h"
#include "levels/stations.h"

namespace curavel::testing {
namespace {

std::pair<int, std::string> run(const std::string& args) {
    std::string cmd = std::string(CURAVEL_BINARY) + " " + args + " 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> p(popen(cmd.c_str(), "r"), pclose);
    std::string out;
    std::array<char, 256> buf{};
    while (fgets(buf.data(), buf.size(), p.get())) out += buf.data();
    int status = pclose(p.release());
    return {WEXITSTATUS(status), out};
}

TEST(Autoplay, PlaysCustomersThroughTheBonesLevelAndSummarises) {
    TempDir dir;
    auto [status, out] = run("--headless --seed 9 --autoplay 3 --record '" + dir.path().string() + "'");
    ASSERT_EQ(status, 0) << out;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(
        out, m, std::regex(R"(autoplay: customers=3 coins=(\d+) xp=(\d+) level=(\d+) seconds=([\d.]+))")))
        << out;
    int coins = std::stoi(m[1]), xp = std::stoi(m[2]);
    std::smatch bought;
    ASSERT_TRUE(std::regex_search(out, bought, std::regex(R"(spent=(\d+))"))) << out;
    EXPECT_GT(coins + std::stoi(bought[1]), 920) << "three customers paid, whatever the shop took";
    EXPECT_GE(xp, 6);
    // The same seed plays the same game.
    TempDir again;
    auto second = run("--headless --seed 9 --autoplay 3 --record '" + again.path().string() + "'");
    EXPECT_EQ(second.second, out);
}

TEST(Autoplay, BuysStationsAndDecorationsThroughTheShopAndTreatsAtEveryOpenStation) {
    TempDir dir;
    {
        engine::Record r(dir.path() / "VuradEzizoz.db");
        r.set("punctaj", 10000);  // enough to open every built station at once
        r.commit();
    }
    auto [status, out] = run("--headless --seed 9 --autoplay 30 --record '" + dir.path().string() + "'");
    ASSERT_EQ(status, 0) << out;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(
        out, m,
        std::regex(
            R"(autoplay bought: station_levels=(\d+) decorations=(\d+) furnishings=(\d+) spent=(\d+))")))
        << out;
    EXPECT_GE(std::stoi(m[1]), 1);
    EXPECT_GE(std::stoi(m[2]), 1);
    engine::Record r(dir.path() / "VuradEzizoz.db");
    auto levels = r.get("levelStation"), played = r.get("firstStatie"), slots = r.get("arrValElem");
    ASSERT_TRUE(levels && played && slots);
    for (int s = 0; s < 5; ++s) {
        if (!stationBuilt(s)) continue;
        auto i = static_cast<std::size_t>(s);
        EXPECT_GE((*levels)[i].get<int>(), 1) << "every built station is open, station " << s;
        EXPECT_EQ((*played)[i].get<int>(), 2) << "and customers were treated there, station " << s;
    }
    int placed = 0;
    for (auto& group : *slots)
        for (auto& look : group) placed += look.get<int>() > 1;
    EXPECT_EQ(placed, std::stoi(m[2])) << "every decoration bought stands in a slot";
}

}  // namespace
}  // namespace curavel::testing
