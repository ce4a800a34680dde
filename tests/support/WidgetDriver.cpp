/*
 * Finds widgets by the text or picture they show and works them as a player would. The searches
 * hand a test to the scene walk of SceneDriver, and taps go through the input feed, so whatever
 * listens at that point gets the touch. Text can enter in two ways: straight into a given edit
 * box, or through the feed as from a keyboard. Sounds and opened addresses are recorded by the
 * engine itself; this code reads those records and clears them between tests.
 */
#include "support/WidgetDriver.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/2d/Sprite.h"
#include "platform/engine/2d/SpriteFrameCache.h"
#include "platform/engine/2d/TextureCache.h"
#include "platform/engine/audio/AudioEngine.h"
#include "platform/engine/input/InputFeed.h"
#include "platform/engine/scene/Application.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/CheckBox.h"
#include "platform/engine/ui/Scale9Sprite.h"
#include "platform/engine/ui/WebView.h"
#include "support/SceneDriver.h"

namespace torvi_test {

namespace {

bool sameName(const std::string& name, const std::string& picture) {
    // A widget without a picture has an empty name, which must not match anything.
    if (name.empty() || picture.empty()) return false;
    if (name == picture) return true;
    auto lastPart = [](const std::string& s) {
        std::size_t slash = s.find_last_of('/');
        return slash == std::string::npos ? s : s.substr(slash + 1);
    };
    // Folders are ignored when the full names differ: "ui/ok.png" matches "ok.png", and also
    // "menu/ok.png".
    return lastPart(name) == lastPart(picture);
}

std::vector<engine::Label*> labelsWhere(const std::function<bool(const std::string&)>& match, engine::Node* root) {
    std::vector<engine::Label*> result;
    for (engine::Node* node : findAll(
             [&](const engine::Node* n) {
                 const auto* label = dynamic_cast<const engine::Label*>(n);
                 return label && match(label->getString());
             },
             root)) {
        // The test above lets only labels through, so the cast needs no check.
        result.push_back(static_cast<engine::Label*>(node));
    }
    return result;
}

}  // namespace

std::vector<engine::Label*> findLabelsByText(const std::string& text, engine::Node* root) {
    return labelsWhere([&](const std::string& s) { return s == text; }, root);
}

engine::Label* findLabelByText(const std::string& text, engine::Node* root) {
    auto labels = findLabelsByText(text, root);
    return labels.empty() ? nullptr : labels.front();
}

std::vector<engine::Label*> findLabelsContaining(const std::string& part, engine::Node* root) {
    // An empty `part` is found in every string, so it returns all labels.
    return labelsWhere([&](const std::string& s) { return s.find(part) != std::string::npos; }, root);
}

bool showsPicture(const engine::Node* node, const std::string& picture) {
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(node)) {
        // A sprite can take its picture from a file or from a named frame, so both names are
        // tried.
        return sameName(sprite->getFileName(), picture) || sameName(sprite->getSpriteFrameName(), picture);
    }
    if (const auto* button = dynamic_cast<const engine::ui::Button*>(node)) {
        return sameName(button->getNormalFile(), picture) || sameName(button->getPressedFile(), picture);
    }
    if (const auto* box = dynamic_cast<const engine::ui::CheckBox*>(node)) {
        // All five files count whatever state the box is in, so a match does not tell whether it
        // is ticked.
        for (const std::string* file :
             {&box->getBackgroundFile(), &box->getBackgroundSelectedFile(), &box->getCrossFile(),
              &box->getBackgroundDisabledFile(), &box->getCrossDisabledFile()}) {
            if (sameName(*file, picture)) return true;
        }
        return false;
    }
    if (const auto* nine = dynamic_cast<const engine::ui::Scale9Sprite*>(node))
        return sameName(nine->getFileName(), picture);
    return false;
}

std::vector<engine::Node*> findAllByPicture(const std::string& picture, engine::Node* root) {
    return findAll([&](const engine::Node* n) { return showsPicture(n, picture); }, root);
}

engine::Node* findByPicture(const std::string& picture, engine::Node* root) {
    return findFirst([&](const engine::Node* n) { return showsPicture(n, picture); }, root);
}

