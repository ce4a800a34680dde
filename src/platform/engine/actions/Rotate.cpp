/*
 * Turns a node by interpolating from the angle read at start: the angle set is start plus delta
 * times progress. One class is given the delta, while the other derives it from a target angle
 * when it starts.
 */
#include "platform/engine/actions/Rotate.h"

#include <cmath>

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

RotateBy* RotateBy::clone() const {
    return create(duration_, delta_);
}

RotateTo* RotateTo::create(float duration, float degrees) {
    auto* action = new RotateTo();
    action->initWithDuration(duration);
    action->end_ = degrees;
    action->autorelease();
    return action;
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    // Start from the current angle brought into (-360, 360) and take the shorter way.
    start_ = std::fmod(target->getRotation(), 360.f);
    delta_ = end_ - start_;
    delta_ = std::fmod(delta_, 360.f);
    if (delta_ > 180) delta_ -= 360;
    if (delta_ < -180) delta_ += 360;
}

void RotateTo::update(float t) {
    if (target_) target_->setRotation(start_ + delta_ * t);
}

RotateTo* RotateTo::clone() const {
    return create(duration_, end_);
}

}  // namespace engine
