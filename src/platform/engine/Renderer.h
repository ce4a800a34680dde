#pragma once

#include "platform/engine/Canvas.h"

namespace engine {

// Draws the running scene into a canvas, in drawing order.
class Renderer {
public:
    static Renderer& getInstance();

    // Clears the canvas to black and draws the running scene, if there is one.
    void renderRunningScene(Canvas& canvas);

private:
    Renderer() = default;
};

}  // namespace engine
