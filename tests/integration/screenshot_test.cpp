// The real binary draws the same picture headless and in a real window (under Xvfb).
#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "harness.h"
#include "window_support.h"

// POSIX leaves this declaration to the program; spawn reads the inherited environment through it.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using curavel::testing::compare;
using curavel::testing::Difference;
using curavel::testing::loadArgb;

// Starts a program (by full path) with extra environment variables; output goes to `log`.
// Everything is prepared before fork: the child only redirects and execs.
pid_t spawn(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
            const fs::path& log) {
    // Inherited variables are copied except those that env replaces, so the child sees one value
    // per name: with DISPLAY in env, an inherited DISPLAY entry is dropped and the new one is
    // added below.
    std::vector<std::string> envStrings;
    for (char** e = environ; *e; ++e) {
        std::string kv = *e;
        if (!env.count(kv.substr(0, kv.find('=')))) envStrings.push_back(kv);
    }
    for (auto& [k, v] : env) envStrings.push_back(k + "=" + v);
    // These arrays point into argv and envStrings, so neither may change from here until execve.
    // Both must end in a null pointer.
    std::vector<char*> args, envp;
    for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (auto& e : envStrings) envp.push_back(e.data());
    envp.push_back(nullptr);
    // Close-on-exec drops this descriptor in the new program, while the dup2 copies on 1 and 2
    // don't inherit the flag and stay open. If the log can't be opened, the child keeps the
    // parent's output.
    int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    pid_t pid = fork();
    if (pid == 0) {
        if (out >= 0) {
            dup2(out, 1);
            dup2(out, 2);
        }
        execve(args[0], args.data(), envp.data());
        // Reached only if execve failed. _exit skips the exit handlers and stream buffers copied
        // from the test process, and 127 then shows up as the exit status.
        _exit(127);
    }
    if (out >= 0) close(out);
    return pid;
}

// The exit status, or nullopt (and the process killed) when it takes longer than `limit`.
std::optional<int> waitFor(pid_t pid, std::chrono::milliseconds limit) {
    // A steady clock, so a change of the system time can't stretch or shorten the limit.
    auto end = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (std::chrono::steady_clock::now() < end) {
        // WNOHANG makes waitpid return 0 while the child still runs. Death by a signal is reported
        // as 128 plus its number, so SIGSEGV (11) gives 139 and can't pass for a clean exit.
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::this_thread::sleep_for(20ms);
    }
    kill(pid, SIGKILL);
    // Collects the killed child, which would otherwise remain as a zombie.
    waitpid(pid, &status, 0);
    return std::nullopt;
}

// A file that can't be read gives an empty string, which is enough for the failure messages that
// use it.
std::string slurp(const fs::path& p) {
    std::ifstream in(p);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Most of the picture is not one flat colour: a blank or black frame would match itself.
double shareOfMostCommonColour(SDL_Surface* s) {
    // Samples every second pixel of every second row, so 1024x600 gives 512 * 300 = 153600
    // samples. The mask leaves out the top byte, alpha, so only colour is counted.
    std::map<Uint32, std::uint64_t> counts;
    for (int y = 0; y < s->h; y += 2) {
        // The pitch is in bytes and may include padding, so the row is found by byte address
        // before it is read as 32-bit pixels.
        auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; x += 2) ++counts[row[x] & 0xffffff];
    }
    std::uint64_t most = 0, all = 0;
    for (auto& [c, n] : counts) most = std::max(most, n), all += n;
    return double(most) / double(all);
}

// Runs the binary headless and in an Xvfb window with the same options and compares.
void expectSamePicture(const std::string& name, const std::vector<std::string>& extra) {
    SCOPED_TRACE(name);

    const fs::path binary = CURAVEL_BINARY;
    const fs::path keep = binary.parent_path() / "screenshots";
    fs::create_directories(keep);
    // Each run gets a record directory of its own, so nothing the first one saves can change what
    // the second one draws.
    curavel::testing::TempDir work, headlessRecord, windowRecord;
    const fs::path headlessPng = work.path() / "headless.png", windowPng = work.path() / "window.png";
    std::vector<std::string> common = {"--run-for", "3", "--seed", "1"};
    common.insert(common.end(), extra.begin(), extra.end());

    std::vector<std::string> headless = {binary.string(), "--headless"};
    headless.insert(headless.end(), common.begin(), common.end());
    headless.insert(headless.end(),
                    {"--record", headlessRecord.path().string(), "--screenshot", headlessPng.string()});
    // A run that overstays its 60 seconds gives nullopt, which is not equal to 0 and so fails the
    // check below too.
    auto hs = waitFor(spawn(headless, {}, work.path() / "headless.log"), 60s);
    ASSERT_EQ(hs, 0) << slurp(work.path() / "headless.log");

    // Declared outside the block because the X server lives only inside it and the status is
    // checked afterwards.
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
    // Both copies are made before the comparisons, so pictures that differ are still there to look
    // at.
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
    // At 1024x600, or 614400 pixels, fewer than 6144 may lie outside the tolerance of 8.
    EXPECT_GT(d.withinEight, 0.99);
    EXPECT_LT(shareOfMostCommonColour(a), 0.9) << "the headless picture is almost one colour";
    std::cout << "screenshots in " << keep << ": mean channel difference " << d.meanChannel << ", "
              << 100 * d.withinEight << "% of pixels within 8\n";
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
}

// A failed ASSERT inside expectSamePicture leaves only that call, so the settings picture is still
// compared when the title fails.
TEST(Screenshot, HeadlessAndWindowDrawTheSamePicture) {
    if (!curavel::testing::onPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    expectSamePicture("title", {});
    expectSamePicture("settings", {"--tap", "bt_settings0@2"});
}

}  // namespace
