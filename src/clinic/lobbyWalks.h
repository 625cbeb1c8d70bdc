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

    static LobbyWalks load(const std::filesystem::path& file);
};

// The fixed walk to each station: leg durations in seconds.
inline const std::array<std::vector<double>, 5>& legDurations() {
    static const std::array<std::vector<double>, 5> d = {
        std::vector<double>{1.5, 3}, {1.5, 1.5}, {0.7, 1}, {1.5, 1.5, 0.8}, {1.5, 1.5, 1.5, 0.5}};
    return d;
}

// Whether the view pans during leg `leg` of the walk to `station`.
inline bool viewPansOnLeg(int station, int leg) {
    if (leg == 0) return station != 2;
    if (leg == 1) return true;
    if (leg == 2) return station == 3 || station == 4;
    return false;
}

}  // namespace curavel
