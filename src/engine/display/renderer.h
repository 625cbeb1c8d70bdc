#pragma once
#include <filesystem>
#include <map>
#include <string>

#include "engine/display/display_object.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

constexpr double kStageWidth = 1024;
constexpr double kStageHeight = 600;

// Maps stage units to output pixels: stretched in both directions independently.
struct StageMapping {
    int pixelW = 1024, pixelH = 600;
    double sx() const { return pixelW / kStageWidth; }
    double sy() const { return pixelH / kStageHeight; }
    Vec2 toStage(double px, double py) const { return {px / sx(), py / sy()}; }
    Vec2 toPixels(Vec2 s) const { return {s.x * sx(), s.y * sy()}; }
};

// Draws a display tree with an SDL renderer (a window's or an offscreen one).
class Renderer {
public:
    Renderer(SDL_Renderer* r, std::filesystem::path fontDir);
    // Pictures not loaded yet when first drawn are loaded from here on the spot.
    void setArtLibrary(class ArtLibrary* art) { art_ = art; }
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    SDL_Renderer* sdl() const { return r_; }
    void setOutputSize(int w, int h) { map_.pixelW = w, map_.pixelH = h; }
    const StageMapping& mapping() const { return map_; }

    // Draws the tree if its change counter moved since the last frame; returns whether it drew.
    bool drawIfChanged(DisplayObject& root);
    void draw(DisplayObject& root);
    void forceRedraw() { mustDraw_ = true; }
    int drawCalls() const { return drawCalls_; }

private:
    void drawObject(DisplayObject& o, const Affine& m, double alpha);
    void drawQuad(SDL_Texture* t, const Rect& local, const Affine& m, Color c, double alpha);
    void drawText(DisplayObject& o, const Affine& m, double alpha);
    TTF_Font* font(int pixelSize, bool bold);

    SDL_Renderer* r_;
    class ArtLibrary* art_ = nullptr;
    std::filesystem::path fontDir_;
    StageMapping map_;
    std::uint64_t drawnRevision_ = 0;
    bool mustDraw_ = true;
    int drawCalls_ = 0;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
};

}  // namespace engine
