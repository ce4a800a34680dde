/*
 * Fades linearly from the opacity found at the start to a fixed end value.
 */
#include "platform/engine/actions/FadeTo.h"

#include <cmath>

#include "platform/engine/scene/Node.h"

namespace engine {

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
    auto* action = new FadeTo();
    action->initWithDuration(duration);
    action->to_ = opacity;
    action->autorelease();
    return action;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) from_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!target_) return;
    // From 55 to 255 at t = 0.5 this gives 155. Computed from the start value, so rounding does
    // not build up.
    float value = from_ + (static_cast<float>(to_) - from_) * t;
    target_->setOpacity(static_cast<std::uint8_t>(std::lround(value)));
}

FadeTo* FadeTo::clone() const { return create(duration_, to_); }

}  // namespace engine
