#pragma once

#include <string>

#include "platform/engine/2d/BlendFunc.h"
#include "platform/engine/scene/Node.h"

namespace engine {

class SpriteFrame;
class Texture2D;

// A picture in the scene: a whole picture file, a part of one (a texture rectangle) or a frame
// of a sprite sheet. Its content size is the picture's size; its anchor is its centre. A
// picture that cannot be found gives an empty sprite (no texture, size 0 x 0) that still
// remembers the name it was asked for.
class Sprite : public Node {
public:
    static Sprite* create();
    // The picture file through the asset search order ("splash.jpg"; "user" finds "user.png").
    static Sprite* create(const std::string& fileName);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // The frame of a loaded sprite sheet; an empty sprite, after a log line, when no sheet has it.
    static Sprite* createWithSpriteFrameName(const std::string& frameName);

    Sprite();
    ~Sprite() override;

    bool initWithFile(const std::string& fileName);
    bool initWithTexture(Texture2D* texture);
    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    bool initWithSpriteFrame(SpriteFrame* frame);

    // Shows another picture file, whole: the content size becomes the picture's size. A
    // missing picture leaves the sprite empty.
    void setTexture(const std::string& fileName);
    // Shows the texture whole (null empties the sprite).
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_; }

    // The part of the texture shown, in its pixels from the top-left corner; the content size
    // becomes the rectangle's size (or the untrimmed size given).
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rectRotated_; }
    // Where the shown part sits in the content box (a trimmed sheet frame sits off the corner).
    const Vec2& getOffsetPosition() const { return offsetPosition_; }

    void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& frameName);
    SpriteFrame* getSpriteFrame() const { return frame_; }

    // The picture file the sprite shows, as asked for ("" for a sheet frame or a texture from
    // memory), and the sheet frame's name ("" when not from a sheet).
    const std::string& getFileName() const { return fileName_; }
    const std::string& getSpriteFrameName() const { return frameName_; }
    bool isEmpty() const { return texture_ == nullptr; }

    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    std::string describe() const override;

private:
    void showTexture(Texture2D* texture);

    Texture2D* texture_ = nullptr;
    SpriteFrame* frame_ = nullptr;
    Rect rect_;
    bool rectRotated_ = false;
    Vec2 offsetPosition_;
    std::string fileName_;
    std::string frameName_;
    bool flippedX_ = false;
    bool flippedY_ = false;
    BlendFunc blend_ = BlendFunc::ALPHA_PREMULTIPLIED;
};

}  // namespace engine
