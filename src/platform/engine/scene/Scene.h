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
    std::string describe() const override;

private:
    bool physics_ = false;
};

}  // namespace engine
