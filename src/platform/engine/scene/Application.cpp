/*
 * Passes launch, background and foreground calls on to a delegate held by plain pointer and not
 * deleted here, and keeps a list of opened links. Without a delegate, launch reports failure and
 * the other two do nothing.
 */
#include "platform/engine/scene/Application.h"

#include "platform/engine/base/Log.h"

namespace engine {

Application& Application::getInstance() {
    static Application instance;
    return instance;
}

bool Application::openURL(const std::string& url) {
    log("open url %s", url.c_str());
    openedUrls_.push_back(url);
    return true;
}

bool Application::launch() {
    if (!delegate_) return false;
    delegate_->initGLContextAttrs();
    return delegate_->applicationDidFinishLaunching();
}

void Application::enterBackground() {
    if (delegate_) delegate_->applicationDidEnterBackground();
}

void Application::enterForeground() {
    if (delegate_) delegate_->applicationWillEnterForeground();
}

}  // namespace engine
