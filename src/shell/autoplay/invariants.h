#pragma once
// What must hold after every tick whatever a child does: coins never below 0, the chairs as
// the lobby shows them, the five task lists of one length, one pop-up at a time, the shop's
// button back once its shop is gone, and nothing of a gone screen still running. The explorer and the binary's long autoplay both check it.
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/scope.h"
#include "levels/frame/driver.h"

namespace curavel {
class Session;
}

namespace curavel::autoplay {

class Invariants {
public:
    Invariants(Session& game, Driver& d);

    // What broke since the last look; empty when everything holds.
    std::vector<std::string> check();

    struct Control {
        engine::DisplayHandle object;
        std::string path;  // below the game's root
        engine::Vec2 at;   // where a tap reaches it
    };
    // As the last check found them.
    const std::vector<Control>& controls() const { return controls_; }
    const std::string& screen() const { return screen_; }
    // The game root's view and the views over it holding a control on show; a view alone in
    // holding every control is a pop-up from then on.
    std::string screenOnShow();
    const std::set<std::string>& popUps() const { return popUps_; }
    void learnPopUps(const std::set<std::string>& more) { popUps_.insert(more.begin(), more.end()); }
    // The path below the game's root, as scripts and reports name objects.
    std::string shortPath(const engine::DisplayObject& o) const;

private:
    void lookAtControls();

    // Where a tap reaches each control, and its path, as of the tree's counts: finding them
    // is most of a look.
    struct Reached {
        engine::DisplayHandle object;
        engine::Reach at;
        std::uint64_t pathAt = 0;
        std::optional<engine::Vec2> point;
        std::string path;
        bool fresh = true;  // found again since the last look
    };
    Reached& reached(engine::DisplayObject& o);
    std::unordered_map<const engine::DisplayObject*, Reached> reached_;
    std::vector<const Reached*> lastLook_;  // what the last look listed, in the order found
    // The objects the rules look at by path, found again when the tree's paths changed.
    struct Found {
        engine::DisplayHandle object;
        std::uint64_t at = 0;
        const void* shell = nullptr;
    };
    engine::DisplayObject* found(const std::string& path);
    std::unordered_map<std::string, Found> found_;

    Session& game_;
    Driver& d_;
    std::uint64_t faultsBefore_;
    std::vector<std::string> broken_;
    std::vector<Control> controls_;
    std::string screen_;
    std::set<std::string> popUps_;
    std::int64_t shopAwaySince_ = -1;  // ticks
    std::uint64_t recordSeen_ = ~std::uint64_t{0};
    // Tokens of the screens seen alive: once gone, nothing of theirs may still run.
    std::vector<std::pair<std::string, engine::Scope::Token>> seenScreens_;
};

// Present, visible and not faded out, all the way up to the stage.
bool onStage(const engine::DisplayObject& o, const engine::DisplayObject& stage);

}  // namespace curavel::autoplay
