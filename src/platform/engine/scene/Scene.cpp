/*
 * Builds scenes that take the director's window size and sit by their bottom-left corner. Both
 * factories return the scene autoreleased, so a caller that keeps it must retain it.
 */
#include "platform/engine/scene/Scene.h"

#include "platform/engine/scene/Director.h"

namespace engine {

Scene* Scene::create() {
    auto* scene = new Scene();
    scene->init();
    scene->autorelease();
    return scene;
}

Scene* Scene::createWithPhysics() {
    auto* scene = new Scene();
    scene->initWithPhysics();
    scene->autorelease();
    return scene;
}

Scene::Scene() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    // Read once, at construction; nothing here follows a later size change.
    setContentSize(Director::getInstance().getWinSize());
}

bool Scene::init() {
    return true;
}

bool Scene::initWithPhysics() {
    physics_ = true;
    return true;
}

std::string Scene::describe() const {
    return Node::describe() + (physics_ ? " physics" : "");
}

}  // namespace engine
