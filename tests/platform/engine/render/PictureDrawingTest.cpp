#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/engine/io/Image.h"
#include "platform/engine/render/Canvas.h"
#include "platform/engine/render/PictureDrawing.h"

namespace {

using Rgb = std::array<int, 3>;
constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255}, kBlack{0, 0, 0};

// A picture of w x h pixels painted by a function of the pixel (x, y from the top-left).
template <typename F>
cairo_surface_t* picture(int w, int h, F colourAt) {
    std::vector<unsigned char> rgba;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            Rgb c = colourAt(x, y);
            rgba.insert(rgba.end(), {static_cast<unsigned char>(c[0]), static_cast<unsigned char>(c[1]),
                                     static_cast<unsigned char>(c[2]), 255});
        }
    }
    engine::Image image;
    image.initWithRawData(rgba, w, h);
    return engine::drawing::createSurface(image);
}

// Quadrants: red top-left, green top-right, blue bottom-left, white bottom-right.
Rgb quadrant(int x, int y, int w, int h) {
    bool right = x >= w / 2, bottom = y >= h / 2;
    return bottom ? (right ? kWhite : kBlue) : (right ? kGreen : kRed);
}

Rgb at(const engine::Image& image, int x, int designY) {
    int row = image.getHeight() - 1 - designY;
    const unsigned char* p = &image.getData()[(static_cast<std::size_t>(row) * image.getWidth() + x) * 4];
    return {p[0], p[1], p[2]};
}

}  // namespace

TEST(PictureDrawing, UprightAndRotatedFramesKeepTheirTopLeftAtTheTopLeft) {
    // A 40 x 20 atlas: the upright 20 x 20 frame at the left, and at the right the same frame
    // stored turned a quarter clockwise (its top row becomes the right column).
    cairo_surface_t* atlas = picture(40, 20, [](int x, int y) {
        if (x < 20) return quadrant(x, y, 20, 20);
        int sx = x - 20, sy = y;               // stored pixel
        return quadrant(sy, 19 - sx, 20, 20);  // the upright pixel it came from
    });
    engine::Canvas canvas(200, 100);
    cairo_t* cr = canvas.context();
    engine::drawing::drawPicture(cr, atlas, {0, 0, 20, 20}, false, 0, 0, 80, 80, 1.0);
    engine::drawing::drawPicture(cr, atlas, {20, 0, 20, 20}, true, 100, 0, 80, 80, 1.0);
    engine::Image out = canvas.toImage();
    for (int left : {0, 100}) {
        SCOPED_TRACE(left);
        EXPECT_EQ(at(out, left + 20, 60), kRed);
        EXPECT_EQ(at(out, left + 60, 60), kGreen);
        EXPECT_EQ(at(out, left + 20, 20), kBlue);
        EXPECT_EQ(at(out, left + 60, 20), kWhite);
        EXPECT_EQ(at(out, left + 20, 90), kBlack);
    }
    cairo_surface_destroy(atlas);
}

TEST(PictureDrawing, NineSliceKeepsTheCornersAndStretchesTheMiddle) {
    // 30 x 30: a 10-pixel red border (green top-left corner) around a blue centre.
    cairo_surface_t* frame = picture(30, 30, [](int x, int y) {
        if (x < 10 && y < 10) return kGreen;
        bool border = x < 10 || y < 10 || x >= 20 || y >= 20;
        return border ? kRed : kBlue;
    });
    engine::Canvas canvas(200, 100);
    engine::drawing::drawNineSlice(canvas.context(), frame, {0, 0, 30, 30}, {10, 10, 10, 10}, 200, 100, 1.0);
    engine::Image out = canvas.toImage();
    EXPECT_EQ(at(out, 5, 95), kGreen);  // the corner keeps its 10 pixels
    EXPECT_EQ(at(out, 15, 95), kRed);   // the top edge starts right after it
    EXPECT_EQ(at(out, 5, 50), kRed);    // left edge
    EXPECT_EQ(at(out, 195, 5), kRed);   // bottom-right corner
    EXPECT_EQ(at(out, 12, 12), kBlue);  // the centre reaches 10 pixels from every side
    EXPECT_EQ(at(out, 187, 87), kBlue);
    EXPECT_EQ(at(out, 100, 50), kBlue);
    cairo_surface_destroy(frame);
}

TEST(PictureDrawing, OpacityAndTint) {
    cairo_surface_t* white = picture(4, 4, [](int, int) { return kWhite; });
    cairo_surface_t* tinted = engine::drawing::createTintedSurface(white, 255, 128, 0);
    engine::Canvas canvas(20, 10);
    cairo_t* cr = canvas.context();
    engine::drawing::drawPicture(cr, white, {0, 0, 4, 4}, false, 0, 0, 10, 10, 0.5);
    engine::drawing::drawPicture(cr, tinted, {0, 0, 4, 4}, false, 10, 0, 10, 10, 1.0);
    engine::Image out = canvas.toImage();
    EXPECT_EQ(at(out, 5, 5), (Rgb{128, 128, 128}));
    EXPECT_EQ(at(out, 15, 5), (Rgb{255, 128, 0}));
    cairo_surface_destroy(tinted);
    cairo_surface_destroy(white);
}
