#pragma once
#include <memory>
#include <string>

#include "engine/core/geometry.h"

namespace engine {

enum class Align { Left, Center, Right };

struct TextStyle {
    double size = 24;
    Color color{255, 255, 255, 255};
    Align align = Align::Left;
    double w = 200, h = 40;  // the box, top-left at the object's origin
    bool bold = true;
};

// A text field's content and style; the renderer keeps its rasterised copy in `cache`.
struct TextField {
    std::string value;
    TextStyle style;
    std::shared_ptr<void> cache;
    std::string cacheKey;
};

}  // namespace engine
