/*
 * Reaches a fixed point by giving MoveBy the offset to it.
 */
#include "platform/engine/actions/MoveTo.h"

#include "platform/engine/scene/Node.h"

namespace engine {

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* action = new MoveTo();
    action->initWithDuration(duration);
    action->end_ = position;
    action->autorelease();
    return action;
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Must follow the base call, which sets start_: from 10 to 50 the offset is 40.
    delta_ = end_ - start_;
}

MoveTo* MoveTo::clone() const { return create(duration_, end_); }

}  // namespace engine
