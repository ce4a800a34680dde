/*
 * Measures the texts of a scene and reports those that do not fit. The pictures to keep clear of
 * are gathered first, then each shown label is checked against its own box and against those
 * pictures, and last each edit box against its width. Rectangles are worked out in node space and
 * converted to the screen before they are compared, so nodes under different parents can be set
 * against each other. One label can give several lines.
 */
#include "support/TextFit.h"

#include <algorithm>

#include "platform/engine/2d/Label.h"
#include "platform/engine/2d/TextLayout.h"
#include "platform/engine/ui/EditBox.h"
#include "support/SceneDriver.h"
#include "support/WidgetDriver.h"

namespace torvi_test {

namespace {

// Half a point either way is rounding, not a fault.
constexpr float kSlack = 0.5f;
// The renderer starts an edit box's text this far from its left edge.
constexpr float kEditBoxPadding = 5;

bool shown(const engine::Node* node) {
    // A node counts as hidden as soon as one of its ancestors is, whatever its own flag says.
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

engine::Rect onScreen(const engine::Node* node, const engine::Rect& local) {
    // All four corners are needed because a rotated or mirrored node can put any of them at any
    // side. The result is the upright rectangle around them: a 10 x 20 box turned by 90 degrees
    // comes out as 20 x 10.
    engine::Vec2 corners[4] = {node->convertToWorldSpace(engine::Vec2(local.getMinX(), local.getMinY())),
                               node->convertToWorldSpace(engine::Vec2(local.getMaxX(), local.getMinY())),
                               node->convertToWorldSpace(engine::Vec2(local.getMinX(), local.getMaxY())),
                               node->convertToWorldSpace(engine::Vec2(local.getMaxX(), local.getMaxY()))};
    float left = corners[0].x, right = left, bottom = corners[0].y, top = bottom;
    for (const engine::Vec2& c : corners) {
        left = std::min(left, c.x);
        right = std::max(right, c.x);
        bottom = std::min(bottom, c.y);
        top = std::max(top, c.y);
    }
    return engine::Rect(left, bottom, right - left, top - bottom);
}

bool overlap(const engine::Rect& a, const engine::Rect& b) {
    // The rectangles must cross by more than the slack on both axes. If `a` ends at x 100, a `b`
    // starting at 99.6 only touches it, while one starting at 99 overlaps.
    return a.getMinX() + kSlack < b.getMaxX() && b.getMinX() + kSlack < a.getMaxX() &&
           a.getMinY() + kSlack < b.getMaxY() && b.getMinY() + kSlack < a.getMaxY();
}

std::string size(const engine::Size& s) {
    return std::to_string(static_cast<int>(s.width + 0.5f)) + " x " + std::to_string(static_cast<int>(s.height + 0.5f));
}

// Where the label's letters lie in its node space: its text block, narrowed across to the width
// of the text as its alignment places it.
engine::Rect inkOf(const engine::Label* label) {
    engine::Rect block = label->getTextBlock();
    // The text may be wider than its block, so the width is capped and `room` cannot go negative.
    // A text of 120 in a block of 200 leaves 80: centred text moves right by 40, right-aligned
    // text by 80.
    const float width = std::min(label->getTextSize().width, block.size.width);
    const float room = block.size.width - width;
    switch (label->getHorizontalAlignment()) {
        case engine::TextHAlignment::LEFT:
            break;
        case engine::TextHAlignment::CENTER:
            block.origin.x += room / 2;
            break;
        case engine::TextHAlignment::RIGHT:
            block.origin.x += room;
            break;
    }
    block.size.width = width;
    return block;
}

}  // namespace

engine::Rect textOnScreen(const engine::Label* label) {
    return onScreen(label, inkOf(label));
}

engine::Rect boxOnScreen(const engine::Node* node) {
    const engine::Size& s = node->getContentSize();
    return onScreen(node, engine::Rect(0, 0, s.width, s.height));
}

std::vector<std::string> textsCutOrOverlapping(const std::vector<std::string>& pictures, engine::Node* root) {
    std::vector<std::string> faults;
    std::vector<const engine::Node*> marks;
    for (const std::string& picture : pictures)
        for (engine::Node* node : findAllByPicture(picture, root))
            if (shown(node)) marks.push_back(node);

    for (engine::Label* label : findAllOfType<engine::Label>(root)) {
        if (!shown(label) || label->getString().empty()) continue;
        const std::string name = "\"" + label->getString() + "\"";
        const engine::Size text = label->getTextSize();
        // A label without a box has nothing to be cut by, so only the overlap check below applies
        // to it.
        if (label->hasBox()) {
            // A line is a little taller than its letters: only lines that wrap past the box's
            // height, or a word wider than the box, show outside it.
            const engine::Size box = label->getDimensions();
            // The same text measured without a box shows how tall it is before the box makes it
            // wrap; line breaks in the text itself still count.
            engine::TextStyle oneLine = label->getTextStyle();
            oneLine.boxWidth = 0;
            oneLine.boxHeight = 0;
            const bool wraps = text.height > engine::TextLayout::measure(oneLine).height + kSlack;
            // A zero dimension sets no limit and is skipped. With an unwrapped height of 20, a
            // text 40 high in a box of 30 is a fault, but a single line of 20 in a box of 18 is
            // not, as it does not wrap.
            if ((box.width > 0 && text.width > box.width + kSlack) ||
                (wraps && box.height > 0 && text.height > box.height + kSlack))
                faults.push_back(name + " needs " + size(text) + " in a box of " + size(box));
        }
        const engine::Rect block = textOnScreen(label);
        for (const engine::Node* mark : marks)
            if (overlap(block, boxOnScreen(mark))) faults.push_back(name + " runs over a picture of the screen");
    }

    for (engine::ui::EditBox* box : findAllOfType<engine::ui::EditBox>(root)) {
        if (!shown(box) || box->getDisplayedText().empty()) continue;
        engine::TextStyle style;
        style.text = box->getDisplayedText();
        // The placeholder has its own font and size, so the measurement must follow whichever text
        // is showing.
        const bool placeholder = box->isShowingPlaceholder();
        style.fontFile = placeholder ? box->getPlaceholderFontName() : box->getFontName();
        if (style.fontFile.empty()) style.fontFile = engine::TextLayout::kDefaultFont;
        style.fontSize = placeholder ? box->getPlaceholderFontSize() : box->getFontSize();
        const float width = engine::TextLayout::measure(style).width;
        // Only the left padding is counted. In a box 100 wide, a text of 95 fits exactly, and one
        // of 96 reaches 101 and is reported.
        if (kEditBoxPadding + width > box->getContentSize().width + kSlack)
            faults.push_back("\"" + style.text + "\" is cut at the end of its edit box");
    }
    return faults;
}

}  // namespace torvi_test
