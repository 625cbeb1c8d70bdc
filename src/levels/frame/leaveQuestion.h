#pragma once
#include <memory>
#include <vector>

#include "engine/platform/screen.h"
#include "reusables/ButtonClass.h"

namespace curavel {

// "Leave the treatment?" without words: the house reports "goHome", the green button and
// Back report "closePop". Each answers once.
class leaveQuestion : public engine::Screen {
public:
    leaveQuestion(engine::Runtime& rt, engine::DisplayObject& parent);
    engine::DisplayObject& view() { return *view_; }

private:
    void answer(const char* report);

    engine::DisplayPtr view_;
    std::vector<std::unique_ptr<ButtonClass>> buttons_;
    bool answered_ = false;
};

}  // namespace curavel
