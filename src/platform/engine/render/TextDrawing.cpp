#include "platform/engine/render/TextDrawing.h"

#include <pango/pangocairo.h>

#include <map>
#include <string>
#include <tuple>

#include "platform/engine/2d/TextLayout.h"

namespace engine::drawing {

namespace {

// Laying text out is most of the cost of drawing it, and a screen shows the same texts frame
// after frame: layouts are kept by everything that shapes them. They are made as TextLayout
// makes them for measuring (linear metrics, so they draw the same at any transform).
class LayoutCache {
public:
    PangoLayout* layoutFor(const TextStyle& style) {
        Key key{style.text,
                style.fontFile,
                style.fontSize,
                style.boxWidth,
                style.boxHeight,
                static_cast<int>(style.hAlign),
                static_cast<int>(style.vAlign)};
        auto found = layouts_.find(key);
        if (found != layouts_.end()) return found->second;
        if (layouts_.size() >= kMaxLayouts) clear();
        PangoLayout* layout = TextLayout::create(style);
        layouts_.emplace(std::move(key), layout);
        return layout;
    }

private:
    using Key = std::tuple<std::string, std::string, float, float, float, int, int>;
    static constexpr std::size_t kMaxLayouts = 512;

    void clear() {
        for (auto& [key, layout] : layouts_) g_object_unref(layout);
        layouts_.clear();
    }

    std::map<Key, PangoLayout*> layouts_;
};

LayoutCache& layouts() {
    // Never destroyed: layouts hold fonts that must not be freed after the font map.
    static LayoutCache* cache = new LayoutCache;
    return *cache;
}

}  // namespace

void drawText(cairo_t* cr, const TextStyle& style, double left, double top, const Rgba& color,
              const TextShadow& shadow) {
    bool showShadow = shadow.enabled && shadow.color.alpha > 0;
    if (style.text.empty() || (color.alpha <= 0 && !showShadow)) return;
    cairo_save(cr);
    // Layouts run downwards from their top-left corner.
    cairo_translate(cr, left, top);
    cairo_scale(cr, 1, -1);
    PangoLayout* layout = layouts().layoutFor(style);
    if (showShadow) {
        cairo_move_to(cr, shadow.offsetX, -shadow.offsetY);
        cairo_set_source_rgba(cr, shadow.color.red, shadow.color.green, shadow.color.blue, shadow.color.alpha);
        pango_cairo_show_layout(cr, layout);
    }
    if (color.alpha > 0) {
        cairo_move_to(cr, 0, 0);
        cairo_set_source_rgba(cr, color.red, color.green, color.blue, color.alpha);
        pango_cairo_show_layout(cr, layout);
    }
    cairo_restore(cr);
}

}  // namespace engine::drawing
