#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/base/Geometry.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Scene.h"

namespace torvi_test {

// Drives the engine as a user and a screen would: shows scenes, touches the screen, presses
// back, and finds and prints nodes of the running scene. Time moves with Frames.h.

// Makes `scene` the running scene at once (the next frame applies nothing) and returns it.
engine::Scene* boot(engine::Scene* scene);
engine::Scene* runningScene();

// The touch phases at a design point (origin bottom-left). touchDown returns whether a
// listener claimed the touch; touchUp and touchCancel end the touch begun last.
bool touchDown(const engine::Vec2& point);
void touchMove(const engine::Vec2& point);
void touchUp();
void touchCancel();
// A finger put down at `from`, moved to `to` in `steps` even steps, and lifted there.
void drag(const engine::Vec2& from, const engine::Vec2& to, int steps = 10);
// Down and up at one point; whether the touch was claimed.
bool tapAt(const engine::Vec2& point);
// A tap at the centre of the node's box on screen.
bool tap(const engine::Node* node);
engine::Vec2 centreOf(const engine::Node* node);

// The back key. The screens act on its release.
void pressBack();
void releaseBack();
// Press then release.
void backKey();

// Depth-first in drawing order, from `root` (the running scene when null), root included.
std::vector<engine::Node*> findAll(const std::function<bool(const engine::Node*)>& match, engine::Node* root = nullptr);
engine::Node* findFirst(const std::function<bool(const engine::Node*)>& match, engine::Node* root = nullptr);
engine::Node* findByTag(int tag, engine::Node* root = nullptr);
std::vector<engine::Node*> findAllByTag(int tag, engine::Node* root = nullptr);
engine::Node* findByName(const std::string& name, engine::Node* root = nullptr);

template <typename T>
std::vector<T*> findAllOfType(engine::Node* root = nullptr) {
    std::vector<T*> result;
    for (engine::Node* node : findAll([](const engine::Node* n) { return dynamic_cast<const T*>(n) != nullptr; }, root))
        result.push_back(static_cast<T*>(node));
    return result;
}

template <typename T>
T* findOfType(engine::Node* root = nullptr) {
    return static_cast<T*>(findFirst([](const engine::Node* n) { return dynamic_cast<const T*>(n) != nullptr; }, root));
}

// One line per node (Node::describe()), indented by depth, in drawing order; nodes with touch
// or key listeners are marked [touch] / [keys].
std::string sceneTree(const engine::Node* root = nullptr);

}  // namespace torvi_test
