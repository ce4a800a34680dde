#pragma once

#include "platform/engine/actions/ActionInterval.h"

namespace engine {

// Waits; used in a sequence before what comes next.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float seconds);
    void update(float) override {}
    DelayTime* clone() const override;
};

}  // namespace engine
