#pragma once

#include "platform/engine/base/Liveness.h"

// An owner of listener bindings for code that is not an engine node (every node is an owner
// already, through its own liveness()). Its bindings end with it.
class SlotOwner {
public:
    SlotOwner() = default;
    SlotOwner(const SlotOwner&) = delete;
    SlotOwner& operator=(const SlotOwner&) = delete;

    engine::LivenessWatch liveness() const { return token_.watch(); }

private:
    engine::LivenessToken token_;
};
