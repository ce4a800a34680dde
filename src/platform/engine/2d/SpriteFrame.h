#pragma once

#include <string>

#include "platform/engine/base/Geometry.h"
#include "platform/engine/base/Ref.h"

namespace engine {

class Texture2D;

// One picture cut out of a sprite sheet: where it lies in the sheet's texture (in pixels, from
// the top-left corner of the texture, before turning), whether it is stored turned a quarter
// clockwise, and the untrimmed picture it stands for (its size, and the offset of the trimmed
// part's centre from the untrimmed centre, y up).
class SpriteFrame : public Ref {
public:
    static SpriteFrame* create(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                               const Size& originalSize);
    ~SpriteFrame() override;

    Texture2D* getTexture() const { return texture_; }
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    const Vec2& getOffset() const { return offset_; }
    const Size& getOriginalSize() const { return originalSize_; }

    // The frame's name in its sheet and the sheet's file, for finding sprites by picture.
    const std::string& getName() const { return name_; }
    const std::string& getSheetFile() const { return sheetFile_; }
    void setOrigin(const std::string& name, const std::string& sheetFile) {
        name_ = name;
        sheetFile_ = sheetFile;
    }

private:
    SpriteFrame() = default;

    Texture2D* texture_ = nullptr;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
    std::string name_;
    std::string sheetFile_;
};

}  // namespace engine
