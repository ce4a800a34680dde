#pragma once

#include <functional>

namespace host {

// The time between the frames of the program: each frame is given the time that really passed
// since the one before, but never more than a few frames' worth (after a stall or a night in the
// background, timers and animations go on from where they were instead of jumping), and frames
// come no faster than 60 a second.
class FramePacer {
public:
    static constexpr double kFrame = 1.0 / 60.0;
    static constexpr double kLongestStep = 0.1;

    // `now` gives seconds on a steady clock (the real one by default).
    explicit FramePacer(std::function<double()> now = nullptr);

    // The step of the next frame: the seconds since the previous call, at most kLongestStep (one
    // kFrame for the first call).
    float step();
    // Sleeps until kFrame has passed since the previous step.
    void waitForNextFrame();
    // Forgets the time since the previous step (the loop waited for events on purpose).
    void restart();

private:
    std::function<double()> now_;
    double last_ = -1;
};

}  // namespace host
