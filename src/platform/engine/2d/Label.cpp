/*
 * Keeps a text style and the size measured from it in step. The setters for text, font, box and
 * alignment write style_ and then call relayout(), which measures again and sets the node's
 * content size. getTextBlock() later uses both sizes to place the text for the vertical alignment.
 * The shadow lives outside the style, so changing it measures nothing.
 */
#include "platform/engine/2d/Label.h"

#include <cstdio>

#include "platform/engine/2d/TextLayout.h"

namespace engine {

Label* Label::create() {
    auto* label = new Label();
    label->init();
    label->autorelease();
    return label;
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    // The fields are written directly, not through the setters, so the text is measured once
    // instead of after each value.
    auto* label = new Label();
    label->style_.text = text;
    label->style_.fontFile = font;
    label->style_.fontSize = fontSize;
    label->style_.boxWidth = dimensions.width > 0 ? dimensions.width : 0;
    label->style_.boxHeight = dimensions.height > 0 ? dimensions.height : 0;
    label->style_.hAlign = hAlignment;
    label->style_.vAlign = vAlignment;
    label->relayout();
    label->autorelease();
    return label;
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    return createWithSystemFont(text, fontFile, fontSize, dimensions, hAlignment, vAlignment);
}

Label::Label() {
    style_.fontFile = TextLayout::kDefaultFont;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
}

// Setting the same text again costs nothing; the other style setters measure even when the value
// has not changed.
void Label::setString(const std::string& text) {
    if (text == style_.text) return;
    style_.text = text;
    relayout();
}

void Label::setSystemFontName(const std::string& font) {
    style_.fontFile = font;
    relayout();
}

void Label::setSystemFontSize(float size) {
    style_.fontSize = size;
    relayout();
}

void Label::setDimensions(float width, float height) {
    style_.boxWidth = width > 0 ? width : 0;
    style_.boxHeight = height > 0 ? height : 0;
    relayout();
}

void Label::setHorizontalAlignment(TextHAlignment alignment) {
    style_.hAlign = alignment;
    relayout();
}

void Label::setVerticalAlignment(TextVAlignment alignment) {
    style_.vAlign = alignment;
    relayout();
}

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment) {
    style_.hAlign = hAlignment;
    style_.vAlign = vAlignment;
    relayout();
}

void Label::enableShadow(const Color4B& color, const Size& offset, int blurRadius) {
    shadow_ = true;
    shadowColor_ = color;
    shadowOffset_ = offset;
    shadowBlur_ = blurRadius < 0 ? 0 : blurRadius;
}

// Each side is chosen on its own: a 200 x 0 box around a text measured as 180 x 60 gives a content
// size of 200 x 60, while textSize_ keeps 180 x 60.
void Label::relayout() {
    TextLayout::Extents extents = TextLayout::measure(style_);
    textSize_ = Size(extents.width, extents.height);
    setContentSize(Size(style_.boxWidth > 0 ? style_.boxWidth : textSize_.width,
                        style_.boxHeight > 0 ? style_.boxHeight : textSize_.height));
}

Rect Label::getTextBlock() const {
    const Size& box = getContentSize();
    float width = style_.boxWidth > 0 ? style_.boxWidth : textSize_.width;
    // With y up, the free room goes below the text to push it to the top. A box 100 high with a
    // text of 40 leaves 60: TOP starts at 60, CENTER at 30. A box of 30 leaves -10, so TOP keeps
    // the first line at the box top and spills out beneath.
    float room = box.height - textSize_.height;  // negative when the text overflows the box
    float below = 0;
    switch (style_.vAlign) {
        case TextVAlignment::TOP:
            below = room;
            break;
        case TextVAlignment::CENTER:
            below = room / 2;
            break;
        case TextVAlignment::BOTTOM:
            below = 0;
            break;
    }
    return Rect(0, below, width, textSize_.height);
}

std::string Label::describe() const {
    std::string text = Node::describe();
    char font[64];
    std::snprintf(font, sizeof font, " %g", static_cast<double>(style_.fontSize));
    text += " text=\"" + style_.text + "\" font=" + style_.fontFile + font;
    if (hasBox()) {
        char box[64];
        std::snprintf(box, sizeof box, " box=%gx%g", static_cast<double>(style_.boxWidth),
                      static_cast<double>(style_.boxHeight));
        text += box;
    }
    const Color3B& c = getColor();
    // This is the node's tint, not textColor_, and white is left out.
    if (c != Color3B::WHITE)
        text += " color=(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
    if (shadow_) text += " shadow";
    return text;
}

}  // namespace engine
