#pragma once
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/display/art.h"

namespace engine {

// The game's art by name ("title/play"): its place from the SVG's viewBox, and where its
// rasterised pictures are (name.png at 1x, name@2x.png at 2x). Decoding is Pictures' job.
//
// A build that sends part of its pictures after the start (the browser's) lists them in
// the folder's `later.txt`, a "path bytes" line each: those count as there, with their size,
// but cannot be decoded until `arrived` says their file is in.
class ArtLibrary {
public:
    explicit ArtLibrary(std::filesystem::path dir);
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

    // The 1x picture of `name` is listed as coming and is not in yet.
    bool coming(const std::string& name) const { return !coming_.empty() && stillComing(name + ".png"); }
    std::size_t comingCount() const { return coming_.size(); }
    // `file` (a path under the folder, "lobby/floor.png") is in now.
    void arrived(const std::string& file) { coming_.erase(file); }

private:
    struct Coming {
        std::size_t bytes = 0;
        bool looked = false;  // not in the folder when first asked about
    };
    const Coming* stillComing(const std::string& file) const;

    std::filesystem::path dir_;
    // Looked at only when asked about: a page's list is long and its folder slow to search.
    mutable std::unordered_map<std::string, Coming> coming_;
    std::unordered_map<std::string, std::shared_ptr<Art>> arts_;
};

// Reads the viewBox of an SVG file as the rect around its registration point.
Rect readViewBox(const std::filesystem::path& svg);

}  // namespace engine
