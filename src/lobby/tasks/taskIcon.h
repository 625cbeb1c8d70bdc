#pragma once
#include <string>

#include "engine/display/display_object.h"

namespace curavel::tasks {

// Shows on `icon` (a task_icon layout) the picture of what a task of `type` asks for, so a
// child who cannot read still sees it: a flower, a station, a customer of that station, coins.
void showIcon(engine::DisplayObject& icon, const std::string& type);

}  // namespace curavel::tasks
