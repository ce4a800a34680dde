#pragma once

#include "platform/engine/scene/Node.h"

namespace engine {

// A full-screen container. Usable as soon as it is constructed: subclasses that never call
// Layer::init() get the same layer as those that do.
class Layer : public Node {
public:
    static Layer* create();

    Layer();
    bool init() override;
};

}  // namespace engine
