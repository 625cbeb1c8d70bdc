#pragma once
#include "engine/platform/runtime.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace engine {

// No window and no sound device: an offscreen 1024 x 600 picture and virtual time that
// runs as fast as the machine goes.
class HeadlessPlatform : public Platform {
public:
    HeadlessPlatform();
    ~HeadlessPlatform() override;
    bool headless() const override { return true; }
    void setKeepAwake(bool on) override { keepAwake_ = on; }
    bool keepAwake() const override { return keepAwake_; }
    bool openUrl(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    void setPointerVisible(bool v) override { pointerVisible = v; }

    SDL_Renderer* renderer() const { return renderer_; }
    std::vector<std::string> opened;  // links the game asked to open
    bool pointerVisible = true;

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool keepAwake_ = false;
};

}  // namespace engine
