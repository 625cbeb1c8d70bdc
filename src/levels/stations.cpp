/*
 * Ties each station number to what its level needs and builds levels from that. A row's position
 * in the table is the station number, which the lobby and the saved record also use as their
 * index, so reordering rows changes which station a saved level belongs to. makeLevel picks the
 * row, moves the root to its scene, builds the layout there and hands the result to the row's
 * maker.
 */
#include "levels/stations.h"

#include "levels/bones/bonesSolver.h"
#include "levels/bones/levelBones.h"
#include "levels/dentist/dentistSolver.h"
#include "levels/dentist/levelDentist.h"
#include "levels/eye/eyeSolver.h"
#include "levels/eye/levelEye.h"
#include "levels/flu/fluSolver.h"
#include "levels/flu/levelFlu.h"
#include "levels/frame/levelScene.h"
#include "levels/injury/injurySolver.h"
#include "levels/injury/levelInjury.h"

namespace curavel {

// Adding a level: its folder under levels/, and its maker and solver on its line here.
const std::array<Station, 5>& stations() {
    // Built on the first call and kept for the whole run, so references to its rows stay valid.
    static const std::array<Station, 5> table = {{
        {"dentist", "level_dentist", "statie_hair", makeLevelOf<levelDentist>, autoplay::playDentist, 4, {1.5, 3}, {0, 1}},
        {"bones", "level_bones", "statie_make", makeLevelOf<levelBones>, autoplay::playBones, 4, {1.5, 1.5}, {0, 1}},
        {"injury", "level_injury", "statie_mani", makeLevelOf<levelInjury>, autoplay::playInjury, 4, {0.7, 1}, {1}},
        {"eye", "level_eye", "statie_pedi", makeLevelOf<levelEye>, autoplay::playEye, 4, {1.5, 1.5, 0.8}, {0, 1, 2}},
        {"flu", "level_flu", "statie_sol", makeLevelOf<levelFlu>, autoplay::playFlu, 5, {1.5, 1.5, 1.5, 0.5}, {0, 1, 2}},
    }};
    return table;
}

std::unique_ptr<engine::Screen> makeLevel(Game& game, engine::DisplayObject& root, int station, int look) {
    // The range test comes first because stationBuilt indexes the table unchecked. A refusal
    // leaves the root where it was.
    if (station < 0 || station > 4 || !stationBuilt(station)) return nullptr;
    auto& line = stations()[static_cast<std::size_t>(station)];
    root.gotoAndStop(line.scene);
    auto& scene = buildLevelScene(game, root, line.layout);
    return line.make(game, scene, look);
}

}  // namespace curavel
