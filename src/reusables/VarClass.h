#pragma once
#include <array>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/display/display_object.h"

namespace curavel {

class SaveData;
class adsClass;
class rateAppClass;

// The process-wide values of one run: set to these initial values at every start and
// never saved. One instance per running game, so tests can run many games at once.
struct VarClass {
    // Services and handles.
    std::unique_ptr<SaveData> saveDataObject;
    std::shared_ptr<rateAppClass> rateAppVar;
    std::shared_ptr<adsClass> adsEv;
    std::string _appID;
    std::string _idLog;
    engine::DisplayPtr _popSettings;
    engine::DisplayPtr _moreGames;

    // Where the player is.
    std::string _modul = "main";
    int _statie = 0;
    bool _finLevel = false;
    int _nrCliente = 0;

    // Customers on the chairs.
    std::array<int, 5> _arrLocuriScaune{0, 0, 0, 0, 0};
    std::array<int, 5> _arrOrdineClientiScaun{1, 2, 3, 4, 5};
    std::array<int, 5> _arrOrdineActiune{0, 0, 0, 0, 0};
    std::array<int, 5> _arrOrdineClienti{1, 2, 3, 4, 5};
    int _actiuneS = 0;
    // The customer in treatment: her chair (-1: none) and look, so that leaving the level
    // before its end seats her again.
    int _scaunTratat = -1;
    int _clientTratat = 1;

    // The shop's current selection.
    int _cat = 0;
    int _tmpElem = 0;
    int _tmpOb = 0;
    int _pretOb = 0;
    int _frameAnt = 0;
    bool _bolShop = false;
    bool _statieBol = false;

    // Lobby objects other screens change.
    std::vector<engine::DisplayHandle> _arrStatiiLobby;
    std::array<std::vector<engine::DisplayHandle>, 3> _arrElemente1Lobby;
    std::vector<engine::DisplayHandle> _arrElemente2Lobby;
    nlohmann::json _arrPretStatii;  // 5 lists of upgrade prices, "owned" at the current level
    engine::DisplayHandle _mcPunctaj;
    engine::DisplayHandle _mcTask, _mcTaskComplet;
    bool _taskBol = false;
    int _taskAles = 0;

    // Sound.
    int _vol = 1;
    int _volE = 1;

    // Results of the last treatment level, shown by its result page.
    std::vector<int> _arrElemDentist, _arrElemBones;
    // The injury visit's two wounds (instance names) and the plaster look on each.
    struct InjuryResult {
        std::array<std::string, 2> wounds;
        std::array<int, 2> plasters{0, 0};
    } _arrElemInjury;
    int _elemEye = 0;

    // Advertising.
    bool _videoBol = false;
};

}  // namespace curavel
