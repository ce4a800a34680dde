/*
 * Runs child actions side by side, turning its own progress into seconds and scaling that to each
 * child's length. A flag per child records which have ended, so shorter ones are finished once and
 * then left alone. Children are retained at creation and released in the destructor.
 */
#include "platform/engine/actions/Spawn.h"

#include <algorithm>

namespace engine {

namespace {
constexpr double kEndTolerance = 1e-5;
}

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* spawn = new Spawn();
    float longest = 0;
    for (FiniteTimeAction* action : actions) {
        if (!action) continue;
        action->retain();
        spawn->actions_.push_back(action);
        longest = std::max(longest, action->getDuration());
    }
    spawn->initWithDuration(longest);
    spawn->autorelease();
    return spawn;
}

Spawn::~Spawn() {
    for (FiniteTimeAction* action : actions_) action->release();
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Clears the flags of an earlier run, so the same object can be started again.
    finished_.assign(actions_.size(), false);
    for (FiniteTimeAction* action : actions_) {
        action->startWithTarget(target);
        if (stopped_) return;
    }
}

void Spawn::stop() {
    for (std::size_t i = 0; i < actions_.size(); ++i)
        if (i < finished_.size() && !finished_[i]) actions_[i]->stop();
    // Marking all children finished keeps a second stop from reaching them again.
    finished_.assign(actions_.size(), true);
    ActionInterval::stop();
}

void Spawn::update(float t) {
    double time = static_cast<double>(t) * duration_;
    for (std::size_t i = 0; i < actions_.size() && !stopped_; ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction* action = actions_[i];
        double length = action->getDuration();
        // The tolerance lets the longest child finish even if rounding leaves the time just short
        // of its length.
        if (time + kEndTolerance >= length) {
            action->update(1);
            if (stopped_) return;
            action->stop();
            finished_[i] = true;
        } else {
            // With children of 1 s and 4 s, progress 0.5 is second 2: the first has finished and
            // this one gets 0.5.
            action->update(static_cast<float>(time / length));
        }
    }
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* action : actions_) copies.push_back(action->clone());
    return create(copies);
}

}  // namespace engine
