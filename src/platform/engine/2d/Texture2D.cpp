/*
 * Copies a decoded picture into the texture, refusing a null or empty one.
 */
#include "platform/engine/2d/Texture2D.h"

namespace engine {

bool Texture2D::initWithImage(const Image* image) {
    if (!image || image->isEmpty()) return false;
    image_.initWithRawData(image->getData(), image->getWidth(), image->getHeight());
    return true;
}

}  // namespace engine
