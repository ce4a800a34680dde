#pragma once

#include "platform/engine/actions/ActionEase.h"

namespace engine {

// Overshoots the end a little and settles back on it (a popup sliding in).
class EaseBackOut : public ActionEase {
public:
    static EaseBackOut* create(ActionInterval* action);
    EaseBackOut* clone() const override;

protected:
    float ease(float t) const override;
};

}  // namespace engine
