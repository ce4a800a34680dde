/*
 * An instant action that detaches its target from the parent.
 */
#include "platform/engine/actions/RemoveSelf.h"

#include "platform/engine/scene/Node.h"

namespace engine {

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* action = new RemoveSelf();
    action->cleanup_ = cleanup;
    action->autorelease();
    return action;
}

void RemoveSelf::update(float) {
    if (stopped_ || !target_) return;
    // Removal may stop this action and clear target_, so nothing is used after it.
    target_->removeFromParentAndCleanup(cleanup_);
}

RemoveSelf* RemoveSelf::clone() const {
    return create(cleanup_);
}

}  // namespace engine
