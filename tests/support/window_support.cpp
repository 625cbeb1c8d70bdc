/*
 * Runs a private Xvfb process, copies its screen into an SDL surface and measures how far two
 * surfaces differ. XServer offers a display name once the server's socket exists, and grabScreen()
 * turns that name into a picture. The surfaces made here are all 32-bit ARGB8888, the layout
 * compare() reads directly.
 */
#include "window_support.h"

#include <SDL.h>
#include <SDL_image.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <thread>

namespace curavel::testing {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Returns the first executable match in PATH order. An unset PATH falls back to the two usual
// directories, and empty entries are skipped rather than read as the current directory.
std::optional<fs::path> onPath(const std::string& exe) {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "/usr/bin:/bin");
    for (std::string d; std::getline(dirs, d, ':');) {
        fs::path p = fs::path(d) / exe;
        if (!d.empty() && access(p.c_str(), X_OK) == 0) return p;
    }
    return std::nullopt;
}

namespace {
// Asks politely first: 250 waits of 20 ms give the process about 5 seconds before SIGKILL. Both
// ways out go through waitpid, so no zombie is left behind.
void stop(pid_t pid) {
    kill(pid, SIGTERM);
    int status = 0;
    for (int i = 0; i < 250; ++i) {
        if (waitpid(pid, &status, WNOHANG) == pid) return;
        std::this_thread::sleep_for(20ms);
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
}
}  // namespace

XServer::XServer(int width, int height, const fs::path& logDir) {
    auto exe = onPath("Xvfb");
    if (!exe) return;
    std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    fs::path log = logDir / "xvfb.log";
    // Tries displays 90 to 189 until one server is up; if none comes up, pid_ stays -1 and
    // running() is false.
    for (int n = 90; n < 190 && pid_ <= 0; ++n) {
        std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
        fs::path socket = "/tmp/.X11-unix/X" + std::to_string(n);
        if (fs::exists(lock) || fs::exists(socket)) continue;
        std::string disp = ":" + std::to_string(n);
        // Everything the child needs is made before the fork.
        const char* argv[] = {exe->c_str(),   disp.c_str(), "-screen", "0",
                              screen.c_str(), "-nolisten",  "tcp",     nullptr};
        // The descriptor closes itself on exec, while the copies dup2 makes on 1 and 2 stay open
        // for the server's output.
        int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        pid_t pid = fork();
        if (pid == 0) {
            if (out >= 0) dup2(out, 1), dup2(out, 2);
            execv(argv[0], const_cast<char* const*>(argv));
            // _exit leaves without running the parent's exit handlers or flushing its copied
            // buffers a second time.
            _exit(127);
        }
        if (out >= 0) close(out);
        // Ready once its socket appears; gone early means another one took the number.
        bool ready = false, exited = false;
        // Waits up to 500 times 20 ms, about 10 seconds. The exit is looked at before the socket,
        // because a socket seen after our child died belongs to another server.
        for (int i = 0; i < 500 && !ready && !exited; ++i) {
            std::this_thread::sleep_for(20ms);
            int status = 0;
            exited = waitpid(pid, &status, WNOHANG) == pid;
            ready = !exited && fs::exists(socket);
        }
        if (ready) {
            pid_ = pid;
            display_ = disp;
        } else if (!exited) {
            // Still alive but never ready: it is ended before the next number is tried. A child
            // that exited was already reaped by the loop.
            stop(pid);
        }
    }
}

XServer::~XServer() {
    if (pid_ > 0) stop(pid_);
}

SDL_Surface* grabScreen(const std::string& display) {
    Display* d = XOpenDisplay(display.c_str());
    if (!d) return nullptr;
    XSync(d, False);
    Window root = DefaultRootWindow(d);
    XWindowAttributes a;
    XGetWindowAttributes(d, root, &a);
    XImage* img = XGetImage(d, root, 0, 0, unsigned(a.width), unsigned(a.height), AllPlanes, ZPixmap);
    SDL_Surface* s = nullptr;
    if (img) {
        s = SDL_CreateRGBSurfaceWithFormat(0, a.width, a.height, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < a.height; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
            // The screen's 24 colour bits carry no alpha, so it is set to opaque to make a valid
            // ARGB8888 pixel.
            for (int x = 0; x < a.width; ++x) row[x] = 0xff000000u | Uint32(XGetPixel(img, x, y) & 0xffffff);
        }
        XDestroyImage(img);
    }
    XCloseDisplay(d);
    return s;
}

SDL_Surface* scaledTo(SDL_Surface* s, int w, int h) {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_BlitScaled(s, nullptr, out, nullptr);
    return out;
}

// The mean runs over channels, the share over pixels. A pixel whose channels differ by 4, 0 and 8
// adds 12 to the sum and counts as close; one differing by 0, 0 and 9 adds only 9 but does not.
// Alpha is ignored, and both surfaces must have the same size.
Difference compare(SDL_Surface* a, SDL_Surface* b) {
    Difference d;
    std::uint64_t sum = 0, close = 0, pixels = std::uint64_t(a->w) * std::uint64_t(a->h);
    for (int y = 0; y < a->h; ++y) {
        auto* ra = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(a->pixels) + y * a->pitch);
        auto* rb = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(b->pixels) + y * b->pitch);
        for (int x = 0; x < a->w; ++x) {
            int worst = 0;
            for (int shift : {16, 8, 0}) {
                int diff = std::abs(int((ra[x] >> shift) & 0xff) - int((rb[x] >> shift) & 0xff));
                sum += std::uint64_t(diff);
                worst = std::max(worst, diff);
            }
            close += worst <= 8 ? 1 : 0;
        }
    }
    d.meanChannel = double(sum) / double(pixels * 3);
    d.withinEight = double(close) / double(pixels);
    return d;
}

SDL_Surface* loadArgb(const fs::path& p) {
    SDL_Surface* s = IMG_Load(p.c_str());
    if (!s) return nullptr;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    // The converted copy stands on its own, so the loaded surface goes even if the conversion gave
    // null.
    SDL_FreeSurface(s);
    return c;
}

}  // namespace curavel::testing
