#pragma once

#include "platform/engine/actions/Action.h"

namespace engine {

// An action spread over its duration: each step adds to the elapsed time and applies the
// progress elapsed / duration.
class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float duration);
    void startWithTarget(Node* target) override;
    bool isDone() const override;
    void step(float dt) override;
    double getElapsed() const { return elapsed_; }
    ActionInterval* clone() const override = 0;

protected:
    double elapsed_ = 0;
};

}  // namespace engine
