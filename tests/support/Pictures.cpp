/*
 * Fills a raw buffer with one value at four bytes per pixel and saves it as an image; 2 by 3
 * pixels take 24 bytes.
 */
#include "support/Pictures.h"

#include <vector>

#include "platform/engine/io/Image.h"

namespace torvi_test {

bool writeGreyPicture(const std::string& path, int width, int height, unsigned char grey) {
    engine::Image image;
    if (!image.initWithRawData(std::vector<unsigned char>(static_cast<std::size_t>(width) * height * 4, grey), width,
                               height)) {
        return false;
    }
    return image.saveToFile(path);
}

}  // namespace torvi_test
