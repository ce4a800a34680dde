#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

// Owner of the frame loop, the only place where time moves. One frame, in order: deliver
// finished HTTP transfers, run the inbound pumps (Java-side answers), run timers then actions,
// apply a pending scene replacement, drain the autorelease pool, render.
class Director {
public:
    static Director& getInstance();

    void mainLoop(float dt);

    // Virtual seconds since start-up: the sum of the frame steps.
    double getTotalTime() const { return totalTime_; }
    std::uint64_t getFrameCount() const { return frameCount_; }

    // A pump runs once per frame after the HTTP completions and before the timers; it hands
    // over work that arrived from outside the main thread.
    using Pump = std::function<void()>;
    int addInboundPump(Pump pump);
    void removeInboundPump(int id);

    // Back to the state of a new process, for tests.
    void resetForTests();

private:
    Director() = default;

    double totalTime_ = 0;
    std::uint64_t frameCount_ = 0;
    int nextPumpId_ = 1;
    std::vector<std::pair<int, Pump>> pumps_;
};

}  // namespace engine
