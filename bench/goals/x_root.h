#pragma once
// What a person sees: the pixels of a rect of an X server's root window, read from
// outside the program that draws them.
#include <cstdint>
#include <string>
#include <vector>

struct _XDisplay;

namespace goals {

class RootPixels {
public:
    // The rect where a window of w x h shows, centred on the screen, as it is now.
    RootPixels(const std::string& display, int w, int h);
    ~RootPixels();
    RootPixels(const RootPixels&) = delete;
    RootPixels& operator=(const RootPixels&) = delete;
    bool open() const { return d_ != nullptr; }
    // Share of the rect's pixels that are neither black nor what was there at the start.
    double drawnShare();
    // Distinct colours among a sample of the rect's pixels: 1 for a flat picture.
    int colours();
    // Polls until a tenth of the rect is drawn; the steady-clock ns of that poll, or -1
    // when `timeoutMs` passed first.
    std::int64_t waitDrawn(int timeoutMs);

private:
    std::vector<std::uint32_t> grab();
    ::_XDisplay* d_ = nullptr;
    int x_ = 0, y_ = 0, w_ = 0, h_ = 0;
    std::vector<std::uint32_t> base_;
};

}  // namespace goals
