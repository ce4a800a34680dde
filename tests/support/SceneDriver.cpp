#include "support/SceneDriver.h"

#include "platform/engine/input/EventDispatcher.h"
#include "platform/engine/input/EventListener.h"
#include "platform/engine/input/Touch.h"
#include "platform/engine/scene/Director.h"

namespace torvi_test {

namespace {
engine::Touch* currentTouch = nullptr;
int nextTouchId = 1;

engine::EventDispatcher& dispatcher() {
    return engine::Director::getInstance().getEventDispatcher();
}

void endTouch(engine::EventTouch::EventCode code) {
    if (!currentTouch) return;
    engine::Touch* touch = currentTouch;
    currentTouch = nullptr;
    dispatcher().dispatchTouch(code, touch);
    touch->release();
}

void collect(engine::Node* node, const std::function<bool(const engine::Node*)>& match,
             std::vector<engine::Node*>& out) {
    if (match(node)) out.push_back(node);
    for (engine::Node* child : node->getChildren()) collect(child, match, out);
}

void print(const engine::Node* node, int depth, std::string& out) {
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    out += node->describe();
    bool touch = false, keys = false;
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
    if (currentTouch) endTouch(engine::EventTouch::EventCode::CANCELLED);
    currentTouch = new engine::Touch(nextTouchId++, point);
    return dispatcher().dispatchTouch(engine::EventTouch::EventCode::BEGAN, currentTouch);
}

void touchMove(const engine::Vec2& point) {
    if (!currentTouch) return;
    currentTouch->moveTo(point);
    dispatcher().dispatchTouch(engine::EventTouch::EventCode::MOVED, currentTouch);
}

void touchUp() {
    endTouch(engine::EventTouch::EventCode::ENDED);
}
void touchCancel() {
    endTouch(engine::EventTouch::EventCode::CANCELLED);
}

bool tapAt(const engine::Vec2& point) {
    bool claimed = touchDown(point);
    touchUp();
    return claimed;
}

engine::Vec2 centreOf(const engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

bool tap(const engine::Node* node) {
    return node ? tapAt(centreOf(node)) : false;
}

void pressBack() {
    dispatcher().dispatchKey(engine::EventKeyboard::KeyCode::KEY_BACK, true);
}
void releaseBack() {
    dispatcher().dispatchKey(engine::EventKeyboard::KeyCode::KEY_BACK, false);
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
