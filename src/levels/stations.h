#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/screen.h"
#include "levels/frame/driver.h"

namespace curavel {

class Game;

// Builds a station's level on its freshly built scene, for the customer's look.
using LevelMaker = std::unique_ptr<engine::Screen> (*)(Game& game, engine::DisplayObject& scene, int look);
// Plays a started level through input alone, with option `options[r]` (0..2) on row r,
// up to and including the tap on the result page's Continue; false with `where` when stuck.
using LevelSolver = bool (*)(autoplay::Driver& d, const std::vector<int>& options, std::string& where);

// One line per station, in station order (0 dentist, 1 bones, 2 injury, 3 eye, 4 flu).
struct Station {
    const char* scene;   // the label of the game root's look that holds the level
    const char* layout;  // the level's layout
    const char* lobbyName;  // the station object in the lobby scene
    LevelMaker make;     // null while the level is not built: the station stays locked
    LevelSolver solve;
    int rows;            // option rows the solver chooses from
    // The walk from the chairs: seconds per leg, and the legs during which the view pans.
    std::vector<double> walkSeconds;
    std::vector<int> panLegs;
};

const std::array<Station, 5>& stations();
inline bool stationBuilt(int station) { return stations()[static_cast<std::size_t>(station)].make != nullptr; }

// Moves the root to the station's scene and builds its level under the level HUD. Null for
// a station whose level is not built.
std::unique_ptr<engine::Screen> makeLevel(Game& game, engine::DisplayObject& root, int station, int look);

}  // namespace curavel
