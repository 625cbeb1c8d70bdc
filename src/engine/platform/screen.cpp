/*
 * Ends a screen's work first, then takes its adopted objects off the stage.
 */
#include "engine/platform/screen.h"

namespace engine {

Screen::~Screen() {
    scope_.cancelAll();
    for (auto& o : adopted_) o->removeFromParent();
    rt_.screenEnded(*this);
}

DisplayObject& Screen::adopt(DisplayPtr o) {
    adopted_.push_back(o);
    return *o;
}

}  // namespace engine
