#pragma once
#include "engine/platform/runtime.h"

#include <filesystem>
#include <memory>

namespace curavel {

class Main;

// One running game: the runtime it plays on and the shell that starts it. Tests start
// many of these in one process.
class Game {
public:
    Game(engine::Runtime& rt, std::filesystem::path recordDir);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Puts the shell on the stage; loading and the title follow tick by tick.
    void start();
    engine::Runtime& rt() { return rt_; }
    const std::filesystem::path& recordDir() const { return recordDir_; }
    Main* shell() { return main_.get(); }

private:
    engine::Runtime& rt_;
    std::filesystem::path recordDir_;
    std::unique_ptr<Main> main_;
};

}  // namespace curavel
