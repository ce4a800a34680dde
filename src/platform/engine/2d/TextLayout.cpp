#include "platform/engine/2d/TextLayout.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <map>
#include <set>

#include "platform/engine/base/Log.h"
#include "platform/engine/io/FileUtils.h"

#if defined(__SANITIZE_ADDRESS__)
// Fontconfig keeps the parts of its patterns behind offsets rather than pointers, so the leak
// checker cannot follow them from the font configuration that holds them and reports every
// loaded font as lost. They are not: the configuration lives as long as the process.
// The window of the torvi program (SDL2) asks D-Bus for the desktop's input methods, and libdbus
// keeps a buffer of that for the process; no code of ours is involved.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libdbus-1.so\n";
}
#endif

namespace engine {

namespace {

// Where Debian's fonts-roboto-unhinted puts the condensed faces; used only when the assets do
// not carry the font themselves (a test tree without built assets).
constexpr const char* kSystemFontFolder = "/usr/share/fonts/truetype/roboto/unhinted/";

// The fonts loaded so far, each as the description that selects exactly that face, in a font
// configuration that holds nothing but these files.
class FontRegistry {
public:
    static FontRegistry& instance() {
        static FontRegistry registry;
        return registry;
    }

    PangoFontMap* fontMap() const { return fontMap_; }

    // The description of the face of the font name (size not set); the default font's face
    // when the name cannot be found, and a generic family when no font file can be found.
    const PangoFontDescription* faceFor(const std::string& fontFile) {
        std::string path = TextLayout::resolveFontFile(fontFile);
        if (path.empty()) {
            if (warned_.insert(fontFile).second) {
                log("font %s not found, using %s", fontFile.c_str(), TextLayout::kDefaultFont);
            }
            path = TextLayout::resolveFontFile(TextLayout::kDefaultFont);
        }
        if (path.empty()) return generic();
        auto found = faces_.find(path);
        if (found != faces_.end()) return found->second;
        PangoFontDescription* face = load(path);
        faces_[path] = face;
        return face ? face : generic();
    }

private:
    FontRegistry() {
        // Pango's font map loads the system's fontconfig set-up on a thread of its own, and
        // fontconfig's set-up is not safe to run while this thread queries and adds font files:
        // done here first, Pango's thread finds it done and returns. Without it a process now
        // and then crashed while laying out text.
        FcInit();
        config_ = FcConfigCreate();
        fontMap_ = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
        if (fontMap_ && PANGO_IS_FC_FONT_MAP(fontMap_)) {
            pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(fontMap_), config_);
        }
    }

    PangoFontDescription* load(const std::string& path) {
        const auto* file = reinterpret_cast<const FcChar8*>(path.c_str());
        int faces = 0;
        FcPattern* pattern = FcFreeTypeQuery(file, 0, nullptr, &faces);
        if (!pattern) {
            log("font %s cannot be read", path.c_str());
            return nullptr;
        }
        PangoFontDescription* face = nullptr;
        if (FcConfigAppFontAddFile(config_, file)) {
            face = pango_fc_font_description_from_pattern(pattern, FALSE);
            pango_fc_font_map_config_changed(PANGO_FC_FONT_MAP(fontMap_));
        } else {
            log("font %s cannot be loaded", path.c_str());
        }
        FcPatternDestroy(pattern);
        return face;
    }

    const PangoFontDescription* generic() {
        if (!generic_) generic_ = pango_font_description_from_string("Sans");
        return generic_;
    }

    FcConfig* config_ = nullptr;
    PangoFontMap* fontMap_ = nullptr;
    std::map<std::string, PangoFontDescription*> faces_;
    std::set<std::string> warned_;
    PangoFontDescription* generic_ = nullptr;
};

// Unhinted metrics and unrounded glyph positions: the text measures the same at any scale, so
// drawing into a scaled context gives the layout its label was sized by.
void useLinearMetrics(PangoContext* context) {
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(context, FALSE);
}

PangoAlignment pangoAlignment(TextHAlignment alignment) {
    switch (alignment) {
        case TextHAlignment::CENTER:
            return PANGO_ALIGN_CENTER;
        case TextHAlignment::RIGHT:
            return PANGO_ALIGN_RIGHT;
        case TextHAlignment::LEFT:
            break;
    }
    return PANGO_ALIGN_LEFT;
}

}  // namespace

std::string TextLayout::resolveFontFile(const std::string& fontFile) {
    if (fontFile.empty()) return "";
    std::string path = FileUtils::getInstance().fullPathForFilename(fontFile);
    if (!path.empty()) return path;
    if (fontFile.find('/') != std::string::npos) return "";
    std::string system = kSystemFontFolder + fontFile;
    return FileUtils::getInstance().isFileExist(system) ? system : "";
}

PangoLayout* TextLayout::create(const TextStyle& style, cairo_t* cairoContext) {
    FontRegistry& fonts = FontRegistry::instance();
    PangoContext* context = pango_font_map_create_context(fonts.fontMap());
    useLinearMetrics(context);
    if (cairoContext) pango_cairo_update_context(cairoContext, context);

    PangoLayout* layout = pango_layout_new(context);
    g_object_unref(context);  // the layout keeps its own reference

    PangoFontDescription* font = pango_font_description_copy(fonts.faceFor(style.fontFile));
    float size = style.fontSize > 0 ? style.fontSize : 1;
    pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);

    if (style.boxWidth > 0) {
        pango_layout_set_width(layout, static_cast<int>(style.boxWidth * PANGO_SCALE));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    }
    pango_layout_set_alignment(layout, pangoAlignment(style.hAlign));
    // Text from outside (names, chat messages) may carry broken UTF-8: show it repaired.
    gchar* valid = g_utf8_make_valid(style.text.c_str(), static_cast<gssize>(style.text.size()));
    pango_layout_set_text(layout, valid, -1);
    g_free(valid);
    return layout;
}

TextLayout::Extents TextLayout::measure(const TextStyle& style) {
    if (style.text.empty()) return {};
    PangoLayout* layout = create(style);
    PangoRectangle logical{};
    pango_layout_get_extents(layout, nullptr, &logical);
    g_object_unref(layout);
    return {static_cast<float>(logical.width) / PANGO_SCALE, static_cast<float>(logical.height) / PANGO_SCALE};
}

}  // namespace engine
