/*
 * Draws one manifest entry into a new transparent cairo image and writes such images to disk.
 * paint runs drawShape and then drawCaption on one context, so the text lies over the shape, and
 * save is a separate step on the finished image. The path helpers only build a path; fillShaded
 * fills it and keeps it, and strokeEdge outlines it and uses it up. A branch that fills with
 * fillShaded and draws no edge therefore clears the path itself, or it would join the next shape
 * drawn.
 */
#include "Painter.h"

#include <pango/pangocairo.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace torvi_pictures {
namespace {

constexpr double kPi = 3.14159265358979323846;

void setColour(cairo_t* cr, const Colour& c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

// The radius is cut to half the shorter side, so a larger one gives round ends. The four arcs run
// clockwise from the top right corner, and cairo joins them with the straight sides.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

// A unit circle is drawn under a stretched matrix, so neither radius may be zero. The matrix is
// restored before the caller strokes, which keeps the line equally thick all round.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
}

// Fills the current path with a soft top-to-bottom gradient from c to a darker c.
void fillShaded(cairo_t* cr, const Colour& top, const Colour& bottom, double h) {
    // The gradient runs from the top of the picture to h, not over the path's own height, so
    // shapes set in from the edge start slightly past the first colour.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern; this gives up only the local one.
    cairo_pattern_destroy(p);
}

void strokeEdge(cairo_t* cr, const Colour& fill, double width) {
    if (fill.a <= 0.01) {
        cairo_new_path(cr);
        return;
    }
    Colour edge = fill.darker(0.7);
    edge.a = std::min(1.0, fill.a + 0.2);
    setColour(cr, edge);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// Ten points stand 36 degrees apart, the first straight up, with even ones on the outer radius and
// odd ones on the inner.
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner) {
    cairo_new_path(cr);
    for (int i = 0; i < 10; ++i) {
        double radius = (i % 2 == 0) ? outer : inner;
        double angle = -kPi / 2 + i * kPi / 5;
        double x = cx + radius * std::cos(angle);
        double y = cy + radius * std::sin(angle);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void flagEs(cairo_t* cr, double w, double h) {
    cairo_set_source_rgb(cr, 0.78, 0.07, 0.12);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 1.0, 0.77, 0.0);
    // The middle band takes half the height: at 120 high the bands are 30, 60 and 30.
    cairo_rectangle(cr, 0, h / 4, w, h / 2);
    cairo_fill(cr);
}

void flagNl(cairo_t* cr, double w, double h) {
    const double colours[3][3] = {{0.68, 0.11, 0.16}, {1, 1, 1}, {0.13, 0.28, 0.55}};
    for (int i = 0; i < 3; ++i) {
        cairo_set_source_rgb(cr, colours[i][0], colours[i][1], colours[i][2]);
        // Each band is one pixel taller than its third and the next one covers the excess, so no
        // seam shows when the height does not divide by three. The last excess falls outside the
        // picture.
        cairo_rectangle(cr, 0, i * h / 3, w, h / 3 + 1);
        cairo_fill(cr);
    }
}

// The layers are painted from back to front, and the upright cross must come after the diagonals
// to cover them at the centre. With a shorter side of 100 the white cross is 34 wide and the red
// one 20, which leaves 7 of white on each side.
void flagEn(cairo_t* cr, double w, double h) {
    cairo_set_source_rgb(cr, 0.0, 0.14, 0.49);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    double unit = std::min(w, h);
    // Square ends carry the diagonals past the corners, so the corners are filled to their full
    // width.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
    auto diagonals = [&](double width) {
        cairo_set_line_width(cr, width);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, w, h);
        cairo_move_to(cr, w, 0);
        cairo_line_to(cr, 0, h);
        cairo_stroke(cr);
    };
    cairo_set_source_rgb(cr, 1, 1, 1);
    diagonals(unit * 0.2);
    cairo_set_source_rgb(cr, 0.78, 0.06, 0.18);
    diagonals(unit * 0.07);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_rectangle(cr, 0, h / 2 - unit * 0.17, w, unit * 0.34);
    cairo_rectangle(cr, w / 2 - unit * 0.17, 0, unit * 0.34, h);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.78, 0.06, 0.18);
    cairo_rectangle(cr, 0, h / 2 - unit * 0.1, w, unit * 0.2);
    cairo_rectangle(cr, w / 2 - unit * 0.1, 0, unit * 0.2, h);
    cairo_fill(cr);
}

}  // namespace

// The caller owns the returned surface and has to destroy it.
cairo_surface_t* Painter::paint(const PictureEntry& entry) const {
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, entry.width, entry.height);
    cairo_t* cr = cairo_create(image);
    // The cairo objects have no destructors, and an unknown shape throws, so both are released
    // here before the error goes on.
    try {
        drawShape(cr, entry);
        drawCaption(cr, entry);
    } catch (...) {
        cairo_destroy(cr);
        cairo_surface_destroy(image);
        throw;
    }
    cairo_destroy(cr);
    // Pending drawing is finished before others read the pixels.
    cairo_surface_flush(image);
    return image;
}

