#pragma once
#include "engine/platform/screen.h"
#include "reusables/VarClass.h"

namespace curavel {

// The settings pop-up: shows the one shared settings layout with the music and effects
// switches; reports "closePop" when closed. The opener removes it.
class settingsClass : public engine::Screen {
public:
    settingsClass(engine::Runtime& rt, VarClass& var, engine::DisplayObject& parent);
    ~settingsClass() override;
    engine::DisplayObject& view() { return *view_; }

private:
    void soundOnOff();
    void closePop();

    VarClass& var_;
    engine::DisplayPtr view_;
    bool closed_ = false;
};

}  // namespace curavel
