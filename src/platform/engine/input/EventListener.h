#pragma once

#include "platform/engine/base/Ref.h"

namespace engine {

class Node;

// Receives events from the dispatcher. A listener is attached once; attach a clone() to give
// another node the same behaviour.
class EventListener : public Ref {
public:
    enum class Type { TOUCH_ONE_BY_ONE, KEYBOARD };

    explicit EventListener(Type type) : type_(type) {}
    Type getType() const { return type_; }

    virtual EventListener* clone() const = 0;
    // Whether it has what it needs to be attached (touch listeners need a began callback).
    virtual bool checkAvailable() const { return true; }

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Set by the dispatcher.
    Node* getAssociatedNode() const { return node_; }
    bool isRegistered() const { return registered_; }
    int getFixedPriority() const { return fixedPriority_; }

private:
    friend class EventDispatcher;
    Type type_;
    bool enabled_ = true;
    bool registered_ = false;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
};

}  // namespace engine
