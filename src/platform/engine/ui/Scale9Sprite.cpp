/*
 * Holds a picture and the settings for drawing it in nine slices; the drawing itself is not done
 * here. initWithFile() takes the texture and resets the size and insets, and getCapInsets() works
 * out the usable centre slice on request.
 */
#include "platform/engine/ui/Scale9Sprite.h"

#include <algorithm>

#include "platform/engine/2d/Texture2D.h"
#include "platform/engine/2d/TextureCache.h"

namespace engine::ui {

Scale9Sprite* Scale9Sprite::create() {
    auto* sprite = new Scale9Sprite();
    sprite->init();
    sprite->autorelease();
    return sprite;
}

Scale9Sprite* Scale9Sprite::create(const std::string& fileName, const Rect& capInsets) {
    auto* sprite = new Scale9Sprite();
    // The result is not checked, so a missing picture still yields a sprite, one that reports
    // itself empty.
    sprite->initWithFile(fileName, capInsets);
    sprite->autorelease();
    return sprite;
}

Scale9Sprite::Scale9Sprite() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
}

Scale9Sprite::~Scale9Sprite() {
    if (texture_) texture_->release();
}

bool Scale9Sprite::initWithFile(const std::string& fileName, const Rect& capInsets) {
    assignRetained(texture_, TextureCache::getInstance().addImage(fileName));
    fileName_ = fileName;
    capInsets_ = capInsets;
    // Replaces any size set before, so call setPreferredSize() after loading.
    setContentSize(getOriginalSize());
    return texture_ != nullptr;
}

Size Scale9Sprite::getOriginalSize() const {
    return texture_ ? texture_->getContentSize() : Size::ZERO;
}

Rect Scale9Sprite::getCapInsets() const {
    Size original = getOriginalSize();
    // The default zero insets end here. A 90 by 60 picture then gets a centre of 30 by 20 at (30,
    // 20).
    if (capInsets_.size.width <= 0 || capInsets_.size.height <= 0) {
        return Rect(original.width / 3, original.height / 3, original.width / 3, original.height / 3);
    }
    // Bounded on reading while the stored insets stay as given. In a 90 by 60 picture, insets at
    // (80, 10) sized 40 by 20 come out 10 by 20.
    float x = std::clamp(capInsets_.origin.x, 0.0f, original.width);
    float y = std::clamp(capInsets_.origin.y, 0.0f, original.height);
    return Rect(x, y, std::min(capInsets_.size.width, original.width - x),
                std::min(capInsets_.size.height, original.height - y));
}

std::string Scale9Sprite::describe() const {
    std::string text = Node::describe() + " file=\"" + fileName_ + "\"";
    if (isEmpty()) text += " empty";
    return text;
}

}  // namespace engine::ui
