/*
 * Collects rendered pictures as frames, places them on one texture whose sides are powers of two,
 * and writes it as a PNG beside an XML property list. Adding only records an image and its size;
 * placing waits for the write, because the width depends on the full set. Packing stores positions
 * in the frames themselves, and both the drawing and the list read them there, so the two agree.
 */
#include "SpriteSheet.h"

#include <algorithm>
#include <fstream>
#include <numeric>
#include <stdexcept>

#include "Painter.h"

namespace torvi_pictures {
namespace {

constexpr int kGap = 2;

// Quotes can stay as they are, because the results go only between tags and not into attributes.
std::string escapeXml(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string rect(int x, int y, int w, int h) {
    return "{{" + std::to_string(x) + "," + std::to_string(y) + "},{" + std::to_string(w) + "," + std::to_string(h) +
           "}}";
}

std::string size(int w, int h) {
    return "{" + std::to_string(w) + "," + std::to_string(h) + "}";
}

}  // namespace

SpriteSheet::~SpriteSheet() {
    for (auto& f : frames_) cairo_surface_destroy(f.image);
}

void SpriteSheet::add(const std::string& frameName, cairo_surface_t* image) {
    Frame f{frameName, image};
    f.w = cairo_image_surface_get_width(image);
    f.h = cairo_image_surface_get_height(image);
    frames_.push_back(f);
}

void SpriteSheet::pack(int& width, int& height) {
    // Padded area gives a lower bound for the width. Frames of 30x40 and 50x20 need 32*42 + 52*22
    // = 2488, and 64*64 = 4096 covers that, so the width stays 64.
    long area = std::accumulate(frames_.begin(), frames_.end(), 0L,
                                [](long sum, const Frame& f) { return sum + long(f.w + kGap) * (f.h + kGap); });
    int widest = 0;
    for (const auto& f : frames_) widest = std::max(widest, f.w + kGap);
    width = 64;
    while (long(width) * width < area || width < widest) width *= 2;

    std::vector<Frame*> order;
    for (auto& f : frames_) order.push_back(&f);
    // Sorts pointers, so frames_ keeps its order. Equal heights stay in the order of adding, which
    // makes the layout repeatable.
    std::stable_sort(order.begin(), order.end(), [](const Frame* a, const Frame* b) { return a->h > b->h; });
    int x = kGap, y = kGap, shelf = 0;
    for (Frame* f : order) {
        // In the example the first frame lands at 2,2 and moves x to 34. As 34 + 50 + 2 exceeds
        // 64, the second starts a shelf at 2,44, and the height becomes 128, the first power of
        // two to reach 66.
        if (x + f->w + kGap > width) {
            x = kGap;
            y += shelf + kGap;
            shelf = 0;
        }
        f->x = x;
        f->y = y;
        x += f->w + kGap;
        shelf = std::max(shelf, f->h);
    }
    height = 1;
    while (height < y + shelf + kGap) height *= 2;
}

void SpriteSheet::write(const std::string& folder) {
    int width = 0, height = 0;
    pack(width, height);
    cairo_surface_t* texture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(texture);
    for (const auto& f : frames_) {
        // Outside the image the source is transparent, so painting the whole surface leaves
        // earlier frames intact.
        cairo_set_source_surface(cr, f.image, f.x, f.y);
        cairo_paint(cr);
    }
    cairo_destroy(cr);
    const std::string textureName = name_ + ".png";
    try {
        Painter::save(texture, folder + "/" + textureName);
    } catch (...) {
        cairo_surface_destroy(texture);
        throw;
    }
    cairo_surface_destroy(texture);

    std::vector<const Frame*> byName;
    for (const auto& f : frames_) byName.push_back(&f);
    // Listing by name keeps the order of entries independent of the packing.
    std::sort(byName.begin(), byName.end(), [](const Frame* a, const Frame* b) { return a->name < b->name; });

    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n\t<key>frames</key>\n\t<dict>\n";
    for (const Frame* f : byName) {
        xml += "\t\t<key>" + escapeXml(f->name) + "</key>\n\t\t<dict>\n";
        xml += "\t\t\t<key>frame</key>\n\t\t\t<string>" + rect(f->x, f->y, f->w, f->h) + "</string>\n";
        xml += "\t\t\t<key>offset</key>\n\t\t\t<string>{0,0}</string>\n";
        xml += "\t\t\t<key>rotated</key>\n\t\t\t<false/>\n";
        xml += "\t\t\t<key>sourceColorRect</key>\n\t\t\t<string>" + rect(0, 0, f->w, f->h) + "</string>\n";
        xml += "\t\t\t<key>sourceSize</key>\n\t\t\t<string>" + size(f->w, f->h) + "</string>\n";
        xml += "\t\t</dict>\n";
    }
    xml += "\t</dict>\n\t<key>metadata</key>\n\t<dict>\n";
    xml += "\t\t<key>format</key>\n\t\t<integer>2</integer>\n";
    xml += "\t\t<key>size</key>\n\t\t<string>" + size(width, height) + "</string>\n";
    xml += "\t\t<key>textureFileName</key>\n\t\t<string>" + escapeXml(textureName) + "</string>\n";
    xml += "\t</dict>\n</dict>\n</plist>\n";

    const std::string path = folder + "/" + name_ + ".plist";
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << xml;
    // A file that could not be opened shows here too, since the stream stays in its failed state.
    if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace torvi_pictures
