// The binary's autoplay: whole visits through input alone, in simulated time, with a clear
// verdict when it cannot go on, and a clean end on SIGTERM.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <regex>
#include <thread>

#include "child_process.h"
#include "engine/store/record.h"
#include "harness.h"
#include "levels/stations.h"
#include "promo_server.h"
#include "sql_file.h"

namespace curavel::testing {
namespace {

// The leading space lets the result be appended straight to other arguments, and the quotes keep a
// path with spaces in one piece.
std::string recordArg(const TempDir& d) { return " --record '" + d.path().string() + "'"; }

// A new record: the guided first game comes first (two customers, the dentist station, a
// flower and the first task), then the third customer is a free one.
TEST(Autoplay, PlaysCustomersThroughTheBonesLevelAndSummarises) {
    TempDir dir;
    auto [status, out] = runGame("--headless --seed 9 --autoplay 3" + recordArg(dir));
    ASSERT_EQ(status, 0) << out;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(
        out, m,
        std::regex(
            R"(autoplay: customers=3 coins=(\d+) xp=(\d+) level=(\d+) seconds=([\d.]+) popups=\S+ lost=0 tasks=1)")))
        << out;
    int coins = std::stoi(m[1]), xp = std::stoi(m[2]);
    std::smatch bought;
    ASSERT_TRUE(std::regex_search(out, bought, std::regex(R"(spent=(\d+))"))) << out;
    EXPECT_GT(coins + std::stoi(bought[1]), 20) << "the guided game leaves 20; the third customer paid";
    EXPECT_GT(xp, 34);
    engine::Record r(dir.path() / "VuradEzizoz.db");
    EXPECT_EQ(r.get("_firstBol"), false);
    EXPECT_EQ(r.get("pasTutorial"), 4);
    // The same seed plays the same game.
    TempDir again;
    auto second = runGame("--headless --seed 9 --autoplay 3" + recordArg(again));
    EXPECT_EQ(second.second, out);
}

// Every third customer brings an interstitial, and now and then Settings is opened on the
// way to a station and closed in the level; the summary says what came up.
TEST(Autoplay, AnswersThePopUpsItMeetsAndSaysWhichTheyWere) {
    TempDir dir;
    auto config = dir.path() / "settings.json";
    std::ofstream(config) << R"({"ads_demo": true})";
    auto [status, out] = runGame("--headless --seed 4 --autoplay 7 --config '" + config.string() + "'" + recordArg(dir));
    ASSERT_EQ(status, 0) << out;
    EXPECT_NE(out.find("interstitial:2"), std::string::npos) << "after the 3rd and the 6th: " << out;
    EXPECT_NE(out.find("settings:1"), std::string::npos) << out;
    // The emergency after the 3rd is taken, the one after the 6th let go by.
    EXPECT_NE(out.find("ambulances=1"), std::string::npos) << out;
}

TEST(Autoplay, GivesAClearVerdictWhenItCannotGoOn) {
    struct Case {
        const char* why;
        std::function<void(engine::Record&)> prepare;
        std::string args, says;
    } cases[] = {
        {"every station locked", [](engine::Record& r) { r.set("levelStation", nlohmann::json({0, 0, 0, 0, 0})); },
         "--autoplay 5", "every station is locked"},
        {"too little simulated time", {}, "--autoplay 50 --run-for 120", "out of time: "},
        {"a price on a tool every child owns, beyond the coins",
         [](engine::Record& r) {
             r.set("_firstBol", false);
             auto prices = *r.get("_arrPretItems");
             prices[1][3] = 5000;  // the bones level's first tool of its second row
             r.set("_arrPretItems", prices);
             r.set("punctaj", 100);
         },
         "--autoplay 1", "bones level: bt_20, owned by every child from the start, is priced 5000 in the record"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.why);
        TempDir dir;
        if (c.prepare) {
            // A first Play makes the record; the case then changes it.
            ASSERT_EQ(runGame("--headless --seed 1 --tap bt_play@1 --run-for 2" + recordArg(dir)).first, 0);
            engine::Record r(dir.path() / "VuradEzizoz.db");
            c.prepare(r);
            r.commit();
        }
        auto start = std::chrono::steady_clock::now();
        auto [status, out] = runGame("--headless --seed 1 " + c.args + recordArg(dir));
        EXPECT_EQ(status, 1) << out;
        EXPECT_NE(out.find(c.says), std::string::npos) << out;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));
    }
}

