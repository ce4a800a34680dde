/*
 * Sets layers up in the constructor: placed by their bottom-left corner, scaled and turned about
 * their middle, sized to the design size at that moment.
 */
#include "platform/engine/scene/Layer.h"

#include "platform/engine/scene/Director.h"

namespace engine {

Layer* Layer::create() {
    auto* layer = new Layer();
    layer->init();
    layer->autorelease();
    return layer;
}

Layer::Layer() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance().getWinSize());
}

bool Layer::init() {
    return true;
}

}  // namespace engine
