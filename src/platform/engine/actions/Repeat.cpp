/*
 * Runs one retained inner action several times in a row, mapping overall progress to the current
 * run. The inner action is started anew for each run and stopped after it.
 */
#include "platform/engine/actions/Repeat.h"

namespace engine {

namespace {
constexpr double kEndTolerance = 1e-5;
}

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    auto* repeat = new Repeat();
    if (action) action->retain();
    repeat->inner_ = action;
    repeat->times_ = times;
    repeat->initWithDuration(action ? action->getDuration() * static_cast<float>(times) : 0);
    repeat->autorelease();
    return repeat;
}

Repeat::~Repeat() {
    if (inner_) inner_->release();
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    innerStarted_ = false;
}

void Repeat::stop() {
    if (inner_ && innerStarted_) inner_->stop();
    innerStarted_ = false;
    ActionInterval::stop();
}

void Repeat::update(float t) {
    if (!inner_) return;
    double length = inner_->getDuration();
    double time = static_cast<double>(t) * duration_;
    // One update may finish several runs. With 3 runs of 1 s, t = 0.9 is 2.7 s: two runs complete
    // and the third gets 0.7.
    while (completed_ < times_ && !stopped_) {
        if (!innerStarted_) {
            innerStarted_ = true;
            inner_->startWithTarget(target_);
            // Starting or updating the inner action may stop this one, so stopped_ is checked
            // after both.
            if (stopped_) return;
        }
        double start = completed_ * length;
        // Zero-length runs all finish in one update, without dividing by zero below.
        if (length <= 0 || time + kEndTolerance >= start + length) {
            inner_->update(1);
            if (stopped_) return;
            inner_->stop();
            innerStarted_ = false;
            ++completed_;
            continue;
        }
        inner_->update(static_cast<float>((time - start) / length));
        return;
    }
}

Repeat* Repeat::clone() const {
    return create(inner_ ? inner_->clone() : nullptr, times_);
}

}  // namespace engine
