/*
 * Sends synthetic taps, drags and key presses through the event dispatcher and checks which
 * listeners are called, in what order, and which of them see the later phases of a touch. The
 * fixture boots a scene with one layer, and button() adds a node with its own listener whose
 * handlers append the node's name to two shared vectors. A test builds a small tree first, sends
 * the touch, then compares the vectors whole, so a missing, extra or misplaced call fails it. The
 * return value of a began handler steers the flow: true claims the touch, false lets it go on to
 * the next listener.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/input/EventDispatcher.h"
#include "platform/engine/input/EventListenerKeyboard.h"
#include "platform/engine/input/EventListenerTouchOneByOne.h"
#include "platform/engine/input/Touch.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Layer.h"
#include "platform/engine/scene/Scene.h"
#include "support/SceneDriver.h"

using engine::EventListenerTouchOneByOne;
using engine::Node;
using engine::Vec2;

namespace {

// A screen with buttons that record which of them saw a touch, in order.
class TouchFixture : public ::testing::Test {
protected:
    // gtest builds a new fixture object for every test, so seen and ended start empty and the tree
    // holds nothing but the layer.
    void SetUp() override {
        scene = torvi_test::boot(engine::Scene::create());
        layer = engine::Layer::create();
        scene->addChild(layer);
    }

    // A 100 x 100 button centred at (240, 400) unless placed otherwise; its listener claims
    // touches inside its box when `claims` is set.
    Node* button(const std::string& name, Node* parent, int z, bool claims = true, bool swallow = true) {
        // The position is in the parent's space. Under the layer the box covers x 190 to 290 and y
        // 350 to 450, but a button nested in another button lands elsewhere on the screen. The
        // tests that nest them therefore pass claims = false, where the box has no influence.
        Node* node = Node::create();
        node->setName(name);
        node->setContentSize(engine::Size(100, 100));
        node->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        node->setPosition(240, 400);
        parent->addChild(node, z);
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallow);
        // The handler takes its node from the event instead of capturing it, and copies claims
        // because the parameter is gone by the time a touch arrives.
        listener->onTouchBegan = [this, claims](engine::Touch* touch, engine::Event* event) {
            Node* target = event->getCurrentTarget();
            // Recorded before the box is tested, so seen lists the listeners that were asked,
            // including those that decline.
            seen.push_back(target->getName());
            // Converting the point undoes the node's position, scale and rotation, so a plain box
            // from (0, 0) to the content size is enough. With the default placement a tap at (240,
            // 400) becomes (50, 50), the middle of the box.
            Vec2 local = target->convertToNodeSpace(touch->getLocation());
            engine::Rect box(0, 0, target->getContentSize().width, target->getContentSize().height);
            return claims && box.containsPoint(local);
        };
        // Reached only by a listener that returned true from onTouchBegan, which is why ended can
        // be shorter than seen.
        listener->onTouchEnded = [this](engine::Touch*, engine::Event* event) {
            ended.push_back(event->getCurrentTarget()->getName());
        };
        // Ties the listener to the node: its turn follows from where the node is drawn, and it
        // goes away with the node.
        node->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
        return node;
    }

    engine::Scene* scene = nullptr;
    engine::Layer* layer = nullptr;
    // Names in the order in which the began handlers ran, whether they claimed or not.
    std::vector<std::string> seen;
    // Names in the order in which the ended handlers ran.
    std::vector<std::string> ended;
};

TEST_F(TouchFixture, ListenersAreCalledTopMostDrawnFirst) {
    // Drawing order: z, then insertion; a child is drawn above its parent unless its z is
    // negative; a higher layer covers everything of a lower one.
    Node* low = Node::create();
    Node* high = Node::create();
    // The higher z is inserted first on purpose, so a dispatcher that looked at insertion order
    // alone would fail here.
    layer->addChild(high, 5);
    layer->addChild(low, 1);
    // Same parent and same z: low-b is inserted later, hence drawn above low-a and asked before
    // it.
    button("low-a", low, 0, false);
    button("low-b", low, 0, false);
    button("high-behind", high, -1, false);
    button("high-front", high, 2, false);
    Node* parent = button("parent", high, 0, false);
    button("child", parent, 0, false);
    button("child-behind", parent, -3, false);

    // Every button declines, which lets the touch visit all seven; the tap reports false because
    // nobody claimed it.
    EXPECT_FALSE(torvi_test::tapAt(Vec2(240, 400)));
    // Subtrees stay together. Within high, the order from the top is z 2, then the whole subtree
    // of parent at z 0, then z -1. Within parent, child comes before it and child-behind, with z
    // -3, after it. Only then does the subtree of low follow.
    EXPECT_EQ(seen, (std::vector<std::string>{"high-front", "child", "parent", "child-behind", "high-behind", "low-b",
                                              "low-a"}));
}

TEST_F(TouchFixture, AClaimedSwallowedTouchStopsThereAndOnlyTheClaimerSeesTheEnd) {
    button("below", layer, 0);
    button("above", layer, 1);

    EXPECT_TRUE(torvi_test::tapAt(Vec2(240, 400)));
    // The lower button covers the same point and would claim too, so its absence comes from the
    // swallowing alone.
    EXPECT_EQ(seen, std::vector<std::string>{"above"});
    EXPECT_EQ(ended, std::vector<std::string>{"above"});
}

TEST_F(TouchFixture, ADecliningListenerLetsTheTouchReachTheOneBelow) {
    button("below", layer, 0);
    button("above", layer, 1, /*claims=*/false);

    EXPECT_TRUE(torvi_test::tapAt(Vec2(240, 400)));
    EXPECT_EQ(seen, (std::vector<std::string>{"above", "below"}));
    // The upper button was asked but declined, so the end of the touch passes it by.
    EXPECT_EQ(ended, std::vector<std::string>{"below"});
}

