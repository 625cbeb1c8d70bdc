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

// Splits on white space and knows no quotes, so an empty argument cannot be written this way and
// an empty line gives no arguments at all.
std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Each line is parsed into fresh options and handed to its own check. Values at the edge of a
// range appear here, and their neighbours just outside it are in the table of bad lines.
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
             EXPECT_TRUE(o.input.empty());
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
             ASSERT_EQ(o.input.size(), 2u);
             // Steps keep the order of the command line, not of time: the tap at 2.5 s comes
             // before the one at 1 s.
             EXPECT_EQ(o.input[0].target, "lobbyMc/clientS_0/hit");
             EXPECT_EQ(o.input[0].seconds, 2.5);
             EXPECT_EQ(o.input[1].target, "bt_play");
             EXPECT_EQ(o.input[1].seconds, 1);
         }},
        {"--tap a@b@3",
         [](const Options& o) {
             ASSERT_EQ(o.input.size(), 1u);
             EXPECT_EQ(o.input[0].target, "a@b") << "the last @ splits";
             EXPECT_EQ(o.input[0].seconds, 3);
         }},
        {"--drag lobbyMc/clientS_0/hit@6..500,300@7.5",
         [](const Options& o) {
             // A drag is one step with two ends. The part before ".." gives target and seconds,
             // the part after it gives to and endSeconds, and each is split at its own @.
             ASSERT_EQ(o.input.size(), 1u);
             auto& d = o.input[0];
             EXPECT_EQ(d.kind, curavel::InputStep::Kind::Drag);
             EXPECT_EQ(d.target, "lobbyMc/clientS_0/hit");
             EXPECT_EQ(d.seconds, 6);
             EXPECT_EQ(d.to, "500,300");
             EXPECT_EQ(d.endSeconds, 7.5);
         }},
        {"--seed 3 --date 2026-03-01",
         [](const Options& o) {
             EXPECT_EQ(o.seed, 3u);
             // Midnight UTC in milliseconds since 1970: 20513 days of 86400000 ms. A local time
             // zone slipping into the conversion would shift it by hours.
             EXPECT_EQ(o.dateMs, 1'772'323'200'000) << "00:00 UTC";
         }},
        {"--date 1970-01-01", [](const Options& o) { EXPECT_EQ(o.dateMs, 0); }},
        {"--date 2028-02-29", [](const Options& o) { EXPECT_EQ(o.dateMs, 1'835'395'200'000); }},
        {"--seed 5", [](const Options& o) { EXPECT_FALSE(o.dateMs) << "a seed sets no date"; }},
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
        // The assert ends the test at the first line that throws, since checking default options
        // after a failed parse would only add misleading failures.
        ASSERT_NO_THROW(o = parseOptions(words(c.line)));
        c.check(o);
    }
}

TEST(Options, BadCommandLinesGiveOneClearLine) {
    // A wrong value has to be quoted in the message, and where the value is missing the option is
    // named instead. The numbers include nan, inf and 1e9, which the standard conversions would
    // read without complaint, so the parser needs checks of its own.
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
        {"--drag a@1", "a@1"},
        {"--drag a@1..b", "a@1..b"},
        {"--drag a@3..b@2", "ends before"},
        {"--drag a@x..b@2", "x"},
        {"--date 2026-1-05", "2026-1-05"},
        {"--date 2026-13-01", "2026-13-01"},
        {"--date 2027-02-29", "2027-02-29"},
        {"--date tomorrow", "tomorrow"},
        {"--input /nonexistent/script.txt", "/nonexistent/script.txt"},
    };
    for (auto& c : cases) {
        try {
            parseOptions(words(c.line));
            // Reached only when nothing was thrown; without it an accepted line would pass
            // unnoticed.
            ADD_FAILURE() << "'" << c.line << "' was accepted";
        } catch (const UsageError& e) {
            std::string msg = e.what();
            EXPECT_FALSE(msg.empty()) << c.line;
            // The message has to fit on one line, so a line break anywhere in it fails, even at
            // the end.
            EXPECT_EQ(msg.find('\n'), std::string::npos) << c.line << ": " << msg;
            EXPECT_NE(msg.find(c.mentions), std::string::npos) << c.line << ": " << msg;
        } catch (const std::exception& e) {
            // Another exception fails only this line, and the rest of the table is still tried.
            ADD_FAILURE() << "'" << c.line << "': not a UsageError: " << e.what();
        }
    }
}

