// Measures each performance goal of the game against a floor program in the same run and
// prints one table. Starts its own Xvfb; see bench/README.md.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "child.h"
#include "runner.h"
#include "harness.h"
#include "window_support.h"

namespace {

using namespace curavel::testing;
namespace fs = std::filesystem;

// `only`, when not empty, runs the lines whose name holds it.
int parent(const std::string& only) {
    if (!onPath("Xvfb")) {
        std::cerr << "goals: Xvfb is not installed (tools/install-deps.sh installs it)\n";
        return 1;
    }
    // Declared before the server and the runner, so the directory outlives both: locals are
    // destroyed in reverse order.
    TempDir work;
    XServer x(1280, 800, work.path());
    if (!x.running()) {
        std::cerr << "goals: Xvfb did not start\n";
        return 1;
    }
    // The path of this very executable lets the runner start it again with --child for each
    // measurement.
    goals::Runner run(fs::read_symlink("/proc/self/exe"), x.display(), work.path());
    auto todo = goals::lines();
    // Lines are registered from several source files, whose initialisation order the language
    // leaves open. Sorting by order and then by name makes the sequence the same in every build.
    std::stable_sort(todo.begin(), todo.end(),
                     [](auto& a, auto& b) { return a.order != b.order ? a.order < b.order : a.name < b.name; });
    std::vector<goals::Row> rows;
    for (auto& l : todo) {
        if (!only.empty() && l.name.find(only) == std::string::npos) continue;
        std::cerr << "goals: " << l.name << "...\n";
        l.fn(run, rows);
    }
    std::size_t w0 = 4;
    // Starts at 4, the length of the heading "goal", and grows to the longest row name, so the
    // first column fits even when no line matched.
    for (auto& r : rows) w0 = std::max(w0, r.what.size());
    std::printf("%-*s  %16s  %16s  %18s  %28s  %s\n", int(w0), "goal", "ours", "floor", "compared", "target", "met");
    for (auto& r : rows)
        std::printf("%-*s  %16s  %16s  %18s  %28s  %s\n", int(w0), r.what.c_str(), r.ours.c_str(), r.floor.c_str(),
                    r.compare.c_str(), r.goal.c_str(), r.met ? "yes" : "NO");
    // A missed goal shows as NO in the table and leaves the exit status at 0.
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Checked before anything else, so a child goes straight to its measurement and starts no X
    // server of its own here. Its function's result becomes the exit status.
    if (argc == 3 && std::strcmp(argv[1], "--child") == 0) {
        std::string c = argv[2];
        auto it = goals::children().find(c);
        if (it == goals::children().end()) {
            std::fprintf(stderr, "goals: no child '%s'\n", c.c_str());
            return 2;
        }
        try {
            return it->second();
        } catch (const std::exception& e) {
            // What a measurement throws, such as an SDL error from RawWindow, ends up on stderr
            // with status 1, apart from the key=value lines on stdout.
            std::fprintf(stderr, "goals %s: %s\n", c.c_str(), e.what());
            return 1;
        }
    }
    if (argc == 3 && std::strcmp(argv[1], "--only") == 0) return parent(argv[2]);
    if (argc > 1) {
        std::fprintf(stderr, "usage: goals_bench [--only WORD]   (runs the goals, or those whose name holds WORD)\n");
        return 2;
    }
    return parent("");
}
