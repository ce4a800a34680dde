#pragma once

#include <string>

namespace torvi_test {

// Writes a picture of one grey (every channel, alpha included, set to `grey`) at path, PNG or
// JPEG by its ending; false when it cannot be written.
bool writeGreyPicture(const std::string& path, int width, int height, unsigned char grey = 128);

}  // namespace torvi_test
