#pragma once

#include <functional>
#include <vector>

#include "platform/engine/input/EventListener.h"

namespace engine {

class Event;
class Touch;

// Gets each touch on its own. The began callback claims the touch by returning true; only a
// claimed touch brings moved, ended and cancelled. With swallowing on, a claimed touch goes to
// no listener below; a touch that is not claimed always goes on.
class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();
    EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE) {}

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

    EventListenerTouchOneByOne* clone() const override;
    bool checkAvailable() const override { return static_cast<bool>(onTouchBegan); }

    // The touches this listener claimed and has not seen end yet.
    bool hasClaimed(const Touch* touch) const;

private:
    friend class EventDispatcher;
    bool swallow_ = false;
    std::vector<Touch*> claimed_;
};

}  // namespace engine