// Missing or malformed colours do not fail: fill becomes light grey, and fill2 a darker fill. An
// unknown shape name does throw.
void Painter::drawShape(cairo_t* cr, const PictureEntry& entry) const {
    const double w = entry.width;
    const double h = entry.height;
    const double m = std::min(w, h);
    const Colour fill = Colour::parse(entry.fill, Colour{0.8, 0.8, 0.8, 1});
    const Colour fill2 = Colour::parse(entry.fill2, fill.darker(0.82));
    // A shape may carry one number after a colon ("panel:138": the band's height).
    const std::size_t colon = entry.shape.find(':');
    // Without a colon substr takes the whole name and the parameter is 0, which the panel reads as
    // "use the default".
    const std::string shape = entry.shape.substr(0, colon);
    const double parameter = colon == std::string::npos ? 0 : std::atof(entry.shape.c_str() + colon + 1);

    // The picture stays transparent, but a caption is still drawn on it.
    if (shape == "none") return;
    if (shape == "rect") {
        setColour(cr, fill);
        cairo_paint(cr);
    } else if (shape == "vgrad") {
        cairo_rectangle(cr, 0, 0, w, h);
        fillShaded(cr, fill, fill2, h);
        cairo_new_path(cr);
    } else if (shape == "round") {
        // Half of a stroke lies outside its path, so the inset of 1 keeps the 2 pixel edge inside
        // the picture.
        roundedRect(cr, 1, 1, w - 2, h - 2, m * 0.22);
        // The second colour has its own, weaker default here than fill2 above.
        fillShaded(cr, fill, Colour::parse(entry.fill2, fill.darker(0.92)), h);
        strokeEdge(cr, fill, 2);
    } else if (shape == "pill") {
        // The radius asked for is more than roundedRect allows, so the ends become half circles:
        // in a picture 100 by 40 the body is 37 high and the radius is cut from 20 to 18.5.
        roundedRect(cr, 1.5, 1.5, w - 3, h - 3, h / 2);
        fillShaded(cr, fill, fill2, h);
        strokeEdge(cr, fill, 3);
        // a light band across the upper half gives the button some relief
        roundedRect(cr, h * 0.3, h * 0.12, w - h * 0.6, h * 0.3, h * 0.15);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.22);
        cairo_fill(cr);
    } else if (shape == "circle") {
        // The rim is drawn half outside the path: keep it inside the picture, one pixel clear.
        const double rim = std::max(2.0, m * 0.03);
        const double inset = rim / 2 + 1;
        // In a picture 200 by 200 the rim is 6 and the inset 4, so the radius is 96 and the rim
        // ends at 99, one pixel short of the border.
        ellipse(cr, w / 2, h / 2, w / 2 - inset, h / 2 - inset);
        fillShaded(cr, fill, fill.darker(0.85), h);
        strokeEdge(cr, fill, rim);
    } else if (shape == "tile") {
        // The whole tile is first painted dark, then a face shorter by this depth goes on top,
        // leaving a dark lip at the bottom. drawCaption works out the same depth to centre its
        // text, so the two formulas must change together.
        double depth = std::max(2.0, m * 0.06);
        roundedRect(cr, 1, 1, w - 2, h - 2, m * 0.16);
        setColour(cr, fill.darker(0.7));
        cairo_fill(cr);
        roundedRect(cr, 1, 1, w - 2, h - 2 - depth, m * 0.16);
        fillShaded(cr, fill, fill.darker(0.93), h);
        cairo_new_path(cr);
    } else if (shape == "panel") {
        // A given height is limited to the picture's. Otherwise the band takes 14 % of the height
        // but at least 60: 84 for a height of 600, 60 for 300.
        double band = parameter > 0 ? std::min(parameter, h) : std::max(60.0, h * 0.14);
        roundedRect(cr, 2, 2, w - 4, h - 4, 24);
        setColour(cr, fill);
        cairo_fill_preserve(cr);
        // The clip gives the band the panel's round upper corners. It is lifted again before the
        // outline, which would otherwise lose its outer half.
        cairo_save(cr);
        cairo_clip(cr);
        cairo_rectangle(cr, 0, 0, w, band);
        fillShaded(cr, fill2, fill2.darker(0.85), band);
        cairo_new_path(cr);
        cairo_restore(cr);
        // cairo_clip used up the first path, and restore does not bring a path back, so it is
        // built again.
        roundedRect(cr, 2, 2, w - 4, h - 4, 24);
        setColour(cr, fill2.darker(0.8));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    } else if (shape == "ring") {
        // For a side of 100 the ring is 9 wide around radius 44.5, so it covers 40 to 49. The
        // light line at radius 40 then sits on its inner edge.
        double width = m * 0.09;
        ellipse(cr, w / 2, h / 2, w / 2 - width / 2 - 1, h / 2 - width / 2 - 1);
        setColour(cr, fill);
        cairo_set_line_width(cr, width);
        cairo_stroke(cr);
        ellipse(cr, w / 2, h / 2, w / 2 - width - 1, h / 2 - width - 1);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    } else if (shape == "star") {
        // The lower points reach less far from the centre than the top one, so the centre is moved
        // down to balance the margins: for a side of 100 about 6 above and 7 below.
        starPath(cr, w / 2, h / 2 + m * 0.04, m * 0.48, m * 0.2);
        fillShaded(cr, fill, fill.darker(0.85), h);
        strokeEdge(cr, fill, std::max(1.5, m * 0.03));
    } else if (shape == "strip") {
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
        cairo_pattern_add_color_stop_rgba(p, 0, fill.r, fill.g, fill.b, fill.a);
        // The end colour is the same with alpha 0, so the strip fades out without changing hue.
        cairo_pattern_add_color_stop_rgba(p, 1, fill.r, fill.g, fill.b, 0);
        cairo_set_source(cr, p);
        cairo_paint(cr);
        cairo_pattern_destroy(p);
    } else if (shape == "bubble_l" || shape == "bubble_r") {
        // For bubbles the fill2 column holds the body width in pixels, not a colour; text without
        // a number reads as 0 and becomes 40. The picture must be at least 50 wide, because clamp
        // needs its lower limit not to exceed the upper one.
        double bubbleWidth = std::clamp(std::atof(entry.fill2.c_str()), 40.0, w - 10);
        bool right = shape == "bubble_r";
        double x = right ? w - 5 - bubbleWidth : 5;
        roundedRect(cr, x, 3, bubbleWidth, h - 6, 18);
        double tipX = right ? x + bubbleWidth : x;
        double dir = right ? 1 : -1;
        cairo_move_to(cr, tipX - dir * 14, h - 22);
        cairo_line_to(cr, tipX + dir * 4, h - 4);
        cairo_line_to(cr, tipX - dir * 26, h - 8);
        cairo_close_path(cr);
        setColour(cr, fill);
        cairo_fill_preserve(cr);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.18);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    } else if (shape == "flag_es" || shape == "flag_en" || shape == "flag_nl") {
        cairo_save(cr);
        // Square pictures become round badges and others rounded rectangles. The clip cuts the
        // flag to that outline, so the flag functions can simply paint to the edges.
        if (entry.width == entry.height) {
            ellipse(cr, w / 2, h / 2, w / 2 - 2, h / 2 - 2);
        } else {
            roundedRect(cr, 0, 0, w, h, m * 0.12);
        }
        cairo_clip(cr);
        if (shape == "flag_es")
            flagEs(cr, w, h);
        else if (shape == "flag_en")
            flagEn(cr, w, h);
        else
            flagNl(cr, w, h);
        cairo_restore(cr);
        // The white rim is drawn after the clip is lifted, since the clip would cut away its outer
        // half.
        if (entry.width == entry.height) {
            ellipse(cr, w / 2, h / 2, w / 2 - 2, h / 2 - 2);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        }
    } else if (shape == "spinner") {
        const int spokes = 12;
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, m * 0.09);
        for (int i = 0; i < spokes; ++i) {
            double angle = 2 * kPi * i / spokes;
            cairo_move_to(cr, w / 2 + std::cos(angle) * m * 0.22, h / 2 + std::sin(angle) * m * 0.22);
            cairo_line_to(cr, w / 2 + std::cos(angle) * m * 0.44, h / 2 + std::sin(angle) * m * 0.44);
            // Opacity climbs from 0.15 on the first spoke to 1 on the twelfth; dividing by spokes
            // - 1 makes the last one fully opaque. The angle grows clockwise because y points
            // down.
            cairo_set_source_rgba(cr, fill.r, fill.g, fill.b, 0.15 + 0.85 * i / (spokes - 1));
            cairo_stroke(cr);
        }
    } else if (shape == "glow") {
        // The glow reaches zero at half the shorter side and stays zero beyond it, so the corners
        // are transparent although the whole picture is painted.
        cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, m / 2);
        cairo_pattern_add_color_stop_rgba(p, 0, fill.r, fill.g, fill.b, 1);
        cairo_pattern_add_color_stop_rgba(p, 0.35, fill.r, fill.g, fill.b, 0.6);
        cairo_pattern_add_color_stop_rgba(p, 1, fill.r, fill.g, fill.b, 0);
        cairo_set_source(cr, p);
        cairo_paint(cr);
        cairo_pattern_destroy(p);
    } else if (shape == "check") {
        roundedRect(cr, 2, 2, w - 4, h - 4, m * 0.18);
        setColour(cr, fill);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0.55, 0.55, 0.55);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    } else {
        throw std::runtime_error("line " + std::to_string(entry.line) + ": unknown shape '" + shape + "'");
    }
}

