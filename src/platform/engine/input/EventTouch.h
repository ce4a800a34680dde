/*
 * The event passed along with a touch: it carries only the phase, while the touch itself is a
 * separate callback argument.
 */
#pragma once

#include <vector>

#include "platform/engine/input/Event.h"

namespace engine {

class Touch;

class EventTouch : public Event {
public:
    enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };

    explicit EventTouch(EventCode code) : Event(Type::TOUCH), code_(code) {}
    EventCode getEventCode() const { return code_; }

private:
    EventCode code_;
};

}  // namespace engine
