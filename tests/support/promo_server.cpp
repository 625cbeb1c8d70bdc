/*
 * Starts a script as a child process that serves a temp folder over loopback HTTP, and gives tests
 * what they need around it. The constructor makes the folder, picks a port, forks, then polls the
 * port, so a finished object already accepts connections. Tests fill the served folder afterwards
 * and count fetches by reading the access log. The helpers for network waits and PNG bytes work
 * without a server.
 */
#include "promo_server.h"

#include <SDL.h>
#include <SDL_image.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace curavel::testing {

namespace fs = std::filesystem;

namespace {

// A TCP connect is the whole probe. No GET is sent, so polling does not add to what requests()
// counts.
bool listening(int port) {
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool ok = connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    close(s);
    return ok;
}

}  // namespace

void settleNetwork(engine::Runtime& rt, int maxMs, std::size_t left) {
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
    while (rt.net().running() > left && std::chrono::steady_clock::now() < until) rt.net().wait(20);
    rt.tick();
}

int freePort() {
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port is still zero from the `{}`, which makes the kernel choose a free one; getsockname
    // then reads it back.
    bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    close(s);
    return ntohs(a.sin_port);
}

std::string pngBytes(int w, int h, unsigned rgba) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA8888);
    // FillRect takes a raw pixel, so `rgba` must be packed as the surface is: 0x3d8fe0ff is red
    // 3d, green 8f, blue e0, opaque.
    SDL_FillRect(s, nullptr, rgba);
    std::string file = (fs::temp_directory_path() / ("curavel-png-" + std::to_string(getpid()) + ".png")).string();
    IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    fs::remove(file);
    return out.str();
}

PromoServer::PromoServer(const std::string& extraConf) {
    // mkdtemp overwrites the X's in place, hence a writable string.
    std::string tmpl = (fs::temp_directory_path() / "curavel-promo-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    dir_ = tmpl;
    root_ = dir_ / "site";
    fs::create_directories(root_);
    std::ofstream(dir_ / "extra.conf") << extraConf << "\n";
    port_ = freePort();
    std::string script = (fs::path(CURAVEL_SOURCE_DIR) / "tools" / "promo-server.sh").string();
    std::string log = (dir_ / "server.log").string();
    std::string access = "PROMO_SERVER_ACCESS_LOG=" + (dir_ / "access.log").string();
    std::string extra = "PROMO_SERVER_EXTRA=" + (dir_ / "extra.conf").string();
    pid_t parent = getpid();
    pid_ = fork();
    if (pid_ == 0) {
        // Gone with the test, whatever ends it.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // The death signal is not sent for a parent that ended before prctl ran, so compare with
        // the pid taken before the fork.
        if (getppid() != parent) _exit(1);
        FILE* f = fopen(log.c_str(), "w");
        if (f) {
            dup2(fileno(f), 1);
            dup2(fileno(f), 2);
        }
        // putenv keeps the pointer itself; both strings live in the constructor's frame until
        // exec.
        putenv(access.data());
        putenv(extra.data());
        std::string port = std::to_string(port_), root = root_.string();
        execl("/bin/bash", "bash", script.c_str(), root.c_str(), port.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!listening(port_)) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_ || std::chrono::steady_clock::now() > until) {
            pid_ = -1;
            std::ifstream in(log);
            std::ostringstream s;
            s << in.rdbuf();
            throw std::runtime_error("the promotion server did not start: " + s.str());
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

PromoServer::~PromoServer() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int status = 0;
        // Reaped before the folder with its logs is removed.
        waitpid(pid_, &status, 0);
    }
    std::error_code ec;
    fs::remove_all(dir_, ec);
}

std::string PromoServer::url() const { return "http://127.0.0.1:" + std::to_string(port_); }

void PromoServer::put(const std::string& path, const std::string& bytes) {
    // Joining an absolute path would replace root_, so "/a/b.json" is first cut to "a/b.json".
    fs::path p = root_ / fs::path(path).relative_path();
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

void PromoServer::putSample() {
    fs::copy(fs::path(CURAVEL_SOURCE_DIR) / "tools/promo-server/site", root_,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

int PromoServer::requests(const std::string& path) const {
    std::ifstream in(dir_ / "access.log");
    // The closing space ends the match at the whole target: "/a" counts neither "/a.png" nor
    // "/a?x=1".
    std::string line, needle = "\"GET " + path + " ";
    int n = 0;
    while (std::getline(in, line))
        if (line.find(needle) != std::string::npos) ++n;
    return n;
}

}  // namespace curavel::testing
