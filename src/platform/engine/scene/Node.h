#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/engine/base/Geometry.h"
#include "platform/engine/base/Liveness.h"
#include "platform/engine/base/Ref.h"

namespace engine {

class Action;
class EventDispatcher;
class Scene;
class Touch;

// A timer or per-frame callback; the argument is the time since it last ran.
using TimerCallback = std::function<void(float dt)>;
// Repeat count that never ends.
inline constexpr unsigned int kRepeatForever = std::numeric_limits<unsigned int>::max() - 1;

// The element of the scene graph. A parent retains its children, which it keeps ordered by z
// and then by the order they were added (the drawing order: lower first). A node is "running"
// while it is part of the running scene; only then do its timers and actions advance.
class Node : public Ref {
public:
    static Node* create();

    Node();
    ~Node() override;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    virtual bool init() { return true; }

    // ---- children
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // In drawing order: by z, then by arrival.
    const std::vector<Node*>& getChildren() const { return children_; }
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    // With clean-up, the child's and its descendants' actions and timers stop for good.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent();
    virtual void removeFromParentAndCleanup(bool cleanup);
    // Moves a child to another z; it then comes after the children already at that z.
    virtual void reorderChild(Node* child, int localZOrder);
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    // Increases with every addition or reordering; breaks ties between equal z.
    std::uint64_t getOrderOfArrival() const { return orderOfArrival_; }
    // The scene this node belongs to, or null when it hangs in no scene.
    Scene* getScene() const;

    // ---- identity and user data
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    // A text carried for the system's own use (an id of a chat message, a game id...).
    void setUserData(const std::string& text) { userData_ = text; }
    const std::string& getUserData() const { return userData_; }
    // An object carried for the system's own use; retained while set.
    void setUserObject(Ref* object) { assignRetained(userObject_, object); }
    Ref* getUserObject() const { return userObject_; }

    // ---- geometry
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    // In fractions of the content size: (0, 0) bottom-left, (0.5, 0.5) the centre.
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    Vec2 getAnchorPointInPoints() const;
    // Scenes and layers put their bottom-left corner at their position, whatever the anchor;
    // the anchor stays the centre of their scaling and rotation.
    void setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchorPointForPosition_ = ignore; }
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }
    virtual void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    // The common scale; when x and y differ, the x scale.
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees, clockwise on screen.
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    // ---- appearance
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    // 0 transparent, 255 opaque.
    virtual void setOpacity(std::uint8_t opacity) { opacity_ = opacity; }
    std::uint8_t getOpacity() const { return opacity_; }
    // The opacity the node is drawn with: its own, times its parents' while they cascade.
    std::uint8_t getDisplayedOpacity() const;
    // Whether this node's opacity also fades its children (on by default).
    void setCascadeOpacityEnabled(bool enabled) { cascadeOpacity_ = enabled; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    virtual void setColor(const Color3B& color) { color_ = color; }
    const Color3B& getColor() const { return color_; }
    // The colour the node is drawn with: its own, tinted by its parents' while they cascade.
    Color3B getDisplayedColor() const;
    // Whether this node's colour also tints its children (off by default).
    void setCascadeColorEnabled(bool enabled) { cascadeColor_ = enabled; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }

    // ---- transforms (world space: design units, origin bottom-left of the 480 x 800 screen)
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    // To and from this node's own space, whose origin is its bottom-left corner.
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // The same, with the anchor point as origin of the node's space.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    // The box around the node in its parent's space.
    Rect getBoundingBox() const;

    // ---- life in the running scene
    // Called when the node becomes part of the running scene; overrides call the base.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    // Called when the node leaves the running scene; overrides call the base.
    virtual void onExit();
    bool isRunning() const { return running_; }
    // Stops the actions and timers of this node and all its descendants.
    virtual void cleanup();

    // ---- actions
    // Starts the action on this node (it advances from the next frame) and returns it.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // ---- timers, by key
    // Runs every `interval` seconds (0: every frame), `repeat` more times after the first
    // (kRepeatForever: until unscheduled), the first time after `delay` when it is not 0.
    // Scheduling a key that is already scheduled only changes its interval.
    void schedule(TimerCallback callback, const std::string& key);
    void schedule(TimerCallback callback, float interval, const std::string& key);
    void schedule(TimerCallback callback, float interval, unsigned int repeat, float delay, const std::string& key);
    void scheduleOnce(TimerCallback callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;
    // Calls update(dt) every frame, before the keyed timers.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float /*dt*/) {}

    EventDispatcher* getEventDispatcher() const;

    // Expires when the node is destroyed; asynchronous callbacks bind through it.
    LivenessWatch liveness() const { return liveness_.watch(); }

    // The class name and the main properties, one line, for the printed scene tree.
    virtual std::string describe() const;
    // The node's class name (the most derived one).
    std::string getTypeName() const;

protected:
    // Inserts without the checks of addChild, for subclasses that manage their own children.
    void insertChild(Node* child, int localZOrder);
    void detachChild(Node* child, bool cleanup);

private:
    // Runs the step on each child there is now, in drawing order, holding every one of them
    // until its step is done: a step may remove siblings, or the child itself, from this node.
    template <class Step>
    void forEachChildKept(Step step);

    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    int localZOrder_ = 0;
    std::uint64_t orderOfArrival_ = 0;

    int tag_ = -1;
    std::string name_;
    std::string userData_;
    Ref* userObject_ = nullptr;

    Vec2 position_;
    Vec2 anchorPoint_;
    bool ignoreAnchorPointForPosition_ = false;
    Size contentSize_;
    float scaleX_ = 1;
    float scaleY_ = 1;
    float rotation_ = 0;

    bool visible_ = true;
    std::uint8_t opacity_ = 255;
    bool cascadeOpacity_ = true;
    Color3B color_ = Color3B::WHITE;
    bool cascadeColor_ = false;

    bool running_ = false;
    bool updateScheduled_ = false;
    LivenessToken liveness_;
};

// Tag of a node that was given none.
inline constexpr int kInvalidTag = -1;

}  // namespace engine
