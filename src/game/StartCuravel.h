#pragma once
#include <memory>

#include "engine/platform/ad_network.h"
#include "engine/platform/rating_prompt.h"
#include "engine/platform/screen.h"
#include "lobby/lobbyData.h"
#include "reusables/effectSound.h"

namespace curavel {

class Game;
class playSoundB;
class settingsClass;
class Curavel;

// The title screen and the game module's root (look 1 title, look 2 lobby, then the
// level scenes). Lives for the whole run: it holds the music and the shared settings.
class StartCuravel : public engine::Screen {
public:
    StartCuravel(Game& game, engine::DisplayObject& root);
    ~StartCuravel() override;

    void addStage();
    void enableGame();
    void disableGame();
    void settingsGames();
    void closePop();
    void goGame();
    void goStartGame();
    // Ends the lobby visit and starts the station's level, after the current dispatch.
    void startLevel(int station, int look);
    engine::Screen* level() { return level_.get(); }
    int levelsStarted() const { return levelsStarted_; }
    void soundButton();

    engine::DisplayObject& root() { return root_; }
    playSoundB* music() { return music_.get(); }
    Curavel* lobby() { return lobby_.get(); }
    EffectChannel& effects() { return effects_; }

private:
    void updateStage();
    void enterLobby();

    Game& game_;
    engine::DisplayObject& root_;
    LobbyData lobbyData_;
    // The services outlive their wrappers (held in VarClass) for the whole run.
    std::unique_ptr<engine::AdNetwork> adNetwork_;
    std::unique_ptr<engine::RatingPrompt> ratingPrompt_;
    EffectChannel effects_;
    std::unique_ptr<playSoundB> music_;
    std::unique_ptr<settingsClass> settings_;
    std::unique_ptr<Curavel> lobby_;
    std::unique_ptr<engine::Screen> level_;
    std::vector<std::function<void()>> afterSettings_;
    bool enabled_ = false;
    int levelsStarted_ = 0;
};

}  // namespace curavel
