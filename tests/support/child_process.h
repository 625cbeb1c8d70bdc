#pragma once
// Programs started from tests and benchmarks (the game binary, floor programs), with what
// they used. X servers are window_support's.
#include <sys/resource.h>
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace curavel::testing {

// Starts a program (by full path) with extra environment variables; its output goes to
// `log`. Everything is prepared before fork: the child only redirects and execs.
pid_t spawn(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
            const std::filesystem::path& log);

// The exit status (128 + signal when killed), or nullopt (and the process killed) when it
// takes longer than `limit`. `usage`, when given, receives what the process used.
std::optional<int> waitFor(pid_t pid, std::chrono::milliseconds limit, rusage* usage = nullptr);

std::string slurp(const std::filesystem::path& p);

// Runs the game binary through the shell with `args` (words as a shell reads them); its
// exit status and everything it printed, stderr included.
std::pair<int, std::string> runGame(const std::string& args);

}  // namespace curavel::testing
