#pragma once
#include "engine/platform/screen.h"

namespace curavel {

class SaveData;

// The task list: drops in from above with the next tasks the allowance still covers (at
// most three, the current one highlighted, every counter at 0) and reports "closeTask"
// once it has gone back up after a tap on its close button, beside the list, or Back.
class taskBarClass : public engine::Screen {
public:
    static constexpr double kDrop = 600;

    taskBarClass(engine::Runtime& rt, engine::DisplayObject& parent, const SaveData& save);
    engine::DisplayObject& view() { return *taskMc_; }
    // The close button reacts once the pop-up has landed.
    bool closable() const { return closable_; }

private:
    void close();

    engine::DisplayPtr taskMc_;
    engine::Scope closeControls_;
    bool closable_ = false;
};

}  // namespace curavel
