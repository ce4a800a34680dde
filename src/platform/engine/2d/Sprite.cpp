/*
 * Decides which part of which texture a sprite shows and how large its node is. Pictures and
 * frames both go through showTexture(), which swaps the retained texture and drops the old frame
 * and its name; setTextureRect() then sets the shown part and the content size. Names and the trim
 * offset are therefore written after those calls, since an earlier value would be wiped.
 */
#include "platform/engine/2d/Sprite.h"

#include "platform/engine/2d/SpriteFrame.h"
#include "platform/engine/2d/SpriteFrameCache.h"
#include "platform/engine/2d/Texture2D.h"
#include "platform/engine/2d/TextureCache.h"
#include "platform/engine/base/Log.h"

namespace engine {

namespace {

// The result of init is ignored, so a failed load still returns a sprite, an empty one, and not
// null. The sprite is autoreleased: a caller who keeps it must retain it or add it to a parent.
template <typename Init>
Sprite* made(Init init) {
    auto* sprite = new Sprite();
    init(sprite);
    sprite->autorelease();
    return sprite;
}

// A null texture gives a zero rectangle, which makes the content size 0 x 0.
Rect wholeOf(const Texture2D* texture) {
    return texture ? Rect(Vec2::ZERO, texture->getContentSize()) : Rect::ZERO;
}

}  // namespace

Sprite* Sprite::create() {
    return made([](Sprite* s) { s->init(); });
}

Sprite* Sprite::create(const std::string& fileName) {
    return made([&](Sprite* s) { s->initWithFile(fileName); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return made([&](Sprite* s) { s->initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    return made([&](Sprite* s) { s->initWithTexture(texture, rect); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return made([&](Sprite* s) { s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(frameName);
    if (!frame) log("sprite frame %s not found in any loaded sheet", frameName.c_str());
    return made([&](Sprite* s) {
        s->initWithSpriteFrame(frame);
        // Must follow the init, which clears the name when the frame is null; this way an empty
        // sprite still tells what it was asked for.
        s->frameName_ = frameName;
    });
}

Sprite::Sprite() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
}

Sprite::~Sprite() {
    if (texture_) texture_->release();
    if (frame_) frame_->release();
}

bool Sprite::initWithFile(const std::string& fileName) {
    setTexture(fileName);
    return texture_ != nullptr;
}

bool Sprite::initWithTexture(Texture2D* texture) {
    setTexture(texture);
    return texture_ != nullptr;
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    showTexture(texture);
    fileName_ = texture ? texture->getFileName() : "";
    setTextureRect(rect, rotated, rect.size);
    return texture_ != nullptr;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    setSpriteFrame(frame);
    return frame != nullptr;
}

// Releases the frame shown until now, so a caller passing that same frame must hold its own
// reference first.
void Sprite::showTexture(Texture2D* texture) {
    assignRetained(texture_, texture);
    if (frame_) {
        frame_->release();
        frame_ = nullptr;
    }
    frameName_.clear();
}

void Sprite::setTexture(const std::string& fileName) {
    // A missing picture is logged by the cache; the sprite keeps the name it was asked for.
    setTexture(TextureCache::getInstance().addImage(fileName));
    // Replaces the name the other overload took from the texture, which is empty when the picture
    // is missing.
    fileName_ = fileName;
}

void Sprite::setTexture(Texture2D* texture) {
    showTexture(texture);
    fileName_ = texture ? texture->getFileName() : "";
    Rect whole = wholeOf(texture);
    setTextureRect(whole, false, whole.size);
}

void Sprite::setTextureRect(const Rect& rect) {
    setTextureRect(rect, false, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    rect_ = rect;
    rectRotated_ = rotated;
    // Cleared for plain rectangles; setSpriteFrame() computes its offset after this call for that
    // reason.
    offsetPosition_ = Vec2::ZERO;
    setContentSize(untrimmedSize);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (frame) frame->retain();  // the frame may be the one shown now
    showTexture(frame ? frame->getTexture() : nullptr);
    // The reference taken at the top now belongs to frame_; the next showTexture() or the
    // destructor gives it back.
    frame_ = frame;
    fileName_.clear();
    if (!frame) {
        setTextureRect(Rect::ZERO);
        return;
    }
    frameName_ = frame->getName();
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
    // The trimmed part's centre lies `offset` away from the untrimmed centre.
    const Size& original = frame->getOriginalSize();
    const Rect& part = frame->getRect();
    // Turns a distance between centres into the position of the part's corner. For an original of
    // 100 x 80, a part of 60 x 40 and an offset of (5, -10), the result is (20 + 5, 20 - 10) =
    // (25, 10).
    offsetPosition_ = Vec2((original.width - part.size.width) / 2 + frame->getOffset().x,
                           (original.height - part.size.height) / 2 + frame->getOffset().y);
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(frameName);
    if (!frame) log("sprite frame %s not found in any loaded sheet", frameName.c_str());
    setSpriteFrame(frame);
    // Set again because a null frame has just cleared it.
    frameName_ = frameName;
}

std::string Sprite::describe() const {
    std::string text = Node::describe();
    if (!frameName_.empty()) text += " frame=\"" + frameName_ + "\"";
    if (!fileName_.empty()) text += " file=\"" + fileName_ + "\"";
    // An empty sprite may print a name as well, which shows what failed to load.
    if (isEmpty()) text += " empty";
    return text;
}

}  // namespace engine
