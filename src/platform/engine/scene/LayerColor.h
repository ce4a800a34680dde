#pragma once

#include "platform/engine/scene/Layer.h"

namespace engine {

// A layer filled with one colour and opacity; full-screen unless given a size. The opacity is
// the fill's alpha and does not cascade: the layer's children keep their own.
class LayerColor : public Layer {
public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);

    LayerColor();
    bool init() override;
    bool initWithColor(const Color4B& color);
    bool initWithColor(const Color4B& color, float width, float height);

    void changeWidth(float width);
    void changeHeight(float height);
    void changeWidthAndHeight(float width, float height);
    // The fill colour with the node's own opacity as alpha.
    Color4B getFillColor() const { return Color4B(getColor(), getOpacity()); }

    std::string describe() const override;
};

}  // namespace engine
