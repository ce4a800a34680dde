/*
 * Saves the screen as a picture named after the running test, and reads pictures back to judge
 * their colours. The path that saveShot returns is what ShotPicture loads, and colourAt gives the
 * three channels that similarColour and contrastRatio compare. An empty vector stands for a
 * missing colour all along this path.
 */
#include "support/Shots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "platform/engine/io/Image.h"
#include "platform/engine/render/ScreenCapture.h"
#include "support/Frames.h"

namespace torvi_test {

namespace {

// Test names may hold "/" (parameterised tests): they become "_".
std::string fileNamePart(std::string text) {
    for (char& c : text)
        if (c == '/' || c == '\\' || c == ' ') c = '_';
    return text;
}

}  // namespace

std::string shotsFolder() {
    std::error_code error;
    // The error code keeps this from throwing; a folder that could not be made shows up when the
    // picture is written.
    std::filesystem::create_directories(TORVI_SHOTS_DIR, error);
    return TORVI_SHOTS_DIR;
}

std::string saveShot(const std::string& suffix) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // No test is current outside a running one, and the picture then gets a fixed name.
    std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "no-test";
    if (!suffix.empty()) name += "-" + suffix;
    std::string path = (std::filesystem::path(shotsFolder()) / (fileNamePart(name) + ".png")).string();
    bool called = false, written = false;
    engine::captureScreen(
        [&](bool succeeded, const std::string&) {
            called = true;
            written = succeeded;
        },
        path);
    // The callback writes to the two locals by reference, so the frame that calls it has to run
    // before this function returns.
    frames(1);
    if (!called || !written) ADD_FAILURE() << "the screen could not be written to " << path;
    return path;
}

ShotPicture::ShotPicture(const std::string& path) {
    engine::Image image;
    if (!image.initWithImageFile(path)) {
        ADD_FAILURE() << "the picture " << path << " cannot be read";
        // The size stays 0 x 0, so colourAt then gives an empty colour for every point.
        return;
    }
    width_ = image.getWidth();
    height_ = image.getHeight();
    rgba_ = image.getData();
}

std::vector<int> ShotPicture::colourAt(float x, float y) const {
    // Rows of the picture count from the top and design points from the bottom: with a height of
    // 640, y 0 reads row 639. One point is taken as one pixel.
    const int px = static_cast<int>(x), py = height_ - 1 - static_cast<int>(y);
    if (px < 0 || py < 0 || px >= width_ || py >= height_) return {};
    const unsigned char* p = &rgba_[static_cast<std::size_t>((py * width_ + px) * 4)];
    return {p[0], p[1], p[2]};
}

bool similarColour(const std::vector<int>& a, const std::vector<int>& b, int tolerance) {
    if (a.size() != 3 || b.size() != 3) return false;
    for (std::size_t i = 0; i < 3; ++i)
        if (std::abs(a[i] - b[i]) > tolerance) return false;
    return true;
}

double contrastRatio(const std::vector<int>& a, const std::vector<int>& b) {
    if (a.size() != 3 || b.size() != 3) return 1;
    auto luminance = [](const std::vector<int>& c) {
        double channel[3];
        for (std::size_t i = 0; i < 3; ++i) {
            double v = c[i] / 255.0;
            // Undoes the sRGB curve, because the weights below apply to linear light.
            channel[i] = v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        }
        return 0.2126 * channel[0] + 0.7152 * channel[1] + 0.0722 * channel[2];
    };
    double la = luminance(a), lb = luminance(b);
    // Dividing the lighter by the darker makes the order of the arguments irrelevant. White on
    // black is 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace torvi_test