TEST_F(TouchFixture, ATouchOutsideTheTopButtonIsDeclinedAndFallsThrough) {
    Node* top = button("top", layer, 1);
    // Its box now covers 50 to 150 on both axes. The tap at (240, 400) is (190, 350) in its own
    // space, so it declines although claims is true.
    top->setPosition(100, 100);
    button("centre", layer, 0);

    EXPECT_TRUE(torvi_test::tapAt(Vec2(240, 400)));
    EXPECT_EQ(seen, (std::vector<std::string>{"top", "centre"}));
}

TEST_F(TouchFixture, AClaimWithoutSwallowingStillGoesOn) {
    button("below", layer, 0);
    // Claiming and swallowing are separate: this listener keeps the touch for its later phases,
    // yet the one below is still asked and may claim it as well.
    button("above", layer, 1, true, /*swallow=*/false);

    torvi_test::tapAt(Vec2(240, 400));
    EXPECT_EQ(seen, (std::vector<std::string>{"above", "below"}));
    EXPECT_EQ(ended, (std::vector<std::string>{"above", "below"}));
}

TEST_F(TouchFixture, AListenerOnAnInvisibleNodeStillFires) {
    Node* hiddenParent = Node::create();
    layer->addChild(hiddenParent, 1);
    hiddenParent->setVisible(false);
    button("in-hidden-parent", hiddenParent, 0);
    // Declines so that the touch also reaches the button under the hidden parent, and one tap
    // covers both a node hidden itself and a node hidden through its parent.
    Node* hidden = button("hidden", layer, 2, false);
    hidden->setVisible(false);
    hidden->setOpacity(0);

    EXPECT_TRUE(torvi_test::tapAt(Vec2(240, 400)));
    // Neither visibility nor opacity is consulted by the dispatcher. A handler that should stay
    // quiet while its node is hidden has to check that itself.
    EXPECT_EQ(seen, (std::vector<std::string>{"hidden", "in-hidden-parent"}));
}

TEST_F(TouchFixture, NodesOutsideTheRunningSceneGetNothing) {
    Node* detached = Node::create();
    // No parent holds this node, and the reference that create() hands out lasts only until a
    // frame ends. The retain keeps the node alive during the tap, and the release at the end of
    // the test balances it.
    detached->retain();
    button("detached", detached, 0);
    button("shown", layer, 0, false);

    torvi_test::tapAt(Vec2(240, 400));
    EXPECT_EQ(seen, std::vector<std::string>{"shown"});
    detached->release();
}

