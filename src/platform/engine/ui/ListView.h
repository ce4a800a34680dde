#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/ui/Widget.h"

namespace engine::ui {

class Scale9Sprite;

// A vertical list of widget rows that scrolls inside its box. The rows hang in an inner
// container, stacked from its top, centred across; the container is at least as tall as the
// box and as tall as the rows. The list shows only what lies inside its box.
//
// As on the phone's engine, the rows are laid out again at the next frame after they change:
// that layout fits the container to the rows (at least the box), and so undoes a size set by
// hand since the change. The container keeps its bottom where it was (a list scrolled to the
// bottom stays there), as far as its bounds allow: rows that fit the box show from the top.
//
// Touching a row (a button row, or any widget inside one) selects it: the selection start
// event comes when the touch begins and the end event when it lifts on the row; a touch that
// drags scrolls the list instead and ends no selection. A widget on the row that claims the
// touch for itself (a swallowing listener drawn above the row) keeps it from the row.
class ListView : public Widget {
public:
    enum class Direction { VERTICAL };
    enum class EventType { ON_SELECTED_ITEM_START, ON_SELECTED_ITEM_END };
    using Callback = std::function<void(Ref* sender, EventType type)>;

    static ListView* create();

    ListView();
    ~ListView() override;

    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }
    void setContentSize(const Size& size) override;

    // ---- rows
    void pushBackCustomItem(Widget* item);
    // Before the row at index (at the end when index is past the last row).
    void insertCustomItem(Widget* item, long index);
    void removeLastItem();
    void removeItem(long index);
    void removeAllItems();
    const std::vector<Widget*>& getItems() const { return items_; }
    // The row at index, or null.
    Widget* getItem(long index) const;
    // The index of the row, or -1.
    long getIndex(const Widget* item) const;
    void setItemsMargin(float margin);
    float getItemsMargin() const { return margin_; }

    // ---- scrolling
    Node* getInnerContainer() const { return inner_; }
    // At least the box; the rows are laid out again from the top of the new size. The size
    // stays until the rows change (then the next frame's layout fits the rows again).
    void setInnerContainerSize(const Size& size);
    Size getInnerContainerSize() const;
    Vec2 getInnerContainerPosition() const;
    // How far the view has scrolled down from the top of the rows: 0 at the top, the inner
    // height minus the box height at the bottom.
    float getScrollOffset() const;
    float getMaxScrollOffset() const;
    void jumpToTop();
    void jumpToBottom();
    // Scrolls so that the row's top is at the top of the box, as far as the rows allow.
    void jumpToItem(long index);
    // Glides there in `seconds` of frame time (at once for 0 or less).
    void scrollToTop(float seconds, bool attenuated);
    void scrollToBottom(float seconds, bool attenuated);

    // ---- selection
    void addEventListener(Callback callback) { callback_ = std::move(callback); }
    // The row of the last selection (set when a touch begins on a row), or -1.
    long getCurSelectedIndex() const { return selected_; }

    // ---- background
    void setBackGroundImage(const std::string& fileName);
    void setBackGroundImageScale9Enabled(bool enabled);
    bool isBackGroundImageScale9Enabled() const { return scale9Background_; }
    void setBackGroundImageCapInsets(const Rect& capInsets);
    // The background picture, stretched over the box; null until one is set.
    Scale9Sprite* getBackGroundImage() const { return background_; }

    bool isClippingEnabled() const override { return true; }
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;

    std::string describe() const override;

protected:
    void releaseUpEvent() override {}
    void cancelUpEvent() override {}
    void handleOwnTouch(TouchEventType type, Touch* touch) override;

private:
    void layoutItems();
    // The rows changed: their layout at the next frame fits the container to them.
    void rowsChanged();
    void fitToRows();
    void setScrollOffset(float offset);
    void glideTo(float offset, float seconds);
    void handleTouch(TouchEventType type, Widget* sender, Touch* touch);

    Direction direction_ = Direction::VERTICAL;
    Node* inner_ = nullptr;
    std::vector<Widget*> items_;
    float margin_ = 0;
    float requestedInnerHeight_ = 0;
    bool fitPending_ = false;
    long selected_ = -1;
    Callback callback_;
    Scale9Sprite* background_ = nullptr;
    bool scale9Background_ = false;
    bool dragging_ = false;
};

}  // namespace engine::ui
