#pragma once

#include <string>

#include "platform/engine/2d/TextStyle.h"
#include "platform/engine/scene/Node.h"

namespace engine {

// A text in the scene, in a TTF font file of the assets at a size. Without a box the label is
// sized to its text, as Pango lays it out in that very font; with a box (dimensions) its size
// is the box, the text wrapped at the box width and aligned inside it. A box side of 0 takes
// the text's extent on that side. Anchored at its centre.
class Label : public Node {
public:
    static Label* create();
    static Label* createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                       const Size& dimensions = Size::ZERO,
                                       TextHAlignment hAlignment = TextHAlignment::LEFT,
                                       TextVAlignment vAlignment = TextVAlignment::TOP);
    // The same label: fonts are always TTF files here.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size::ZERO, TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);

    Label();

    void setString(const std::string& text);
    const std::string& getString() const { return style_.text; }

    void setSystemFontName(const std::string& font);
    const std::string& getSystemFontName() const { return style_.fontFile; }
    void setSystemFontSize(float size);
    float getSystemFontSize() const { return style_.fontSize; }

    void setDimensions(float width, float height);
    Size getDimensions() const { return Size(style_.boxWidth, style_.boxHeight); }
    bool hasBox() const { return style_.boxWidth > 0 || style_.boxHeight > 0; }

    void setHorizontalAlignment(TextHAlignment alignment);
    void setVerticalAlignment(TextVAlignment alignment);
    void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
    TextHAlignment getHorizontalAlignment() const { return style_.hAlign; }
    TextVAlignment getVerticalAlignment() const { return style_.vAlign; }

    // The colour of the letters (white by default); the node colour tints it further.
    void setTextColor(const Color4B& color) { textColor_ = color; }
    const Color4B& getTextColor() const { return textColor_; }

    void enableShadow(const Color4B& color = Color4B::BLACK, const Size& offset = Size(2, -2), int blurRadius = 0);
    void disableShadow() { shadow_ = false; }
    bool isShadowEnabled() const { return shadow_; }
    const Color4B& getShadowColor() const { return shadowColor_; }
    const Size& getShadowOffset() const { return shadowOffset_; }
    int getShadowBlurRadius() const { return shadowBlur_; }

    // What the text layout is made from (TextLayout::create gives the layout to draw).
    const TextStyle& getTextStyle() const { return style_; }
    // The laid-out text's own extents, and where its block sits in the content box (node
    // space, y up): the layout's top-left corner is the block's top-left corner.
    Size getTextSize() const { return textSize_; }
    Rect getTextBlock() const;

    std::string describe() const override;

private:
    void relayout();

    TextStyle style_;
    Size textSize_;
    Color4B textColor_ = Color4B::WHITE;
    bool shadow_ = false;
    Color4B shadowColor_ = Color4B::BLACK;
    Size shadowOffset_ = Size(2, -2);
    int shadowBlur_ = 0;
};

}  // namespace engine
