#pragma once

#include <cairo.h>

#include <string>
#include <vector>

namespace torvi_pictures {

// Packs frames into one texture and describes them in the engine's sheet format: an XML
// property list with "frames" (name -> frame, offset, rotated, sourceColorRect, sourceSize)
// and "metadata" (format 2, textureFileName, size).
class SpriteSheet {
public:
    explicit SpriteSheet(std::string name) : name_(std::move(name)) {}
    ~SpriteSheet();
    SpriteSheet(const SpriteSheet&) = delete;
    SpriteSheet& operator=(const SpriteSheet&) = delete;

    // Takes ownership of the image.
    void add(const std::string& frameName, cairo_surface_t* image);

    // Writes <folder>/<name>.png and <folder>/<name>.plist.
    void write(const std::string& folder);

private:
    struct Frame {
        std::string name;
        cairo_surface_t* image;
        int x = 0, y = 0, w = 0, h = 0;
    };
    // Shelf packing, tallest first, 2 px apart; returns the texture size.
    void pack(int& width, int& height);

    std::string name_;
    std::vector<Frame> frames_;
};

}  // namespace torvi_pictures
