#pragma once
#include <string>

#include "engine/platform/screen.h"

namespace curavel {

// A pop-up over the lobby with a title and a close button that reports "closeGame"; the
// mini-games open in it until their own screens exist.
class lobbyPopup : public engine::Screen {
public:
    lobbyPopup(engine::Runtime& rt, engine::DisplayObject& parent, const std::string& title);
    engine::DisplayObject& view() { return *view_; }

private:
    engine::DisplayPtr view_;
};

}  // namespace curavel
