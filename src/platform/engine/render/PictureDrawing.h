#pragma once

#include <cairo.h>

#include <cstdint>

#include "platform/engine/io/Image.h"

namespace engine::drawing {

// A rectangle of picture pixels, x and y from the picture's top-left corner.
struct PixelRect {
    double x = 0, y = 0, width = 0, height = 0;
};

// A cairo picture of the image's pixels (premultiplied, as cairo draws them); null for an empty
// image. The caller owns the returned reference.
cairo_surface_t* createSurface(const Image& image);

// The picture with every pixel's colour multiplied by (red, green, blue); the caller owns it.
cairo_surface_t* createTintedSurface(cairo_surface_t* picture, std::uint8_t red, std::uint8_t green, std::uint8_t blue);

// Draws `source` of the picture upright into the node-space box (x, y, width, height) of the
// current transform (y up), at the given opacity (0..1). `source` has the frame's upright size;
// a rotated frame is stored turned a quarter clockwise (its pixels then span source.height
// across and source.width down from source.x, source.y) and is turned back while drawing.
void drawPicture(cairo_t* cr, cairo_surface_t* picture, const PixelRect& source, bool rotated, double x, double y,
                 double width, double height, double opacity);

// Draws `source` as a nine-slice picture stretched to width x height with its bottom-left corner
// at the node-space origin: the corners keep their size, the edges stretch along their length
// and the centre both ways. `centre` is the stretchable middle, in pixels of `source`; corners
// shrink in proportion when the box is smaller than the two of them.
void drawNineSlice(cairo_t* cr, cairo_surface_t* picture, const PixelRect& source, const PixelRect& centre,
                   double width, double height, double opacity);

}  // namespace engine::drawing
