#pragma once
#include <SDL_rect.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/display/display_object.h"
#include "engine/display/pictures.h"
#include "engine/display/turned_pictures.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Window;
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

// Draws a display tree with an SDL renderer (a window's or an offscreen one). A frame
// redraws only the changed region: the old and new boxes of the objects that changed,
// clipped, over the kept rest of the frame; a whole-screen change redraws everything.
class Renderer {
public:
    Renderer(SDL_Renderer* r, std::filesystem::path fontDir);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Where pictures not in memory when drawn are decoded on the spot, and who hears which
    // pictures are shown large.
    void setPictures(Pictures* p) { pictures_ = p; }
    SDL_Renderer* sdl() const { return r_; }
    void setOutputSize(int w, int h);
    const StageMapping& mapping() const { return map_; }

    // Redraws what changed since the last frame; returns whether it drew anything.
    bool drawIfChanged(DisplayObject& root);
    // Redraws all of it, with every picture at the density it is shown at (screenshots).
    void draw(DisplayObject& root);
    void forceRedraw() { whole_ = true; }
    // Nothing of `root` changed since it was last drawn.
    bool upToDate(const DisplayObject& root) const {
        return !whole_ && lastRoot_ == &root && drawnRevision_ == root.changes();
    }
    // Shows what was drawn since the last present: only the changed rects where the window
    // takes part of a frame, otherwise the kept frame whole.
    void present();
    // Output pixels redrawn by the last frame.
    const std::vector<SDL_Rect>& lastDamage() const { return damage_; }
    int drawCalls() const { return drawCalls_; }
    // Reads the kept frame (output size, ARGB8888) into a surface of that size.
    bool readPixels(SDL_Surface* into);

private:
    enum class Output { Offscreen, WindowSurface, KeptFrame, WholeFrames };
    Rect measure(DisplayObject& o, const Affine& m, double alpha);
    Rect ownBox(DisplayObject& o, const Affine& m);
    void addDamage(Rect r);
    void drawRegion(DisplayObject& root, const SDL_Rect* clip);
    void drawObject(DisplayObject& o, const Affine& m, double alpha, const Rect& clip);
    const DisplayObject* coverOf(DisplayObject& o, const Affine& m, double alpha, const Rect& area, const SDL_Rect& box,
                                 const DisplayObject* found);
    // `picture` is what `t` shows (null for text): whether it is solid, and a turned copy of it.
    void drawQuad(SDL_Texture* t, const Rect& local, const Affine& m, Color c, double alpha,
                  const Art* picture = nullptr);
    void drawText(DisplayObject& o, const Affine& m, double alpha);
    struct TextPicture* textPicture(DisplayObject& o);
    int fittedPixels(const TextField& tf);
    TTF_Font* font(int pixelSize, bool bold);
    Affine rootTransform(DisplayObject& root) const;
    void makeKeptFrame();

    SDL_Renderer* r_;
    SDL_Window* window_ = nullptr;
    Output output_ = Output::Offscreen;
    SDL_Texture* frame_ = nullptr;  // the kept frame, where the window cannot keep one
    TurnedPictures turned_{r_};
    Pictures* pictures_ = nullptr;
    std::filesystem::path fontDir_;
    StageMapping map_;
    std::uint64_t drawnRevision_ = 0;
    bool whole_ = true, exact_ = false;
    const DisplayObject* lastRoot_ = nullptr;
    const DisplayObject* cover_ = nullptr;  // while drawing a region: what hides all before it
    std::vector<Rect> changed_;
    std::vector<SDL_Rect> damage_, unpresented_;
    std::vector<Pictures::Drawn> large_;
    int drawCalls_ = 0;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
};

}  // namespace engine
