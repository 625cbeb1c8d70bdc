#pragma once
// A line a change for a driver that kills the game and checks what survived: before each
// save the keys it writes, after it what the screen shows, and the moments a kill hurts
// most (a roll, a card, a confirmation, a level-up, a task's end, a customer paid).
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/platform/runtime.h"

namespace curavel {

class Session;

class RunTrace {
public:
    // Appends to `file`; a file that cannot be opened stops the start.
    RunTrace(engine::Runtime& rt, Session& game, const std::filesystem::path& file);
    ~RunTrace();
    RunTrace(const RunTrace&) = delete;
    RunTrace& operator=(const RunTrace&) = delete;

    // Saves and traces what the last tick left, as every tick's end does.
    void atTickEnd();

private:
    void write(const std::string& kind, const std::string& what);
    nlohmann::json shown();
    void moments();

    engine::Runtime& rt_;
    Session& game_;
    int fd_ = -1;
    nlohmann::json lastShown_;
    std::map<std::string, bool> under_;  // moments under way
    bool finLevel_ = false;
    engine::Scope scope_;
};

}  // namespace curavel
