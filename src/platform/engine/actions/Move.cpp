/*
 * Moves a node along a straight line. MoveTo turns its end point into an offset at the start and
 * leaves the stepping to MoveBy.
 */
#include "platform/engine/actions/Move.h"

#include "platform/engine/scene/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    auto* action = new MoveBy();
    action->initWithDuration(duration);
    action->delta_ = delta;
    action->autorelease();
    return action;
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) start_ = target->getPosition();
}

void MoveBy::update(float t) {
    // Set from the start point, so steps do not add up errors, but other position changes made
    // meanwhile are overwritten.
    if (target_) target_->setPosition(start_ + delta_ * t);
}

MoveBy* MoveBy::clone() const {
    return create(duration_, delta_);
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* action = new MoveTo();
    action->initWithDuration(duration);
    action->end_ = position;
    action->autorelease();
    return action;
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Needs start_, which the base call has just read.
    delta_ = end_ - start_;
}

MoveTo* MoveTo::clone() const {
    return create(duration_, end_);
}

}  // namespace engine
