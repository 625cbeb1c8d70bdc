#pragma once
#include "engine/platform/screen.h"

namespace curavel {

// A tool the child carries: while carried it follows the finger, centred on it, with the
// system pointer hidden; put away, it goes back to where the layout placed it.
class CarriedTool {
public:
    CarriedTool(engine::Screen& owner, engine::DisplayObject& tool);

    void pickUp();
    void putAway();
    // Stops following the finger and stays where it is (set down on what it treats).
    void letGo();
    bool carried() const;
    engine::DisplayObject& tool() const { return tool_; }
    // The working tip, the part that touches what the tool treats.
    engine::DisplayObject& tip() const { return tool_.at("hitMc"); }

private:
    engine::Screen& owner_;
    engine::DisplayObject& tool_;
    engine::Vec2 rest_;
};

}  // namespace curavel
