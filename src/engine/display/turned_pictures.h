#pragma once
#include <cstdint>
#include <map>
#include <tuple>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

struct Affine;

// Copies of pictures mirrored or turned a quarter at a time, kept for drawing them as a
// plain copy: the software renderer otherwise turns or mirrors the picture again on every
// frame it draws. Only small pictures are kept, up to a budget; past it they draw as before.
class TurnedPictures {
public:
    explicit TurnedPictures(SDL_Renderer* r) : r_(r) {}
    ~TurnedPictures();
    TurnedPictures(const TurnedPictures&) = delete;
    TurnedPictures& operator=(const TurnedPictures&) = delete;

    // How `m` turns and mirrors a picture: 0 when not at all, -1 when it is not a quarter turn
    // or mirror (a free rotation, a skew).
    static int orientation(const Affine& m);
    // `source` (of `owner`, a picture) as `m` shows it, for a plain copy; null when it cannot
    // be made or kept.
    SDL_Texture* copyOf(const void* owner, SDL_Texture* source, int orientation);
    void clear();

private:
    SDL_Texture* make(SDL_Texture* source, int orientation);

    SDL_Renderer* r_;
    std::map<std::tuple<const void*, SDL_Texture*, int>, SDL_Texture*> kept_;
    std::int64_t pixels_ = 0;
    bool refused_ = false;  // the renderer cannot read a picture back
};

}  // namespace engine
