#pragma once
#include <filesystem>
#include <unordered_map>
#include <memory>
#include <string>

#include "engine/display/art.h"

namespace engine {

// The game's art by name ("title/play"): its place from the SVG's viewBox, and where its
// rasterised pictures are (name.png at 1x, name@2x.png at 2x). Decoding is Pictures' job.
class ArtLibrary {
public:
    explicit ArtLibrary(std::filesystem::path dir) : dir_(std::move(dir)) {}
    ArtLibrary(const ArtLibrary&) = delete;
    ArtLibrary& operator=(const ArtLibrary&) = delete;

    bool exists(const std::string& name) const;
    // The art for a name, made once. Throws naming the file when it is missing or has no
    // viewBox.
    std::shared_ptr<Art> get(const std::string& name);
    // The art made for a name so far, or null.
    std::shared_ptr<Art> find(const std::string& name) const;
    std::filesystem::path pictureFile(const std::string& name, int density) const;
    std::size_t fileBytes(const std::string& name, int density = 1) const;
    const std::filesystem::path& dir() const { return dir_; }

private:
    std::filesystem::path dir_;
    std::unordered_map<std::string, std::shared_ptr<Art>> arts_;
};

// Reads the viewBox of an SVG file as the rect around its registration point.
Rect readViewBox(const std::filesystem::path& svg);

}  // namespace engine
