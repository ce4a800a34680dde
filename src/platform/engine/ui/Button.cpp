/*
 * Holds up to three pictures with their file names and picks one from the enabled and highlighted
 * state at each query, so no state change has to be pushed to it. Each picture slot owns a
 * reference, taken on loading and given back on replacement or destruction.
 */
#include "platform/engine/ui/Button.h"

#include "platform/engine/2d/Texture2D.h"
#include "platform/engine/2d/TextureCache.h"

namespace engine::ui {

namespace {

// An empty name means "no picture" and is not looked up.
Texture2D* load(const std::string& fileName) {
    return fileName.empty() ? nullptr : TextureCache::getInstance().addImage(fileName);
}

}  // namespace

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    auto* button = new Button();
    button->loadTextures(normal, pressed, disabled);
    button->autorelease();
    return button;
}

Button::Button() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setTouchEnabled(true);
}

Button::~Button() {
    for (Texture2D* texture : {normal_, pressed_, disabled_}) {
        if (texture) texture->release();
    }
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    loadTextureNormal(normal);
    loadTexturePressed(pressed);
    loadTextureDisabled(disabled);
}

void Button::loadTextureNormal(const std::string& fileName) {
    assignRetained(normal_, load(fileName));
    normalFile_ = fileName;
    // Only the normal picture sets the button's size; without one the size becomes zero, whatever
    // the other pictures measure.
    setContentSize(normal_ ? normal_->getContentSize() : Size::ZERO);
}

void Button::loadTexturePressed(const std::string& fileName) {
    assignRetained(pressed_, load(fileName));
    pressedFile_ = fileName;
}

void Button::loadTextureDisabled(const std::string& fileName) {
    assignRetained(disabled_, load(fileName));
    disabledFile_ = fileName;
}

Texture2D* Button::getShownTexture() const {
    // Disabled wins over highlighted. A disabled button without a disabled picture falls through,
    // and can still show the pressed one while highlighted.
    if (!isEnabled() && disabled_) return disabled_;
    if (isHighlighted() && pressed_) return pressed_;
    return normal_;
}

const std::string& Button::getShownFile() const {
    // These tests must match getShownTexture(), or the name would not belong to the picture shown.
    if (!isEnabled() && disabled_) return disabledFile_;
    if (isHighlighted() && pressed_) return pressedFile_;
    return normalFile_;
}

float Button::getPictureScale() const {
    if (!isHighlighted() || !isEnabled()) return 1;
    // A highlighted button grows if it has no pressed picture or if the pressed action is on: a
    // zoomScale_ of 0.1 gives 1.1.
    return (!pressed_ || pressedActionEnabled_) ? 1 + zoomScale_ : 1;
}

std::string Button::describe() const {
    std::string text = Node::describe() + " normal=\"" + normalFile_ + "\"";
    if (!pressedFile_.empty()) text += " pressed=\"" + pressedFile_ + "\"";
    return text;
}

}  // namespace engine::ui
