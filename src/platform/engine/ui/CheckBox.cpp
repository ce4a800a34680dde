/*
 * Loads a tick box's five pictures, chooses which to show, and flips the tick when a tap is
 * released. File names and textures sit in parallel arrays indexed by the enum below.
 * loadTextures() fills both, the two getShown methods read the textures against the enabled,
 * highlighted and selected flags, and releaseUpEvent() changes the selection and reports it.
 */
#include "platform/engine/ui/CheckBox.h"

#include "platform/engine/2d/Texture2D.h"
#include "platform/engine/2d/TextureCache.h"

namespace engine::ui {

// The order is shared with names[] in loadTextures() and with the indices 0 to 4 in the header's
// file getters, so all three must change together.
enum { kBackground, kBackgroundSelected, kCross, kBackgroundDisabled, kCrossDisabled };

CheckBox* CheckBox::create(const std::string& background, const std::string& backgroundSelected,
                           const std::string& cross, const std::string& backgroundDisabled,
                           const std::string& crossDisabled) {
    auto* box = new CheckBox();
    box->loadTextures(background, backgroundSelected, cross, backgroundDisabled, crossDisabled);
    box->autorelease();
    return box;
}

CheckBox::CheckBox() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setTouchEnabled(true);
}

CheckBox::~CheckBox() {
    for (Texture2D* texture : textures_) {
        if (texture) texture->release();
    }
}

void CheckBox::loadTextures(const std::string& background, const std::string& backgroundSelected,
                            const std::string& cross, const std::string& backgroundDisabled,
                            const std::string& crossDisabled) {
    const std::string* names[5] = {&background, &backgroundSelected, &cross, &backgroundDisabled, &crossDisabled};
    for (int i = 0; i < 5; ++i) {
        files_[i] = *names[i];
        // An empty name clears its slot without asking the cache, so loading again with fewer
        // pictures drops the old ones.
        assignRetained(textures_[i], files_[i].empty() ? nullptr : TextureCache::getInstance().addImage(files_[i]));
    }
    Texture2D* back = textures_[kBackground];
    setContentSize(back ? back->getContentSize() : Size::ZERO);
}

Texture2D* CheckBox::getShownBackground() const {
    // Disabled is tested before highlighted, so it wins when both hold. A state without a picture
    // of its own falls through to the plain background.
    if (!isEnabled() && textures_[kBackgroundDisabled]) return textures_[kBackgroundDisabled];
    if (isHighlighted() && textures_[kBackgroundSelected]) return textures_[kBackgroundSelected];
    return textures_[kBackground];
}

Texture2D* CheckBox::getShownCross() const {
    if (!selected_) return nullptr;
    if (!isEnabled() && textures_[kCrossDisabled]) return textures_[kCrossDisabled];
    return textures_[kCross];
}

void CheckBox::releaseUpEvent() {
    // Flipped before the base class and the callback run, so a handler that calls isSelected()
    // already sees the new state.
    selected_ = !selected_;
    Widget::releaseUpEvent();
    if (callback_) callback_(this, selected_ ? EventType::SELECTED : EventType::UNSELECTED);
}

std::string CheckBox::describe() const {
    return Node::describe() + " background=\"" + files_[kBackground] + "\"" + (selected_ ? " selected" : "");
}

}  // namespace engine::ui