// Task lists of unequal length are mended as the record opens, before the rules checked after
// every tick look at them, even with one of them lost and written back from its default.
TEST(Autoplay, PlaysOnFromARecordWithTaskListsOfUnequalLength) {
    TempDir dir;
    ASSERT_EQ(runGame("--headless --seed 1 --tap bt_play@1 --run-for 2" + recordArg(dir)).first, 0);
    {
        SqlFile db(dir.path() / "VuradEzizoz.db");
        db.put("banTask", "[25, 25]");
        db.exec("DELETE FROM record WHERE key = 'task1'");
    }
    auto [status, out] = runGame("--headless --seed 1 --autoplay 2" + recordArg(dir));
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("each now keeps its first 2"), std::string::npos) << out;
}

// SIGTERM (and SIGINT) end even a run of 100000 customers at once, after saving.
TEST(Autoplay, SigtermEndsTheRunCleanlyAfterSaving) {
    TempDir dir;
    auto log = dir.path() / "log.txt";
    std::string record = dir.path().string();
    pid_t pid = fork();
    if (pid == 0) {
        std::freopen(log.c_str(), "w", stderr);
        std::freopen("/dev/null", "w", stdout);
        execl(CURAVEL_BINARY, CURAVEL_BINARY, "--headless", "--seed", "2", "--autoplay", "100000", "--record",
              record.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    ASSERT_GT(pid, 0);
    // Until the first customers are paid and saved.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    auto file = dir.path() / "VuradEzizoz.db";
    // Coins go down with each purchase; the player's level and XP only ever go up.
    auto progress = [](engine::Record& r) {
        auto level = r.get("level"), xp = r.get("xp");
        return std::pair{level ? level->get<long>() : 0, xp ? xp->get<long>() : 0};
    };
    long coins = 0;
    std::pair<long, long> seen;
    while (std::chrono::steady_clock::now() < until && coins <= 920) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        if (std::filesystem::exists(file)) {
            engine::Record r(file);
            if (auto c = r.get("punctaj")) coins = c->get<long>();
            seen = progress(r);
        }
    }
    EXPECT_GT(coins, 920);
    kill(pid, SIGTERM);
    int status = 0;
    for (int i = 0; i < 150 && waitpid(pid, &status, WNOHANG) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (waitpid(pid, &status, WNOHANG) == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        FAIL() << "SIGTERM did not end the run";
    }
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
    std::ifstream in(log);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(text.find("stopped by signal 15"), std::string::npos) << text;
    EXPECT_NE(text.find("the record is saved"), std::string::npos) << text;
    engine::Record r(file);
    EXPECT_GE(progress(r), seen) << "what was shown is saved";
}

// A run on a new day finds the day's spin on the wheel's badge and uses it.
TEST(Autoplay, UsesTheSpinOfANewDay) {
    TempDir dir;
    {
        engine::Record r(dir.path() / "VuradEzizoz.db");
        r.set("_firstBol", false);
        r.set("day", 4);
        r.set("spin", 0);
        r.commit();
    }
    auto [status, out] = runGame("--headless --seed 3 --date 2026-03-05 --autoplay 1" + recordArg(dir));
    ASSERT_EQ(status, 0) << out;
    EXPECT_TRUE(std::regex_search(out, std::regex(R"(autoplay: customers=1 .* spins=1 scratches=\d+)"))) << out;
    engine::Record r(dir.path() / "VuradEzizoz.db");
    EXPECT_EQ(*r.get("day"), 5);
    EXPECT_EQ(*r.get("spin"), 0);
    EXPECT_EQ(*r.get("scratch"), 0) << "cards won on the wheel are used too";
}

TEST(Autoplay, BuysStationsAndDecorationsThroughTheShopAndTreatsAtEveryOpenStation) {
    TempDir dir;
    {
        engine::Record r(dir.path() / "VuradEzizoz.db");
        r.set("punctaj", 10000);  // enough to open every built station at once
        r.set("_firstBol", false);
        r.commit();
    }
    auto [status, out] = runGame("--headless --seed 9 --autoplay 30 --record '" + dir.path().string() + "'");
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

// Settings naming the promotion server, in a file in `d`.
std::string serverArg(const TempDir& d, const std::string& url) {
    auto file = d.path() / "settings.json";
    std::ofstream(file) << nlohmann::json({{"promotion_server", url}}).dump();
    return " --config '" + file.string() + "'";
}

// A task that asks for one of the dentist's tools is done in the dentist's level, with the
// cheapest tool the coins reach; without it the chain of tasks stops there for good.
TEST(Autoplay, BuysTheDentistsToolATaskAsksFor) {
    TempDir dir;
    ASSERT_EQ(runGame("--headless --seed 1 --tap bt_play@1 --run-for 2" + recordArg(dir)).first, 0);
    {
        engine::Record r(dir.path() / "VuradEzizoz.db");
        // The chain from its tenth task on: "Unlock Dentist items".
        for (auto* list : {"task1", "task2", "banTask", "nrElTask", "arrTipTask"}) {
            auto v = *r.get(list);
            v.erase(v.begin(), v.begin() + 9);
            r.set(list, v);
        }
        ASSERT_EQ((*r.get("arrTipTask"))[0], "Dentist");
        r.set("_firstBol", false);
        r.set("punctaj", 300);
        r.set("levelStation", nlohmann::json({1, 0, 0, 0, 0}));  // every customer is the dentist's
        r.commit();
    }
    auto [status, out] = runGame("--headless --seed 1 --autoplay 1" + recordArg(dir));
    ASSERT_EQ(status, 0) << out;
    EXPECT_NE(out.find(" tasks=1 "), std::string::npos) << out;
    engine::Record r(dir.path() / "VuradEzizoz.db");
    EXPECT_EQ((*r.get("_arrPretItems"))[0][1], "owned") << "the 200-coin tool, of the first row";
    EXPECT_NE((*r.get("arrTipTask"))[0], "Dentist");
}

// The numbers after each field of the verdict line, by field.
std::map<std::string, std::string> fields(const std::string& out) {
    std::map<std::string, std::string> f;
    auto line = out.substr(out.find("autoplay: customers="));
    line = line.substr(0, line.find('\n'));
    static const std::regex field(R"((\w+)=(\S+))");
    for (std::sregex_iterator i(line.begin(), line.end(), field), end; i != end; ++i) f[(*i)[1]] = (*i)[2];
    return f;
}

// A new record played for days against the sample server: every part of the game such a
// run can reach is used, the rules checked after every tick. AUTOPLAY_LONG=1 plays the long
// run of three seeds (300 customers over 30 days) instead.
TEST(Autoplay, AWholeGameOverDaysReachesEveryPartAgainstTheSampleServer) {
    PromoServer server;
    server.putSample();
    bool longRun = std::getenv("AUTOPLAY_LONG") != nullptr;
    std::vector<int> seeds = longRun ? std::vector<int>{1, 2, 3} : std::vector<int>{5};
    for (int seed : seeds) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        TempDir dir;
        auto [status, out] = runGame("--headless --date 2026-02-01 --seed " + std::to_string(seed) +
                                     (longRun ? " --autoplay 300 --autoplay-days 30" : " --autoplay 30 --autoplay-days 3") +
                                     serverArg(dir, server.url()) + recordArg(dir));
        ASSERT_EQ(status, 0) << out;
        auto f = fields(out);
        for (auto* part : {"stations", "tasks", "spins", "ambulances", "promotions", "moregames", "days"})
            EXPECT_GT(std::stoi(f[part]), 0) << part << ": " << out;
        // A new record's first day has its spin, and each day moved on brings one more.
        EXPECT_EQ(std::stoi(f["spins"]), std::stoi(f["days"]) + 1) << out;
        if (longRun) {
            EXPECT_GT(std::stoi(f["scratches"]), 0) << out;
            // Every station open; level 3 at all five costs about 50000 coins, where a month
            // of 300 customers earns 25000 to 31000.
            EXPECT_TRUE(std::regex_match(f["stations_at"], std::regex("[1-5](,[1-5]){4}"))) << out;
        }
        std::printf("%s", out.c_str());
    }
}

// A part the run was asked to reach and never did fails the run, naming it: here the
// promotion, with a server set that nobody answers at.
TEST(Autoplay, FailsARunThatNeverReachedWhatItWasAskedFor) {
    TempDir dir;
    auto [status, out] = runGame("--headless --seed 5 --autoplay 3" +
                                 serverArg(dir, "http://127.0.0.1:" + std::to_string(freePort())) + recordArg(dir));
    EXPECT_EQ(status, 1) << out;
    EXPECT_NE(out.find("autoplay: never reached in 3 customers: promotions"), std::string::npos) << out;
}

// A child's first 20 customers may all go to tools and decorations: the README's short run
// from a new record is not failed for buying no station level.
TEST(Autoplay, AShortRunFromANewRecordIsNotAskedForAStationLevel) {
    TempDir dir;
    auto [status, out] = runGame("--headless --seed 1 --autoplay 20" + recordArg(dir));
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("autoplay: customers=20 "), std::string::npos) << out;
}

}  // namespace
}  // namespace curavel::testing
