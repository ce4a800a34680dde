/*
 * Turns the raw touches of one listener into highlight changes, callbacks and taps for a control.
 * setTouchEnabled creates and registers the listener, whose four handlers follow a touch from
 * began to ended or cancelled. Each phase goes to the widget's own hook, then to the nearest
 * widget above it, then to the user's callback. The highlight flag doubles as the record of
 * whether the finger is inside, and it alone decides at the end between a tap and a cancel.
 */
#include "platform/engine/ui/Widget.h"

#include "platform/engine/base/KeepAlive.h"
#include "platform/engine/input/EventDispatcher.h"
#include "platform/engine/input/EventListenerTouchOneByOne.h"
#include "platform/engine/input/Touch.h"
#include "platform/engine/scene/Director.h"

namespace engine::ui {

Widget::Widget() = default;

Widget::~Widget() {
    // The listener's callbacks hold a bare this, so the dispatcher must drop it before the widget
    // is gone; release pairs with the retain in setTouchEnabled.
    if (listener_) {
        Director::getInstance().getEventDispatcher().removeEventListener(listener_);
        listener_->release();
    }
}

void Widget::setTouchEnabled(bool enabled) {
    if (enabled == touchEnabled_) return;
    touchEnabled_ = enabled;
    EventDispatcher& dispatcher = Director::getInstance().getEventDispatcher();
    if (!enabled) {
        if (listener_) dispatcher.removeEventListener(listener_);
        return;
    }
    // Built on the first enabling and kept while disabled, so enabling again only has to register
    // it.
    if (!listener_) {
        listener_ = EventListenerTouchOneByOne::create();
        listener_->retain();
        listener_->setSwallowTouches(swallow_);
        listener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
        listener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
        listener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
        listener_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    }
    if (!listener_->isRegistered()) dispatcher.addEventListenerWithSceneGraphPriority(listener_, this);
}

void Widget::setSwallowTouches(bool swallow) {
    swallow_ = swallow;
    if (listener_) listener_->setSwallowTouches(swallow);
}

void Widget::setHighlighted(bool highlighted) {
    if (highlighted == highlighted_) return;
    highlighted_ = highlighted;
    onPressStateChanged();
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    Vec2 local = convertToNodeSpace(worldPoint);
    return Rect(Vec2::ZERO, getContentSize()).containsPoint(local);
}

bool Widget::isShownOnScreen() const {
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

bool Widget::isInsideClippingAncestors(const Vec2& worldPoint) const {
    for (const Node* node = getParent(); node; node = node->getParent()) {
        const auto* widget = dynamic_cast<const Widget*>(node);
        // The walk starts at the parent, so the widget's own clipping plays no part here.
        if (widget && widget->isClippingEnabled() && !widget->hitTest(worldPoint)) return false;
    }
    return true;
}

Widget* Widget::parentWidget() const {
    for (Node* node = getParent(); node; node = node->getParent()) {
        if (auto* widget = dynamic_cast<Widget*>(node)) return widget;
    }
    return nullptr;
}

void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    if (Widget* parent = parentWidget()) parent->interceptTouchEvent(type, sender, touch);
}

void Widget::propagate(TouchEventType type, Touch* touch) {
    if (!propagate_) return;
    if (Widget* parent = parentWidget()) parent->interceptTouchEvent(type, this, touch);
}

void Widget::releaseUpEvent() {
    // A callback may drop the last reference to this widget, and clickCallback_ is still read
    // after the first one returns.
    KeepAlive hold(this);
    if (touchCallback_) touchCallback_(this, TouchEventType::ENDED);
    if (clickCallback_) clickCallback_(this);
}

void Widget::cancelUpEvent() {
    KeepAlive hold(this);
    if (touchCallback_) touchCallback_(this, TouchEventType::CANCELED);
}

bool Widget::onTouchBegan(Touch* touch, Event*) {
    Vec2 at = touch->getLocation();
    bool enabledAll = true;
    for (const Node* node = this; node; node = node->getParent()) {
        const auto* widget = dynamic_cast<const Widget*>(node);
        if (widget && !widget->isEnabled()) enabledAll = false;
    }
    // These conditions are tested only when a touch begins; the later phases check just the
    // position.
    if (!touchEnabled_ || !enabledAll || !isShownOnScreen() || !hitTest(at) || !isInsideClippingAncestors(at)) {
        return false;
    }
    KeepAlive hold(this);
    setHighlighted(true);
    handleOwnTouch(TouchEventType::BEGAN, touch);
    propagate(TouchEventType::BEGAN, touch);
    if (touchCallback_) touchCallback_(this, TouchEventType::BEGAN);
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    KeepAlive hold(this);
    Vec2 at = touch->getLocation();
    // Sliding out clears the highlight and sliding back in sets it again, so a finger that returns
    // before lifting still taps.
    setHighlighted(hitTest(at) && isInsideClippingAncestors(at));
    handleOwnTouch(TouchEventType::MOVED, touch);
    propagate(TouchEventType::MOVED, touch);
    if (touchCallback_) touchCallback_(this, TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    KeepAlive hold(this);
    handleOwnTouch(TouchEventType::ENDED, touch);
    propagate(TouchEventType::ENDED, touch);
    // Read before the highlight is cleared, or no touch would count as a tap. It is read after
    // propagate, so an ancestor that clears the highlight while handling ENDED turns the tap into
    // a cancel.
    bool tapped = highlighted_;
    setHighlighted(false);
    if (tapped) {
        releaseUpEvent();
    } else {
        // The ancestors were told ENDED, but the widget's own callback gets CANCELED because the
        // finger lifted outside.
        cancelUpEvent();
    }
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
    KeepAlive hold(this);
    handleOwnTouch(TouchEventType::CANCELED, touch);
    propagate(TouchEventType::CANCELED, touch);
    setHighlighted(false);
    cancelUpEvent();
}

}  // namespace engine::ui
