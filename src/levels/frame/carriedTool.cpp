/*
 * Ties a tool to the input's drag and pointer; the constructor notes the position to which
 * `putAway` returns it.
 */
#include "levels/frame/carriedTool.h"

namespace curavel {

using namespace engine;

CarriedTool::CarriedTool(Screen& owner, DisplayObject& tool)
    : owner_(owner), tool_(tool), rest_{tool.x(), tool.y()} {}

void CarriedTool::pickUp() {
    auto& input = owner_.rt().input();
    input.setPointerVisible(false);
    input.startDrag(tool_, std::nullopt, true);
}

void CarriedTool::putAway() {
    auto& input = owner_.rt().input();
    // Stops the drag just when it holds this tool, so another tool's drag goes on.
    if (carried()) input.stopDrag();
    input.setPointerVisible(true);
    tool_.setPosition(rest_.x, rest_.y);
}

void CarriedTool::letGo() {
    auto& input = owner_.rt().input();
    if (carried()) input.stopDrag();
    input.setPointerVisible(true);
}

bool CarriedTool::carried() const { return owner_.rt().input().dragging() == &tool_; }

}  // namespace curavel