// The caption is shrunk in steps until it fits, then centred as one block. With no layout width
// set, centre alignment lines the rows up on the longest one.
void Painter::drawCaption(cairo_t* cr, const PictureEntry& entry) const {
    if (entry.caption.empty()) return;
    const Colour colour = Colour::parse(entry.textColour, Colour{1, 1, 1, 1});
    const double w = entry.width;
    const double h = entry.height;
    const int lines = 1 + static_cast<int>(std::count(entry.caption.begin(), entry.caption.end(), '\n'));

    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string("Roboto Condensed, DejaVu Sans Bold");
    pango_font_description_set_weight(font, PANGO_WEIGHT_BOLD);
    pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
    pango_layout_set_text(layout, entry.caption.c_str(), -1);

    // Largest size that fits in 84 % of the picture (a badge over a flag stays smaller, so the
    // flag shows), starting from a size that suits the lines.
    const bool onFlag = entry.shape.rfind("flag_", 0) == 0;
    const double room = onFlag ? 0.5 : 0.84;
    // A picture 100 high starts at 62 for one line and 31 for two; very tall ones start at 96.
    double size = std::min(h * 0.62 / lines, 96.0);
    int textW = 0;
    int textH = 0;
    for (;;) {
        // The absolute size makes the text independent of screen resolution. The layout keeps its
        // own copy of the font, so it must be set again after each change.
        pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
        pango_layout_set_font_description(layout, font);
        pango_layout_get_pixel_size(layout, &textW, &textH);
        // The limit of 6 ends the loop even when the text still does not fit, so a very long
        // caption may run over the edge.
        if ((textW <= w * room && textH <= h * room) || size <= 6) break;
        size *= 0.92;
    }
    double x = (w - textW) / 2.0;
    double y = (h - textH) / 2.0;
    if (entry.shape == "tile") y -= std::max(2.0, std::min(w, h) * 0.06) / 2;  // centre on the face

    // Only light text gets a shadow: white adds up to 3, while pure yellow stays at 2 and has
    // none. The shadow is drawn first so that the text covers it, and at size 48 it is shifted by
    // 2 pixels.
    bool light = colour.r + colour.g + colour.b > 2.2;
    if (light) {
        cairo_move_to(cr, x + std::max(1.0, size / 24), y + std::max(1.0, size / 24));
        cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
        pango_cairo_show_layout(cr, layout);
    }
    cairo_move_to(cr, x, y);
    setColour(cr, colour);
    pango_cairo_show_layout(cr, layout);

    pango_font_description_free(font);
    g_object_unref(layout);
}

