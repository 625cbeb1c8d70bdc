/*
 * Finds art by name under one folder and hands out a shared record per name, reading only the
 * SVG's head for its place. A list read at construction names files that may arrive later;
 * questions about a listed file go through stillComing, which drops the entry once the file is
 * found. Size and existence answers therefore come from either that list or the disk.
 */
#include "engine/display/art_library.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace engine {

namespace {
// The numbers after `viewBox="`, separated by spaces or commas.
bool parseViewBox(const std::string& head, double out[4]) {
    auto at = head.find("viewBox");
    if (at == std::string::npos) return false;
    at = head.find_first_of("\"'", at);
    if (at == std::string::npos) return false;
    const char* p = head.c_str() + at + 1;
    // Exactly four numbers are needed; strtod leaving `end` at `p` means no number was there,
    // which fails the parse.
    for (int i = 0; i < 4; ++i) {
        while (*p == ' ' || *p == ',' || *p == '\t' || *p == '\n' || *p == '\r') ++p;
        char* end = nullptr;
        out[i] = std::strtod(p, &end);
        if (end == p) return false;
        p = end;
    }
    return true;
}
}  // namespace

Rect readViewBox(const std::filesystem::path& svg) {
    std::ifstream in(svg);
    if (!in) throw std::runtime_error(svg.string() + ": cannot read");
    // Only the first 4096 bytes are searched, so the viewBox must stand within them.
    std::string head(4096, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    double v[4];
    if (!parseViewBox(head, v)) throw std::runtime_error(svg.string() + ": no viewBox");
    // A viewBox of "-10 -5 20 10" puts the registration point in the middle of a 20 by 10 rect.
    return {v[0], v[1], v[2], v[3]};
}

ArtLibrary::ArtLibrary(std::filesystem::path dir) : dir_(std::move(dir)) {
    std::ifstream later(dir_ / "later.txt");
    std::string file;
    std::size_t bytes = 0;
    while (later >> file >> bytes) coming_[file] = {bytes, false};
}

// What came before it was first asked about is simply there.
const ArtLibrary::Coming* ArtLibrary::stillComing(const std::string& file) const {
    auto it = coming_.find(file);
    if (it == coming_.end()) return nullptr;
    // The disk is asked once per listed file. After a miss the entry stays until `arrived` erases
    // it, which also ends the life of the pointer returned here.
    if (!it->second.looked) {
        std::error_code ec;
        if (std::filesystem::exists(dir_ / file, ec)) {
            coming_.erase(it);
            return nullptr;
        }
        it->second.looked = true;
    }
    return &it->second;
}

bool ArtLibrary::exists(const std::string& name) const {
    return (coming(name) || std::filesystem::exists(pictureFile(name, 1))) &&
           std::filesystem::exists(dir_ / (name + ".svg"));
}

// A build may leave out the sharper pictures of art never shown large (the browser's does):
// the 1x one stands in.
std::filesystem::path ArtLibrary::pictureFile(const std::string& name, int density) const {
    if (density == 2) {
        auto sharp = dir_ / (name + "@2x.png");
        std::error_code ec;
        if (std::filesystem::exists(sharp, ec)) return sharp;
    }
    return dir_ / (name + ".png");
}

std::shared_ptr<Art> ArtLibrary::get(const std::string& name) {
    auto it = arts_.find(name);
    if (it != arts_.end()) return it->second;
    // Both failures throw before the map is written, so a name that failed is looked up afresh
    // next time.
    if (!exists(name))
        throw std::runtime_error("missing art '" + name + "' (no " + pictureFile(name, 1).string() + ")");
    auto art = std::make_shared<Art>();
    art->name = name;
    art->rect = readViewBox(dir_ / (name + ".svg"));
    arts_[name] = art;
    return art;
}

std::shared_ptr<Art> ArtLibrary::find(const std::string& name) const {
    auto it = arts_.find(name);
    return it == arts_.end() ? nullptr : it->second;
}

std::size_t ArtLibrary::fileBytes(const std::string& name, int density) const {
    // List keys are relative paths with forward slashes, so the full path is brought to that form
    // before the lookup.
    if (!coming_.empty())
        if (auto* c = stillComing(pictureFile(name, density).lexically_relative(dir_).generic_string()))
            return c->bytes;
    std::error_code ec;
    auto n = std::filesystem::file_size(pictureFile(name, density), ec);
    // A file that cannot be measured counts as 0 bytes.
    return ec ? 0 : static_cast<std::size_t>(n);
}

}  // namespace engine
