#pragma once

#include <string>

#include "platform/engine/base/Geometry.h"
#include "platform/engine/base/Ref.h"
#include "platform/engine/io/Image.h"

namespace engine {

// A picture ready to be drawn: the decoded pixels and the file they came from. Sprites share
// textures through the texture cache and retain the ones they show.
class Texture2D : public Ref {
public:
    // Takes a copy of the picture's pixels; false for an empty picture.
    bool initWithImage(const Image* image);

    int getPixelsWide() const { return image_.getWidth(); }
    int getPixelsHigh() const { return image_.getHeight(); }
    // The size in design units: one pixel is one unit.
    Size getContentSize() const {
        return Size(static_cast<float>(getPixelsWide()), static_cast<float>(getPixelsHigh()));
    }
    const Image& getImage() const { return image_; }

    // The picture file as it was asked for ("stars.png") and the file it was read from; both ""
    // for a texture made from a picture in memory.
    const std::string& getFileName() const { return fileName_; }
    const std::string& getPath() const { return path_; }
    void setSource(const std::string& fileName, const std::string& path) {
        fileName_ = fileName;
        path_ = path;
    }

private:
    Image image_;
    std::string fileName_;
    std::string path_;
};

}  // namespace engine