// Only a lower-case ".jpg" ending gives a JPEG; other names are written as PNG, which keeps the
// transparency. The image stays the caller's, and a failed write throws.
void Painter::save(cairo_surface_t* image, const std::string& path) {
    const bool jpeg = path.size() > 4 && path.compare(path.size() - 4, 4, ".jpg") == 0;
    if (!jpeg) {
        if (cairo_surface_write_to_png(image, path.c_str()) != CAIRO_STATUS_SUCCESS) {
            throw std::runtime_error("cannot write " + path);
        }
        return;
    }
    cairo_surface_flush(image);
    const int w = cairo_image_surface_get_width(image);
    const int h = cairo_image_surface_get_height(image);
    const int stride = cairo_image_surface_get_stride(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    std::vector<unsigned char> rgb(static_cast<size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y) {
        // Rows are found by the stride, since cairo may pad them beyond four bytes per pixel.
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            uint32_t px = row[x];  // premultiplied ARGB in native order
            // Premultiplied components never exceed alpha, so the sums below stay within 255.
            // Black at alpha 128 gives 0 + 127, a mid grey, and an empty pixel gives pure white.
            unsigned a = px >> 24;
            unsigned char* out = &rgb[(static_cast<size_t>(y) * w + x) * 3];
            // flatten on white: premultiplied colour plus white times the missing coverage
            out[0] = static_cast<unsigned char>(((px >> 16) & 0xff) + (255 - a));
            out[1] = static_cast<unsigned char>(((px >> 8) & 0xff) + (255 - a));
            out[2] = static_cast<unsigned char>((px & 0xff) + (255 - a));
        }
    }
    if (!stbi_write_jpg(path.c_str(), w, h, 3, rgb.data(), 92)) {
        throw std::runtime_error("cannot write " + path);
    }
}

}  // namespace torvi_pictures
