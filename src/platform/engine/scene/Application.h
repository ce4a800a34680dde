#pragma once

#include <string>
#include <vector>

namespace engine {

// What the system's application class overrides: what the drawing surface must offer, and the
// three moments of the app's life.
class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;
    // At launch, before the drawing surface is made (GLView::setGLContextAttrs).
    virtual void initGLContextAttrs() {}
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

// The application object: the device language, links opened outside the app, and the
// lifecycle calls that the host makes.
class Application {
public:
    static Application& getInstance();

    // The device language as a two-letter code ("es", "en", ...).
    const std::string& getCurrentLanguage() const { return language_; }
    void setCurrentLanguage(const std::string& code) { language_ = code; }

    // Opens a link outside the app. Here it is logged and recorded.
    bool openURL(const std::string& url);
    const std::vector<std::string>& getOpenedUrls() const { return openedUrls_; }
    void clearOpenedUrls() { openedUrls_.clear(); }

    void setDelegate(ApplicationDelegate* delegate) { delegate_ = delegate; }
    ApplicationDelegate* getDelegate() const { return delegate_; }
    // The surface attributes, then the launch; false without a delegate.
    bool launch();
    void enterBackground();
    void enterForeground();

private:
    Application() = default;
    std::string language_ = "es";
    std::vector<std::string> openedUrls_;
    ApplicationDelegate* delegate_ = nullptr;
};

}  // namespace engine
