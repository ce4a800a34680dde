#pragma once

#include "platform/engine/input/Event.h"

namespace engine {

class EventKeyboard : public Event {
public:
    // The keys the system tells apart; the phone's back key (Escape on a desktop) is KEY_BACK.
    enum class KeyCode { KEY_NONE, KEY_BACK, KEY_ESCAPE, KEY_ENTER, KEY_MENU, KEY_BACKSPACE, KEY_SPACE };

    EventKeyboard(KeyCode key, bool pressed) : Event(Type::KEYBOARD), key_(key), pressed_(pressed) {}
    KeyCode getKeyCode() const { return key_; }
    bool isPressed() const { return pressed_; }

private:
    KeyCode key_;
    bool pressed_;
};

}  // namespace engine
