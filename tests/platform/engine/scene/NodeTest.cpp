/*
 * Checks the node tree: the order, lookup and ownership of children, conversion between node and
 * world space, inherited opacity and colour, and the enter and exit calls. Most tests build a
 * small tree and query it directly, without running frames. Those that depend on a running scene
 * boot one first, because attachment to it is what starts and stops nodes. The last test compares
 * a text dump of the tree.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Layer.h"
#include "platform/engine/scene/LayerColor.h"
#include "platform/engine/scene/Scene.h"
#include "support/Frames.h"
#include "support/SceneDriver.h"

using namespace engine;

namespace {

// The names come out in the order the parent stores its children, so comparing the result checks
// that order directly.
std::vector<std::string> namesOf(const Node* parent) {
    std::vector<std::string> names;
    for (const Node* child : parent->getChildren()) names.push_back(child->getName());
    return names;
}

Node* named(const std::string& name) {
    Node* node = Node::create();
    node->setName(name);
    return node;
}

TEST(NodeChildren, AreOrderedByZThenByArrival) {
    Node* parent = Node::create();
    parent->addChild(named("toggle"), 10);
    // No z is given, and the expected order places this child between z -1 and z 10.
    parent->addChild(named("background"));
    parent->addChild(named("popup"), 100);
    parent->addChild(named("bell"), 10);  // same z, added later: drawn above the toggle
    parent->addChild(named("behind"), -1);
    EXPECT_EQ(namesOf(parent), (std::vector<std::string>{"behind", "background", "toggle", "bell", "popup"}));

    parent->getChildByName("toggle")->setLocalZOrder(10);  // reordering puts it last of its z
    EXPECT_EQ(namesOf(parent), (std::vector<std::string>{"behind", "background", "bell", "toggle", "popup"}));
}

TEST(NodeChildren, AreFoundByTagAndNameAndRemovedByThem) {
    Node* screen = Node::create();
    Node* overlay = Node::create();
    // The overloads differ in their third argument: an integer sets the child's tag, while a
    // string, as in the next line, sets its name.
    screen->addChild(overlay, 100, 333);
    screen->addChild(Node::create(), 0, "friend-17");
    EXPECT_EQ(screen->getChildByTag(333), overlay);
    EXPECT_EQ(screen->getChildByTag(334), nullptr);
    EXPECT_NE(screen->getChildByName("friend-17"), nullptr);
    EXPECT_EQ(screen->getChildByName(""), nullptr);

    screen->removeChildByTag(333);
    screen->removeChildByName("friend-17");
    EXPECT_EQ(screen->getChildrenCount(), 0u);
    EXPECT_EQ(overlay->getParent(), nullptr);
}

TEST(NodeChildren, AParentRetainsItsChildren) {
    Node* parent = Node::create();
    Node* child = Node::create();
    // The starting count is read instead of assumed, since only the change made by the parent
    // matters.
    unsigned before = child->getReferenceCount();
    parent->addChild(child);
    EXPECT_EQ(child->getReferenceCount(), before + 1);
    // A child that has a parent is not added twice.
    Node* other = Node::create();
    // The second parent must neither take over the child nor retain it. If it did retain it, the
    // count after removal would be one above the starting value.
    other->addChild(child);
    EXPECT_EQ(child->getParent(), parent);
    parent->removeChild(child);
    EXPECT_EQ(child->getReferenceCount(), before);
}

TEST(NodeData, CarriesATextAndARetainedObject) {
    Node* button = Node::create();
    button->setUserData("idChat:42");
    EXPECT_EQ(button->getUserData(), "idChat:42");

    // The record starts with one reference owned by this test, and the button adds a second.
    auto* record = new Ref();
    button->setUserObject(record);
    EXPECT_EQ(record->getReferenceCount(), 2u);
    // Setting the same object again must leave the count at 2, so a replacement may neither leak a
    // reference nor drop the last one.
    button->setUserObject(record);
    EXPECT_EQ(record->getReferenceCount(), 2u);
    EXPECT_EQ(button->getUserObject(), record);
    button->setUserObject(nullptr);
    EXPECT_EQ(record->getReferenceCount(), 1u);
    // The button has given up its reference by now, so this gives up the test's own and destroys
    // the record.
    record->release();
}

// Hit tests convert a touch into the node's space and check the box (0,0)-(content size).
TEST(NodeGeometry, NodeSpaceFollowsPositionAnchorScaleAndRotation) {
    // Each row gives one point in both spaces, so the same data checks the conversion in both
    // directions.
    struct Case {
        const char* what;
        Vec2 anchor;
        float scaleX, scaleY, rotation;
        Vec2 world;
        Vec2 local;
    };
    // A 100 x 50 node at (240, 400) in a layer at (0, 0).
    const Case cases[] = {
        {"centre anchor", {0.5f, 0.5f}, 1, 1, 0, {240, 400}, {50, 25}},
        {"centre anchor, corner", {0.5f, 0.5f}, 1, 1, 0, {190, 375}, {0, 0}},
        {"bottom-left anchor", {0, 0}, 1, 1, 0, {240, 400}, {0, 0}},
        {"scaled twice", {0.5f, 0.5f}, 2, 2, 0, {340, 450}, {100, 50}},
        {"stretched in y", {0.5f, 0.5f}, 1, 3, 0, {240, 475}, {50, 50}},
        {"turned 180", {0.5f, 0.5f}, 1, 1, 180, {190, 375}, {100, 50}},
        // Clockwise: the node's right edge points down the screen.
        {"turned 90 clockwise", {0.5f, 0.5f}, 1, 1, 90, {240, 350}, {100, 25}},
    };
    // The local point is the offset from the node's position with rotation and scale undone, plus
    // the anchor point. For "scaled twice", (340, 450) - (240, 400) = (100, 50), halved is (50,
    // 25), plus the anchor (50, 25) gives (100, 50). For "turned 90 clockwise", the offset (0,
    // -50) turns back into (50, 0), which gives (100, 25).
    for (const Case& c : cases) {
        Node* layer = Layer::create();
        Node* node = Node::create();
        node->setContentSize(Size(100, 50));
        node->setAnchorPoint(c.anchor);
        node->setPosition(240, 400);
        node->setScaleX(c.scaleX);
        node->setScaleY(c.scaleY);
        node->setRotation(c.rotation);
        layer->addChild(node);
        // The comparison is approximate because rotation brings in rounding errors.
        EXPECT_TRUE(node->convertToNodeSpace(c.world).fuzzyEquals(c.local)) << c.what;
        EXPECT_TRUE(node->convertToWorldSpace(c.local).fuzzyEquals(c.world)) << c.what;
    }
}

TEST(NodeGeometry, LayersPutTheirBottomLeftCornerAtTheirPositionAndNest) {
    Layer* content = Layer::create();
    content->setPosition(0, 800);  // a popup layer before it slides in
    Node* window = Node::create();
    window->setContentSize(Size(200, 100));
    window->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    window->setPosition(240, 400);
    content->addChild(window);
    // The window's middle, (100, 50), lies at (240, 400) in the layer, and the layer's own offset
    // of 800 raises it to (240, 1200). The window's corner is half a window away from there: 240 -
    // 100 = 140 and 1200 - 50 = 1150.
    EXPECT_TRUE(window->convertToWorldSpace(Vec2(100, 50)).fuzzyEquals(Vec2(240, 1200)));
    EXPECT_TRUE(window->convertToNodeSpace(Vec2(140, 1150)).fuzzyEquals(Vec2(0, 0)));

    LayerColor* strip = LayerColor::create(Color4B::WHITE, 30, 300);
    strip->setPosition(430, 420);
    // The box starts exactly at the position, which shows that a layer is placed by its
    // bottom-left corner and not by its middle.
    EXPECT_EQ(strip->getBoundingBox(), Rect(430, 420, 30, 300));
}

TEST(NodeGeometry, TheBoundingBoxIsInTheParentsSpace) {
    Node* sprite = Node::create();
    sprite->setContentSize(Size(100, 50));
    sprite->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    sprite->setPosition(240, 400);
    sprite->setScale(2);
    // Doubling 100 x 50 gives 200 x 100 around (240, 400), so the corner is at 240 - 100 = 140 and
    // 400 - 50 = 350.
    EXPECT_EQ(sprite->getBoundingBox(), Rect(140, 350, 200, 100));
    sprite->setScale(1);
    sprite->setRotation(90);
    // A quarter turn swaps width and height. The sizes are compared with a tolerance because they
    // come out of a rotation.
    Rect turned = sprite->getBoundingBox();
    EXPECT_NEAR(turned.size.width, 50, 1e-3);
    EXPECT_NEAR(turned.size.height, 100, 1e-3);
}

TEST(NodeAppearance, OpacityCascadesToChildrenAndColourDoesNotByDefault) {
    Node* layer = Node::create();
    Node* label = Node::create();
    layer->addChild(label);
    layer->setOpacity(0);
    EXPECT_EQ(label->getDisplayedOpacity(), 0);
    layer->setOpacity(128);
    label->setOpacity(200);
    // The opacities multiply as fractions of 255: 128 * 200 / 255 is about 100.4, which becomes
    // 100.
    EXPECT_EQ(label->getDisplayedOpacity(), 100);
    layer->setCascadeOpacityEnabled(false);
    // With the cascade off, the label's own 200 shows again, so its stored value was never
    // overwritten by the parent's.
    EXPECT_EQ(label->getDisplayedOpacity(), 200);

    layer->setColor(Color3B(102, 204, 0));
    EXPECT_EQ(label->getDisplayedColor(), Color3B::WHITE);
    layer->setCascadeColorEnabled(true);
    EXPECT_EQ(label->getDisplayedColor(), Color3B(102, 204, 0));
}

// Records its own enter and exit calls.
struct Probe : Node {
    explicit Probe(std::vector<std::string>* log, std::string name) : log(log), name(std::move(name)) {}
    // The base call comes first and passes the event on to the children, so a child's entry lands
    // in the log before its parent's. onExit follows the same pattern.
    void onEnter() override {
        Node::onEnter();
        log->push_back(name + " enter");
    }
    void onExit() override {
        Node::onExit();
        log->push_back(name + " exit");
    }
    std::vector<std::string>* log;
    std::string name;
};

TEST(NodeLife, EnterAndExitFollowAttachmentToTheRunningScene) {
    std::vector<std::string> log;
    Scene* scene = torvi_test::boot(Scene::create());
    auto* parent = new Probe(&log, "parent");
    auto* child = new Probe(&log, "child");
    // The parent is not in the scene yet, so adding the child starts neither of them. Both enter
    // when the parent is attached.
    parent->addChild(child);
    child->release();
    EXPECT_FALSE(parent->isRunning());
    scene->addChild(parent);
    parent->release();
    EXPECT_TRUE(child->isRunning());
    // The scene holds the last reference at this point. Without this retain, removing the parent
    // would destroy it and its child before the child is queried.
    parent->retain();
    scene->removeChild(parent);
    EXPECT_FALSE(child->isRunning());
    EXPECT_EQ(log, (std::vector<std::string>{"child enter", "parent enter", "child exit", "parent exit"}));
    parent->release();
}

TEST(NodeLife, RemoveAllChildrenTakesThemAllOutEvenWhenOneRemovesASibling) {
    Scene* scene = torvi_test::boot(Scene::create());
    // Removes a sibling from inside its own exit, which changes the parent's list of children
    // during the removal. The getParent check skips a sibling that has already been taken out.
    struct Greedy : Node {
        Node* sibling = nullptr;
        void onExit() override {
            if (sibling && sibling->getParent()) sibling->removeFromParent();
            Node::onExit();
        }
    };
    auto* greedy = new Greedy();
    Node* other = Node::create();
    scene->addChild(other);
    // The greedy node sits between two siblings, so the test covers nodes on both sides of the one
    // that interferes.
    scene->addChild(greedy);
    greedy->release();
    scene->addChild(Node::create());
    greedy->sibling = other;
    scene->removeAllChildrenWithCleanup(true);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST(NodeDescription, TheSceneTreeShowsTypesTagsAndPlaces) {
    Scene* scene = Scene::createWithPhysics();
    scene->setTag(100);
    Layer* layer = Layer::create();
    layer->setTag(-5555);
    scene->addChild(layer);
    Node* hidden = Node::create();
    hidden->setVisible(false);
    hidden->setPosition(10, -300);
    layer->addChild(hidden, 1, "joker");
    torvi_test::boot(scene);

    // Each level of depth indents by two spaces. Name, z and the hidden mark appear for the joker
    // node but not for the scene or the layer, where they were left at their defaults.
    EXPECT_EQ(torvi_test::sceneTree(),
              "engine::Scene tag=100 pos=(0,0) size=480x800 physics\n"
              "  engine::Layer tag=-5555 pos=(0,0) size=480x800\n"
              "    engine::Node name=\"joker\" z=1 pos=(10,-300) size=0x0 hidden\n");
    EXPECT_EQ(torvi_test::findByTag(-5555), layer);
    EXPECT_EQ(torvi_test::findByName("joker"), hidden);
    EXPECT_EQ(torvi_test::findOfType<Layer>(), layer);
    // The scene, the layer and the hidden node all derive from Node, so a search by base type
    // finds three.
    EXPECT_EQ(torvi_test::findAllOfType<Node>().size(), 3u);
}

}  // namespace
