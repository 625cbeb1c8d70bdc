// The command line of build/curavel.
#include "shell/options.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using curavel::Options;
using curavel::parseOptions;
using curavel::UsageError;

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

TEST(Options, GoodCommandLines) {
    struct Case {
        const char* line;
        std::function<void(const Options&)> check;
    } cases[] = {
        {"",
         [](const Options& o) {
             EXPECT_FALSE(o.headless);
             EXPECT_FALSE(o.help);
             EXPECT_FALSE(o.runFor);
             EXPECT_FALSE(o.seeded);
             EXPECT_FALSE(o.screenshot);
             EXPECT_FALSE(o.autoplay);
             EXPECT_TRUE(o.taps.empty());
         }},
        {"--headless --run-for 3 --seed 1 --screenshot A.png",
         [](const Options& o) {
             EXPECT_TRUE(o.headless);
             EXPECT_EQ(o.runFor, 3.0);
             EXPECT_TRUE(o.seeded);
             EXPECT_EQ(o.seed, 1u);
             EXPECT_EQ(o.screenshot, std::filesystem::path("A.png"));
         }},
        {"--seed 0",
         [](const Options& o) {
             EXPECT_TRUE(o.seeded) << "seed 0 is a seed";
             EXPECT_EQ(o.seed, 0u);
         }},
        {"--seed 18446744073709551615", [](const Options& o) { EXPECT_EQ(o.seed, 18446744073709551615ull); }},
        {"--run-for 0", [](const Options& o) { EXPECT_EQ(o.runFor, 0.0); }},
        {"--run-for 2.5", [](const Options& o) { EXPECT_EQ(o.runFor, 2.5); }},
        {"--tap lobbyMc/clientS_0/hit@2.5 --tap bt_play@1",
         [](const Options& o) {
             ASSERT_EQ(o.taps.size(), 2u);
             EXPECT_EQ(o.taps[0].path, "lobbyMc/clientS_0/hit");
             EXPECT_EQ(o.taps[0].seconds, 2.5);
             EXPECT_EQ(o.taps[1].path, "bt_play");
             EXPECT_EQ(o.taps[1].seconds, 1);
         }},
        {"--tap a@b@3",
         [](const Options& o) {
             ASSERT_EQ(o.taps.size(), 1u);
             EXPECT_EQ(o.taps[0].path, "a@b") << "the last @ splits";
             EXPECT_EQ(o.taps[0].seconds, 3);
         }},
        {"--record /tmp/r --config c.json --dump d.json --fullscreen",
         [](const Options& o) {
             EXPECT_EQ(o.record, std::filesystem::path("/tmp/r"));
             EXPECT_EQ(o.config, std::filesystem::path("c.json"));
             EXPECT_EQ(o.dump, std::filesystem::path("d.json"));
             EXPECT_TRUE(o.fullscreen);
         }},
        {"--autoplay 1", [](const Options& o) { EXPECT_EQ(o.autoplay, 1); }},
        {"--autoplay 100000", [](const Options& o) { EXPECT_EQ(o.autoplay, 100000); }},
        {"--help", [](const Options& o) { EXPECT_TRUE(o.help); }},
        {"-h", [](const Options& o) { EXPECT_TRUE(o.help); }},
        {"--run-for 1 --run-for 4",
         [](const Options& o) { EXPECT_EQ(o.runFor, 4.0) << "the last one counts"; }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.line);
        Options o;
        ASSERT_NO_THROW(o = parseOptions(words(c.line)));
        c.check(o);
    }
}

TEST(Options, BadCommandLinesGiveOneClearLine) {
    struct Case {
        const char* line;
        const char* mentions;  // what the user typed wrong
    } cases[] = {
        {"--bogus", "--bogus"},
        {"headless", "headless"},
        {"--headless extra", "extra"},
        {"--run-for", "--run-for"},
        {"--run-for abc", "abc"},
        {"--run-for 3s", "3s"},
        {"--run-for -1", "-1"},
        {"--run-for nan", "nan"},
        {"--run-for inf", "inf"},
        {"--run-for 1e9", "1e9"},
        {"--seed", "--seed"},
        {"--seed -3", "-3"},
        {"--seed 12x", "12x"},
        {"--seed 1.5", "1.5"},
        {"--seed 18446744073709551616", "18446744073709551616"},
        {"--tap", "--tap"},
        {"--tap bt_play", "bt_play"},
        {"--tap @3", "@3"},
        {"--tap bt_play@soon", "soon"},
        {"--autoplay 0", "--autoplay"},
        {"--autoplay 100001", "--autoplay"},
        {"--autoplay many", "many"},
        {"--screenshot", "--screenshot"},
        {"--record", "--record"},
        {"--headless --run-for 3 --seed", "--seed"},
    };
    for (auto& c : cases) {
        try {
            parseOptions(words(c.line));
            ADD_FAILURE() << "'" << c.line << "' was accepted";
        } catch (const UsageError& e) {
            std::string msg = e.what();
            EXPECT_FALSE(msg.empty()) << c.line;
            EXPECT_EQ(msg.find('\n'), std::string::npos) << c.line << ": " << msg;
            EXPECT_NE(msg.find(c.mentions), std::string::npos) << c.line << ": " << msg;
        } catch (const std::exception& e) {
            ADD_FAILURE() << "'" << c.line << "': not a UsageError: " << e.what();
        }
    }
}

// An empty time ("bt_play@", or an empty argument from a script) is a mistake, not 0 s.
TEST(Options, AnEmptyTimeIsRefused) {
    const std::vector<std::vector<std::string>> lines = {{"--tap", "bt_play@"}, {"--run-for", ""}};
    for (auto& args : lines) {
        std::string line = args[0] + " '" + args[1] + "'";
        try {
            parseOptions(args);
            ADD_FAILURE() << line << " was accepted";
        } catch (const UsageError& e) {
            EXPECT_NE(std::string(e.what()).find(args[0]), std::string::npos) << line << ": " << e.what();
        }
    }
}

TEST(Options, UsageListsEveryOption) {
    std::string u = curavel::usage();
    for (const char* opt : {"--headless", "--run-for", "--tap", "--screenshot", "--dump", "--record",
                            "--config", "--seed", "--autoplay", "--fullscreen", "--help"})
        EXPECT_NE(u.find(opt), std::string::npos) << opt;
}

}  // namespace
