#pragma once

#include "platform/engine/scene/Node.h"

namespace engine {

// The root of what the director shows. A scene fills the design screen; it may carry a physics
// world, which here is only a flag (nothing simulates physics).
class Scene : public Node {
public:
    static Scene* create();
    static Scene* createWithPhysics();

    Scene();
    bool init() override;
    bool initWithPhysics();

    bool isPhysicsEnabled() const { return physics_; }

    // Whether the scene is a transition into another scene. When a transition replaces the
    // running scene, the director hands it that scene (setOutScene), and the transition lets
    // it go when it is done; any other scene replaced is taken down at once.
    virtual bool isTransition() const { return false; }
    // Given by the director to a transition when it starts: the scene being left. Only a
    // transition keeps it.
    virtual void setOutScene(Scene* /*scene*/) {}
    std::string describe() const override;

private:
    bool physics_ = false;
};

}  // namespace engine
