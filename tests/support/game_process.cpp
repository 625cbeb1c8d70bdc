/*
 * Starts a program with its output going to two temporary files, and hands back its exit status
 * and both texts once it has ended. The constructor forks, wait() reaps the child and reads the
 * files, and the destructor ends a child nobody waited for and removes the files. runGames()
 * builds on this to run a list of processes with a limit on how many are alive together.
 */
#include "game_process.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace curavel::testing {

namespace {

// An empty file under the temp dir for one stream of the process.
std::filesystem::path makeCaptureFile(int& fd) {
    // mkstemp() replaces the six X in place, so the string must be writable and holds the real
    // name afterwards.
    std::string tmpl = (std::filesystem::temp_directory_path() / "curavel-out-XXXXXX").string();
    fd = mkstemp(tmpl.data());
    if (fd < 0) throw std::runtime_error("mkstemp failed");
    return tmpl;
}

std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

GameProcess::GameProcess(const std::vector<std::string>& args, const ProcessOptions& options) {
    int outFd = -1, errFd = -1;
    outFile_ = makeCaptureFile(outFd);
    errFile_ = makeCaptureFile(errFd);

    // Everything the child needs is built before the fork.
    std::vector<std::string> argStore{options.binary ? options.binary->string() : CURAVEL_BINARY};
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<std::string> envStore;
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("CURAVEL_", 0) != 0) envStore.emplace_back(*e);
    for (auto& [k, v] : options.env) envStore.push_back(k + "=" + v);
    std::vector<char*> argv, envp;
    // These pointers reach into the strings of argStore and envStore, so neither vector may change
    // from here until execve().
    for (auto& a : argStore) argv.push_back(a.data());
    for (auto& e : envStore) envp.push_back(e.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);

    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        dup2(outFd, 1);
        dup2(errFd, 2);
        int devNull = open("/dev/null", O_RDONLY);
        if (devNull >= 0) dup2(devNull, 0);
        if (options.asUser) {
            // Groups go first and the user id last: once setuid() has given up root, the other two
            // calls would be refused.
            const gid_t gid = static_cast<gid_t>(*options.asUser);
            if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(*options.asUser) != 0) _exit(126);
        }
        execve(argv[0], argv.data(), envp.data());
        // Reached only if execve() failed; the parent then sees exit code 127, or 126 when the
        // change of user failed. _exit() skips the exit handlers and stream buffers copied from
        // the parent.
        _exit(127);
    }
    close(outFd);
    close(errFd);
}

GameProcess::~GameProcess() {
    if (!result_ && pid_ > 0) {
        kill(pid_, SIGKILL);
        wait();
    }
    std::error_code ec;
    std::filesystem::remove(outFile_, ec);
    std::filesystem::remove(errFile_, ec);
}

ProcessResult GameProcess::wait() {
    // A child can be reaped only once, so later calls return the kept result.
    if (result_) return *result_;
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    ProcessResult r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = readAll(outFile_);
    r.err = readAll(errFile_);
    result_ = r;
    return r;
}

// Results keep the order of `runs`. The oldest process is waited for first, even if a younger one
// ends sooner: with six runs and atOnce 4, runs 0 to 3 start, and run 4 starts when run 0 has been
// collected.
std::vector<ProcessResult> runGames(const std::vector<GameRun>& runs, std::size_t atOnce) {
    std::vector<ProcessResult> results(runs.size());
    std::vector<std::pair<std::size_t, std::unique_ptr<GameProcess>>> going;
    for (std::size_t next = 0; next < runs.size() || !going.empty();) {
        if (next < runs.size() && going.size() < atOnce) {
            going.emplace_back(next, std::make_unique<GameProcess>(runs[next].args, runs[next].options));
            ++next;
            continue;
        }
        results[going.front().first] = going.front().second->wait();
        going.erase(going.begin());
    }
    return results;
}

// "a\n\nb\n" gives "a", "" and "b"; an empty text gives no lines.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

}  // namespace curavel::testing
