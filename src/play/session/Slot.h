#pragma once

#include <functional>
#include <utility>

#include "platform/engine/base/Liveness.h"

// One callback slot of the real-time listener, bound on behalf of an owner: a screen (any
// engine node) or a SlotOwner. Binding replaces whatever was bound before. Once the owner is
// gone its binding counts as empty, so a screen that goes leaves empty exactly the slots that
// still hold its bindings, and a binding a newer screen made stays. Calling an empty slot does
// nothing.
template <class... Args>
class Slot {
public:
    using Function = std::function<void(Args...)>;

    template <class Owner>
    void bind(const Owner& owner, Function function) {
        watch_ = owner.liveness();
        owner_ = &owner;
        function_ = std::move(function);
    }
    void clear() {
        function_ = nullptr;
        watch_ = engine::LivenessWatch();
        owner_ = nullptr;
    }
    bool isBound() const { return function_ && watch_.alive(); }
    template <class Owner>
    bool isBoundBy(const Owner& owner) const {
        return isBound() && owner_ == static_cast<const void*>(&owner);
    }

    // Runs the binding, if any, and says whether it ran. The binding may rebind or clear this
    // slot, or destroy the object that holds it, while it runs.
    bool operator()(Args... args) {
        if (!isBound()) {
            clear();
            return false;
        }
        Function function = function_;
        function(args...);
        return true;
    }

private:
    Function function_;
    engine::LivenessWatch watch_;
    const void* owner_ = nullptr;
};
