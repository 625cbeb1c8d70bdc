#pragma once
// What every level's autoplay solver needs: waiting on the level's state with a stuck
// verdict, and choosing (buying first when needed) an option of a row.
#include <functional>
#include <string>

#include "levels/frame/driver.h"

namespace curavel::autoplay {

// Nothing moved for this long (simulated) means the level is stuck.
constexpr std::int64_t kSolverStuckMs = 120000;

// Steps the game while `step` acts; false with `where` when `done` is not reached and the
// state `signature` reads does not change for kSolverStuckMs.
bool drive(Driver& d, const std::function<bool()>& done, const std::function<void()>& step,
           const std::function<std::string()>& signature, const std::string& what, std::string& where);

// A level's scene as a solver sees it: objects by name under the scene object.
struct SolverScene {
    Driver& d;
    std::string scene;  // "level_bones"
    std::function<std::string()> state;  // what changes while the level moves on

    engine::DisplayObject* at(const std::string& name) const { return d.find(scene + "/" + name); }
    engine::DisplayObject& must(const std::string& name) const;
    int look() const;
    // The level's own state plus the frame's pop-ups.
    std::string signature() const;
    bool wait(const std::function<bool()>& pred, const std::string& what, std::string& where) const;
    // Row `row`'s options take presses.
    bool rowOpen(int row) const;
    // The check mark has just come up.
    bool checking() const;
    bool resultUp() const { return d.find("popUpShare/bt_cont") != nullptr; }
    // Presses the option, buying it first when it is not owned.
    bool choose(int row, int option, std::string& where) const;
    // Waits for the result page and taps its Continue.
    bool finish(std::string& where) const;
};

}  // namespace curavel::autoplay
