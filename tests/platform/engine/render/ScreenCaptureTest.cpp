/*
 * Checks that screen captures are deferred: captureScreen returns before its callback has run, and
 * the callback arrives during a later frame with a success flag and the full path. The fixture
 * turns each callback into a Completion record, and the tests step frames by hand, then count and
 * compare the records. A separate test draws on a Canvas with cairo and reads the pixels back to
 * pin down size, orientation and blending.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/io/FileUtils.h"
#include "platform/engine/io/Image.h"
#include "platform/engine/render/Canvas.h"
#include "platform/engine/render/ScreenCapture.h"
#include "support/Frames.h"
#include "support/LogCapture.h"
#include "support/TestEnvironment.h"

namespace {

struct Completion {
    bool succeeded;
    std::string path;
};

class ScreenCaptureTest : public ::testing::Test {
protected:
    // A capture still waiting here would hold a callback that refers to a vector local to the
    // finished test body, so it must be dropped before another frame runs.
    void TearDown() override { engine::cancelPendingCapturesForTests(); }

    // The callback keeps a reference to the vector, not a copy, so the vector has to outlive the
    // capture.
    engine::CaptureCallback recordInto(std::vector<Completion>& completions) {
        return [&completions](bool ok, const std::string& path) { completions.push_back({ok, path}); };
    }
};

}  // namespace

TEST_F(ScreenCaptureTest, WritesAReadablePngOfTheDesignSizeIntoTheWritableFolderAtTheNextFrame) {
    std::vector<Completion> completions;
    engine::captureScreen(recordInto(completions), "vendalix_screenshot.png");
    EXPECT_TRUE(completions.empty()) << "the capture completes in a later frame, never inside the call";

    torvi_test::frames(1);
    // This is an assertion that stops the test, because the lines below index into the vector.
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_TRUE(completions[0].succeeded);
    EXPECT_EQ(completions[0].path, torvi_test::writableFolder() + "/vendalix_screenshot.png");

    engine::Image picture;
    ASSERT_TRUE(picture.initWithImageFile(completions[0].path));
    EXPECT_EQ(picture.getWidth(), 480);
    EXPECT_EQ(picture.getHeight(), 800);

    torvi_test::frames(3);
    EXPECT_EQ(completions.size(), 1u) << "each capture completes once";
}

TEST_F(ScreenCaptureTest, SeveralCapturesInOneFrameAllCompleteAndACaptureAskedByACallbackWaitsAFrame) {
    std::vector<Completion> completions;
    engine::captureScreen(recordInto(completions), "a.png");
    engine::captureScreen(
        [&](bool ok, const std::string& path) {
            completions.push_back({ok, path});
            engine::captureScreen(recordInto(completions), "c.png");
        },
        "b.png");
    // The first frame finishes a.png and b.png. The request for c.png is made while b.png is being
    // reported, so it is left for the second frame.
    torvi_test::frames(1);
    ASSERT_EQ(completions.size(), 2u);
    torvi_test::frames(1);
    ASSERT_EQ(completions.size(), 3u);
    for (const char* name : {"a.png", "b.png", "c.png"}) {
        EXPECT_TRUE(std::filesystem::exists(torvi_test::writableFolder() + "/" + name)) << name;
    }
}

TEST_F(ScreenCaptureTest, AFileThatCannotBeWrittenReportsFailureWithThePathAndLogsIt) {
    torvi_test::LogCapture log;
    std::vector<Completion> completions;
    const std::string folder = torvi_test::writableFolder();
    engine::captureScreen(recordInto(completions), "vendalix_screenshot.png");
    // The folder goes away after the request was accepted, so the failure has to be found when the
    // frame writes the file.
    std::filesystem::remove_all(folder);  // the writable folder is gone by the time the frame runs
    engine::captureScreen(recordInto(completions), "/nonexistent-folder/shot.png");

    torvi_test::frames(1);
    ASSERT_EQ(completions.size(), 2u);
    EXPECT_FALSE(completions[0].succeeded);
    EXPECT_EQ(completions[0].path, folder + "/vendalix_screenshot.png");
    EXPECT_FALSE(completions[1].succeeded);
    EXPECT_EQ(completions[1].path, "/nonexistent-folder/shot.png");
    EXPECT_TRUE(log.contains("/nonexistent-folder/shot.png"));
}

TEST(Canvas, DrawsInDesignSpaceWithTheOriginAtTheBottomLeft) {
    engine::Canvas canvas;
    cairo_t* cr = canvas.context();
    cairo_set_source_rgba(cr, 1, 0, 0, 1);
    cairo_rectangle(cr, 0, 0, 10, 20);  // the bottom-left corner of the screen
    cairo_fill(cr);
    cairo_set_source_rgba(cr, 0, 0, 1, 0.5);  // half-transparent blue over nothing
    cairo_rectangle(cr, 470, 790, 10, 10);
    cairo_fill(cr);

    engine::Image image = canvas.toImage();
    ASSERT_EQ(image.getWidth(), 480);
    ASSERT_EQ(image.getHeight(), 800);
    // Pixels are four bytes each in rows of 480, stored from the top row down. For (5, 799) the
    // offset is (799 * 480 + 5) * 4 = 1534100.
    auto at = [&](int x, int rowFromTop) {
        const unsigned char* p = &image.getData()[(static_cast<std::size_t>(rowFromTop) * 480 + x) * 4];
        return std::vector<int>{p[0], p[1], p[2], p[3]};
    };
    // The red box is 20 units high from the bottom edge, so it fills rows 780 to 799 and columns 0
    // to 9. Row 779 and column 11 lie just outside and show the black background.
    EXPECT_EQ(at(5, 799), (std::vector<int>{255, 0, 0, 255}));
    EXPECT_EQ(at(5, 780), (std::vector<int>{255, 0, 0, 255}));
    EXPECT_EQ(at(5, 779), (std::vector<int>{0, 0, 0, 255}));
    EXPECT_EQ(at(11, 799), (std::vector<int>{0, 0, 0, 255}));
    // Blue at half alpha over opaque black: the canvas stays opaque.
    EXPECT_EQ(at(475, 5), (std::vector<int>{0, 0, 128, 255}));
}
