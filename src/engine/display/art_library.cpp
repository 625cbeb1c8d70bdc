#include "engine/display/art_library.h"

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace engine {

Rect readViewBox(const std::filesystem::path& svg) {
    std::ifstream in(svg);
    if (!in) throw std::runtime_error(svg.string() + ": cannot read");
    std::string head(4096, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    static const std::regex vb(
        R"(viewBox\s*=\s*["']\s*([-0-9.eE]+)[\s,]+([-0-9.eE]+)[\s,]+([-0-9.eE]+)[\s,]+([-0-9.eE]+))");
    std::smatch m;
    if (!std::regex_search(head, m, vb)) throw std::runtime_error(svg.string() + ": no viewBox");
    return {std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4])};
}

ArtLibrary::~ArtLibrary() {
    for (auto& [name, art] : arts_)
        if (art->texture) SDL_DestroyTexture(art->texture);
}

bool ArtLibrary::exists(const std::string& name) const {
    return std::filesystem::exists(dir_ / (name + ".png")) && std::filesystem::exists(dir_ / (name + ".svg"));
}

std::shared_ptr<Art> ArtLibrary::get(const std::string& name) {
    auto it = arts_.find(name);
    if (it != arts_.end()) return it->second;
    if (!exists(name))
        throw std::runtime_error("missing art '" + name + "' (no " + (dir_ / name).string() + ".png)");
    auto art = std::make_shared<Art>();
    art->name = name;
    art->rect = readViewBox(dir_ / (name + ".svg"));
    arts_[name] = art;
    return art;
}

void ArtLibrary::attach(SDL_Renderer* r) { renderer_ = r; }

std::size_t ArtLibrary::fileBytes(const std::string& name) const {
    std::error_code ec;
    auto n = std::filesystem::file_size(dir_ / (name + ".png"), ec);
    return ec ? 0 : static_cast<std::size_t>(n);
}

std::size_t ArtLibrary::loadPicture(const std::string& name) {
    auto art = get(name);
    if (art->texture || !renderer_) return fileBytes(name);
    auto file = (dir_ / (name + ".png")).string();
    SDL_Surface* s = IMG_Load(file.c_str());
    if (!s) throw std::runtime_error(file + ": " + IMG_GetError());
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888) {
        // Opaque PNGs load without alpha; opacity needs a channel to blend with.
        SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        if (!c) throw std::runtime_error(file + ": " + SDL_GetError());
        s = c;
    }
    art->texture = SDL_CreateTextureFromSurface(renderer_, s);
    art->pixelW = s->w;
    art->pixelH = s->h;
    SDL_FreeSurface(s);
    if (!art->texture) throw std::runtime_error(file + ": " + SDL_GetError());
    SDL_SetTextureBlendMode(art->texture, SDL_BLENDMODE_BLEND);
    return fileBytes(name);
}

}  // namespace engine
