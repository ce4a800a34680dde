/*
 * An instant action around a function without arguments; an empty function does nothing, and
 * clones get a copy of it.
 */
#pragma once

#include <functional>

#include "platform/engine/actions/ActionInstant.h"

namespace engine {

// Calls a function once.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    void update(float t) override;
    CallFunc* clone() const override;

private:
    std::function<void()> function_;
};

}  // namespace engine
