/*
 * Binding sets both target pointers; stopping clears only target_, so the original target stays
 * readable.
 */
#include "platform/engine/actions/Action.h"

namespace engine {

void Action::startWithTarget(Node* target) {
    target_ = target;
    originalTarget_ = target;
    stopped_ = false;
}

void Action::stop() {
    target_ = nullptr;
    stopped_ = true;
}

}  // namespace engine
