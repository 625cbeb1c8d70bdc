#pragma once
// Real windows for the tests: an X server of our own (Xvfb), what its screen shows, and how
// far two pictures differ.
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>

struct SDL_Surface;

namespace curavel::testing {

// Xvfb on a display number nobody uses, with one screen of the given size; stopped when
// this goes. `running()` is false when Xvfb is not installed or would not start.
class XServer {
public:
    XServer(int width, int height, const std::filesystem::path& logDir);
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;
    bool running() const { return pid_ > 0; }
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

std::optional<std::filesystem::path> onPath(const std::string& exe);

// The whole screen of an X display as a picture (caller frees), null if it cannot be read.
SDL_Surface* grabScreen(const std::string& display);
// `s` stretched to w x h (caller frees).
SDL_Surface* scaledTo(SDL_Surface* s, int w, int h);

struct Difference {
    double meanChannel = 0;  // mean absolute difference of R, G and B
    double withinEight = 0;  // share of pixels whose channels all differ by 8 or less
};
// Two pictures of the same size, in SDL_PIXELFORMAT_ARGB8888.
Difference compare(SDL_Surface* a, SDL_Surface* b);
SDL_Surface* loadArgb(const std::filesystem::path& p);

}  // namespace curavel::testing
