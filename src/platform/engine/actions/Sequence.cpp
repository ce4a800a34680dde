/*
 * Plays child actions in order by mapping its own progress to seconds and handing the current
 * child its share. One update can finish several children, and each is started only when its turn
 * comes. Children are retained at creation and released in the destructor.
 */
#include "platform/engine/actions/Sequence.h"

namespace engine {

namespace {
// Seconds of slack, so that float rounding in the progress cannot keep a child from finishing.
constexpr double kEndTolerance = 1e-5;
}

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* sequence = new Sequence();
    float total = 0;
    for (FiniteTimeAction* action : actions) {
        if (!action) continue;
        action->retain();
        sequence->actions_.push_back(action);
        total += action->getDuration();
    }
    sequence->initWithDuration(total);
    sequence->autorelease();
    return sequence;
}

Sequence::~Sequence() {
    for (FiniteTimeAction* action : actions_) action->release();
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    if (currentStarted_ && current_ < actions_.size()) actions_[current_]->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

void Sequence::update(float t) {
    double time = static_cast<double>(t) * duration_;
    double start = 0;
    for (std::size_t i = 0; i < current_; ++i) start += actions_[i]->getDuration();
    // Every call below may stop this sequence (a call that removes the node): check after each.
    while (current_ < actions_.size() && !stopped_) {
        FiniteTimeAction* action = actions_[current_];
        double length = action->getDuration();
        if (!currentStarted_) {
            // Set before the start call, so that a stop made from inside it also reaches this
            // child.
            currentStarted_ = true;
            action->startWithTarget(target_);
            if (stopped_) return;
        }
        if (time + kEndTolerance >= start + length) {
            // The child gets its exact final state even when the frame overshoots its end.
            action->update(1);
            if (stopped_) return;
            action->stop();
            currentStarted_ = false;
            ++current_;
            start += length;
            continue;
        }
        // With children of 1 s and 3 s, progress 0.5 is second 2, so the second child gets (2 - 1)
        // / 3.
        action->update(static_cast<float>((time - start) / length));
        return;
    }
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* action : actions_) copies.push_back(action->clone());
    return create(copies);
}

}  // namespace engine
