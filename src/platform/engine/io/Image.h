#pragma once

#include <string>
#include <vector>

#include "platform/engine/base/Ref.h"

namespace engine {

// A decoded picture: 8-bit RGBA pixels, rows from the top, alpha not premultiplied.
class Image : public Ref {
public:
    // The largest side of a picture that is decoded. No picture of the app comes near it (it is
    // a phone's largest texture); a header can claim any size, and a few bytes could otherwise
    // make the decoder allocate gigabytes.
    static constexpr int kMaxSide = 4096;

    // Decodes PNG or JPEG bytes; false (and an empty image) for anything else, for a picture
    // larger than kMaxSide a side, and for bytes that PictureCheck finds unsafe to decode.
    bool initWithImageData(const unsigned char* data, std::size_t length);
    // Decodes a file given by absolute path or asset name.
    bool initWithImageFile(const std::string& name);
    // Takes raw RGBA pixels of the given size.
    bool initWithRawData(std::vector<unsigned char> rgba, int width, int height);

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    bool isEmpty() const { return pixels_.empty(); }
    const std::vector<unsigned char>& getData() const { return pixels_; }

    // Writes the picture in the format its name ends with: ".png" (with alpha) or ".jpg" /
    // ".jpeg" (quality 90, alpha dropped); false for other names or when writing fails.
    bool saveToFile(const std::string& path) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<unsigned char> pixels_;
};

}  // namespace engine
