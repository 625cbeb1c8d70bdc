#pragma once
#include <memory>

#include "engine/platform/screen.h"
#include "reusables/effectSound.h"
#include "screens/spin/spinPrizes.h"

namespace curavel {

class Game;
class animWinClass;

// The spin wheel over the lobby: the lever `maneta` is pulled down look by look; at look 9
// a spin is used, the lever springs back, the strip rolls its laps and stops on the drawn
// prize, and the win pop-up credits it on screen. Reports "closeGame" when closed.
class spinGameClass : public engine::Screen {
public:
    static constexpr int kPulled = 9;
    static constexpr double kRow = 65, kLap = 13 * kRow;
    static constexpr double kPullStep = 5;  // finger travel per tick that moves the lever a look
    static constexpr std::int64_t kReturnMs = 10, kPopUpMs = 1000;

    spinGameClass(Game& game, engine::DisplayObject& root);
    ~spinGameClass() override;

    engine::DisplayObject& view() { return *spinMc_; }
    void enableGame();
    void disableGame();

    // What tests read.
    bool enabled() const { return enabled_; }
    // The drawn prize index, or -1 before the first pull completes.
    int prize() const { return _prize; }
    int laps() const { return _nrRun; }
    double stripOffset() const;

private:
    engine::DisplayObject& part(const char* name) { return spinMc_->at(name); }
    engine::DisplayObject& strip() { return spinMc_->at("mcPrize/mc"); }
    void pressManeta();
    void pullTick();
    void endPull();
    void pullComplete();
    void leverBack();
    void startRoll();
    void nextRun();
    void tickPointer();
    void stopped();
    void showPopUp();
    void closePopUp();
    void closeGame();
    void showSpins();

    Game& game_;
    engine::DisplayObject& root_;
    engine::DisplayPtr spinMc_, popUp_;
    std::unique_ptr<animWinClass> rain_;
    EffectChannel leverChannel_, rollChannel_, winChannel_;
    bool enabled_ = false;
    bool _dragBol = false, _finBol = false, _firstRot = true, _bolSound = true;
    double _currY = 0;
    int _nrRun = 0, _rot = 0, _prize = -1;
    engine::Scope controls_, pull_, popControls_;
};

}  // namespace curavel
