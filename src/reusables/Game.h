#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/runtime.h"
#include "reusables/VarClass.h"
#include "reusables/shopTables.h"

namespace curavel {

class SaveData;
class hintOnShow;

// What a lower screen asks of the one above it. The game root fills these in; a screen
// never reaches up to its owner's class.
struct GameHooks {
    // Ends the lobby visit and starts the station's level with the customer's look.
    std::function<void(int station, int look)> startLevel;
    // Leaves the level for a fresh lobby visit.
    std::function<void()> backToLobby;
    // An effect sound that outlives the screen that starts it (a level replacing the lobby).
    std::function<void(const std::string&)> lastingEffect;
    // Opens the settings pop-up over whatever shows; it stays, across screens, until its X.
    std::function<void()> openSettings;
    // Runs `fn` now, or once the settings pop-up has closed: one pop-up at a time.
    std::function<void(std::function<void()> fn)> whenNoPopUp;
    // Whatever of the start still runs in the title's ticks runs now, as a load that what is
    // deferred waits for; false when nothing was left.
    std::function<bool()> finishStart;
};

// One running game's context: the runtime it plays on, its process-wide values, the
// tables read at start and the hooks upward. Tests start many of these in one process.
class Game {
public:
    Game(engine::Runtime& rt, std::filesystem::path recordDir);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    engine::Runtime& rt() { return rt_; }
    const std::filesystem::path& recordDir() const { return recordDir_; }
    VarClass& var() { return var_; }
    GameHooks& hooks() { return hooks_; }
    // The shop's price tables (data/prices.json).
    const shopTables& shop() const { return shop_; }
    // Opens the named save record in the record folder; it commits at every tick's end.
    std::unique_ptr<SaveData> openRecord(const std::string& name);
    // The one hint on show, whichever screen shows it.
    hintOnShow& hint() { return *hint_; }

private:
    engine::Runtime& rt_;
    std::filesystem::path recordDir_;
    VarClass var_;
    shopTables shop_;
    GameHooks hooks_;
    engine::Timers::Handle retry_;  // the next try of a save that met a lock
    std::unique_ptr<hintOnShow> hint_;
    engine::Scope scope_;
};

}  // namespace curavel
