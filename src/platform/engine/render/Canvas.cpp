/*
 * Owns a cairo image with one context on it, and turns the drawn pixels into an Image or a picture
 * file. Callers draw through context(), which puts clip, matrix and operator back before it hands
 * out the shared context. toImage() reads the pixels back for saveToFile().
 */
#include "platform/engine/render/Canvas.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace engine {

// Members are initialised in the order the class declares them, so both sizes must stay declared
// before surface_, and surface_ before cr_. A size of zero or less becomes 1.
Canvas::Canvas(int width, int height)
    : width_(width > 0 ? width : 1),
      height_(height > 0 ? height : 1),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_)),
      cr_(cairo_create(surface_)) {
    clear(0, 0, 0);
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

cairo_t* Canvas::context() {
    // A cairo context that met an error draws nothing more: start a new one.
    if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS) {
        cairo_destroy(cr_);
        cr_ = cairo_create(surface_);
    }
    cairo_reset_clip(cr_);
    cairo_matrix_t flip;
    // Maps y to height_ - y: at height 800, y = 0 lands on the bottom edge (800) and y = 800 on
    // the top edge (0).
    cairo_matrix_init(&flip, 1, 0, 0, -1, 0, height_);
    cairo_set_matrix(cr_, &flip);
    cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
    return cr_;
}

void Canvas::clear(int red, int green, int blue, int alpha) {
    cairo_save(cr_);
    cairo_reset_clip(cr_);
    // SOURCE replaces the old pixels, alpha included; OVER would let them show through when alpha
    // is below 255.
    cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr_, red / 255.0, green / 255.0, blue / 255.0, alpha / 255.0);
    cairo_paint(cr_);
    cairo_restore(cr_);
}

Image Canvas::toImage() const {
    // Pending drawing must reach the pixel memory before it is read directly.
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    std::vector<unsigned char> rgba(static_cast<std::size_t>(width_) * height_ * 4);
    unsigned char* out = rgba.data();
    for (int y = 0; y < height_; ++y) {
        const unsigned char* row = data + static_cast<std::size_t>(y) * stride;
        for (int x = 0; x < width_; ++x, out += 4) {
            std::uint32_t pixel;
            std::memcpy(&pixel, row + x * 4, 4);
            // Cairo keeps native-endian premultiplied ARGB; undo the premultiplication.
            unsigned a = pixel >> 24;
            unsigned r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
            // Alpha 0 would divide by zero, and 255 needs no change. Otherwise a / 2 rounds to
            // nearest: a stored 64 at alpha 128 gives (16320 + 64) / 128 = 128.
            if (a != 0 && a != 255) {
                r = (r * 255 + a / 2) / a;
                g = (g * 255 + a / 2) / a;
                b = (b * 255 + a / 2) / a;
            }
            out[0] = static_cast<unsigned char>(r > 255 ? 255 : r);
            out[1] = static_cast<unsigned char>(g > 255 ? 255 : g);
            out[2] = static_cast<unsigned char>(b > 255 ? 255 : b);
            out[3] = static_cast<unsigned char>(a);
        }
    }
    Image image;
    image.initWithRawData(std::move(rgba), width_, height_);
    return image;
}

bool Canvas::saveToFile(const std::string& path) const {
    return toImage().saveToFile(path);
}

}  // namespace engine
