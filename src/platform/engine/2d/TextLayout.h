#pragma once

#include <string>

#include "platform/engine/2d/TextStyle.h"

typedef struct _cairo cairo_t;
typedef struct _PangoLayout PangoLayout;

namespace engine {

// The one place where text is laid out, for measuring labels and for drawing them: the
// renderer draws exactly the layout that gave a label its size. Fonts are the real font files
// of the assets, loaded into a private font configuration so that the layout uses that very
// file and never a look-alike installed on the machine.
class TextLayout {
public:
    // The size of the laid-out text (its logical extents), in design units.
    struct Extents {
        float width = 0;
        float height = 0;
    };

    // A new layout of the style's text, wrapped at the box width when there is one and aligned
    // horizontally inside it. With a cairo context the layout is made for drawing into it
    // (pango_cairo_show_layout); without one it serves for measuring only. Coordinates of the
    // layout run from its top-left corner downwards. The caller owns the layout
    // (g_object_unref).
    static PangoLayout* create(const TextStyle& style, cairo_t* context = nullptr);

    // The extents of the style's text as create() lays it out; an empty text measures 0 x 0.
    static Extents measure(const TextStyle& style);

    // The font file a font name stands for: the asset found through the search order, else the
    // file of that name among the fonts the system package installs; "" when neither exists.
    static std::string resolveFontFile(const std::string& fontFile);

    // The font that takes the place of one that cannot be found.
    static constexpr const char* kDefaultFont = "RobotoCondensed-Regular.ttf";
};

}  // namespace engine
