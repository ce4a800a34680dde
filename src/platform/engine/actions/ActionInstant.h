#pragma once

#include "platform/engine/actions/Action.h"

namespace engine {

// An action that happens at once: its first step applies it and finishes it.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return done_; }
    void step(float dt) override;
    ActionInstant* clone() const override = 0;

private:
    bool done_ = false;
};

}  // namespace engine
