/*
 * Turns PNG or JPEG bytes into RGBA pixels held in memory, and writes such pixels back out as a
 * picture file. Bytes pass a signature test, the structure checks of PictureCheck and a limit on
 * the claimed size before the decoder sees them, and loading by file name takes the same path. An
 * empty pixel buffer marks an image without a picture. Failed decoding leaves the image in that
 * state, while refused raw pixels leave the earlier picture in place.
 */
#include "platform/engine/io/Image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cctype>
#include <climits>

#include "platform/engine/io/FileUtils.h"
#include "platform/engine/io/PictureCheck.h"

namespace engine {

namespace {

bool endsWith(std::string text, const std::string& suffix) {
    // The text is lowered but the suffix is not, so callers pass the suffix in lower case:
    // "Photo.PNG" matches ".png".
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool isPngOrJpeg(const unsigned char* data, std::size_t length) {
    static const unsigned char png[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (length >= sizeof png && std::equal(png, png + sizeof png, data)) return true;
    return length >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

}  // namespace

bool Image::initWithImageData(const unsigned char* data, std::size_t length) {
    width_ = height_ = 0;
    pixels_.clear();
    // The decoder takes its length as an int, hence the INT_MAX bound. The signature test also
    // guarantees that data[0] can be read below.
    if (!data || length == 0 || length > INT_MAX || !isPngOrJpeg(data, length)) return false;
    const bool jpeg = data[0] == 0xFF;
    if (jpeg ? !PictureCheck::jpegSegmentsSound(data, length) : !PictureCheck::pngChunksFit(data, length)) return false;
    int width = 0, height = 0, channels = 0;
    // The size the header claims, before the decoder allocates for it.
    if (!stbi_info_from_memory(data, static_cast<int>(length), &width, &height, &channels) || width > kMaxSide ||
        height > kMaxSide)
        return false;
    // The final 4 asks for four channels whatever the source holds, so a 2 by 3 picture gives 2 *
    // 3 * 4 = 24 bytes.
    unsigned char* decoded = stbi_load_from_memory(data, static_cast<int>(length), &width, &height, &channels, 4);
    if (!decoded) return false;
    pixels_.assign(decoded, decoded + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(decoded);
    width_ = width;
    height_ = height;
    return true;
}

bool Image::initWithImageFile(const std::string& name) {
    std::string bytes = FileUtils::getInstance().getDataFromFile(name);
    return initWithImageData(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

bool Image::initWithRawData(std::vector<unsigned char> rgba, int width, int height) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) return false;
    pixels_ = std::move(rgba);
    width_ = width;
    height_ = height;
    return true;
}

bool Image::saveToFile(const std::string& path) const {
    if (isEmpty()) return false;
    if (endsWith(path, ".png")) {
        // The last argument is the distance in bytes between row starts; the rows are packed, so
        // it is four times the width.
        return stbi_write_png(path.c_str(), width_, height_, 4, pixels_.data(), width_ * 4) != 0;
    }
    if (endsWith(path, ".jpg") || endsWith(path, ".jpeg")) {
        std::vector<unsigned char> rgb;
        rgb.reserve(static_cast<std::size_t>(width_) * height_ * 3);
        for (std::size_t i = 0; i < pixels_.size(); i += 4) rgb.insert(rgb.end(), &pixels_[i], &pixels_[i] + 3);
        return stbi_write_jpg(path.c_str(), width_, height_, 3, rgb.data(), 90) != 0;
    }
    return false;
}

}  // namespace engine
