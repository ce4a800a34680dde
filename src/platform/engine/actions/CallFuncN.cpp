/*
 * An instant action that passes its target to a stored function.
 */
#include "platform/engine/actions/CallFuncN.h"

namespace engine {

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    auto* action = new CallFuncN();
    action->function_ = std::move(function);
    action->autorelease();
    return action;
}

void CallFuncN::update(float) {
    if (stopped_ || !function_ || !target_) return;
    // The local copy stays valid even if the call destroys this action.
    auto function = function_;
    function(target_);
}

CallFuncN* CallFuncN::clone() const {
    return create(function_);
}

}  // namespace engine
