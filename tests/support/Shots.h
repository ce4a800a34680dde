#pragma once

#include <string>
#include <vector>

namespace torvi_test {

// The folder of the tests' pictures, build/shots of the build tree (made when missing).
std::string shotsFolder();

// Writes what the screen shows to <shotsFolder>/<TestSuite>.<TestName>.png (with "-<suffix>"
// before ".png" when given, for several pictures in one test) and returns the path. The
// capture is drawn at the start of the next frame, so this runs one frame; a picture that could
// not be written fails the running test.
std::string saveShot(const std::string& suffix = "");

// A picture written by saveShot, read back to check a few colours of what a player sees.
class ShotPicture {
public:
    explicit ShotPicture(const std::string& path);
    int width() const { return width_; }
    int height() const { return height_; }
    // Red, green and blue at a design point (origin bottom-left); empty outside the picture.
    std::vector<int> colourAt(float x, float y) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<unsigned char> rgba_;
};

// Whether two colours differ by at most `tolerance` in every channel.
bool similarColour(const std::vector<int>& a, const std::vector<int>& b, int tolerance = 40);

// How well one colour stands out on another, as the usual contrast ratio of their luminances:
// 1 for equal colours, 21 for black on white; large text reads well from 3 on. 1 when either
// colour is missing.
double contrastRatio(const std::vector<int>& a, const std::vector<int>& b);

}  // namespace torvi_test
