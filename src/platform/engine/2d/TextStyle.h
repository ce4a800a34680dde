#pragma once

#include <string>

namespace engine {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

// What decides the shape of a text block: the text, the font file (a TTF file name found
// through the asset search order, such as "RobotoCondensed-Regular.ttf"), the font size in
// design units, an optional box and the alignments inside it. A box side of 0 means "as large
// as the text": with no box at all the block is sized to its text.
struct TextStyle {
    std::string text;
    std::string fontFile;
    float fontSize = 12;
    float boxWidth = 0;
    float boxHeight = 0;
    TextHAlignment hAlign = TextHAlignment::LEFT;
    TextVAlignment vAlign = TextVAlignment::TOP;
};

}  // namespace engine
