/*
 * Draws a styled text and its optional shadow from one Pango layout, in a coordinate system
 * flipped to suit Pango.
 */
#include "platform/engine/TextDrawing.h"

#include <pango/pangocairo.h>

#include "platform/engine/TextLayout.h"

namespace engine::drawing {

void drawText(cairo_t* cr, const TextStyle& style, double left, double top, const Rgba& color,
              const TextShadow& shadow) {
    // A visible shadow is drawn even when the text itself is fully transparent.
    bool showShadow = shadow.enabled && shadow.color.alpha > 0;
    if (style.text.empty() || (color.alpha <= 0 && !showShadow)) return;
    cairo_save(cr);
    // Layouts run downwards from their top-left corner.
    cairo_translate(cr, left, top);
    // Undoes the y-up flip of the caller's matrix, which would otherwise show the letters upside
    // down.
    cairo_scale(cr, 1, -1);
    PangoLayout* layout = TextLayout::create(style, cr);
    if (showShadow) {
        // The shadow goes first so the text covers it. Offsets have y up, so (2, -2) becomes (2,
        // 2) here: right and down.
        cairo_move_to(cr, shadow.offsetX, -shadow.offsetY);
        cairo_set_source_rgba(cr, shadow.color.red, shadow.color.green, shadow.color.blue, shadow.color.alpha);
        pango_cairo_show_layout(cr, layout);
    }
    if (color.alpha > 0) {
        cairo_move_to(cr, 0, 0);
        cairo_set_source_rgba(cr, color.red, color.green, color.blue, color.alpha);
        pango_cairo_show_layout(cr, layout);
    }
    g_object_unref(layout);
    cairo_restore(cr);
}

}  // namespace engine::drawing
