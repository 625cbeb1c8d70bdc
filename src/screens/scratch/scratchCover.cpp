/*
 * Uncovers a mask of tiles along strokes given in stage units, hiding a tile once its centre is
 * near enough. The centres and the outer box are measured once, in the constructor, so the cover
 * must stay in place afterwards. centres_, rubbed_ and the cover's children share one index, so
 * the order of the tiles must not change either.
 */
#include "screens/scratch/scratchCover.h"

#include <algorithm>
#include <cmath>

namespace curavel {

using namespace engine;

namespace {
double distanceToStroke(Vec2 p, Vec2 a, Vec2 b) {
    double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    // t is the nearest point's place along the stroke, held to its ends; a stroke of no length
    // uses a itself. For a (0,0), b (10,0) and p (13,4), t is clamped from 1.3 to 1 and the
    // distance is 5.
    double t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0;
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}
}  // namespace

scratchCover::scratchCover(DisplayObject& mcPeste) : cover_(mcPeste) {
    for (auto& tile : mcPeste.children()) centres_.push_back(tile->boundsOnStage().centre());
    box_ = mcPeste.boundsOnStage();
    rubbed_.assign(centres_.size(), false);
    left_ = static_cast<int>(centres_.size());
}

int scratchCover::rub(Vec2 a, Vec2 b, double radius) {
    if (left_ == 0 || !cover_->visible()) return 0;
    Rect reach{std::min(a.x, b.x) - radius, std::min(a.y, b.y) - radius, std::abs(b.x - a.x) + 2 * radius,
               std::abs(b.y - a.y) + 2 * radius};
    if (!reach.overlaps(box_)) return 0;
    int gone = 0;
    auto& tiles = cover_->children();
    for (std::size_t k = 0; k < centres_.size(); ++k) {
        if (rubbed_[k] || distanceToStroke(centres_[k], a, b) > radius) continue;
        rubbed_[k] = true;
        tiles[k]->setVisible(false);
        ++gone;
    }
    left_ -= gone;
    return gone;
}

void scratchCover::reset() {
    cover_->setVisible(true);
    for (auto& tile : cover_->children()) tile->setVisible(true);
    rubbed_.assign(centres_.size(), false);
    left_ = static_cast<int>(centres_.size());
}

// Hides the parent and leaves the tiles and left_ alone; rub then ignores the cover until reset.
void scratchCover::clear() { cover_->setVisible(false); }

}  // namespace curavel
