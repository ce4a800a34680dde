#pragma once

#include <cairo.h>

#include "platform/engine/2d/TextStyle.h"

namespace engine::drawing {

// A colour with components from 0 to 1, alpha included.
struct Rgba {
    double red = 1, green = 1, blue = 1, alpha = 1;
};

struct TextShadow {
    bool enabled = false;
    Rgba color{0, 0, 0, 1};
    double offsetX = 0, offsetY = 0;  // design units, y up
};

// Draws the style's text exactly as TextLayout lays it out, with the layout's top-left corner
// at the node-space point (left, top) of the current transform (y up). With a shadow, the same
// layout is drawn first in the shadow colour, moved by the shadow offset.
void drawText(cairo_t* cr, const TextStyle& style, double left, double top, const Rgba& color,
              const TextShadow& shadow = {});

}  // namespace engine::drawing
