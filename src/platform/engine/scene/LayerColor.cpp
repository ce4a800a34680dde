/*
 * Keeps a coloured fill entirely in the node's own colour, opacity and content size, so the
 * ordinary Node setters change the fill too. The factories construct a layer, pass it through one
 * of the init forms, which all end in the sized initWithColor, and autorelease it.
 */
#include "platform/engine/scene/LayerColor.h"

#include <cstdio>

#include "platform/engine/scene/Director.h"

namespace engine {

LayerColor* LayerColor::create() {
    auto* layer = new LayerColor();
    layer->init();
    layer->autorelease();
    return layer;
}

LayerColor* LayerColor::create(const Color4B& color) {
    auto* layer = new LayerColor();
    layer->initWithColor(color);
    layer->autorelease();
    return layer;
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* layer = new LayerColor();
    layer->initWithColor(color, width, height);
    layer->autorelease();
    return layer;
}

// Transparent black until given a colour. Its opacity is the alpha of its own fill: what it
// holds keeps its own opacity (a popup's window on a dimmed overlay stays opaque).
LayerColor::LayerColor() {
    setColor(Color3B::BLACK);
    setOpacity(0);
    // With cascading off, a child's walk up its parents stops here: a child of opacity 255 on a
    // fill of opacity 0 still shows at 255.
    setCascadeOpacityEnabled(false);
}

bool LayerColor::init() {
    // Calling init() on a layer that already has a colour or size resets it to transparent and
    // full-screen.
    return initWithColor(Color4B(0, 0, 0, 0));
}

bool LayerColor::initWithColor(const Color4B& color) {
    Size win = Director::getInstance().getWinSize();
    return initWithColor(color, win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    setColor(Color3B(color));
    setOpacity(color.a);
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::changeWidth(float width) {
    setContentSize(Size(width, getContentSize().height));
}
void LayerColor::changeHeight(float height) {
    setContentSize(Size(getContentSize().width, height));
}
void LayerColor::changeWidthAndHeight(float width, float height) {
    setContentSize(Size(width, height));
}

std::string LayerColor::describe() const {
    // The longest text, " color=(255,255,255)", takes 20 characters and the terminator.
    char colour[48];
    const Color3B& c = getColor();
    std::snprintf(colour, sizeof colour, " color=(%d,%d,%d)", c.r, c.g, c.b);
    return Node::describe() + colour;
}

}  // namespace engine
