#include "platform/engine/Renderer.h"

namespace engine {

Renderer& Renderer::getInstance() {
    static Renderer instance;
    return instance;
}

void Renderer::renderRunningScene(Canvas& canvas) { canvas.clear(0, 0, 0); }

}  // namespace engine
