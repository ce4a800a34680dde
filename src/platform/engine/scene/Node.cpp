/*
 * Implements the scene tree: parents own their children by reference count, while the link back to
 * the parent is a plain pointer. children_ is kept sorted in drawing order at all times, so
 * insertion and reordering place a node directly and no later sort is needed. Enter, exit and
 * cleanup calls travel down the tree over retained copies of the child list, because callbacks may
 * change it. Transforms, displayed colour and displayed opacity are worked out on request by
 * walking up the parents. Actions, timers and listeners live in the Director's managers under the
 * node's address, so the destructor must remove them.
 */
#include "platform/engine/scene/Node.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/engine/actions/Action.h"
#include "platform/engine/actions/ActionManager.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/input/EventDispatcher.h"
#include "platform/engine/input/Touch.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/Scheduler.h"

namespace engine {

namespace {
// One counter serves all parents; a fresh number puts a node after its siblings of equal z.
std::uint64_t nextOrderOfArrival = 1;

// Lower z comes first, then earlier arrival. Nodes with (z, arrival) of (0, 7), (0, 9) and (-1,
// 12) sort as 12, 7, 9.
bool drawsBefore(const Node* a, const Node* b) {
    if (a->getLocalZOrder() != b->getLocalZOrder()) return a->getLocalZOrder() < b->getLocalZOrder();
    return a->getOrderOfArrival() < b->getOrderOfArrival();
}

// %g keeps six significant digits and drops trailing zeros: 480 gives "480" and 0.5 gives "0.5".
std::string formatNumber(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(v));
    return buffer;
}
}  // namespace

Node* Node::create() {
    auto* node = new Node();
    node->init();
    node->autorelease();
    return node;
}

Node::Node() = default;

Node::~Node() {
    liveness_.expire();
    auto& director = Director::getInstance();
    // The managers refer to this node by address, so its entries must go before the memory does.
    director.getActionManager().removeAllActionsFromTarget(this);
    director.getScheduler().unscheduleAllForTarget(this);
    director.getEventDispatcher().removeEventListenersForTarget(this);
    for (Node* child : children_) {
        // A child that someone else retains outlives this node, so its parent pointer is cleared
        // before the release.
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
    if (userObject_) userObject_->release();
}

// ---- children

void Node::addChild(Node* child) {
    addChild(child, child ? child->localZOrder_ : 0);
}

void Node::addChild(Node* child, int localZOrder) {
    if (!child) {
        log("Node::addChild: null child ignored");
        return;
    }
    if (child->parent_) {
        log("Node::addChild: the child already has a parent; ignored");
        return;
    }
    if (child == this) return;
    insertChild(child, localZOrder);
    // Under a parent that is not running the child stays idle; the parent's own onEnter will bring
    // it in later.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    // The tag is set before the child is added, so the child's onEnter can already read it.
    if (child) child->setTag(tag);
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child) child->setName(name);
    addChild(child, localZOrder);
}

void Node::insertChild(Node* child, int localZOrder) {
    child->retain();
    child->parent_ = this;
    child->localZOrder_ = localZOrder;
    child->orderOfArrival_ = nextOrderOfArrival++;
    // upper_bound finds the place after the nodes of equal z: with children at z 0, 0 and 5, a new
    // child at z 0 goes in at index 2.
    auto at = std::upper_bound(children_.begin(), children_.end(), child, drawsBefore);
    children_.insert(at, child);
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_)
        if (child->tag_ == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    // Unnamed children have an empty name, so an empty search must not match them. Where names
    // repeat, the child drawn first is returned.
    if (name.empty()) return nullptr;
    for (Node* child : children_)
        if (child->name_ == name) return child;
    return nullptr;
}

