// Settings files, CURAVEL_* variables and options that are wrong: the binary refuses to start
// with one line that says where the mistake is, what was given and what was expected.
#include <gtest/gtest.h>

#include <fstream>

#include "game_process.h"
#include "harness.h"

namespace curavel::testing {
namespace {

namespace fs = std::filesystem;

// One start of the game and what it must answer. A case passes when the exit code matches and, for
// a refusal, the single stderr line holds each text in mentions; their order in the line is not
// checked.
struct Case {
    const char* what;
    std::string settings;  // the settings file's text; empty: no file written
    std::map<std::string, std::string> env;
    std::vector<std::string> args;  // "{config}" is the settings file, "{dir}" a fresh folder
    // In the table 1 goes with a bad setting, variable, settings file or output file, and 2 with
    // an empty option value, a malformed tap or an unusable input script.
    int exitCode;
    std::vector<std::string> mentions;  // "{config}" and "{dir}" as in args
};

std::string expand(std::string s, const fs::path& config, const fs::path& dir) {
    // Both pairs must have one type for the list to compile: std::pair deduces const char* for the
    // marks, although the two literals differ in length. The search resumes behind the inserted
    // path, so a path that itself contained the mark could not cause an endless loop.
    for (auto [mark, by] : {std::pair{"{config}", config.string()}, std::pair{"{dir}", dir.string()}})
        for (auto at = s.find(mark); at != std::string::npos; at = s.find(mark, at + by.size()))
            s.replace(at, std::string(mark).size(), by);
    return s;
}

// Three passes: lay out a folder and arguments per case, hand all of them to runGames at once,
// then judge the answers. cases, games, runs and results share one index, so skipping a case in
// the first loop would shift the later ones.
TEST(BadCommandLine, RefusedWithOneLineNamingWhereWhatAndWhatIsExpected) {
    // For cases that hand the game a settings file. Records go to the case's own folder, so a run
    // that does start does not meet another case's record.
    const std::vector<std::string> withConfig = {"--headless", "--run-for", "0.5",         "--config",
                                                 "{config}",   "--record",  "{dir}/record"};
    const std::vector<std::string> plain = {"--headless", "--run-for", "0.5", "--record", "{dir}/record"};
    // A refusal's mentions begin with the place of the mistake; with a good file and a bad
    // CURAVEL_STORE_URL that is the variable. 1e400 lies beyond a double, whose largest value is
    // about 1.8e308. The javascript row needs the R"j( delimiter, since its text contains )" and
    // would end a plain raw string early. The last row is the counter-check: correct settings must
    // start without a word.
    const Case cases[] = {
        {"a flag given as a number",
         R"({"ads_demo": 5})",
         {},
         withConfig,
         1,
         {"{config}", "ads_demo", "5", "true or false"}},
        {"an advertising key given as a number",
         R"({"ads_app_key": 12345})",
         {},
         withConfig,
         1,
         {"{config}", "ads_app_key", "12345", "20 hexadecimal digits"}},
        {"an advertising key of the wrong length",
         R"({"ads_app_key": "abc123"})",
         {},
         withConfig,
         1,
         {"{config}", "ads_app_key", "\"abc123\"", "20 hexadecimal digits"}},
        {"a store address given as a boolean",
         R"({"store_url": true})",
         {},
         withConfig,
         1,
         {"{config}", "store_url", "true", "https://"}},
        {"a store address of another scheme",
         R"j({"store_url": "javascript:alert(1)"})j",
         {},
         withConfig,
         1,
         {"{config}", "store_url", "javascript:alert(1)", "https://"}},
        {"a store id with a slash",
         R"({"store_id": "com.x/../y"})",
         {},
         withConfig,
         1,
         {"{config}", "store_id", "com.x/../y", "store identifier"}},
        {"an assets folder that does not exist",
         R"({"assets": "/no/such/folder"})",
         {},
         withConfig,
         1,
         {"{config}", "assets", "/no/such/folder", "an existing folder"}},
        {"a number too large for any number",
         R"({"ads_demo": 1e400})",
         {},
         withConfig,
         1,
         {"{config}", "1e400"}},
        {"broken JSON", R"({"ads_demo": tr)", {}, withConfig, 1, {"{config}", "broken JSON"}},
        {"a list, not an object", R"([1, 2])", {}, withConfig, 1, {"{config}", "JSON object"}},
        {"a misspelt key",
         R"({"ads_demoo": true})",
         {},
         withConfig,
         1,
         {"{config}", "ads_demoo", "ads_demo"}},
        {"a folder as the settings file",
         "",
         {},
         {"--headless", "--config", "{dir}"},
         1,
         {"{dir}", "folder"}},
        {"a settings file that is not there",
         "",
         {},
         {"--headless", "--config", "{dir}/none.json"},
         1,
         {"{dir}/none.json", "cannot read"}},
        {"a flag variable that is no flag",
         "",
         {{"CURAVEL_ADS_DEMO", "maybe"}},
         plain,
         1,
         {"CURAVEL_ADS_DEMO", "ads_demo", "maybe", "true or false"}},
        {"an advertising key variable that is no key",
         "",
         {{"CURAVEL_ADS_APP_KEY", "12345"}},
         plain,
         1,
         {"CURAVEL_ADS_APP_KEY", "ads_app_key", "12345", "20 hexadecimal digits"}},
        {"a variable over a good file",
         R"({"store_url": "https://example.org/app?id="})",
         {{"CURAVEL_STORE_URL", "ftp://example.org/"}},
         withConfig,
         1,
         {"CURAVEL_STORE_URL", "store_url", "ftp://example.org/", "https://"}},
        {"an assets variable that is no folder",
         "",
         {{"CURAVEL_ASSETS", "/no/such/folder"}},
         plain,
         1,
         {"CURAVEL_ASSETS", "/no/such/folder", "an existing folder"}},
        {"an empty record folder", "", {}, {"--headless", "--record", ""}, 2, {"--record", "empty"}},
        {"an empty settings file name", "", {}, {"--headless", "--config", ""}, 2, {"--config", "empty"}},
        {"an autoplay dump into a missing folder",
         "",
         {},
         {"--headless", "--autoplay", "1", "--record", "{dir}/record", "--dump", "/missing/dir/t.json"},
         1,
         {"/missing/dir/t.json"}},
        {"a screenshot into a missing folder",
         "",
         {},
         {"--headless", "--run-for", "0.5", "--record", "{dir}/record", "--screenshot", "/missing/dir/s.png"},
         1,
         {"/missing/dir/s.png"}},
        {"a dump onto a folder",
         "",
         {},
         {"--headless", "--run-for", "0.5", "--record", "{dir}/record", "--dump", "{dir}"},
         1,
         {"{dir}", "folder"}},
        {"a screenshot onto a full device",
         "",
         {},
         {"--headless", "--run-for", "0.5", "--record", "{dir}/record", "--screenshot", "/dev/full"},
         1,
         {"/dev/full", "No space left"}},
        {"a trace into a missing folder",
         "",
         {},
         {"--headless", "--autoplay", "1", "--record", "{dir}/record", "--trace", "/missing/dir/trace.txt"},
         1,
         {"/missing/dir/trace.txt"}},
        {"a folder as the input script", "", {}, {"--headless", "--input", "{dir}"}, 2, {"{dir}", "folder"}},
        // The settings file's text serves as the script here.
        {"a script tapping at no number",
         "1 tap nan,nan\n",
         {},
         {"--headless", "--input", "{config}"},
         2,
         {"{config}:1", "nan,nan", "x,y"}},
        {"a tap at an endless point", "", {}, {"--headless", "--tap", "inf,3@1"}, 2, {"--tap", "inf,3"}},
        {"every setting right",
         R"({"ads_app_key": "0123456789abcdef0123", "ads_demo": false, "store_id": "com.curavel.hospital",
             "store_url": "market://details?id=", "debug_log": false, "grown_up_gate": true})",
         {{"CURAVEL_DEBUG_LOG", "0"}},
         withConfig,
         0,
         {}},
    };

