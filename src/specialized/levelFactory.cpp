/*
 * Makes no level: the result is null whatever the arguments.
 */
#include "specialized/levelFactory.h"

namespace curavel {

std::unique_ptr<engine::Screen> makeLevel(Game&, engine::DisplayObject&, int, int) { return nullptr; }

}  // namespace curavel
