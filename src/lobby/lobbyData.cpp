/*
 * Reads the lobby's two JSON files, walks first and then rewards; the first one that fails ends
 * the load with a runtime_error that starts with that file's path.
 */
#include "lobby/lobbyData.h"

#include <fstream>
#include <stdexcept>

namespace curavel {

RewardTables RewardTables::load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file.string() + ": cannot read");
    try {
        auto j = nlohmann::json::parse(in);
        // A missing key throws here, so the in-class thresholds 16 and 41 never fill in for it.
        return {j.at("_arrBaniCompensatie"), j.at("_arrXP"), j.at("sadBelow").get<int>(),
                j.at("neutralBelow").get<int>()};
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(file.string() + ": " + e.what());
    }
}

LobbyData LobbyData::load(const std::filesystem::path& dataDir) {
    return {LobbyWalks::load(dataDir / "lobby_walks.json"), RewardTables::load(dataDir / "rewards.json")};
}

}  // namespace curavel
