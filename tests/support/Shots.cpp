#include "support/Shots.h"

#include <gtest/gtest.h>

#include <filesystem>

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
    std::filesystem::create_directories(TORVI_SHOTS_DIR, error);
    return TORVI_SHOTS_DIR;
}

std::string saveShot(const std::string& suffix) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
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
    frames(1);
    if (!called || !written) ADD_FAILURE() << "the screen could not be written to " << path;
    return path;
}

}  // namespace torvi_test
