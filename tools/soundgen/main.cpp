// soundgen RECIPES.json OUT_DIR        writes OUT_DIR/<name>.wav for every recipe
// soundgen --info DIR [RECIPES.json...] lists the WAVs in DIR and fails on clipped, silent or
//                                      clicking files (and, given the recipes, missing ones and
//                                      ones no recipe file makes)
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <vector>

#include "soundgen.h"

namespace fs = std::filesystem;
using namespace soundgen;

namespace {

// Below this a generated sound is as good as silent.
constexpr double kSilentRmsDb = -50;
// A jump between the first and last sample larger than this clicks when played or looped.
constexpr int kMaxEdgeJump = 1200;

// Recipes are read in full before the directory is made, so a bad recipe throws without leaving
// any output behind.
int generate(const fs::path& recipes, const fs::path& outDir) {
    const std::vector<Sound> sounds = loadRecipes(recipes);
    fs::create_directories(outDir);
    int written = 0;
    for (const Sound& s : sounds)
        if (writeIfChanged(outDir / (s.name + ".wav"), encodeWav(toPcm(s, render(s))))) ++written;
    std::printf("soundgen: %zu sounds, %d rewritten, in %s\n", sounds.size(), written,
                outDir.string().c_str());
    return 0;
}

// Returns 1 when a file has a problem, an expected one is missing or the directory holds no WAVs.
// Without recipes, the checks on length, missing files and leftover files do not apply.
int info(const fs::path& dir, const std::vector<fs::path>& recipes) {
    // If two recipe files define the same name, the length from the later file is the one kept.
    std::map<std::string, double> expected;  // name -> length
    for (const auto& file : recipes)
        for (const Sound& s : loadRecipes(file)) expected[s.name] = double(frameCount(s)) / kRate;

    // Keyed by file name without its extension, which is what must equal the recipe's name. The
    // map also makes the listing come out in name order.
    std::map<std::string, fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().extension() == ".wav") files[entry.path().stem().string()] = entry.path();

    int problems = 0;
    std::printf("%-16s %8s %8s %8s  %s\n", "sound", "seconds", "peak dB", "rms dB", "status");
    for (const auto& [name, path] : files) {
        std::ifstream in(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Each problem adds a word with a blank before it, so an empty string means ok, and
        // printing skips the first character: " clipped silent" is shown as "clipped silent".
        std::string status;
        // The try is inside the loop so that a file that cannot be decoded counts as one problem
        // and the others are still listed.
        try {
            const WavInfo w = decodeWav(bytes);
            if (w.rate != kRate || w.channels != 1) status += " not-44100-mono";
            if (w.clipped()) status += " clipped";
            if (w.samples.empty() || w.rmsDb() < kSilentRmsDb) status += " silent";
            if (w.edgeJump() > kMaxEdgeJump) status += " click-at-ends";
            // The tolerance of 0.1 ms is about four samples at 44100 a second, enough to absorb
            // rounding.
            if (auto it = expected.find(name);
                it != expected.end() && std::abs(it->second - w.seconds()) > 1e-4)
                status += " wrong-length";
            if (!recipes.empty() && !expected.count(name)) status += " no-recipe";
            std::printf("%-16s %8.3f %8.1f %8.1f  %s\n", name.c_str(), w.seconds(), w.peakDb(), w.rmsDb(),
                        status.empty() ? "ok" : status.c_str() + 1);
        } catch (const std::exception& e) {
            // Set so that the count below includes this file.
            status = e.what();
            std::printf("%-16s %8s %8s %8s  %s\n", name.c_str(), "-", "-", "-", e.what());
        }
        if (!status.empty()) ++problems;
    }
    // The opposite direction: recipes for which the directory has no file.
    for (const auto& [name, length] : expected)
        if (!files.count(name)) {
            std::printf("%-16s %8s %8s %8s  missing\n", name.c_str(), "-", "-", "-");
            ++problems;
        }
    std::printf("%zu files, %d with problems\n", files.size(), problems);
    return problems || files.empty() ? 1 : 0;
}

}  // namespace

// Exits with 0 on success, 1 on an error or a failed check and 2 on wrong usage.
int main(int argc, char** argv) {
    try {
        const std::string first = argc > 1 ? argv[1] : "";
        // The recipe list may be empty: with argc 3, argv + 3 is already the end of the range.
        if (first == "--info" && argc >= 3) return info(argv[2], std::vector<fs::path>(argv + 3, argv + argc));
        // The test for a leading "--" sends a mistyped option to the usage text instead of opening
        // it as a recipe file.
        if (argc == 3 && first.rfind("--", 0) != 0) return generate(argv[1], argv[2]);
        std::fprintf(stderr,
                     "usage: soundgen RECIPES.json OUT_DIR\n"
                     "       soundgen --info DIR [RECIPES.json...]\n");
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "soundgen: %s\n", e.what());
        return 1;
    }
}
