#pragma once

#include <functional>

#include "platform/engine/actions/ActionInstant.h"

namespace engine {

// Calls a function once with the node running the action.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> function);
    void update(float t) override;
    CallFuncN* clone() const override;

private:
    std::function<void(Node*)> function_;
};

}  // namespace engine