TEST_F(TouchFixture, ACloneActsTheSameForItsOwnNodeAndGetCurrentTargetTellsThemApart) {
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // One handler serves both listeners, so it can learn which node it runs for only from the
    // event. It declines so that the other node is asked too.
    listener->onTouchBegan = [this](engine::Touch*, engine::Event* event) {
        seen.push_back(event->getCurrentTarget()->getName());
        return false;
    };
    Node* a = Node::create();
    Node* b = Node::create();
    a->setName("a");
    b->setName("b");
    layer->addChild(a);
    layer->addChild(b);
    auto& dispatcher = *a->getEventDispatcher();
    dispatcher.addEventListenerWithSceneGraphPriority(listener, a);
    // Attaching the same listener twice is refused; its clone is not.
    dispatcher.addEventListenerWithSceneGraphPriority(listener, b);
    // The refused call leaves b without a listener, and the listener stays with a.
    EXPECT_TRUE(dispatcher.getListenersForTarget(b).empty());
    dispatcher.addEventListenerWithSceneGraphPriority(listener->clone(), b);

    // The nodes have no size and the handler tests no box: the dispatcher asks listeners wherever
    // the touch is, and hit testing is the handler's job. b comes first because it was added later
    // at the same z.
    torvi_test::tapAt(Vec2(10, 10));
    EXPECT_EQ(seen, (std::vector<std::string>{"b", "a"}));
}

TEST_F(TouchFixture, RemovingTheListenersOfATargetRecursivelyTakesThoseOfItsDescendants) {
    Node* popup = button("popup", layer, 1, false);
    button("popup-button", popup, 0, false);
    button("screen", layer, 0, false);

    // The second argument extends the removal to the subtree, so popup-button goes quiet although
    // its listener was attached to a different node.
    popup->getEventDispatcher()->removeEventListenersForTarget(popup, true);
    torvi_test::tapAt(Vec2(240, 400));
    EXPECT_EQ(seen, std::vector<std::string>{"screen"});
}

TEST_F(TouchFixture, WithoutRecursionOnlyTheTargetsOwnListenersGo) {
    Node* popup = button("popup", layer, 1, false);
    button("popup-button", popup, 0, false);

    popup->getEventDispatcher()->removeEventListenersForTarget(popup);
    torvi_test::tapAt(Vec2(240, 400));
    // The child keeps its listener when its parent loses its own; the parent node itself stays in
    // the scene.
    EXPECT_EQ(seen, std::vector<std::string>{"popup-button"});
}

TEST_F(TouchFixture, AHandlerThatRemovesAScreenPartDuringTheTouchIsSafe) {
    // The top button closes the popup it belongs to (its own node included) and declines.
    Node* popup = Node::create();
    layer->addChild(popup, 10);
    Node* close = Node::create();
    close->setContentSize(engine::Size(480, 800));
    popup->addChild(close);
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this, popup](engine::Touch*, engine::Event*) {
        seen.push_back("close");
        // Drops the last reference to the popup, so the node this listener is attached to dies
        // while its handler is still running. The handler reads nothing it captured after this
        // point, and the dispatcher must still go on to the screen button.
        popup->removeFromParentAndCleanup(true);
        return false;
    };
    close->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, close);
    button("screen", layer, 0);
    // Runs a frame so that the temporary references from create() are let go. Without it the popup
    // would outlive its removal, and the test would not cover a node destroyed in the middle of a
    // dispatch.
    engine::Director::getInstance().mainLoop(0);  // only the layer holds the popup now

    EXPECT_TRUE(torvi_test::tapAt(Vec2(240, 400)));
    EXPECT_EQ(seen, (std::vector<std::string>{"close", "screen"}));
    EXPECT_EQ(layer->getChildrenCount(), 1u);
}

TEST_F(TouchFixture, ListenersGoAwayWithTheirNode) {
    auto& dispatcher = engine::Director::getInstance().getEventDispatcher();
    // Compared relative to this count, so listeners registered before the test do not matter.
    std::size_t before = dispatcher.getListenerCount();
    Node* gone = button("gone", layer, 0);
    EXPECT_EQ(dispatcher.getListenerCount(), before + 1);
    engine::Director::getInstance().mainLoop(0);  // the layer holds the only reference now
    // Destroys the node, since the layer held the only reference; gone must not be used after this
    // line.
    gone->removeFromParent();
    EXPECT_EQ(dispatcher.getListenerCount(), before);
}

