#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/art.h"

struct SDL_Renderer;

namespace engine {

// Rasterised art by name ("title/play_button"): a PNG drawn at twice the stage size and
// the SVG copy whose viewBox places the registration point.
class ArtLibrary {
public:
    static constexpr double kPixelsPerUnit = 2.0;

    explicit ArtLibrary(std::filesystem::path dir) : dir_(std::move(dir)) {}
    ~ArtLibrary();
    ArtLibrary(const ArtLibrary&) = delete;
    ArtLibrary& operator=(const ArtLibrary&) = delete;

    bool exists(const std::string& name) const;
    // The art for a name; its texture is made once a renderer is attached. Throws with the
    // file name when the art is missing or unreadable.
    std::shared_ptr<Art> get(const std::string& name);

    // Textures are made on the renderer's side; until one is attached art has only its rect.
    void attach(SDL_Renderer* r);
    // Loads the picture of one queued name; returns bytes read (for load progress).
    std::size_t loadPicture(const std::string& name);
    std::size_t fileBytes(const std::string& name) const;
    const std::filesystem::path& dir() const { return dir_; }

private:
    std::filesystem::path dir_;
    SDL_Renderer* renderer_ = nullptr;
    std::map<std::string, std::shared_ptr<Art>> arts_;
};

// Reads the viewBox of an SVG file as the rect around its registration point.
Rect readViewBox(const std::filesystem::path& svg);

}  // namespace engine
