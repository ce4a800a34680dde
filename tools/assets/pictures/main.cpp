// Draws every picture of the manifest into the asset folder, with the sprite sheets.
//   torvi_pictures MANIFEST ASSET_DIR            the app's pictures
//   torvi_pictures MANIFEST --contact FILE.png   only one overview sheet of all of them
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Manifest.h"
#include "Painter.h"
#include "SpriteSheet.h"

namespace fs = std::filesystem;
using namespace torvi_pictures;

namespace {

// Every picture scaled into a cell with its name underneath, for a person to look over.
void writeContactSheet(const std::vector<PictureEntry>& entries, const Painter& painter, const std::string& path) {
    const int cell = 120, label = 16, columns = 12;
    // Rounds up so that a part-filled last row gets its space: 25 entries give (25 + 11) / 12 = 3
    // rows.
    const int rows = (static_cast<int>(entries.size()) + columns - 1) / columns;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, columns * cell, rows * (cell + label));
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.55, 0.6, 0.63);
    cairo_paint(cr);
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string("Roboto Condensed 7");
    pango_layout_set_font_description(layout, font);
    for (size_t i = 0; i < entries.size(); ++i) {
        const double x0 = static_cast<double>(i % columns) * cell;
        // The division is done on integers before the cast, so it yields a whole row number.
        const double y0 = static_cast<double>(i / columns) * (cell + label);
        cairo_surface_t* image = painter.paint(entries[i]);
        // Fits the longer side into 112 pixels and never enlarges. A 224x100 picture gets scale
        // 0.5, becomes 112x50 and is centred with margins of 4 and 35.
        double scale = std::min(1.0, (cell - 8.0) / std::max(entries[i].width, entries[i].height));
        cairo_save(cr);
        cairo_translate(cr, x0 + (cell - entries[i].width * scale) / 2, y0 + (cell - entries[i].height * scale) / 2);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, image, 0, 0);
        cairo_paint(cr);
        // Drops the shift and scale, so the label below is placed in sheet coordinates and keeps
        // its font size.
        cairo_restore(cr);
        cairo_surface_destroy(image);
        pango_layout_set_text(layout, entries[i].file.c_str(), -1);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_move_to(cr, x0 + 3, y0 + cell);
        pango_cairo_show_layout(cr, layout);
    }
    pango_font_description_free(font);
    g_object_unref(layout);
    cairo_destroy(cr);
    Painter::save(sheet, path);
    cairo_surface_destroy(sheet);
}

}  // namespace

// Returns 2 for wrong arguments, 1 when reading, drawing or writing throws, and 0 on success.
int main(int argc, char** argv) {
    const bool contact = argc == 4 && std::string(argv[2]) == "--contact";
    if (argc != 3 && !contact) {
        std::fprintf(stderr, "usage: %s MANIFEST ASSET_DIR | %s MANIFEST --contact FILE.png\n", argv[0], argv[0]);
        return 2;
    }
    try {
        std::vector<PictureEntry> pictures;
        for (const auto& row : readManifest(argv[1])) {
            // One manifest row can yield several pictures, so later steps work on the expanded
            // list.
            for (auto& one : expandLetters(row)) pictures.push_back(one);
        }
        Painter painter;
        // Leaves before the duplicate check, so a repeated name does not stop the contact sheet.
        if (contact) {
            writeContactSheet(pictures, painter, argv[3]);
            std::printf("torvi_pictures: %zu pictures on %s\n", pictures.size(), argv[3]);
            return 0;
        }
        const fs::path assets = argv[2];
        std::map<std::string, std::unique_ptr<SpriteSheet>> sheets;
        std::map<std::string, int> seen;
        for (const auto& entry : pictures) {
            // Names are looked up through one search order, so each may stand only once.
            if (seen[entry.file]++ > 0) {
                throw std::runtime_error("line " + std::to_string(entry.line) + ": " + entry.file + " given twice");
            }
            cairo_surface_t* image = painter.paint(entry);
            const std::string sheet = sheetName(entry);
            if (!sheet.empty()) {
                // Indexing creates an empty pointer for a sheet name met for the first time, and
                // the next line fills it.
                auto& target = sheets[sheet];
                if (!target) target = std::make_unique<SpriteSheet>(sheet);
                target->add(entry.file, image);
                // The sheet now owns the image and destroys it, so the code below, which frees
                // loose pictures, must be skipped.
                continue;
            }
            fs::create_directories(assets / entry.folder);
            try {
                Painter::save(image, (assets / entry.folder / entry.file).string());
            } catch (...) {
                cairo_surface_destroy(image);
                throw;
            }
            cairo_surface_destroy(image);
        }
        fs::create_directories(assets / "img");
        // Sheets are written only after the loop has gone through the whole manifest, since a
        // later entry may still add a frame. An error in the loop therefore leaves the sheets
        // unwritten, while loose pictures saved before it remain.
        for (auto& [name, sheet] : sheets) sheet->write((assets / "img").string());
        std::printf("torvi_pictures: %zu pictures, %zu sprite sheets\n", pictures.size(), sheets.size());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "torvi_pictures: %s\n", e.what());
        return 1;
    }
    return 0;
}
