/*
 * Keeps two lists of shared timer entries, one for per-frame updates and one for keyed callbacks,
 * and advances both once per call of update(). Unscheduling a node or key only flags its entries;
 * update() sweeps flagged ones out before and after its passes. The passes run over copies of the
 * lists that point to the same entries, so a flag set by one callback stops a later timer in the
 * same frame. Entries do not retain their node, so its timers must be unscheduled before it is
 * destroyed.
 */
#include "platform/engine/scene/Scheduler.h"

#include <algorithm>

#include "platform/engine/scene/Director.h"

namespace engine {

namespace {
// Frame steps are floats: allow for their rounding when a timer is due.
constexpr double kDueTolerance = 1e-5;

template <typename List>
void dropRemoved(List& list) {
    // remove_if keeps the remaining entries in their order, which is the order they run in.
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& t) { return t->removed; }), list.end());
}
}  // namespace

void Scheduler::schedule(TimerCallback callback, Node* target, float interval, unsigned int repeat, float delay,
                         const std::string& key) {
    if (!target || !callback) return;
    if (interval < 0) interval = 0;
    for (auto& timer : timers_) {
        // Flagged entries are passed over, so a key unscheduled and scheduled again before the
        // sweep gets a fresh timer with its new callback, repeat and delay.
        if (!timer->removed && timer->target == target && timer->key == key) {
            // Already scheduled: only the interval changes.
            timer->interval = interval;
            return;
        }
    }
    auto timer = std::make_shared<Timer>();
    timer->target = target;
    timer->key = key;
    timer->callback = std::move(callback);
    timer->interval = interval;
    timer->repeat = repeat;
    timer->delay = std::max(0.f, delay);
    timer->delayDone = timer->delay <= 0;
    // update() skips the entry until it is given a frame number above this one, so a timer never
    // counts time from before it was added.
    timer->addedFrame = Director::getInstance().getFrameCount();
    timers_.push_back(std::move(timer));
}

void Scheduler::unschedule(const std::string& key, const Node* target) {
    for (auto& timer : timers_)
        if (timer->target == target && timer->key == key) timer->removed = true;
}

void Scheduler::unscheduleAllForTarget(const Node* target) {
    for (auto& timer : timers_)
        if (timer->target == target) timer->removed = true;
    for (auto& timer : updates_)
        if (timer->target == target) timer->removed = true;
}

bool Scheduler::isScheduled(const std::string& key, const Node* target) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const auto& t) { return !t->removed && t->target == target && t->key == key; });
}

void Scheduler::scheduleUpdate(Node* target) {
    // A second request is ignored, and the node keeps its place in the update order.
    for (auto& timer : updates_)
        if (!timer->removed && timer->target == target) return;
    auto timer = std::make_shared<Timer>();
    timer->target = target;
    timer->interval = 0;
    timer->repeat = kRepeatForever;
    timer->delay = 0;
    timer->delayDone = true;
    timer->addedFrame = Director::getInstance().getFrameCount();
    updates_.push_back(std::move(timer));
}

void Scheduler::unscheduleUpdate(const Node* target) {
    for (auto& timer : updates_)
        if (timer->target == target) timer->removed = true;
}

void Scheduler::unscheduleAll() {
    // Flag before clearing: update() may be walking its own copies, which keep the entries alive
    // and would otherwise still run them.
    for (auto& timer : timers_) timer->removed = true;
    for (auto& timer : updates_) timer->removed = true;
    timers_.clear();
    updates_.clear();
}

std::size_t Scheduler::timerCount() const {
    return std::count_if(timers_.begin(), timers_.end(), [](const auto& t) { return !t->removed; }) +
           std::count_if(updates_.begin(), updates_.end(), [](const auto& t) { return !t->removed; });
}

void Scheduler::update(float dt, std::uint64_t frame) {
    if (!updating_) {
        dropRemoved(timers_);
        dropRemoved(updates_);
    }
    updating_ = true;

    // Work on copies: a callback may add or remove timers of any node, its own included.
    auto updates = updates_;
    for (auto& timer : updates) {
        // The flag is tested first, because the node behind a removed entry may be gone and its
        // pointer must not be followed.
        if (timer->removed || timer->addedFrame >= frame || !timer->target->isRunning()) continue;
        Node* target = timer->target;
        // Held for the call, since update() may drop the last other reference to the node.
        target->retain();
        target->update(dt);
        target->release();
    }

    // Copied only after the updates have run, so it reflects what they scheduled or cleared.
    auto timers = timers_;
    for (auto& timer : timers) {
        if (timer->removed || timer->addedFrame >= frame || !timer->target->isRunning()) continue;
        timer->elapsed += dt;
        timer->sinceLastRun += dt;
        bool due = false;
        // With a delay of 2 and an interval of 0.5, the first run comes at 2 s and the next at 2.5
        // s. Without a delay, the first run waits one interval.
        if (!timer->delayDone) {
            if (timer->elapsed + kDueTolerance >= timer->delay) {
                timer->delayDone = true;
                timer->elapsed -= timer->delay;
                due = true;
            }
        } else if (timer->elapsed + kDueTolerance >= timer->interval) {
            // The remainder carries over to keep the pace: at interval 0.1, a 0.13 s frame leaves
            // 0.03. A 0.25 s frame leaves 0.15, still a whole interval, so it is reset to 0 below;
            // the callback is nevertheless told the full 0.25.
            timer->elapsed -= timer->interval;
            due = true;
        }
        if (!due) continue;
        // A timer runs at most once per frame; a backlog longer than one interval is dropped.
        if (timer->elapsed >= timer->interval) timer->elapsed = 0;
        // The due tolerance lets a timer run slightly early, which leaves a tiny negative
        // remainder.
        if (timer->elapsed < 0) timer->elapsed = 0;
        float sinceLast = static_cast<float>(timer->sinceLastRun);
        timer->sinceLastRun = 0;
        ++timer->runs;
        // The first run is not counted as a repeat: repeat 0 runs once, repeat 2 ends with the
        // third run.
        bool last = timer->repeat != kRepeatForever && timer->runs > timer->repeat;
        // Flagged before the callback runs, so the callback can schedule the same key again and
        // get a new entry.
        if (last) timer->removed = true;
        // The callback may destroy the node (and with it this timer's entry): keep both.
        TimerCallback callback = timer->callback;
        Node* target = timer->target;
        target->retain();
        callback(sinceLast);
        target->release();
    }

    updating_ = false;
    dropRemoved(timers_);
    dropRemoved(updates_);
}

}  // namespace engine
