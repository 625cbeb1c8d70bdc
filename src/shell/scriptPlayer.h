#pragma once
#include <string>
#include <vector>

#include "engine/platform/runtime.h"
#include "shell/inputScript.h"

namespace curavel {

// Plays scripted input into the runtime at the end of the ticks it falls on, as a finger
// would: a tap presses and releases one tick later, a drag moves one step a tick. Targets
// are found when their step comes; one that is not on show, or is ambiguous, stops the
// script with `failure()`.
class ScriptPlayer {
public:
    ScriptPlayer(engine::Runtime& rt, std::vector<InputStep> steps);
    const std::string& failure() const { return failure_; }
    // When the last step has been played out.
    double endSeconds() const;

private:
    void onTickEnd();
    void play(const InputStep& s);
    bool point(const std::string& target, engine::Vec2& out);

    engine::Runtime& rt_;
    engine::Scope scope_;
    std::vector<InputStep> steps_;
    std::size_t next_ = 0;
    bool releasePending_ = false;
    const InputStep* drag_ = nullptr;
    engine::Vec2 dragFrom_, dragTo_;
    std::string failure_;
};

}  // namespace curavel
