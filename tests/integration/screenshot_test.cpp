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

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace curavel::testing;

SDL_Surface* loadArgb(const fs::path& p) {
    SDL_Surface* s = IMG_Load(p.c_str());
    if (!s) return nullptr;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    return c;
}

struct Difference {
    double meanChannel = 0;  // mean absolute difference of R, G and B
    double withinEight = 0;  // share of pixels whose channels all differ by 8 or less
};

Difference compare(SDL_Surface* a, SDL_Surface* b) {
    Difference d;
    std::uint64_t sum = 0, close = 0, pixels = std::uint64_t(a->w) * std::uint64_t(a->h);
    for (int y = 0; y < a->h; ++y) {
        auto* ra = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(a->pixels) + y * a->pitch);
        auto* rb = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(b->pixels) + y * b->pitch);
        for (int x = 0; x < a->w; ++x) {
            int worst = 0;
            for (int shift : {16, 8, 0}) {
                int ca = int((ra[x] >> shift) & 0xff), cb = int((rb[x] >> shift) & 0xff);
                int diff = std::abs(ca - cb);
                sum += std::uint64_t(diff);
                worst = std::max(worst, diff);
            }
            close += worst <= 8 ? 1 : 0;
        }
    }
    d.meanChannel = double(sum) / double(pixels * 3);
    d.withinEight = double(close) / double(pixels);
    return d;
}

// Most of the picture is not one flat colour: a blank or black frame would match itself.
double shareOfMostCommonColour(SDL_Surface* s) {
    std::map<Uint32, std::uint64_t> counts;
    for (int y = 0; y < s->h; y += 2) {
        auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; x += 2) ++counts[row[x] & 0xffffff];
    }
    std::uint64_t most = 0, all = 0;
    for (auto& [c, n] : counts) most = std::max(most, n), all += n;
    return double(most) / double(all);
}

// Runs the binary headless and in an Xvfb window with the same options and compares.
void expectSamePicture(const fs::path& xvfbExe, const std::string& name,
                       const std::vector<std::string>& extra) {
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
        Xvfb x(xvfbExe, work.path());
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
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
}

TEST(Screenshot, HeadlessAndWindowDrawTheSamePicture) {
    auto xvfbExe = onPath("Xvfb");
    if (!xvfbExe) GTEST_SKIP() << "Xvfb is not installed";
    expectSamePicture(*xvfbExe, "title", {});
    expectSamePicture(*xvfbExe, "settings", {"--tap", "bt_settings0@2"});
}

}  // namespace
