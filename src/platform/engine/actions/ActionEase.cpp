/*
 * Forwards start, stop and reshaped progress to a retained inner action, whose elapsed time is not
 * used.
 */
#include "platform/engine/actions/ActionEase.h"

namespace engine {

bool ActionEase::initWithAction(ActionInterval* action) {
    // Retaining before releasing keeps the action alive if it is already the inner one.
    if (action) action->retain();
    if (inner_) inner_->release();
    inner_ = action;
    return initWithDuration(action ? action->getDuration() : 0);
}

ActionEase::~ActionEase() {
    if (inner_) inner_->release();
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (inner_) inner_->startWithTarget(target);
}

void ActionEase::stop() {
    if (inner_ && !inner_->isStopped()) inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    if (inner_ && !stopped_) inner_->update(ease(t));
}

}  // namespace engine
