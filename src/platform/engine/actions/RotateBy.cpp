/*
 * Turns a node by a fixed amount from the angle it has when the action starts. Progress is applied
 * to that stored angle rather than added up, so rounding errors do not build up between frames.
 */
#include "platform/engine/actions/RotateBy.h"

#include "platform/engine/scene/Node.h"

namespace engine {

RotateBy* RotateBy::create(float duration, float degrees) {
    auto* action = new RotateBy();
    action->initWithDuration(duration);
    action->delta_ = degrees;
    action->autorelease();
    return action;
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) start_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (target_) target_->setRotation(start_ + delta_ * t);
}

RotateBy* RotateBy::clone() const { return create(duration_, delta_); }

}  // namespace engine