    // The folder is held by pointer, so moving a Run as the vector grows does not move the TempDir
    // itself. It lives until the test ends because the checks still expand paths from it.
    struct Run {
        std::unique_ptr<TempDir> dir;
        fs::path config;
    };
    std::vector<Run> runs;
    std::vector<GameRun> games;
    for (auto& c : cases) {
        Run run;
        run.dir = std::make_unique<TempDir>();
        run.config = run.dir->path() / "settings.json";
        // An empty text leaves config naming a file that does not exist. The unnamed stream is
        // closed at the end of the statement, so the text is written out before the game starts.
        if (!c.settings.empty()) std::ofstream(run.config) << c.settings;
        std::vector<std::string> args;
        for (auto& a : c.args) args.push_back(expand(a, run.config, run.dir->path()));
        ProcessOptions po;
        po.env = c.env;
        games.push_back({args, po});
        runs.push_back(std::move(run));
    }
    const auto results = runGames(games);
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        const ProcessResult& r = results[i];
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        auto said = linesOf(r.err);
        if (c.exitCode == 0) {
            EXPECT_TRUE(said.empty()) << r.err;
            continue;
        }
        // ASSERT, because said[0] below does not exist when nothing was said. A failure here ends
        // the whole test, leaving the later cases unjudged.
        ASSERT_EQ(said.size(), 1u) << r.err;
        // rfind with position 0 can match at the very start only, which makes it a test for the
        // prefix.
        EXPECT_EQ(said[0].rfind("curavel: ", 0), 0u) << said[0];
        for (auto& m : c.mentions) {
            std::string part = expand(m, runs[i].config, runs[i].dir->path());
            EXPECT_NE(said[0].find(part), std::string::npos) << "'" << part << "' missing from: " << said[0];
        }
    }
}

// A folder the game cannot enter holds no record to read or replace: the game plays on
// without saving and says which folder and why, not that some file is broken.
TEST(BadCommandLine, ARecordFolderThatCannotBeReachedIsNamedWithTheReason) {
    TempDir dir;
    // A plain file in the middle of the path makes entering it fail with "Not a directory" for
    // root as well, which a folder without permissions would not do.
    std::ofstream(dir.path() / "a-file") << "not a folder";
    auto folder = dir.path() / "a-file" / "record";
    auto r =
        runGames({{{"--headless", "--run-for", "3", "--tap", "bt_play@1", "--record", folder.string()}, {}}});
    // An unreachable folder is not a refusal: exit code 0 and one line of warning are expected
    // together.
    EXPECT_EQ(r[0].exitCode, 0) << r[0].err;
    auto said = linesOf(r[0].err);
    ASSERT_EQ(said.size(), 1u) << r[0].err;
    for (auto part : {std::string("cannot reach the folder ") + folder.string(),
                      std::string("Not a directory"), std::string("nothing will be saved")})
        EXPECT_NE(said[0].find(part), std::string::npos) << "'" << part << "' missing from: " << said[0];
}

}  // namespace
}  // namespace curavel::testing