Scene* Node::getScene() const {
    const Node* node = this;
    while (node->parent_) node = node->parent_;
    // The climb ends at the topmost node, which may be this one. The result is null when that node
    // is not a Scene, as in a tree not yet attached to one.
    return dynamic_cast<Scene*>(const_cast<Node*>(node));
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup) {
    // Keep the child alive until it has left and been cleaned up, whoever else lets go of it.
    child->retain();
    if (child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup the child keeps its actions and timers, which suits a node that will be
    // added again elsewhere. The parent link is still set here, so exit and cleanup code can use
    // it.
    if (cleanup) child->cleanup();
    // The exit callbacks may already have removed the child, so it is looked up afresh. The list's
    // reference is given up only if the child is still there; the last release balances the retain
    // at the top.
    auto at = std::find(children_.begin(), children_.end(), child);
    if (at != children_.end()) {
        children_.erase(at);
        child->parent_ = nullptr;
        child->release();
    }
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeAllChildren() {
    removeAllChildrenWithCleanup(true);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // A child's exit may remove its siblings; take them one at a time from the live list.
    while (!children_.empty()) detachChild(children_.back(), cleanup);
}

void Node::removeFromParent() {
    removeFromParentAndCleanup(true);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->parent_ != this) return;
    auto at = std::find(children_.begin(), children_.end(), child);
    children_.erase(at);
    child->localZOrder_ = localZOrder;
    // The new arrival number moves the child behind its equals even when z does not change: for A
    // and B both at z 1, reordering A to 1 gives B, A. The list's reference is kept throughout, so
    // no retain or release is needed.
    child->orderOfArrival_ = nextOrderOfArrival++;
    children_.insert(std::upper_bound(children_.begin(), children_.end(), child, drawsBefore), child);
}

void Node::setLocalZOrder(int z) {
    // A node with a parent must go through reorderChild, since writing the z directly would leave
    // the parent's list out of order. Without a parent the value waits for addChild(child).
    if (parent_)
        parent_->reorderChild(this, z);
    else
        localZOrder_ = z;
}

// ---- geometry

void Node::setPosition(const Vec2& position) {
    position_ = position;
}
void Node::setAnchorPoint(const Vec2& anchor) {
    anchorPoint_ = anchor;
}
void Node::setContentSize(const Size& size) {
    contentSize_ = size;
}
void Node::setScale(float scale) {
    scaleX_ = scaleY_ = scale;
}
void Node::setScale(float scaleX, float scaleY) {
    setScaleX(scaleX);
    setScaleY(scaleY);
}
void Node::setScaleX(float scaleX) {
    scaleX_ = scaleX;
}
void Node::setScaleY(float scaleY) {
    scaleY_ = scaleY;
}
void Node::setRotation(float degrees) {
    rotation_ = degrees;
}

Vec2 Node::getAnchorPointInPoints() const {
    // The anchor is a fraction of the size: (0.5, 0.5) on a 200 x 100 node gives (100, 50).
    return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}

// ---- appearance

std::uint8_t Node::getDisplayedOpacity() const {
    double opacity = opacity_;
    for (const Node* p = parent_; p; p = p->parent_) {
        // The first ancestor that does not cascade ends the walk, and its own opacity is left out.
        // The product stays a double until the end to avoid rounding at each level: 128 under a
        // parent of 128 gives 64.25, returned as 64.
        if (!p->cascadeOpacity_) break;
        opacity = opacity * p->opacity_ / 255.0;
    }
    return static_cast<std::uint8_t>(std::lround(opacity));
}

Color3B Node::getDisplayedColor() const {
    double r = color_.r, g = color_.g, b = color_.b;
    for (const Node* p = parent_; p; p = p->parent_) {
        // Colour follows its own cascade flag, apart from opacity. A red of 200 under a parent's
        // red of 128 gives 100.4, rounded to 100.
        if (!p->cascadeColor_) break;
        r = r * p->color_.r / 255.0;
        g = g * p->color_.g / 255.0;
        b = b * p->color_.b / 255.0;
    }
    return Color3B(static_cast<std::uint8_t>(std::lround(r)), static_cast<std::uint8_t>(std::lround(g)),
                   static_cast<std::uint8_t>(std::lround(b)));
}

// ---- transforms

AffineTransform Node::getNodeToParentTransform() const {
    Vec2 pivot = getAnchorPointInPoints();
    // For a 100 x 100 node at (10, 20) with a middle anchor, the centre normally lands on (10,
    // 20). When the anchor is ignored the origin becomes (60, 70), so the unscaled, unturned
    // corner lands on (10, 20); scaling and turning still pivot on the centre.
    Vec2 origin = ignoreAnchorPointForPosition_ ? position_ + pivot : position_;
    // Move the anchor to the origin, scale, turn, then put it at the position.
    AffineTransform t = AffineTransform::translation(-pivot.x, -pivot.y);
    t = AffineTransform::scaling(scaleX_, scaleY_).after(t);
    if (rotation_ != 0) t = AffineTransform::rotationClockwise(rotation_).after(t);
    return AffineTransform::translation(origin.x, origin.y).after(t);
}

AffineTransform Node::getParentToNodeTransform() const {
    return getNodeToParentTransform().inverted();
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each step applies the parent's transform after what has been gathered so far, going outwards
    // to the root. Nothing is cached, so the cost grows with depth and the result reflects the
    // current positions.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform().after(t);
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverted();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    // Measures from the anchor instead of the content corner, so a world point lying on the anchor
    // gives (0, 0).
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2::ZERO;
}

Rect Node::getBoundingBox() const {
    // The box is in the parent's space and covers this node's content size; children that reach
    // outside it are not counted.
    return getNodeToParentTransform().apply(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// ---- life in the running scene

template <class Step>
void Node::forEachChildKept(Step step) {
    // Steps may add, remove or release children, so the walk uses a copy and retains all of it
    // before the first step. A child removed meanwhile is still visited, which is why the enter
    // and exit steps check parent_. A child added meanwhile is not visited.
    std::vector<Node*> children = children_;
    for (Node* child : children) child->retain();
    for (Node* child : children) {
        step(child);
        child->release();
    }
}

void Node::onEnter() {
    // Set before the children are visited, so that a child added by one of their onEnter calls is
    // entered by addChild. The running_ test below then keeps a child from being entered twice.
    running_ = true;
    forEachChildKept([this](Node* child) {
        if (child->parent_ == this && !child->running_) child->onEnter();
    });
}

void Node::onEnterTransitionDidFinish() {
    forEachChildKept([this](Node* child) {
        if (child->parent_ == this) child->onEnterTransitionDidFinish();
    });
}

void Node::onExitTransitionDidStart() {
    forEachChildKept([this](Node* child) {
        if (child->parent_ == this) child->onExitTransitionDidStart();
    });
}

void Node::onExit() {
    forEachChildKept([this](Node* child) {
        if (child->parent_ == this && child->running_) child->onExit();
    });
    // Cleared last: the node still counts as running while its children leave.
    running_ = false;
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    // Cleanup covers the whole subtree, whether or not the nodes were running. Event listeners are
    // not touched here; the destructor removes those.
    forEachChildKept([](Node* child) { child->cleanup(); });
}

// ---- actions

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    Director::getInstance().getActionManager().addAction(action, this);
    return action;
}

void Node::stopAllActions() {
    Director::getInstance().getActionManager().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    // An action whose original target is another node is left alone.
    if (action && action->getOriginalTarget() == this) Director::getInstance().getActionManager().removeAction(action);
}

void Node::stopActionByTag(int tag) {
    Director::getInstance().getActionManager().removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag) {
    Director::getInstance().getActionManager().removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return Director::getInstance().getActionManager().getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const {
    return Director::getInstance().getActionManager().getNumberOfRunningActionsInTarget(this);
}

// ---- timers

void Node::schedule(TimerCallback callback, const std::string& key) {
    schedule(std::move(callback), 0, key);
}

void Node::schedule(TimerCallback callback, float interval, const std::string& key) {
    schedule(std::move(callback), interval, kRepeatForever, 0, key);
}

void Node::schedule(TimerCallback callback, float interval, unsigned int repeat, float delay, const std::string& key) {
    // The other schedule forms and scheduleOnce end here. Passing this node as the target is what
    // lets cleanup and the destructor cancel its timers without knowing their keys.
    Director::getInstance().getScheduler().schedule(std::move(callback), this, interval, repeat, delay, key);
}

void Node::scheduleOnce(TimerCallback callback, float delay, const std::string& key) {
    // A repeat count of 0 asks for no further runs after the first, unlike the kRepeatForever of
    // the shorter schedule forms.
    schedule(std::move(callback), 0, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    Director::getInstance().getScheduler().unschedule(key, this);
}

void Node::unscheduleAllCallbacks() {
    Director::getInstance().getScheduler().unscheduleAllForTarget(this);
    // The flag must be cleared with the timers, otherwise a later scheduleUpdate would return
    // early and register nothing.
    updateScheduled_ = false;
}

bool Node::isScheduled(const std::string& key) const {
    return Director::getInstance().getScheduler().isScheduled(key, this);
}

void Node::scheduleUpdate() {
    // Repeated calls register the node once.
    if (updateScheduled_) return;
    updateScheduled_ = true;
    Director::getInstance().getScheduler().scheduleUpdate(this);
}

void Node::unscheduleUpdate() {
    updateScheduled_ = false;
    Director::getInstance().getScheduler().unscheduleUpdate(this);
}

EventDispatcher* Node::getEventDispatcher() const {
    return &Director::getInstance().getEventDispatcher();
}

// ---- description

std::string Node::getTypeName() const {
    // typeid on *this gives the most derived class, so subclasses are named correctly without
    // overriding this.
    const char* mangled = typeid(*this).name();
    int status = 0;
    // __cxa_demangle returns memory from malloc, hence std::free as the deleter. The result is
    // copied into the returned string before that buffer goes; if demangling fails, the mangled
    // name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? demangled.get() : mangled;
}

std::string Node::describe() const {
    std::string text = getTypeName();
    // Type, position and size are printed for all nodes, the other parts when they differ from the
    // usual value, which keeps tree dumps short.
    if (tag_ != kInvalidTag) text += " tag=" + std::to_string(tag_);
    if (!name_.empty()) text += " name=\"" + name_ + "\"";
    if (localZOrder_ != 0) text += " z=" + std::to_string(localZOrder_);
    text += " pos=(" + formatNumber(position_.x) + "," + formatNumber(position_.y) + ")";
    text += " size=" + formatNumber(contentSize_.width) + "x" + formatNumber(contentSize_.height);
    if (scaleX_ != 1 || scaleY_ != 1) {
        text += " scale=" + formatNumber(scaleX_);
        // Equal scales print once: 2 and 2 give " scale=2", while 2 and 1 give " scale=2,1".
        if (scaleY_ != scaleX_) text += "," + formatNumber(scaleY_);
    }
    if (rotation_ != 0) text += " rot=" + formatNumber(rotation_);
    if (opacity_ != 255) text += " opacity=" + std::to_string(opacity_);
    if (!visible_) text += " hidden";
    if (!userData_.empty()) text += " data=\"" + userData_ + "\"";
    return text;
}

}  // namespace engine
