#include "platform/engine/actions/EaseBackOut.h"

namespace engine {

EaseBackOut* EaseBackOut::create(ActionInterval* action) {
    auto* ease = new EaseBackOut();
    ease->initWithAction(action);
    ease->autorelease();
    return ease;
}

float EaseBackOut::ease(float t) const {
    // The classic back curve: about 10% past the end near t = 0.6, exactly 1 at t = 1.
    constexpr float overshoot = 1.70158f;
    float u = t - 1;
    return u * u * ((overshoot + 1) * u + overshoot) + 1;
}

EaseBackOut* EaseBackOut::clone() const {
    return create(inner_ ? inner_->clone() : nullptr);
}

}  // namespace engine
