// The real binary draws the same picture headless and in a real window (under Xvfb).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "child_process.h"
#include "harness.h"
#include "picture_compare.h"
#include "window_support.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace curavel::testing;

// Runs the binary headless and in an Xvfb window with the same options and compares; with
// `docs`, the picture is also the README's.
void expectSamePicture(const std::string& name, const std::vector<std::string>& extra,
                       const std::string& docs = {}) {
    SCOPED_TRACE(name);

    const fs::path binary = CURAVEL_BINARY;
    const fs::path keep = binary.parent_path() / "screenshots";
    fs::create_directories(keep);
    curavel::testing::TempDir work, headlessRecord, windowRecord;
    const fs::path headlessPng = work.path() / "headless.png", windowPng = work.path() / "window.png";
    std::vector<std::string> common = {"--run-for", "3", "--seed", "1"};
    common.insert(common.end(), extra.begin(), extra.end());

    std::vector<std::string> headless = {binary.string(), "--headless"};
    headless.insert(headless.end(), common.begin(), common.end());
    headless.insert(headless.end(),
                    {"--record", headlessRecord.path().string(), "--screenshot", headlessPng.string()});
    auto hs = waitFor(spawn(headless, {}, work.path() / "headless.log"), 60s);
    ASSERT_EQ(hs, 0) << slurp(work.path() / "headless.log");

    std::optional<int> ws;
    {
        curavel::testing::XServer x(1024, 600, work.path());
        ASSERT_TRUE(x.running()) << "Xvfb did not start: " << slurp(work.path() / "xvfb.log");
        std::vector<std::string> window = {binary.string()};
        window.insert(window.end(), common.begin(), common.end());
        window.insert(window.end(),
                      {"--record", windowRecord.path().string(), "--screenshot", windowPng.string()});
        ws = waitFor(spawn(window, {{"DISPLAY", x.display()}, {"SDL_AUDIODRIVER", "dummy"}},
                           work.path() / "window.log"),
                     60s);
    }
    ASSERT_EQ(ws, 0) << slurp(work.path() / "window.log");

    // Copies for a person to look at.
    fs::copy_file(headlessPng, keep / (name + "_headless.png"), fs::copy_options::overwrite_existing);
    fs::copy_file(windowPng, keep / (name + "_window.png"), fs::copy_options::overwrite_existing);

    SDL_Surface* a = loadArgb(headlessPng);
    SDL_Surface* b = loadArgb(windowPng);
    ASSERT_TRUE(a && b) << IMG_GetError();
    EXPECT_EQ(a->w, 1024);
    EXPECT_EQ(a->h, 600);
    ASSERT_EQ(a->w, b->w);
    ASSERT_EQ(a->h, b->h);
    Difference d = compare(a, b);
    EXPECT_LT(d.meanChannel, 2.0);
    EXPECT_GT(d.withinEight, 0.99);
    EXPECT_LT(shareOfMostCommonColour(a), 0.9) << "the headless picture is almost one colour";
    std::cout << "screenshots in " << keep << ": mean channel difference " << d.meanChannel << ", "
              << 100 * d.withinEight << "% of pixels within 8\n";
    if (!docs.empty()) expectLikeDocs(a, docs);
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
}

TEST(Screenshot, HeadlessAndWindowDrawTheSamePicture) {
    if (!curavel::testing::onPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    expectSamePicture("title", {}, "title");
    expectSamePicture("settings", {"--tap", "bt_settings0@2"});
}

}  // namespace
