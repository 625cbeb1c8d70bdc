// The binary's scripted input: --tap by any ending of an object's path, --drag, --input
// scripts replayed the same with the same seed, and --date apart from --seed.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "child_process.h"
#include "engine/store/record.h"
#include "harness.h"

namespace curavel::testing {
namespace {

// Puts --headless in front of the arguments. The pair that comes back is the exit status and then
// the printed text, which the tests search for messages and show when a status is wrong.
std::pair<int, std::string> run(const std::string& args) { return runGame("--headless " + args); }

// Keeps a path one argument inside the command string even when it has spaces; the path itself
// must hold no single quote.
std::string quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

// A run that wrote no dump makes the parse throw, so the test fails there instead of comparing an
// empty tree.
nlohmann::json dump(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

// The dump's entry for a path from the stage, or null.
nlohmann::json entry(const nlohmann::json& tree, const std::string& path) {
    for (auto& e : tree)
        if (e["path"] == path) return e;
    // The null pointer becomes a JSON null, so callers can ask is_null(); taking a number or a
    // bool out of a null entry's field throws.
    return nullptr;
}

// Dumped paths start at the stage, and entry() compares them whole, so the short endings that
// --tap accepts need this prefix here.
const std::string kRoot = "Main/_main/StartCuravel/";

TEST(CommandLine, TapsFindAnyEndingOfWholeNamesAndRefuseAmbiguousOnes) {
    TempDir dir;
    auto out = dir.path() / "tree.json";
    // The number after @ is the second of the tap: play at 1, settings at 3, its close button at
    // 4, which leaves one second before the run ends at 5.
    auto [status, text] =
        run("--seed 1 --record " + quoted(dir.path()) +
            " --tap bt_play@1 --tap bt_settings@3 --tap popSettings/btX@4 --run-for 5 --dump " + quoted(out));
    ASSERT_EQ(status, 0) << text;
    EXPECT_TRUE(entry(dump(out), kRoot + "settingsClass").is_null()) << "popSettings/btX closed the pop-up";

    // Two taps only: by second 8 more than one object's path ends in bula, so the run has to stop
    // with status 2 and choose none of them.
    std::tie(status, text) = run("--seed 1 --record " + quoted(dir.path()) + " --tap bt_play@1 --tap bula@8");
    EXPECT_EQ(status, 2);
    EXPECT_NE(text.find("'bula' is ambiguous"), std::string::npos) << text;
    EXPECT_NE(text.find("statie_make/bula, "), std::string::npos) << "it names the matches: " << text;
    std::tie(status, text) = run("--seed 1 --record " + quoted(dir.path()) + " --tap opSettings/btX@2");
    EXPECT_EQ(status, 2) << "a part of a name is not a name";
    EXPECT_NE(text.find("no object 'opSettings/btX' on show"), std::string::npos) << text;
}

TEST(CommandLine, ADragMovesTheLobbyViewAndAScriptReplaysToTheSameTree) {
    TempDir dir;
    auto script = dir.path() / "play.txt";
    // Each line is a time, a verb and its arguments. The stream is a temporary, closed at the end
    // of this statement, so the script is complete on disk before a run reads it.
    std::ofstream(script) << "# into the lobby, then pan, pinch, choose a customer and press Escape\n"
                             "1 tap bt_play\n"
                             "4 press 600,400\n"
                             "4.1 move 500,350\n"
                             "4.2 move 400,300\n"
                             "4.3 release 400,300\n"
                             "5 pinch 1.2\n"
                             "7 tap lobbyMc/clientS_0/hit\n"
                             "8 key Escape\n";
    // Both calls start from a fresh record, so nothing saved by the first run can change the
    // second. The dumps go to the outer folder, under a name of their own.
    auto playOnce = [&](const std::string& name, const std::string& extra) {
        TempDir record;
        pastTheTutorial(record.path());
        auto out = dir.path() / name;
        auto [status, text] =
            run("--seed 5 --date 2026-02-01 --record " + quoted(record.path()) + " --input " +
                quoted(script) + " " + extra + " --run-for 10 --dump " + quoted(out));
        // An ASSERT cannot stand here: it returns without a value, and this lambda returns the
        // tree.
        EXPECT_EQ(status, 0) << text;
        return dump(out);
    };
    auto first = playOnce("a.json", ""), again = playOnce("b.json", "");
    EXPECT_EQ(first, again) << "the same seed, date and script give the same tree";
    auto lobby = entry(first, kRoot + "lobbyMc");
    ASSERT_FALSE(lobby.is_null());
    EXPECT_NEAR(lobby["scaleX"].get<double>(), 1.2, 1e-9) << "the pinch zoomed";

    // The same pan as one --drag: the view moves with the finger, within the scene.
    auto moved = dir.path() / "d.json", unmoved = dir.path() / "e.json";
    // Two runs alike but for the drag, which goes from 600,400 at second 4 to 400,300 at 4.5. The
    // run without it gives the position to measure from, so the test needs no fixed lobby
    // coordinates.
    for (auto [file, drag] : {std::pair{moved, std::string("--drag 600,400@4..400,300@4.5")},
                              std::pair{unmoved, std::string()}}) {
        TempDir r;
        pastTheTutorial(r.path());
        auto [status, text] = run("--seed 5 --date 2026-02-01 --record " + quoted(r.path()) +
                                  " --tap bt_play@1 " + drag + " --run-for 6 --dump " + quoted(file));
        ASSERT_EQ(status, 0) << text;
    }
    auto a = entry(dump(moved), kRoot + "lobbyMc"), b = entry(dump(unmoved), kRoot + "lobbyMc");
    double dx = a["x"].get<double>() - b["x"].get<double>(), dy = a["y"].get<double>() - b["y"].get<double>();
    // The finger went from x 600 to 400, and the view must follow by the same -200.
    EXPECT_NEAR(dx, -200, 1) << "dragged 200 units left";
    EXPECT_LT(dy, 0);
    // The finger rose from y 400 to 300, so -100 is the full move. The scene's edge may stop the
    // view sooner, hence a range from just above that down to anything below 0.
    EXPECT_GE(dy, -100.5) << "and up, as far as the scene's edge lets it";
}

TEST(CommandLine, TheSpinWheelOpensByTapAndADragPullsItsLever) {
    TempDir dir;
    auto out = dir.path() / "spin.json";
    pastTheTutorial(dir.path());
    // The drag goes straight down, 270 units in half a second. Running on to second 12 leaves 7.5
    // seconds for the wheel to finish before the dump.
    auto [status, text] = run("--seed 3 --record " + quoted(dir.path()) +
                              " --tap bt_play@1 --tap btSpin@3 --drag 808,190@4..808,460@4.5 --run-for 12 --dump " +
                              quoted(out));
    ASSERT_EQ(status, 0) << text;
    auto tree = dump(out);
    EXPECT_EQ(entry(tree, kRoot + "spinMc/txtT")["text"], "Spins: 0");
    EXPECT_FALSE(entry(tree, kRoot + "spinMc/popUpWin").is_null()) << "the lever was pulled all the way";
    EXPECT_FALSE(entry(tree, kRoot + "btSpin/bula")["visible"].get<bool>());
}

TEST(CommandLine, AScriptScratchesTheCardAlongItsTopRow) {
    TempDir dir;
    {
        // The inner block closes the record before the game's own process opens the same file.
        engine::Record r(dir.path() / "VuradEzizoz.db");
        // Must match the day in --date below, or the daily reset could replace the scratch count
        // set on the next line.
        r.set("day", 5);
        r.set("scratch", 2);
        r.set("_firstBol", false);  // past the guided first game
        r.commit();
    }
    auto script = dir.path() / "scratch.txt";
    // One unbroken stroke at y 174, from x 220 to 780 in steps of 80, with the release only at the
    // end.
    std::ofstream(script) << "1 tap bt_play\n3 tap btScratch\n4 press 220,174\n"
                             "4.1 move 300,174\n4.2 move 380,174\n4.3 move 460,174\n4.4 move 540,174\n"
                             "4.5 move 620,174\n4.6 move 700,174\n4.7 move 780,174\n4.8 release 780,174\n";
    auto out = dir.path() / "scratch.json";
    auto [status, text] = run("--seed 3 --date 2026-01-05 --record " + quoted(dir.path()) + " --input " +
                              quoted(script) + " --run-for 5 --dump " + quoted(out));
    ASSERT_EQ(status, 0) << text;
    auto tree = dump(out);
    // Twelve cells, of which the stroke crosses the first four: mcPeste must be hidden in 0 to 3
    // and still visible in 4 to 11.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(entry(tree, kRoot + "scratchMc/mc_" + std::to_string(i) + "/mcPeste")["visible"].get<bool>(), i >= 4)
            << "cell " << i;
    // The record began with 2, and this card used one.
    EXPECT_EQ(entry(tree, kRoot + "scratchMc/txtT")["text"], "Scratchers: 1");
}

TEST(CommandLine, SeedLeavesTheDateAloneAndDateSetsIt) {
    // The seed is 9 in both runs and only the date differs, so a saved day of 5 and then 31 can
    // come only from --date.
    for (auto [args, day] : {std::pair{std::string("--seed 9 --date 2026-03-05"), 5},
                             std::pair{std::string("--seed 9 --date 2027-12-31"), 31}}) {
        TempDir dir;
        auto [status, text] = run(args + " --record " + quoted(dir.path()) + " --tap bt_play@1 --run-for 2");
        ASSERT_EQ(status, 0) << text;
        engine::Record r(dir.path() / "VuradEzizoz.db");
        EXPECT_EQ(*r.get("day"), day) << args;
    }
    // Without --date the run starts today, whatever the seed.
    TempDir dir;
    auto [status, text] = run("--seed 400 --record " + quoted(dir.path()) + " --tap bt_play@1 --run-for 2");
    ASSERT_EQ(status, 0) << text;
    std::time_t now = std::time(nullptr);
    // The expected day is taken in UTC, not in local time, because the two can differ by a day
    // around midnight.
    std::tm utc{};
    gmtime_r(&now, &utc);
    engine::Record r(dir.path() / "VuradEzizoz.db");
    EXPECT_EQ(*r.get("day"), utc.tm_mday);
}

}  // namespace
}  // namespace curavel::testing
