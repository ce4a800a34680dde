#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "play/session/SlotOwner.h"

// One callback slot of the real-time listener, bound by an owner. Binding replaces whatever
// was bound before; a slot whose owner is gone is empty. Calling an empty slot does nothing.
template <class... Args>
class Slot {
public:
    using Function = std::function<void(Args...)>;

    void bind(const SlotOwner& owner, Function function) {
        owner_ = owner.token();
        function_ = std::move(function);
    }
    void clear() {
        function_ = nullptr;
        owner_.reset();
    }
    bool isBound() const { return function_ && !owner_.expired(); }
    bool isBoundBy(const SlotOwner& owner) const {
        auto mine = owner_.lock();
        return function_ && mine && mine == owner.token().lock();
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
    std::weak_ptr<const void> owner_;
};
