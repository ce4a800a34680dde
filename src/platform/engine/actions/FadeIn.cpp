/*
 * A FadeTo with its end fixed at 255; clones keep only the duration.
 */
#include "platform/engine/actions/FadeIn.h"

namespace engine {

FadeIn* FadeIn::create(float duration) {
    auto* action = new FadeIn();
    action->initWithDuration(duration);
    action->to_ = 255;
    action->autorelease();
    return action;
}

FadeIn* FadeIn::clone() const { return create(duration_); }

}  // namespace engine
