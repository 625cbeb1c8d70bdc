#pragma once
#include <memory>
#include <string>

#include "engine/platform/screen.h"
#include "reusables/ButtonClass.h"
#include "reusables/VarClass.h"

namespace curavel {

// The background music and its switch: plays the tune with 999 repeats; the switch
// pauses it at its position and resumes from there, then loops from the start again.
class playSoundB : public engine::Screen {
public:
    playSoundB(engine::Runtime& rt, VarClass& var, std::string sound, engine::DisplayObject& switchObj);
    void stopPlay();
    bool playing() const { return _playBol; }
    double lastPosition() const { return lastPosition_; }
    engine::Audio::Channel& channel() { return channel_; }

private:
    void playFromStart();
    void reiaSunet();

    VarClass& var_;
    std::string sound_;
    engine::Audio::Channel channel_;
    double lastPosition_ = 0;
    bool _playBol = false;
    engine::DisplayHandle _mcB;
    std::unique_ptr<ButtonClass> button_;
};

}  // namespace curavel
