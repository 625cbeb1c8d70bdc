#pragma once
#include <filesystem>
#include <memory>

#include "reusables/Game.h"
#include "shell/Main.h"

namespace curavel {

// One running game as the platform starts it: the game's context and the shell on top.
class Session {
public:
    Session(engine::Runtime& rt, std::filesystem::path recordDir);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Puts the shell on the stage; loading and the title follow tick by tick.
    void start(Main::Start order = Main::Start::AllFirst);
    // Ends the shell and makes the record's last commit, so the run can say what was saved.
    void finish();
    Game& game() { return game_; }
    Main* shell() { return main_.get(); }

private:
    Game game_;
    std::unique_ptr<Main> main_;
};

}  // namespace curavel
