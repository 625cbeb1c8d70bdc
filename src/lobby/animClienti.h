#pragma once
#include "lobby/lobbyCamera.h"
#include "lobby/lobbyWalks.h"
#include "engine/platform/screen.h"

namespace curavel {

// Walks a customer to a station along its fixed legs at constant speed, facing right,
// while the view pans along; at the end reports "corectStatie" when the station is the
// one the customer needs, else "gresitStatie".
class animClienti : public engine::Screen {
public:
    animClienti(engine::Runtime& rt, engine::DisplayObject& customer, engine::DisplayObject& lobby,
                const LobbyWalks& walks, const LobbyCamera& camera, int station, int needIndex);
    void stopView();

private:
    void leg(std::size_t n);
    bool pansOnLeg(int leg) const;

    engine::DisplayHandle customer_, lobby_;
    const LobbyWalks& walks_;
    const LobbyCamera& camera_;
    int station_, need_;
    engine::Tweens::Handle view_;
};

}  // namespace curavel
