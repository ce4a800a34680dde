/*
 * Turns the text of a picture manifest into checked records that can be drawn. readManifest splits
 * each line, learns the column positions from the header and looks fields up by name, so columns
 * may stand in any order. Sizes, file names and folders are checked while reading, and the first
 * bad row stops the whole read with its line number. Colours stay as text here and are turned into
 * numbers by Colour::parse when needed, and rows with a letter placeholder stay single until
 * expandLetters is called.
 */
#include "Manifest.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <stdexcept>

namespace torvi_pictures {
namespace {

// Splits one CSV line; fields may be quoted with '"' (a doubled quote stands for one).
std::vector<std::string> splitCsv(const std::string& line) {
    // One empty field is there from the start, so back() is valid at once and "a,,b" gives three
    // fields, the middle one empty.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (quoted) {
            // The doubled quote is tested before the closing one, or a pair would end the field.
            // For example "say ""hi"", now",x gives the two fields say "hi", now and x.
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                fields.back() += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                fields.back() += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

// The caption column writes a line break as the two characters "\n".
std::string unescapeCaption(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // A backslash before another character, or at the very end, is kept as it is.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The number must fill the whole field and lie from 1 to 4096: "12px" stops after 2 of its 4
// characters and is refused. Text that is no number, or too large for an int, ends in the same
// error because used is set to 0.
int parseSize(const std::string& text, const std::string& what, int line) {
    size_t used = 0;
    int value = 0;
    try {
        value = std::stoi(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used == 0 || used != text.size() || value < 1 || value > 4096) {
        throw std::runtime_error("line " + std::to_string(line) + ": bad " + what + " '" + text + "'");
    }
    return value;
}

// The search goes on behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty.
void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// Any malformed text, an empty one included, gives the fallback and no error. "#FF8000" runs the
// loop three times and gives 1, about 0.502 and 0, with alpha left at 1; nine characters add a
// fourth turn for alpha.
Colour Colour::parse(const std::string& text, const Colour& fallback) {
    if (text.size() != 7 && text.size() != 9) return fallback;
    if (text[0] != '#') return fallback;
    double parts[4] = {0, 0, 0, 1};
    for (size_t k = 0; k * 2 + 1 < text.size(); ++k) {
        int hi = hexDigit(text[1 + 2 * k]);
        int lo = hexDigit(text[2 + 2 * k]);
        if (hi < 0 || lo < 0) return fallback;
        parts[k] = (hi * 16 + lo) / 255.0;
    }
    return Colour{parts[0], parts[1], parts[2], parts[3]};
}

// Alpha is kept, and nothing is clamped, so a factor above 1 can leave the range.
Colour Colour::darker(double factor) const {
    return Colour{r * factor, g * factor, b * factor, a};
}

std::vector<PictureEntry> readManifest(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::vector<PictureEntry> entries;
    // While this map is empty the next usable line is taken as the header; a file with no such
    // line gives an empty list.
    std::map<std::string, size_t> column;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Comments and blank lines count too, so the number matches what an editor shows.
        ++number;
        // Files with Windows line ends would otherwise carry a '\r' in their last field and last
        // column name.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> fields = splitCsv(line);
        if (column.empty()) {
            for (size_t i = 0; i < fields.size(); ++i) column[fields[i]] = i;
            for (const char* needed :
                 {"file", "folder", "width", "height", "shape", "fill", "fill2", "caption", "text_colour"}) {
                if (!column.count(needed)) throw std::runtime_error(path + ": no column " + needed);
            }
            continue;
        }
        auto field = [&](const char* name) {
            size_t i = column.at(name);
            // A short row reads as empty in its missing columns: a missing caption is accepted,
            // while a missing width fails in parseSize.
            return i < fields.size() ? fields[i] : std::string();
        };
        PictureEntry entry;
        entry.line = number;
        entry.file = field("file");
        entry.folder = field("folder");
        entry.width = parseSize(field("width"), "width", number);
        entry.height = parseSize(field("height"), "height", number);
        entry.shape = field("shape");
        entry.fill = field("fill");
        entry.fill2 = field("fill2");
        entry.caption = unescapeCaption(field("caption"));
        entry.textColour = field("text_colour");
        // The name must be a bare file name, so that it cannot lead out of its folder.
        if (entry.file.empty() || entry.file.find('/') != std::string::npos ||
            entry.file.find("..") != std::string::npos) {
            throw std::runtime_error("line " + std::to_string(number) + ": bad file name '" + entry.file + "'");
        }
        if (entry.folder != "img" && entry.folder != "img/letras" && entry.folder != "img/letras_avatar" &&
            sheetName(entry).empty()) {
            throw std::runtime_error("line " + std::to_string(number) + ": bad folder '" + entry.folder + "'");
        }
        entries.push_back(entry);
    }
    return entries;
}

// The file name alone decides: "%c" only in the caption leaves the row as it is. A row "l_%c.png"
// with caption "%C" becomes 26 entries, from l_a.png with "A" to l_z.png with "Z", all with the
// same line number.
std::vector<PictureEntry> expandLetters(const PictureEntry& entry) {
    if (entry.file.find("%c") == std::string::npos) return {entry};
    std::vector<PictureEntry> out;
    for (char c = 'a'; c <= 'z'; ++c) {
        PictureEntry one = entry;
        replaceAll(one.file, "%c", std::string(1, c));
        replaceAll(one.caption, "%c", std::string(1, c));
        replaceAll(one.caption, "%C", std::string(1, static_cast<char>(c - 'a' + 'A')));
        out.push_back(one);
    }
    return out;
}

std::string sheetName(const PictureEntry& entry) {
    const std::string prefix = "sheet:";
    if (entry.folder.rfind(prefix, 0) != 0) return "";
    std::string name = entry.folder.substr(prefix.size());
    // Only lower-case letters, digits and underscores pass. "sheet:Icons" therefore gives "", and
    // readManifest reports it as a bad folder.
    bool plain = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
    return plain ? name : "";
}

}  // namespace torvi_pictures
