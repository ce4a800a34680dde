#pragma once

#include "platform/engine/actions/ActionInterval.h"

namespace engine {

// Runs an inner action with its progress reshaped by ease(t).
class ActionEase : public ActionInterval {
public:
    ~ActionEase() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionInterval* getInnerAction() const { return inner_; }

protected:
    bool initWithAction(ActionInterval* action);
    virtual float ease(float t) const = 0;
    ActionInterval* inner_ = nullptr;
};

}  // namespace engine
