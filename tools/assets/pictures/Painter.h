#pragma once

#include <cairo.h>

#include <string>

#include "Manifest.h"

namespace torvi_pictures {

// Draws the pictures of the manifest with cairo (shapes) and Pango (captions, in the app's
// Roboto Condensed with the system's fallback fonts for symbols).
class Painter {
public:
    // A new ARGB image of the picture's size; the caller destroys it. Throws
    // std::runtime_error for an unknown shape.
    cairo_surface_t* paint(const PictureEntry& entry) const;

    // Writes an image as PNG, or as JPEG (flattened on white) when the name ends in ".jpg".
    static void save(cairo_surface_t* image, const std::string& path);

private:
    void drawShape(cairo_t* cr, const PictureEntry& entry) const;
    void drawCaption(cairo_t* cr, const PictureEntry& entry) const;
};

}  // namespace torvi_pictures
