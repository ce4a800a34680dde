#pragma once

#include <functional>

#include "platform/engine/scene/Node.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
}  // namespace engine

namespace engine::ui {

// The base of the engine's ready-made controls. A touch-enabled widget takes the touches that
// begin inside its box while it and its ancestors are visible and enabled (unlike a bare touch
// listener, a hidden control ignores touches), swallows them, highlights while the finger stays
// inside, and reports a tap when the finger lifts inside. A widget inside another one (a button
// row of a list) also tells its ancestors about its touches, so a list can select the row.
class Widget : public Node {
public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;
    using ClickCallback = std::function<void(Ref* sender)>;

    Widget();
    ~Widget() override;

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    // A disabled widget ignores touches and shows its disabled look.
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return swallow_; }
    void setPropagateTouchEvents(bool propagate) { propagate_ = propagate; }

    void addTouchEventListener(TouchCallback callback) { touchCallback_ = std::move(callback); }
    void addClickEventListener(ClickCallback callback) { clickCallback_ = std::move(callback); }

    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted);

    // Whether the world point lies in the widget's box.
    virtual bool hitTest(const Vec2& worldPoint) const;
    // Whether this widget and every ancestor are visible.
    bool isShownOnScreen() const;
    // Whether the point lies inside every ancestor that clips what it shows (a list's rows
    // scrolled out of view are not touched).
    bool isInsideClippingAncestors(const Vec2& worldPoint) const;
    // Whether the widget shows only what lies inside its box.
    virtual bool isClippingEnabled() const { return false; }

    // A touch of a descendant widget, passed up from `sender`; the base passes it on upwards.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);

protected:
    // The highlight changed (the pressed look of buttons).
    virtual void onPressStateChanged() {}
    // A tap that ended inside the widget: the base calls the touch and click callbacks.
    virtual void releaseUpEvent();
    virtual void cancelUpEvent();
    // Every phase of a touch this widget took itself, after the highlight is updated.
    virtual void handleOwnTouch(TouchEventType /*type*/, Touch* /*touch*/) {}

    Widget* parentWidget() const;

private:
    bool onTouchBegan(Touch* touch, Event* event);
    void onTouchMoved(Touch* touch, Event* event);
    void onTouchEnded(Touch* touch, Event* event);
    void onTouchCancelled(Touch* touch, Event* event);
    void propagate(TouchEventType type, Touch* touch);

    EventListenerTouchOneByOne* listener_ = nullptr;
    bool touchEnabled_ = false;
    bool enabled_ = true;
    bool swallow_ = true;
    bool propagate_ = true;
    bool highlighted_ = false;
    TouchCallback touchCallback_;
    ClickCallback clickCallback_;
};

}  // namespace engine::ui
