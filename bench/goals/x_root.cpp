/*
 * Grabs a centred rect of an X server's root window and judges what has been drawn by comparing it
 * with the picture taken at construction. So the object has to exist before the watched program
 * draws, and open() has to be true before anything is measured.
 */
#include "x_root.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <set>

#include "child.h"

namespace goals {

RootPixels::RootPixels(const std::string& display, int w, int h) : d_(XOpenDisplay(display.c_str())) {
    if (!d_) return;
    XWindowAttributes a;
    XGetWindowAttributes(d_, DefaultRootWindow(d_), &a);
    // Kept within the root window, since XGetImage fails for a rect that reaches outside it. A
    // 1024 x 600 rect on a 1280 x 720 screen starts at (128, 60).
    w_ = std::min(w, a.width), h_ = std::min(h, a.height);
    x_ = (a.width - w_) / 2, y_ = (a.height - h_) / 2;
    base_ = grab();
}

RootPixels::~RootPixels() {
    if (d_) XCloseDisplay(d_);
}

std::vector<std::uint32_t> RootPixels::grab() {
    std::vector<std::uint32_t> px;
    XImage* img = XGetImage(d_, DefaultRootWindow(d_), x_, y_, unsigned(w_), unsigned(h_), AllPlanes, ZPixmap);
    if (!img) return px;
    px.resize(std::size_t(w_) * std::size_t(h_));
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            // Rows of the image may be padded, so its offset comes from bytes_per_line while px
            // stays tightly packed.
            std::size_t i = std::size_t(y) * std::size_t(w_) + std::size_t(x);
            // 32-bit pixels are read in place: polling must not lag the screen by much.
            px[i] = img->bits_per_pixel == 32
                        ? reinterpret_cast<const std::uint32_t*>(img->data + y * img->bytes_per_line)[x] & 0xffffff
                        : std::uint32_t(XGetPixel(img, x, y) & 0xffffff);
        }
    XDestroyImage(img);
    return px;
}

double RootPixels::drawnShare() {
    auto px = grab();
    // A failed grab, now or at construction, counts as nothing drawn.
    if (px.empty() || px.size() != base_.size()) return 0;
    std::size_t drawn = 0;
    for (std::size_t i = 0; i < px.size(); ++i) drawn += px[i] != 0 && px[i] != base_[i];
    return double(drawn) / double(px.size());
}

int RootPixels::colours() {
    auto px = grab();
    std::set<std::uint32_t> seen;
    // Every 97th pixel keeps the set small: 6335 samples for 1024 x 600.
    for (std::size_t i = 0; i < px.size(); i += 97) seen.insert(px[i]);
    return int(seen.size());
}

std::int64_t RootPixels::waitDrawn(int timeoutMs) {
    std::int64_t end = nowNs() + std::int64_t(timeoutMs) * 1'000'000;
    // Polls without sleeping; the time returned is read after the grab, so it includes the grab's
    // cost.
    while (nowNs() < end)
        if (drawnShare() >= 0.1) return nowNs();
    return -1;
}

}  // namespace goals
