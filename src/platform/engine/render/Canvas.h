#pragma once

#include <cairo.h>

#include <string>

#include "platform/engine/io/Image.h"

namespace engine {

// A picture the renderer draws into: a cairo image of the design size (480 x 800 by default)
// whose drawing context works in design space, origin at the bottom left and y pointing up,
// as the nodes lay themselves out.
class Canvas {
public:
    static constexpr int kDesignWidth = 480;
    static constexpr int kDesignHeight = 800;

    explicit Canvas(int width = kDesignWidth, int height = kDesignHeight);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }

    // The drawing context, its transform reset to design space (y flipped) and no clip.
    cairo_t* context();
    cairo_surface_t* surface() const { return surface_; }

    // Fills the whole picture with one colour (components 0..255).
    void clear(int red, int green, int blue, int alpha = 255);

    // The picture as straight (not premultiplied) RGBA, rows from the top of the screen.
    Image toImage() const;
    // Writes the picture in the format its name ends with (".png", or ".jpg" / ".jpeg"); false
    // for another name or when the file cannot be written.
    bool saveToFile(const std::string& path) const;

private:
    int width_;
    int height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

}  // namespace engine
