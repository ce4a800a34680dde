#include <gtest/gtest.h>

#include "host/FramePacer.h"

namespace {

TEST(HostFramePacer, AFrameGetsTheTimeThatPassedButNeverMoreThanAFewFrames) {
    double now = 100;
    host::FramePacer pacer([&] { return now; });
    EXPECT_FLOAT_EQ(pacer.step(), static_cast<float>(host::FramePacer::kFrame)) << "the first frame is one frame";
    now += 0.02;
    EXPECT_FLOAT_EQ(pacer.step(), 0.02f);
    now += 5;  // a stall
    EXPECT_FLOAT_EQ(pacer.step(), static_cast<float>(host::FramePacer::kLongestStep));
    now += 0.001;
    EXPECT_FLOAT_EQ(pacer.step(), 0.001f);
    // Back from waiting for events: the wait is not frame time.
    now += 60;
    pacer.restart();
    EXPECT_FLOAT_EQ(pacer.step(), static_cast<float>(host::FramePacer::kFrame));
}

}  // namespace
