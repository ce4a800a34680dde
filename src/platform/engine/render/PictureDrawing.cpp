#include "platform/engine/render/PictureDrawing.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine::drawing {

cairo_surface_t* createSurface(const Image& image) {
    if (image.isEmpty()) return nullptr;
    const int width = image.getWidth(), height = image.getHeight();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* in = image.getData().data();
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
        for (int x = 0; x < width; ++x, in += 4) {
            std::uint32_t a = in[3];
            std::uint32_t r = (in[0] * a + 127) / 255, g = (in[1] * a + 127) / 255, b = (in[2] * a + 127) / 255;
            row[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

cairo_surface_t* createTintedSurface(cairo_surface_t* picture, std::uint8_t red, std::uint8_t green,
                                     std::uint8_t blue) {
    cairo_surface_flush(picture);
    const int width = cairo_image_surface_get_width(picture), height = cairo_image_surface_get_height(picture);
    cairo_surface_t* tinted = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_surface_flush(tinted);
    const int inStride = cairo_image_surface_get_stride(picture), outStride = cairo_image_surface_get_stride(tinted);
    const unsigned char* in = cairo_image_surface_get_data(picture);
    unsigned char* out = cairo_image_surface_get_data(tinted);
    for (int y = 0; y < height; ++y) {
        auto* src = reinterpret_cast<const std::uint32_t*>(in + static_cast<std::size_t>(y) * inStride);
        auto* dst = reinterpret_cast<std::uint32_t*>(out + static_cast<std::size_t>(y) * outStride);
        for (int x = 0; x < width; ++x) {
            std::uint32_t p = src[x];
            std::uint32_t r = (((p >> 16) & 0xFF) * red + 127) / 255;
            std::uint32_t g = (((p >> 8) & 0xFF) * green + 127) / 255;
            std::uint32_t b = ((p & 0xFF) * blue + 127) / 255;
            dst[x] = (p & 0xFF000000u) | (r << 16) | (g << 8) | b;
        }
    }
    cairo_surface_mark_dirty(tinted);
    return tinted;
}

namespace {

bool rectilinear(const cairo_matrix_t& m) {
    return (m.xy == 0 && m.yx == 0) || (m.xx == 0 && m.yy == 0);
}

// Whether one picture pixel covers exactly one canvas pixel.
bool unscaled(const cairo_matrix_t& m) {
    return std::fabs(std::fabs(m.xx) + std::fabs(m.xy) - 1) < 1e-6 &&
           std::fabs(std::fabs(m.yx) + std::fabs(m.yy) - 1) < 1e-6;
}

// Paints the pixels of `source` through `toNode`, which maps the region's pixel space (x right,
// y down, origin at the region's top-left corner) into node space.
void paintRegion(cairo_t* cr, cairo_surface_t* picture, const PixelRect& source, const cairo_matrix_t& toNode,
                 double opacity) {
    if (source.width <= 0 || source.height <= 0) return;
    const bool whole = source.x == 0 && source.y == 0 && source.width == cairo_image_surface_get_width(picture) &&
                       source.height == cairo_image_surface_get_height(picture);
    // A part of a sheet is drawn through a view of its pixels.
    cairo_surface_t* region =
        whole ? cairo_surface_reference(picture)
              : cairo_surface_create_for_rectangle(picture, source.x, source.y, source.width, source.height);
    cairo_save(cr);
    cairo_transform(cr, &toNode);
    cairo_set_source_surface(cr, region, 0, 0);
    cairo_matrix_t device;
    cairo_get_matrix(cr, &device);
    if (rectilinear(device)) {
        // Scaled, the edge pixels repeat outwards, so that the border stays crisp instead of
        // fading into what lies outside (cairo copies a view to do so: only when it is needed).
        if (whole || !unscaled(device)) cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
        cairo_rectangle(cr, 0, 0, source.width, source.height);
        if (opacity >= 1) {
            cairo_fill(cr);
        } else {
            cairo_clip(cr);
            cairo_paint_with_alpha(cr, opacity);
        }
    } else {
        // Turned: painting the picture alone (nothing outside it) is several times faster in
        // cairo than filling its outline, and its edges come out smoothed the same way.
        cairo_paint_with_alpha(cr, opacity);
    }
    cairo_restore(cr);
    cairo_surface_destroy(region);
}

// Upright: the region's top row at the top (y + h) of the node-space box (x, y, w, h).
void paintUpright(cairo_t* cr, cairo_surface_t* picture, const PixelRect& source, double x, double y, double w,
                  double h, double opacity) {
    if (source.width <= 0 || source.height <= 0 || w <= 0 || h <= 0) return;
    cairo_matrix_t toNode;
    cairo_matrix_init(&toNode, w / source.width, 0, 0, -h / source.height, x, y + h);
    paintRegion(cr, picture, source, toNode, opacity);
}

}  // namespace

void drawPicture(cairo_t* cr, cairo_surface_t* picture, const PixelRect& source, bool rotated, double x, double y,
                 double width, double height, double opacity) {
    if (!picture || opacity <= 0 || width <= 0 || height <= 0) return;
    if (!rotated) {
        paintUpright(cr, picture, source, x, y, width, height, opacity);
        return;
    }
    // The stored pixels are the frame turned a quarter clockwise: stored column px is the
    // frame's row (from the bottom) and stored row py its column.
    PixelRect stored{source.x, source.y, source.height, source.width};
    if (stored.width <= 0 || stored.height <= 0) return;
    cairo_matrix_t toNode;
    cairo_matrix_init(&toNode, 0, height / stored.width, width / stored.height, 0, x, y);
    paintRegion(cr, picture, stored, toNode, opacity);
}

void drawNineSlice(cairo_t* cr, cairo_surface_t* picture, const PixelRect& source, const PixelRect& centre,
                   double width, double height, double opacity) {
    if (!picture || opacity <= 0 || width <= 0 || height <= 0) return;
    // Source columns and rows (left, middle, right; top, middle, bottom in picture order).
    double left = std::clamp(centre.x, 0.0, source.width);
    double middleW = std::clamp(centre.width, 0.0, source.width - left);
    double right = source.width - left - middleW;
    double top = std::clamp(centre.y, 0.0, source.height);
    double middleH = std::clamp(centre.height, 0.0, source.height - top);
    double bottom = source.height - top - middleH;

    double fixedW = left + right, fixedH = top + bottom;
    double shrinkX = fixedW > width ? width / fixedW : 1.0;
    double shrinkY = fixedH > height ? height / fixedH : 1.0;
    const double srcX[3] = {0, left, left + middleW};
    const double srcW[3] = {left, middleW, right};
    const double srcY[3] = {0, top, top + middleH};
    const double srcH[3] = {top, middleH, bottom};
    const double dstW[3] = {left * shrinkX, std::max(0.0, width - fixedW * shrinkX), right * shrinkX};
    const double dstH[3] = {top * shrinkY, std::max(0.0, height - fixedH * shrinkY), bottom * shrinkY};
    // Box rows go downwards from the top edge of the box (y = height).
    double boxTop = height;
    for (int row = 0; row < 3; ++row) {
        double boxX = 0;
        for (int column = 0; column < 3; ++column) {
            PixelRect piece{source.x + srcX[column], source.y + srcY[row], srcW[column], srcH[row]};
            paintUpright(cr, picture, piece, boxX, boxTop - dstH[row], dstW[column], dstH[row], opacity);
            boxX += dstW[column];
        }
        boxTop -= dstH[row];
    }
}

}  // namespace engine::drawing
