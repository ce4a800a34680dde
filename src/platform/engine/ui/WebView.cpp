/*
 * Keeps the address given to each view and adds it to one list shared by the whole process, which
 * grows until clearLoadedUrls empties it.
 */
#include "platform/engine/ui/WebView.h"

#include "platform/engine/base/Log.h"

namespace engine::ui {

WebView* WebView::create() {
    auto* view = new WebView();
    view->init();
    view->autorelease();
    return view;
}

WebView::WebView() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
}

void WebView::loadURL(const std::string& url) {
    url_ = url;
    loaded().push_back(url);
    log("web view: load %s", url.c_str());
}

std::vector<std::string>& WebView::loaded() {
    // Built at the first call, so it is ready even for code that runs during static
    // initialization.
    static std::vector<std::string> urls;
    return urls;
}

const std::vector<std::string>& WebView::getLoadedUrls() {
    return loaded();
}

void WebView::clearLoadedUrls() {
    loaded().clear();
}

std::string WebView::describe() const {
    return Node::describe() + " url=\"" + url_ + "\"";
}

}  // namespace engine::ui
