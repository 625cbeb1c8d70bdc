#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>

#include "lobby/lobbyWalks.h"

namespace curavel {

// The reward tables: coins by station level and grade, XP by grade, the grade thresholds.
struct RewardTables {
    nlohmann::json coins, xp;
    int sadBelow = 16, neutralBelow = 41;

    static RewardTables load(const std::filesystem::path& file);
};

// What every lobby visit reads, loaded once when the game starts.
struct LobbyData {
    LobbyWalks walks;
    RewardTables rewards;

    static LobbyData load(const std::filesystem::path& dataDir);
};

}  // namespace curavel
