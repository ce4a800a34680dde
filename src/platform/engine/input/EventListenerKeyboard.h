/*
 * A listener that passes key presses and releases to two callbacks, which the dispatcher picks
 * between.
 */
#pragma once

#include <functional>

#include "platform/engine/input/EventKeyboard.h"
#include "platform/engine/input/EventListener.h"

namespace engine {

class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();
    EventListenerKeyboard() : EventListener(Type::KEYBOARD) {}

    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyPressed;
    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyReleased;

    EventListenerKeyboard* clone() const override;
    // One callback is enough to be attached; the dispatcher skips the empty one.
    bool checkAvailable() const override { return onKeyPressed || onKeyReleased; }
};

}  // namespace engine