bool tapText(const std::string& text) {
    auto labels = findLabelsByText(text);
    if (labels.empty()) {
        ADD_FAILURE() << "no label shows \"" << text << "\"; the scene:\n" << sceneTree();
        return false;
    }
    // Takes the last match, which is drawn over the earlier ones, such as a popup above the screen
    // below it. findLabelByText returns the first instead. False without a test failure means that
    // the label was found but nothing claimed the touch.
    return tap(labels.back());
}

bool tapPicture(const std::string& picture) {
    auto nodes = findAllByPicture(picture);
    if (nodes.empty()) {
        ADD_FAILURE() << "nothing shows the picture \"" << picture << "\"; the scene:\n" << sceneTree();
        return false;
    }
    // The last match again, for the same reason as in tapText; findByPicture may return a
    // different node.
    return tap(nodes.back());
}

void typeInto(engine::ui::EditBox* box, const std::string& text) {
    // A null box is passed over without a failure, so a test should check the result of its search
    // first.
    if (!box) return;
    box->openKeyboard();
    box->insertText(text);
}

void pressReturn(engine::ui::EditBox* box) {
    if (box) box->returnKey();
}

void typeAndReturn(engine::ui::EditBox* box, const std::string& text) {
    typeInto(box, text);
    pressReturn(box);
}

void typeText(const std::string& text) {
    // No box is named here: the feed decides where the text goes, unlike in typeInto.
    engine::InputFeed::getInstance().typeText(text);
}

void pressBackspace() {
    engine::InputFeed::getInstance().backspace();
}

void pressReturnKey() {
    engine::InputFeed::getInstance().returnKey();
}

bool selectListItem(engine::ui::ListView* list, long index) {
    // A null list and an index without a row both end in false, with no touch sent.
    engine::ui::Widget* item = list ? list->getItem(index) : nullptr;
    if (!item) return false;
    // Bring the row into view when it is not wholly inside the box.
    float rowTop = item->getPositionY() + (1 - item->getAnchorPoint().y) * item->getContentSize().height;
    // Row positions count from the bottom of the container but the scroll offset from its top, so
    // the row's top edge is turned into a distance from the top. In a container of 500, a row
    // whose top is at 450 gives 50.
    float fromTop = list->getInnerContainerSize().height - rowTop;
    float visibleTop = list->getScrollOffset();
    // A row 50 high at distance 50 is wholly inside a box of 200 at offset 0, as it ends at 100.
    // At offset 80 its top is cut off and the list jumps.
    if (fromTop < visibleTop || fromTop + item->getContentSize().height > visibleTop + list->getContentSize().height) {
        list->jumpToItem(index);
    }
    // The centre is worked out after the jump, so the touch goes to the row's new place.
    return tap(item);
}

void dragList(engine::ui::ListView* list, float distance, int steps) {
    if (!list) {
        ADD_FAILURE() << "no list to drag";
        return;
    }
    engine::Vec2 from = centreOf(list);
    // A positive distance moves the finger up, since y grows upwards. The drag starts at the
    // middle of the list, so a long one can end outside it.
    drag(from, from + engine::Vec2(0, distance), steps);
}

std::vector<std::string> playedSounds() {
    std::vector<std::string> files;
    // Builds a copy, so sounds played later do not change a result already taken.
    for (const auto& play : engine::AudioEngine::getPlays()) files.push_back(play.file);
    return files;
}

const std::vector<std::string>& openedUrls() {
    // This refers to the engine's own list, which resetWidgetRecords empties; copy it to compare
    // before and after.
    return engine::Application::getInstance().getOpenedUrls();
}

const std::vector<std::string>& webViewUrls() {
    return engine::ui::WebView::getLoadedUrls();
}

void resetWidgetRecords() {
    engine::AudioEngine::clearRecord();
    engine::ui::WebView::clearLoadedUrls();
    engine::Application::getInstance().clearOpenedUrls();
    // Cached frames and textures go too, so a test cannot depend on pictures loaded by the one
    // before it.
    engine::SpriteFrameCache::getInstance().removeSpriteFrames();
    engine::TextureCache::getInstance().resetForTests();
}

}  // namespace torvi_test
