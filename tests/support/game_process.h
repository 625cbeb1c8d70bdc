#pragma once
// The game binary as a separate process, as a user starts it: arguments, environment,
// optionally as another user, with its exit status and what it printed.
#include <sys/types.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace curavel::testing {

struct ProcessResult {
    int exitCode = -1;  // -1: killed by a signal
    std::string out, err;
};

struct ProcessOptions {
    // Set for the process; every other CURAVEL_* variable of the test's own environment is dropped.
    std::map<std::string, std::string> env;
    // Run as this user id (and group id), for a folder the game must not be able to write.
    std::optional<uid_t> asUser;
    // Instead of CURAVEL_BINARY (a copy that user can reach).
    std::optional<std::filesystem::path> binary;
};

class GameProcess {
public:
    // Starts CURAVEL_BINARY with `args`; several may run at once.
    explicit GameProcess(const std::vector<std::string>& args, const ProcessOptions& options = {});
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    ProcessResult wait();

private:
    pid_t pid_ = -1;
    std::filesystem::path outFile_, errFile_;
    std::optional<ProcessResult> result_;
};

struct GameRun {
    std::vector<std::string> args;
    ProcessOptions options;
};

// Runs every one to its end, a few at a time: fast, and still light enough for the tests
// that run beside it (some of them time a process of their own).
std::vector<ProcessResult> runGames(const std::vector<GameRun>& runs, std::size_t atOnce = 4);

// The lines of a text, without their line ends.
std::vector<std::string> linesOf(const std::string& text);

}  // namespace curavel::testing
