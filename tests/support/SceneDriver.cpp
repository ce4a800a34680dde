/*
 * Sends touches and the back key into the engine's input feed, and searches or prints the node
 * tree. It keeps no state of its own: the scene belongs to the director and an open touch to the
 * feed, so a touchDown needs a touchUp or touchCancel after it. A tap on a node becomes a screen
 * point first and then takes the same path as any other touch. The finders all rest on one walk,
 * parent before children, so they agree on which match comes first.
 */
#include "support/SceneDriver.h"

#include "platform/engine/input/EventDispatcher.h"
#include "platform/engine/input/EventListener.h"
#include "platform/engine/input/InputFeed.h"
#include "platform/engine/scene/Director.h"

namespace torvi_test {

namespace {

engine::EventDispatcher& dispatcher() {
    return engine::Director::getInstance().getEventDispatcher();
}

void collect(engine::Node* node, const std::function<bool(const engine::Node*)>& match,
             std::vector<engine::Node*>& out) {
    if (match(node)) out.push_back(node);
    // A match does not end the descent, so matching nodes nested in one another are all listed,
    // the outer one first.
    for (engine::Node* child : node->getChildren()) collect(child, match, out);
}

void print(const engine::Node* node, int depth, std::string& out) {
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    out += node->describe();
    bool touch = false, keys = false;
    // Flags rather than direct output, so a node with several touch listeners still gets a single
    // mark.
    for (engine::EventListener* l : dispatcher().getListenersForTarget(node)) {
        if (l->getType() == engine::EventListener::Type::TOUCH_ONE_BY_ONE) touch = true;
        if (l->getType() == engine::EventListener::Type::KEYBOARD) keys = true;
    }
    if (touch) out += " [touch]";
    if (keys) out += " [keys]";
    out += '\n';
    for (const engine::Node* child : node->getChildren()) print(child, depth + 1, out);
}
}  // namespace

engine::Scene* boot(engine::Scene* scene) {
    auto& director = engine::Director::getInstance();
    if (director.getRunningScene()) {
        director.replaceScene(scene);
        // The loop takes up the replacement scene, so one pass with a zero step runs before the
        // running scene is read back.
        director.mainLoop(0);
    } else {
        director.runWithScene(scene);
    }
    return director.getRunningScene();
}

engine::Scene* runningScene() {
    return engine::Director::getInstance().getRunningScene();
}

bool touchDown(const engine::Vec2& point) {
    return engine::InputFeed::getInstance().pointerDown(point);
}

void touchMove(const engine::Vec2& point) {
    engine::InputFeed::getInstance().pointerMove(point);
}

void touchUp() {
    engine::InputFeed::getInstance().pointerUp();
}

void touchCancel() {
    engine::InputFeed::getInstance().pointerCancel();
}

void drag(const engine::Vec2& from, const engine::Vec2& to, int steps) {
    auto& feed = engine::InputFeed::getInstance();
    feed.pointerDown(from);
    // With no steps the loop would send no move at all and the finger would lift at `from`.
    if (steps < 1) steps = 1;
    // The cast avoids integer division, which would give 0 for every step but the last. From x 0
    // to x 100 in 4 steps the moves go to 25, 50, 75 and 100.
    for (int i = 1; i <= steps; ++i) feed.pointerMove(from + (to - from) * (static_cast<float>(i) / steps));
    feed.pointerUp();
}

bool tapAt(const engine::Vec2& point) {
    bool claimed = touchDown(point);
    // The finger is lifted even when nothing claimed it, so no touch stays open for the next call.
    touchUp();
    return claimed;
}

engine::Vec2 centreOf(const engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    // The middle is taken in the node's own space and then converted, so the position and scale of
    // its parents count. The node must not be null; tap checks that first.
    return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

bool tap(const engine::Node* node) {
    return node ? tapAt(centreOf(node)) : false;
}

void pressBack() {
    engine::InputFeed::getInstance().keyPressed(engine::EventKeyboard::KeyCode::KEY_BACK);
}

void releaseBack() {
    engine::InputFeed::getInstance().keyReleased(engine::EventKeyboard::KeyCode::KEY_BACK);
}

void backKey() {
    pressBack();
    releaseBack();
}

std::vector<engine::Node*> findAll(const std::function<bool(const engine::Node*)>& match, engine::Node* root) {
    std::vector<engine::Node*> result;
    if (!root) root = runningScene();
    if (root) collect(root, match, result);
    return result;
}

engine::Node* findFirst(const std::function<bool(const engine::Node*)>& match, engine::Node* root) {
    // The whole tree is walked before the first match is taken, so `match` runs on every node and
    // should have no side effects.
    auto all = findAll(match, root);
    return all.empty() ? nullptr : all.front();
}

engine::Node* findByTag(int tag, engine::Node* root) {
    return findFirst([tag](const engine::Node* n) { return n->getTag() == tag; }, root);
}

std::vector<engine::Node*> findAllByTag(int tag, engine::Node* root) {
    return findAll([tag](const engine::Node* n) { return n->getTag() == tag; }, root);
}

engine::Node* findByName(const std::string& name, engine::Node* root) {
    return findFirst([&name](const engine::Node* n) { return n->getName() == name; }, root);
}

std::string sceneTree(const engine::Node* root) {
    if (!root) root = runningScene();
    std::string out;
    if (root) print(root, 0, out);
    return out;
}

}  // namespace torvi_test
