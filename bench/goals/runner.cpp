/*
 * Runs measurement programs as child processes and turns the `key=value` lines of their logs into
 * numbers. startProgram stamps the spawn time and files the log's number under the pid; finish
 * needs both, so one Result has to go through the pair. The two registries are filled by the
 * constructors of Line and Child objects.
 */
#include "runner.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <sstream>

#include "child.h"
#include "child_process.h"

namespace goals {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

Runner::Runner(fs::path self, std::string display, fs::path work)
    : self_(std::move(self)), display_(std::move(display)), work_(std::move(work)) {}

pid_t Runner::startProgram(const std::vector<std::string>& argv, std::map<std::string, std::string> env, Result& r) {
    if (!env.count("DISPLAY")) env["DISPLAY"] = display_;
    env["SDL_AUDIODRIVER"] = "dummy";
    // Read before the spawn, so that wallMs includes creating the process.
    r.spawnNs = nowNs();
    pid_t pid = curavel::testing::spawn(argv, env, work_ / ("child" + std::to_string(++count_) + ".log"));
    countFor_[pid] = count_;
    return pid;
}

pid_t Runner::startChild(const std::string& name, std::map<std::string, std::string> env, Result& r) {
    return startProgram({self_.string(), "--child", name}, std::move(env), r);
}

// wallMs runs until the wait returns, so a caller that comes here after the child has ended
// measures its own delay too.
void Runner::finish(pid_t pid, Result& r) {
    rusage u{};
    auto status = curavel::testing::waitFor(pid, 600s, &u);
    r.wallMs = double(nowNs() - r.spawnNs) / 1e6;
    r.maxRssMiB = double(u.ru_maxrss) / 1024.0;
    r.log = curavel::testing::slurp(work_ / ("child" + std::to_string(countFor_[pid]) + ".log"));
    std::istringstream in(r.log);
    for (std::string line; std::getline(in, line);) {
        auto eq = line.find('=');
        if (eq == std::string::npos || eq == 0) continue;
        // `spin_frames=420` stores 420; text that is no number throws and is skipped, and a
        // repeated key keeps its last value.
        try {
            r.v[line.substr(0, eq)] = std::stod(line.substr(eq + 1));
        } catch (const std::exception&) {
        }
    }
    // An empty status also differs from 0 and prints as -1.
    if (status != 0) std::cerr << "goals: a child failed (" << (status ? *status : -1) << "):\n" << r.log;
}

Result Runner::child(const std::string& name, std::map<std::string, std::string> env) {
    Result r;
    finish(startChild(name, std::move(env), r), r);
    return r;
}

Result Runner::program(const std::vector<std::string>& argv) {
    Result r;
    finish(startProgram(argv, {}, r), r);
    return r;
}

// Built on the first call, so registering from static initialisers works in whatever order the
// files are initialised.
std::vector<Registered>& lines() {
    static std::vector<Registered> all;
    return all;
}
Line::Line(int order, std::string name, LineFn fn) { lines().push_back({order, std::move(name), std::move(fn)}); }

std::map<std::string, std::function<int()>>& children() {
    static std::map<std::string, std::function<int()>> all;
    return all;
}
Child::Child(std::string name, std::function<int()> fn) { children()[std::move(name)] = std::move(fn); }

std::string fmt(const char* f, double v) {
    char b[64];
    std::snprintf(b, sizeof b, f, v);
    return b;
}

// Sorts its own copy; an even count gives the upper middle value, so {1, 2, 3, 4} gives 3.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

}  // namespace goals
