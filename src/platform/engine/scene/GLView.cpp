/*
 * Creates autoreleased views, which a caller must retain to keep, and stores their design size.
 */
#include "platform/engine/scene/GLView.h"

namespace engine {

namespace {
// Shared by all views, so it can be set before one exists.
GLContextAttrs contextAttrs;
}

GLView* GLView::create(const std::string& name) {
    auto* view = new GLView();
    view->name_ = name;
    view->autorelease();
    return view;
}

GLView* GLView::createWithRect(const std::string& name, const Rect& rect) {
    GLView* view = create(name);
    // The rectangle's origin is not used.
    view->setFrameSize(rect.size.width, rect.size.height);
    return view;
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    // A non-positive side leaves both the old size and the old policy in place.
    if (width <= 0 || height <= 0) return;
    designSize_ = Size(width, height);
    policy_ = policy;
}

void GLView::setGLContextAttrs(const GLContextAttrs& attrs) {
    contextAttrs = attrs;
}
GLContextAttrs GLView::getGLContextAttrs() {
    return contextAttrs;
}

}  // namespace engine