TEST_F(TouchFixture, MovesAndEndsFollowTheClaimingListener) {
    std::vector<std::string> phases;
    Node* node = Node::create();
    node->setContentSize(engine::Size(480, 800));
    layer->addChild(node);
    auto* listener = EventListenerTouchOneByOne::create();
    // Returning true is what brings the moved, ended and cancelled calls to this listener.
    listener->onTouchBegan = [&](engine::Touch*, engine::Event*) {
        phases.push_back("began");
        return true;
    };
    listener->onTouchMoved = [&](engine::Touch* touch, engine::Event*) {
        // The delta is the step since the previous position, here 30 - 10 = 20. The cast keeps
        // to_string from printing decimals.
        phases.push_back("moved " + std::to_string(static_cast<int>(touch->getDelta().x)));
    };
    listener->onTouchEnded = [&](engine::Touch*, engine::Event*) { phases.push_back("ended"); };
    listener->onTouchCancelled = [&](engine::Touch*, engine::Event*) { phases.push_back("cancelled"); };
    node->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);

    torvi_test::touchDown(Vec2(10, 10));
    torvi_test::touchMove(Vec2(30, 10));
    torvi_test::touchUp();
    torvi_test::touchDown(Vec2(10, 10));
    // A cancel takes the place of the end, so the second touch must not add another "ended".
    torvi_test::touchCancel();
    EXPECT_EQ(phases, (std::vector<std::string>{"began", "moved 20", "ended", "began", "cancelled"}));
}

TEST_F(TouchFixture, FixedPriorityListenersComeBeforeOrAfterTheSceneGraph) {
    auto fixed = [this](const std::string& name, int priority) {
        auto* listener = EventListenerTouchOneByOne::create();
        // These listeners have no node to take a name from. The name is copied because the
        // parameter is only a reference to the caller's temporary.
        listener->onTouchBegan = [this, name](engine::Touch*, engine::Event*) {
            seen.push_back(name);
            return false;
        };
        engine::Director::getInstance().getEventDispatcher().addEventListenerWithFixedPriority(listener, priority);
    };
    // Registered out of order on purpose. Negative priorities run before the scene graph and
    // positive ones after it, in ascending order: -10, -1, the button, 5.
    fixed("after", 5);
    fixed("first", -10);
    fixed("before", -1);
    button("graph", layer, 0, false);
    torvi_test::tapAt(Vec2(240, 400));
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "before", "graph", "after"}));
}

TEST_F(TouchFixture, TappingANodeHitsTheCentreOfItsBoxWhereverItIsDrawn) {
    Node* content = Node::create();
    content->setPosition(30, -60);
    layer->addChild(content);
    Node* target = button("target", content, 0);
    target->setAnchorPoint(Vec2(0, 0));
    target->setPosition(300, 500);
    // On the screen the 100 x 100 box becomes 50 wide and 200 high, so its centre is 25 and 100
    // away from the anchored corner, which lies at (300 + 30, 500 - 60) = (330, 440).
    target->setScale(0.5f, 2);
    target->setRotation(180);
    // Drawn above the target because it joins the layer after content at the same z. Its box
    // covers x 190 to 290 and y 350 to 450, so the tapped centre (305, 340) falls just outside.
    button("elsewhere", layer, 0);

    // The button drawn above declines a touch outside its box; the target takes it.
    EXPECT_TRUE(torvi_test::tap(target));
    EXPECT_EQ(seen, (std::vector<std::string>{"elsewhere", "target"}));
    // Rotated half a turn round its bottom-left corner: its box lies left of and below it.
    EXPECT_TRUE(torvi_test::centreOf(target).fuzzyEquals(Vec2(330 - 25, 440 - 100)));
}

TEST(KeyDispatch, TheBackKeyReachesKeyboardListenersOnPressAndOnRelease) {
    auto* scene = torvi_test::boot(engine::Scene::create());
    auto* layer = engine::Layer::create();
    scene->addChild(layer);
    std::vector<std::string> keys;
    auto* listener = engine::EventListenerKeyboard::create();
    listener->onKeyPressed = [&](engine::EventKeyboard::KeyCode key, engine::Event*) {
        if (key == engine::EventKeyboard::KeyCode::KEY_BACK) keys.push_back("pressed");
    };
    listener->onKeyReleased = [&](engine::EventKeyboard::KeyCode key, engine::Event* event) {
        // A keyboard event has no position, yet it still names the node its listener is attached
        // to.
        if (key == engine::EventKeyboard::KeyCode::KEY_BACK && event->getCurrentTarget() == layer)
            keys.push_back("released");
    };
    layer->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);

    torvi_test::pressBack();
    // Checked between the two calls, so a release reported together with the press would be
    // noticed.
    EXPECT_EQ(keys, std::vector<std::string>{"pressed"});
    torvi_test::releaseBack();
    EXPECT_EQ(keys, (std::vector<std::string>{"pressed", "released"}));
}

}  // namespace
