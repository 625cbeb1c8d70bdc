#pragma once
#include "engine/display/display_object.h"

#include <nlohmann/json.hpp>

namespace engine {

// The whole tree as JSON, one entry per object: path, look, visibility, opacity,
// position, scale and text. The game's own inspector.
nlohmann::json dumpTree(const DisplayObject& root);

}  // namespace engine
