/*
 * Runs other programs for tests in two ways. spawn forks a child whose output goes to a log file,
 * and waitFor then polls that pid, reaps it and turns its end into one number; slurp reads such a
 * log back. runGame instead blocks on a shell pipe until the output ends.
 */
#include "child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

extern char** environ;

namespace curavel::testing {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

pid_t spawn(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
            const fs::path& log) {
    std::vector<std::string> envStrings;
    for (char** e = environ; *e; ++e) {
        std::string kv = *e;
        // An inherited DISPLAY=:0 is dropped when env holds DISPLAY, so the child sees one value.
        if (!env.count(kv.substr(0, kv.find('=')))) envStrings.push_back(kv);
    }
    for (auto& [k, v] : env) envStrings.push_back(k + "=" + v);
    // Pointers are taken only once envStrings is complete, as growing it could move the strings.
    std::vector<char*> args, envp;
    for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (auto& e : envStrings) envp.push_back(e.data());
    envp.push_back(nullptr);
    int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    pid_t pid = fork();
    if (pid == 0) {
        if (out >= 0) {
            dup2(out, 1);
            dup2(out, 2);
        }
        execve(args[0], args.data(), envp.data());
        // Reached only if execve fails; _exit skips the exit handlers and stdio buffers copied
        // from the parent.
        _exit(127);
    }
    if (out >= 0) close(out);
    return pid;
}

std::optional<int> waitFor(pid_t pid, std::chrono::milliseconds limit, rusage* usage) {
    auto end = std::chrono::steady_clock::now() + limit;
    int status = 0;
    rusage ignored{};
    rusage* u = usage ? usage : &ignored;
    while (std::chrono::steady_clock::now() < end) {
        if (wait4(pid, &status, WNOHANG, u) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::this_thread::sleep_for(5ms);
    }
    kill(pid, SIGKILL);
    // Blocks until the killed child is reaped, so no zombie stays and usage is still filled.
    wait4(pid, &status, 0, u);
    return std::nullopt;
}

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::pair<int, std::string> runGame(const std::string& args) {
    std::string cmd = CURAVEL_BINARY;
    cmd.append(" ").append(args).append(" 2>&1");
    std::unique_ptr<FILE, int (*)(FILE*)> p(popen(cmd.c_str(), "r"), pclose);
    std::string out;
    std::array<char, 256> buf{};
    while (fgets(buf.data(), buf.size(), p.get())) out += buf.data();
    // release gives up ownership, so the deleter does not close the pipe a second time.
    int status = pclose(p.release());
    return {WEXITSTATUS(status), out};
}

}  // namespace curavel::testing
