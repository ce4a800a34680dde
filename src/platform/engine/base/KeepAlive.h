#pragma once

#include "platform/engine/base/Ref.h"

namespace engine {

// Holds one reference for as long as it lives: a handler that may release the object it runs
// for (a tap that removes its own button) cannot delete it under the caller's feet.
class KeepAlive {
public:
    explicit KeepAlive(Ref* object) : object_(object) {
        if (object_) object_->retain();
    }
    ~KeepAlive() {
        if (object_) object_->release();
    }
    KeepAlive(const KeepAlive&) = delete;
    KeepAlive& operator=(const KeepAlive&) = delete;

private:
    Ref* object_;
};

}  // namespace engine
