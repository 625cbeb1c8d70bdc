#pragma once
#include <filesystem>
#include <memory>

#include "clinic/lobbyWalks.h"
#include "engine/platform/runtime.h"
#include "reusables/VarClass.h"

namespace curavel {

class Main;
class SaveData;
class shopTables;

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
    VarClass& var() { return var_; }
    // The lobby's walking paths and views, read once.
    const LobbyWalks& lobbyWalks();
    // The shop's price tables (data/prices.json).
    const shopTables& shop();
    // Opens the named save record in the record folder; it commits at every tick's end.
    std::unique_ptr<SaveData> openRecord(const std::string& name);

private:
    engine::Runtime& rt_;
    std::filesystem::path recordDir_;
    VarClass var_;
    std::unique_ptr<LobbyWalks> walks_;
    std::unique_ptr<shopTables> shop_;
    engine::Scope scope_;
    std::unique_ptr<Main> main_;
};

}  // namespace curavel
