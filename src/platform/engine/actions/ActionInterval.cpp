#include "platform/engine/actions/ActionInterval.h"

#include <algorithm>

namespace engine {

namespace {
// Frame steps are floats: an action whose end is this close counts as finished.
constexpr double kEndTolerance = 1e-5;
}  // namespace

bool ActionInterval::initWithDuration(float duration) {
    duration_ = std::max(0.f, duration);
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
}

bool ActionInterval::isDone() const {
    return elapsed_ + kEndTolerance >= duration_;
}

void ActionInterval::step(float dt) {
    if (stopped_) return;
    elapsed_ += dt;
    float t = (duration_ <= 0 || elapsed_ + kEndTolerance >= duration_)
                  ? 1.f
                  : static_cast<float>(std::clamp(elapsed_ / duration_, 0.0, 1.0));
    update(t);
}

}  // namespace engine
