#pragma once

namespace torvi_test {

// The frame step of the tests: 1/60 s, as on the phone.
inline constexpr float kFrameStep = 1.0f / 60.0f;

// Runs the frame loop for the given seconds of frame time in fixed steps (at least one frame).
void advance(double seconds, float step = kFrameStep);
// Runs exactly n frames.
void frames(int n, float step = kFrameStep);

}  // namespace torvi_test
