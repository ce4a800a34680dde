#pragma once

#include <string>

#include "platform/engine/scene/Node.h"

namespace engine {
class Texture2D;
}

namespace engine::ui {

// A picture stretched to any size in nine slices: the corners keep their size, the edges
// stretch along themselves and the centre both ways. The cap insets are the centre slice, in
// the picture's pixels from its top-left corner; without any, the centre third is used. With
// nine-slicing off the picture is stretched whole.
class Scale9Sprite : public Node {
public:
    static Scale9Sprite* create();
    static Scale9Sprite* create(const std::string& fileName, const Rect& capInsets = Rect::ZERO);

    Scale9Sprite();
    ~Scale9Sprite() override;

    // A missing picture leaves the sprite empty (logged by the texture cache), its name kept.
    bool initWithFile(const std::string& fileName, const Rect& capInsets = Rect::ZERO);
    const std::string& getFileName() const { return fileName_; }
    Texture2D* getTexture() const { return texture_; }
    bool isEmpty() const { return texture_ == nullptr; }

    // The picture's own size.
    Size getOriginalSize() const;
    // The size it is stretched to (its content size); the picture's own size until set.
    void setPreferredSize(const Size& size) { setContentSize(size); }
    Size getPreferredSize() const { return getContentSize(); }

    void setCapInsets(const Rect& capInsets) { capInsets_ = capInsets; }
    // The centre slice in use: the one set, kept inside the picture, or the centre third.
    Rect getCapInsets() const;

    void setScale9Enabled(bool enabled) { scale9Enabled_ = enabled; }
    bool isScale9Enabled() const { return scale9Enabled_; }

    std::string describe() const override;

private:
    Texture2D* texture_ = nullptr;
    std::string fileName_;
    Rect capInsets_;
    bool scale9Enabled_ = true;
};

}  // namespace engine::ui
