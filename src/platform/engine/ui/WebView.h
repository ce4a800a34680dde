#pragma once

#include <string>
#include <vector>

#include "platform/engine/ui/Widget.h"

namespace engine::ui {

// A web page shown inside a screen. Nothing is fetched here: the address is kept and recorded,
// so tests and the renderer can tell which page the view shows.
class WebView : public Widget {
public:
    static WebView* create();

    WebView();

    void loadURL(const std::string& url);
    const std::string& getURL() const { return url_; }
    void setScalesPageToFit(bool fit) { scalesPageToFit_ = fit; }
    bool getScalesPageToFit() const { return scalesPageToFit_; }

    // Every address loaded by any web view, in order, for tests.
    static const std::vector<std::string>& getLoadedUrls();
    static void clearLoadedUrls();

    std::string describe() const override;

private:
    static std::vector<std::string>& loaded();
    std::string url_;
    bool scalesPageToFit_ = false;
};

}  // namespace engine::ui
