#include "platform/engine/actions/CallFunc.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function) {
    auto* action = new CallFunc();
    action->function_ = std::move(function);
    action->autorelease();
    return action;
}

void CallFunc::update(float) {
    if (stopped_ || !function_) return;
    // The call may stop this action (by removing its node): work on a copy.
    auto function = function_;
    function();
}

CallFunc* CallFunc::clone() const {
    return create(function_);
}

}  // namespace engine
