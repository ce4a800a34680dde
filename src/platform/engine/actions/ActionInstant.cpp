/*
 * Applies an action in full, once per start.
 */
#include "platform/engine/actions/ActionInstant.h"

namespace engine {

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) {
    if (stopped_ || done_) return;
    // Set before update(), so a nested step() returns early.
    done_ = true;
    update(1);
}

}  // namespace engine
