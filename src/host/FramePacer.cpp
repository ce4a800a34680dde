/*
 * Measures each frame's step and sleeps off what is left of it. Both work from last_, the time of
 * the latest step, where a negative value means there is none yet.
 */
#include "host/FramePacer.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace host {

FramePacer::FramePacer(std::function<double()> now) : now_(std::move(now)) {
    if (!now_) {
        now_ = [] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        };
    }
}

float FramePacer::step() {
    double now = now_();
    double elapsed = last_ < 0 ? kFrame : now - last_;
    last_ = now;
    // A 0.25 s stall yields 0.1, and a clock that ran backwards yields 0.
    return static_cast<float>(std::clamp(elapsed, 0.0, kLongestStep));
}

void FramePacer::waitForNextFrame() {
    if (last_ < 0) return;
    double left = last_ + kFrame - now_();
    if (left > 0) std::this_thread::sleep_for(std::chrono::duration<double>(left));
}

void FramePacer::restart() {
    last_ = -1;
}

}  // namespace host
