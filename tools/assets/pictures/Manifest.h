#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace torvi_pictures {

// A colour of the manifest, "#RRGGBB" or "#RRGGBBAA", as components from 0 to 1.
struct Colour {
    double r = 0, g = 0, b = 0, a = 1;
    static Colour parse(const std::string& text, const Colour& fallback);
    Colour darker(double factor) const;
};

// One picture of the manifest (one row; a name with %c is expanded by the caller).
struct PictureEntry {
    std::string file;
    std::string folder;
    int width = 0;
    int height = 0;
    std::string shape;
    std::string fill;
    std::string fill2;
    std::string caption;
    std::string textColour;
    int line = 0;  // where it stands in the manifest, for error messages
};

// Reads the picture manifest: comment lines begin with '#', the first other line names the
// columns, every further line is one picture. Throws std::runtime_error on a malformed line.
std::vector<PictureEntry> readManifest(const std::string& path);

// The pictures of one row with "%c" in the file name and in the caption put in for a to z
// ("%C" in the caption gives the capital letter); a row without "%c" gives itself.
std::vector<PictureEntry> expandLetters(const PictureEntry& entry);

// The file name of a sheet frame row ("sheet:NAME" gives NAME), or "" for a plain picture.
std::string sheetName(const PictureEntry& entry);

}  // namespace torvi_pictures
