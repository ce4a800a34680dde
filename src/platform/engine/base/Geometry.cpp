/*
 * Implements the colour conversions and the rectangle and transform operations that are not inline
 * in the header.
 */
#include "platform/engine/base/Geometry.h"

#include <algorithm>
#include <numbers>

namespace engine {

namespace {
std::uint8_t toByte(float v) {
    // Adding 0.5 before the cast rounds to nearest, so 0.5 becomes 128. The clamp keeps
    // out-of-range components from overflowing the byte.
    return static_cast<std::uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}
}  // namespace

Rect Rect::unionWithRect(const Rect& r) const {
    float minX = std::min(getMinX(), r.getMinX());
    float minY = std::min(getMinY(), r.getMinY());
    float maxX = std::max(getMaxX(), r.getMaxX());
    float maxY = std::max(getMaxY(), r.getMaxY());
    return {minX, minY, maxX - minX, maxY - minY};
}

Color3B::Color3B(const Color4B& c) : r(c.r), g(c.g), b(c.b) {}

Color4B::Color4B(const Color4F& c) : r(toByte(c.r)), g(toByte(c.g)), b(toByte(c.b)), a(toByte(c.a)) {}

AffineTransform AffineTransform::rotationClockwise(float degrees) {
    double radians = degrees * std::numbers::pi / 180.0;
    auto cs = static_cast<float>(std::cos(radians));
    auto sn = static_cast<float>(std::sin(radians));
    // Clockwise with y up: (1, 0) goes to (cos, -sin).
    return {cs, -sn, sn, cs, 0, 0};
}

Rect AffineTransform::apply(const Rect& r) const {
    // A rotation can make any corner the extreme one, so all four are mapped. The rectangle (0, 0,
    // 2, 1) turned 90 degrees clockwise gives the box (0, -2, 1, 2).
    Vec2 corners[4] = {apply(Vec2(r.getMinX(), r.getMinY())), apply(Vec2(r.getMaxX(), r.getMinY())),
                       apply(Vec2(r.getMinX(), r.getMaxY())), apply(Vec2(r.getMaxX(), r.getMaxY()))};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

AffineTransform AffineTransform::inverted() const {
    float det = a * d - b * c;
    if (det == 0) return IDENTITY;
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The translation is undone through the inverted matrix: for scale 2 and tx 10, ia is 0.5 and
    // the new tx is -5, so 12 maps back to 1.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

}  // namespace engine
