#pragma once
#include <array>
#include <filesystem>
#include <vector>

#include "engine/core/geometry.h"

namespace curavel {

// Where customers walk and where the view looks, in lobby scene units (origin at the
// scene's centre); read from data/lobby_walks.json, drawn to match the lobby art.
struct LobbyWalks {
    double w = 0, h = 0;
    engine::Vec2 door, reception;
    std::array<engine::Vec2, 5> chairs;
    std::array<std::vector<engine::Vec2>, 5> legs;      // leg end points per station
    std::array<std::vector<engine::Vec2>, 5> legFocus;  // view focus per leg
    engine::Vec2 homeFocus, waitingFocus;
    std::array<engine::Vec2, 5> stationFocus;
    // The reception, the chairs and the entrance, where a previewed furnishing is shown.
    std::array<engine::Vec2, 3> furnishingFocus;
    // The ambulance emergency: where the view looks, where the ambulances drive, and, on the
    // stage, where its icon and bonus coin rest and are shown.
    engine::Vec2 ambulanceFocus, ambulance2Focus, amb1Away, amb2From, amb2To;
    engine::Vec2 iconRest, iconShown, bonusRest, bonusShown;

    static LobbyWalks load(const std::filesystem::path& file);
};

}  // namespace curavel
