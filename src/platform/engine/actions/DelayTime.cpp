/*
 * Only the inherited elapsed time matters here: progress changes nothing, and negative seconds
 * become a zero wait.
 */
#include "platform/engine/actions/DelayTime.h"

namespace engine {

DelayTime* DelayTime::create(float seconds) {
    auto* action = new DelayTime();
    action->initWithDuration(seconds);
    action->autorelease();
    return action;
}

DelayTime* DelayTime::clone() const {
    return create(duration_);
}

}  // namespace engine