// An empty time ("bt_play@", or an empty argument from a script) is a mistake, not 0 s.
TEST(Options, AnEmptyTimeIsRefused) {
    // Given as ready arguments because words() would drop the empty one and turn the second case
    // into a plain missing value.
    const std::vector<std::vector<std::string>> lines = {{"--tap", "bt_play@"}, {"--run-for", ""}};
    for (auto& args : lines) {
        std::string line = args[0] + " '" + args[1] + "'";
        try {
            parseOptions(args);
            ADD_FAILURE() << line << " was accepted";
        } catch (const UsageError& e) {
            // There is no value to quote, so the message has to name the option.
            EXPECT_NE(std::string(e.what()).find(args[0]), std::string::npos) << line << ": " << e.what();
        }
    }
}

// Looks for each name in the usage text, so an option added to the parser should be added to this
// list as well.
TEST(Options, UsageListsEveryOption) {
    std::string u = curavel::usage();
    for (const char* opt :
         {"--headless", "--run-for", "--tap", "--drag", "--input", "--screenshot", "--dump", "--record",
          "--config", "--seed", "--date", "--autoplay", "--fullscreen", "--help"})
        EXPECT_NE(u.find(opt), std::string::npos) << opt;
}

TEST(InputScript, EveryKindOfLineAndItsMistakes) {
    // Twelve lines that give ten steps: the comment and the blank line yield none, and a comment
    // after a command is cut off. Press, move and release are separate steps here, unlike the
    // single step of --drag.
    std::istringstream good(
        "# a comment, then a blank line\n"
        "\n"
        "1 tap bt_play\n"
        "6 press lobbyMc/clientS_0/hit   # trailing comment\n"
        "6.2 move 500,300\n"
        "6.5 release 500.5,300\n"
        "7 pinch 1.2\n"
        "7.5 pinch 0.8 lobbyMc\n"
        "8 key Escape\n"
        "9 key Back\n"
        "10 background\n"
        "11 foreground\n");
    // The second argument is only a name for messages; the text itself comes from the stream.
    auto steps = curavel::parseInputScript(good, "s.txt");
    using K = curavel::InputStep::Kind;
    ASSERT_EQ(steps.size(), 10u);
    EXPECT_EQ(steps[0].kind, K::Tap);
    EXPECT_EQ(steps[0].target, "bt_play");
    EXPECT_EQ(steps[1].kind, K::Press);
    EXPECT_EQ(steps[1].target, "lobbyMc/clientS_0/hit");
    EXPECT_EQ(steps[2].kind, K::Move);
    EXPECT_EQ(steps[2].seconds, 6.2);
    EXPECT_EQ(steps[3].kind, K::Release);
    EXPECT_EQ(steps[4].kind, K::Pinch);
    EXPECT_EQ(steps[4].factor, 1.2);
    EXPECT_EQ(steps[4].target, "512,300") << "a pinch without a place pinches the stage's middle";
    EXPECT_EQ(steps[5].target, "lobbyMc");
    EXPECT_EQ(steps[6].kind, K::Key);
    EXPECT_EQ(steps[6].key, "Escape");
    EXPECT_EQ(steps[7].key, "Back");
    EXPECT_EQ(steps[8].kind, K::Background);
    EXPECT_EQ(steps[9].kind, K::Foreground);

    // The mention is normally the offending word. A tap without a target has no such word, so
    // "missing" is expected there.
    struct Bad {
        const char* line;
        const char* mentions;
    } bad[] = {{"soon tap bt_play", "soon"}, {"1 poke bt_play", "poke"}, {"1 tap", "missing"},
               {"1 tap a b", "'b'"},         {"1 pinch big", "big"},     {"1 pinch 0", "'0'"},
               {"1 key Enter", "Enter"},     {"-1 tap a", "-1"},         {"1 move 1,2 3,4", "3,4"},
               {"1 background now", "now"}};
    for (auto& b : bad) {
        std::istringstream in(std::string("# first\n") + b.line + "\n");
        try {
            curavel::parseInputScript(in, "s.txt");
            ADD_FAILURE() << b.line << " was accepted";
        } catch (const UsageError& e) {
            std::string msg = e.what();
            EXPECT_NE(msg.find("s.txt:2"), std::string::npos) << b.line << ": " << msg;
            EXPECT_NE(msg.find(b.mentions), std::string::npos) << b.line << ": " << msg;
        }
    }
}

}  // namespace
