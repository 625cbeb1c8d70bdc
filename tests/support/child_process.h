#pragma once
// Other programs started from tests and benchmarks: the game binary, Xvfb, floor programs.
#include <sys/resource.h>
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace curavel::testing {

// The full path of a program found on PATH.
std::optional<std::filesystem::path> onPath(const std::string& exe);

// Starts a program (by full path) with extra environment variables; its output goes to
// `log`. Everything is prepared before fork: the child only redirects and execs.
pid_t spawn(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
            const std::filesystem::path& log);

// The exit status (128 + signal when killed), or nullopt (and the process killed) when it
// takes longer than `limit`. `usage`, when given, receives what the process used.
std::optional<int> waitFor(pid_t pid, std::chrono::milliseconds limit, rusage* usage = nullptr);

std::string slurp(const std::filesystem::path& p);

// An X server of our own on a display number nobody uses; stopped when this goes.
class Xvfb {
public:
    Xvfb(const std::filesystem::path& exe, const std::filesystem::path& logDir,
         const std::string& screen = "1024x600x24");
    ~Xvfb();
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;
    bool running() const { return pid_ > 0; }
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

}  // namespace curavel::testing
