#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/base/Geometry.h"
#include "platform/engine/input/EventKeyboard.h"
#include "platform/engine/input/EventTouch.h"

namespace engine {

class EventListener;
class EventListenerTouchOneByOne;
class Node;
class Touch;

// Hands touches and keys to listeners. Listeners with scene-graph priority are called in the
// reverse of drawing order (the top-most drawn node first), only while their node is running;
// a listener on an invisible node is called like any other (its handler checks visibility).
// Listeners with a fixed priority come before them when the priority is negative and after
// them when it is positive, lower first.
class EventDispatcher {
public:
    // The dispatcher of the director.
    static EventDispatcher& getInstance();

    // Retains the listener; it goes when the node is destroyed or its listeners are removed.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeAllEventListeners();
    // The listeners attached to a node, in the order they were added.
    std::vector<EventListener*> getListenersForTarget(const Node* node) const;
    std::size_t getListenerCount() const;

    // While disabled (scene transitions), nothing is dispatched.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Dispatches one touch phase; returns whether some listener claimed the touch (for BEGAN),
    // or whether some listener was still following it (for the other phases).
    bool dispatchTouch(EventTouch::EventCode code, Touch* touch);
    // Dispatches a key press or release to every keyboard listener.
    void dispatchKey(EventKeyboard::KeyCode key, bool pressed);

private:
    EventDispatcher() = default;
    std::vector<EventListener*> orderedListeners(int type) const;

    struct Entry {
        EventListener* listener;
        Node* node;
        int fixedPriority;
        std::uint64_t order;
    };
    std::vector<Entry> entries_;
    std::uint64_t nextOrder_ = 0;
    bool enabled_ = true;
};

}  // namespace engine
