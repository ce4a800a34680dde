#pragma once

#include <string>

namespace torvi_test {

// The folder of the tests' pictures, build/shots of the build tree (made when missing).
std::string shotsFolder();

// Writes what the screen shows to <shotsFolder>/<TestSuite>.<TestName>.png (with "-<suffix>"
// before ".png" when given, for several pictures in one test) and returns the path. The
// capture is drawn at the start of the next frame, so this runs one frame; a picture that could
// not be written fails the running test.
std::string saveShot(const std::string& suffix = "");

}  // namespace torvi_test
