#pragma once
#include <nlohmann/json.hpp>

#include "engine/display/display_object.h"

namespace engine {

// The whole tree as JSON, one entry per object: path, look, visibility, opacity,
// position, scale and text. The game's own inspector.
nlohmann::json dumpTree(const DisplayObject& root);

}  // namespace engine
