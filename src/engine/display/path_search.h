#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/display_object.h"

namespace engine {

struct PathMatch {
    DisplayObject* object;
    std::string path;  // from just below the root
};

// The objects on show below `root` (present, visible all the way up, drawing something) whose
// path ends in `suffix` made of whole names: "popSettings/btX" finds
// "StartCuravel/settingsClass/popSettings/btX" but not ".../xpopSettings/btX".
std::vector<PathMatch> findOnShow(DisplayObject& root, std::string_view suffix);

}  // namespace engine
