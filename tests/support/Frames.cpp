/*
 * Drives the director's main loop by hand, so tests move frame time forward without waiting for
 * it.
 */
#include "support/Frames.h"

#include <cmath>

#include "platform/engine/scene/Director.h"

namespace torvi_test {

void advance(double seconds, float step) {
    // Rounds up to whole frames: 0.02 s at 1/60 s is 1.2, so 2 frames. The small tolerance stops a
    // quotient a hair above a whole number from adding a frame.
    int count = static_cast<int>(std::ceil(seconds / step - 1e-6));
    frames(count < 1 ? 1 : count, step);
}

void frames(int n, float step) {
    for (int i = 0; i < n; ++i) engine::Director::getInstance().mainLoop(step);
}

}  // namespace torvi_test
