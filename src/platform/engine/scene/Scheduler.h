#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/scene/Node.h"

namespace engine {

// The timers of all nodes, by node and key. A node's timers advance only while the node is
// running; those added during a frame start counting at the next one. Per-frame updates run
// before keyed timers, each group in the order it was scheduled.
class Scheduler {
public:
    void schedule(TimerCallback callback, Node* target, float interval, unsigned int repeat, float delay,
                  const std::string& key);
    void unschedule(const std::string& key, const Node* target);
    void unscheduleAllForTarget(const Node* target);
    bool isScheduled(const std::string& key, const Node* target) const;
    void scheduleUpdate(Node* target);
    void unscheduleUpdate(const Node* target);
    void unscheduleAll();

    // Advances every timer by dt (the frame loop's job).
    void update(float dt, std::uint64_t frame);
    std::size_t timerCount() const;

private:
    struct Timer {
        Node* target;
        std::string key;
        TimerCallback callback;
        double interval;
        unsigned int repeat;
        double delay;
        double elapsed = 0;
        double sinceLastRun = 0;
        unsigned int runs = 0;
        bool delayDone = false;
        bool removed = false;
        std::uint64_t addedFrame = 0;
    };
    std::vector<std::shared_ptr<Timer>> updates_;
    std::vector<std::shared_ptr<Timer>> timers_;
    bool updating_ = false;
};

}  // namespace engine
