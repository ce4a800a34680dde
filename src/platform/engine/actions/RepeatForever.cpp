/*
 * Loops one inner action by passing frame time straight to its step and starting it again on the
 * same target each time it reports done. The inner action is retained at creation and released in
 * the destructor.
 */
#include "platform/engine/actions/RepeatForever.h"

#include <algorithm>

namespace engine {

RepeatForever* RepeatForever::create(ActionInterval* action) {
    auto* repeat = new RepeatForever();
    if (action) action->retain();
    repeat->inner_ = action;
    repeat->autorelease();
    return repeat;
}

RepeatForever::~RepeatForever() {
    if (inner_) inner_->release();
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (inner_) inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    if (inner_ && !inner_->isStopped()) inner_->stop();
    ActionInterval::stop();
}

void RepeatForever::step(float dt) {
    if (stopped_ || !inner_) return;
    inner_->step(dt);
    // The inner step may have stopped this action, and a restart would then revive it.
    if (stopped_ || !inner_->isDone()) return;
    // Start over, carrying the time beyond the end into the next round.
    double over = std::max(0.0, inner_->getElapsed() - inner_->getDuration());
    inner_->startWithTarget(target_);
    if (stopped_) return;
    // A 1 s round that reached 1.2 s gives 0.2 s to the next one.
    if (over > 0 && inner_->getDuration() > 0) inner_->step(static_cast<float>(over));
}

RepeatForever* RepeatForever::clone() const {
    return create(inner_ ? inner_->clone() : nullptr);
}

}  // namespace engine
