// The README's pictures are what the game draws today: tools/readme_pictures.py makes them
// with the real binary, and each one in docs/ must match what it makes now.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "child_process.h"
#include "harness.h"
#include "picture_compare.h"
#include "window_support.h"

namespace curavel::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Reads which pictures the README shows, has the script draw those into a temporary folder, and
// compares each with its copy in docs/. The source root is two levels above the fixtures folder,
// so /src/tests/fixtures gives /src.
const fs::path kSourceRoot = fs::path(CURAVEL_TEST_FIXTURES).parent_path().parent_path();

// The names of the pictures README.md shows from docs/.
std::set<std::string> shownInReadme() {
    std::ifstream in(kSourceRoot / "README.md");
    std::stringstream text;
    text << in.rdbuf();
    std::set<std::string> names;
    std::string s = text.str();
    // A link ending in ](docs/lobby.png) yields lobby; names with a hyphen or a subfolder do not
    // match.
    std::regex picture(R"(\]\(docs/([A-Za-z0-9_]+)\.png\))");
    // The iterators point into s, so it must be a named string that outlives the loop.
    for (std::sregex_iterator it(s.begin(), s.end(), picture), end; it != end; ++it) names.insert((*it)[1]);
    return names;
}

TEST(ReadmePictures, EachIsWhatTheScriptMakesToday) {
    auto python = onPath("python3");
    if (!python) GTEST_SKIP() << "python3 is not installed";
    auto shown = shownInReadme();
    // An unreadable README also ends up here, as an empty set.
    ASSERT_FALSE(shown.empty());
    TempDir out;
    std::vector<std::string> argv = {python->string(), (kSourceRoot / "tools" / "readme_pictures.py").string(),
                                     "--binary", CURAVEL_BINARY, "--out", out.path().string()};
    argv.insert(argv.end(), shown.begin(), shown.end());
    auto status = waitFor(spawn(argv, {}, out.path() / "log.txt"), 300s);
    // A script that outlasts the 300 seconds gives no status, which fails here too.
    ASSERT_EQ(status, 0) << slurp(out.path() / "log.txt");
    for (auto& name : shown) {
        SCOPED_TRACE("docs/" + name + ".png");
        SDL_Surface* today = loadArgb(out.path() / (name + ".png"));
        SDL_Surface* docs = loadArgb(docsPicture(name));
        ASSERT_TRUE(today && docs) << IMG_GetError();
        // Sizes must agree before the pixels are compared.
        ASSERT_EQ(docs->w, today->w);
        ASSERT_EQ(docs->h, today->h);
        Difference d = compare(today, docs);
        EXPECT_LT(d.meanChannel, 1.0) << "run tools/readme_pictures.py to make it again";
        EXPECT_GT(d.withinEight, 0.99) << "run tools/readme_pictures.py to make it again";
        // Two blank pictures would match each other perfectly, so one colour filling 90% or more
        // fails on its own.
        EXPECT_LT(shareOfMostCommonColour(today), 0.9) << "almost one colour";
        SDL_FreeSurface(today);
        SDL_FreeSurface(docs);
    }
}

}  // namespace
}  // namespace curavel::testing
