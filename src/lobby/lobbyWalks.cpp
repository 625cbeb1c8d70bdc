/*
 * Reads the lobby's walking and view points from one JSON file into a LobbyWalks value that is
 * returned only when complete. A missing key, a value of the wrong kind or a wrong number of legs
 * throws, and the error is passed on with the file's path in front. The leg counts are checked
 * against the station table, so that table and the file have to change together.
 */
#include "lobby/lobbyWalks.h"

#include "levels/stations.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace curavel {

namespace {
engine::Vec2 point(const nlohmann::json& j) { return {j.at(0).get<double>(), j.at(1).get<double>()}; }
}  // namespace

LobbyWalks LobbyWalks::load(const std::filesystem::path& file) {
    std::ifstream in(file);
    // Thrown outside the try block, so the path is put in front once, not twice.
    if (!in) throw std::runtime_error(file.string() + ": cannot read");
    LobbyWalks w;
    try {
        auto j = nlohmann::json::parse(in);
        w.w = j.at("size").at(0).get<double>();
        w.h = j.at("size").at(1).get<double>();
        w.door = point(j.at("door"));
        w.reception = point(j.at("reception"));
        for (std::size_t i = 0; i < 5; ++i) {
            w.chairs[i] = point(j.at("chairs").at(i));
            for (auto& p : j.at("legs").at(i)) w.legs[i].push_back(point(p));
            for (auto& p : j.at("legFocus").at(i)) w.legFocus[i].push_back(point(p));
            w.stationFocus[i] = point(j.at("stationFocus").at(i));
            // A station with two walkSeconds entries takes exactly two legs and two focus points.
            if (w.legs[i].size() != stations()[i].walkSeconds.size() || w.legFocus[i].size() != w.legs[i].size())
                throw std::runtime_error("station " + std::to_string(i) + " needs " +
                                         std::to_string(stations()[i].walkSeconds.size()) + " legs and focus points");
        }
        w.homeFocus = point(j.at("homeFocus"));
        w.waitingFocus = point(j.at("waitingFocus"));
        // This order fixes the indexes of furnishingFocus: 0 the reception, 1 the chairs, 2 the
        // entrance.
        const char* furnishings[3] = {"receptie", "scaune", "usa"};
        for (std::size_t i = 0; i < 3; ++i) w.furnishingFocus[i] = point(j.at("objectFocus").at(furnishings[i]));
        w.ambulanceFocus = point(j.at("ambulanceFocus"));
        w.ambulance2Focus = point(j.at("ambulance2Focus"));
        w.amb1Away = point(j.at("amb1Away"));
        w.amb2From = point(j.at("amb2From"));
        w.amb2To = point(j.at("amb2To"));
        w.iconRest = point(j.at("iconRest"));
        w.iconShown = point(j.at("iconShown"));
        w.bonusRest = point(j.at("bonusRest"));
        w.bonusShown = point(j.at("bonusShown"));
    } catch (const std::exception& e) {
        throw std::runtime_error(file.string() + ": " + e.what());
    }
    return w;
}

}  // namespace curavel
