/*
 * Builds frames that hold their texture until they are destroyed. A new frame belongs to the
 * autorelease pool, so code that keeps it past the pool's next drain must retain it.
 */
#include "platform/engine/2d/SpriteFrame.h"

#include "platform/engine/2d/Texture2D.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                 const Size& originalSize) {
    auto* frame = new SpriteFrame;
    assignRetained(frame->texture_, texture);
    frame->rect_ = rect;
    frame->rotated_ = rotated;
    frame->offset_ = offset;
    frame->originalSize_ = originalSize;
    frame->autorelease();
    return frame;
}

SpriteFrame::~SpriteFrame() {
    if (texture_) texture_->release();
}

}  // namespace engine
