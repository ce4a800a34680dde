/*
 * Stacks widget rows in an inner container and scrolls by moving that container up and down inside
 * the box. The scroll offset is not stored: it is worked out from the container's y position and
 * the two heights, so a change of height has to save it first and set it again after. Row changes
 * lay the list out at once and schedule a fit for the next frame, which drops a container height
 * set by hand in between. Touches on the rows and on the list itself meet in handleTouch(), which
 * tells a selection from a drag.
 */
#include "platform/engine/ui/ListView.h"

#include <algorithm>
#include <cstdio>

#include "platform/engine/actions/Move.h"
#include "platform/engine/base/KeepAlive.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/input/Touch.h"
#include "platform/engine/ui/Scale9Sprite.h"

namespace engine::ui {

namespace {
// How far a finger travels before the touch is a drag rather than a tap on a row.
constexpr float kDragThreshold = 7;
// Marks the glide action, so a new glide, a jump or a touch can stop it without disturbing other
// actions on the container.
constexpr int kGlideTag = 0x5C20;
constexpr const char* kFitKey = "ListView.fitToRows";
}  // namespace

ListView* ListView::create() {
    auto* list = new ListView();
    list->init();
    list->autorelease();
    return list;
}

ListView::ListView() {
    inner_ = Node::create();
    addChild(inner_, 0);
    setTouchEnabled(true);
}

ListView::~ListView() = default;

void ListView::setContentSize(const Size& size) {
    Widget::setContentSize(size);
    if (background_) background_->setPreferredSize(size);
    layoutItems();
}

// ---- rows

void ListView::pushBackCustomItem(Widget* item) {
    insertCustomItem(item, static_cast<long>(items_.size()));
}

void ListView::insertCustomItem(Widget* item, long index) {
    // A row with a parent already hangs in some node, perhaps in this very list, so it is refused
    // before items_ changes.
    if (!item || item->getParent()) {
        log("ListView: a row that is null or already has a parent was not added");
        return;
    }
    index = std::clamp(index, 0L, static_cast<long>(items_.size()));
    items_.insert(items_.begin() + index, item);
    inner_->addChild(item);
    // Drops a height set by hand, so the layout below fits the rows again.
    requestedInnerHeight_ = 0;
    layoutItems();
    rowsChanged();
}

void ListView::removeLastItem() {
    // On an empty list this passes -1, for which getItem() gives null, and nothing happens.
    removeItem(static_cast<long>(items_.size()) - 1);
}

void ListView::removeItem(long index) {
    Widget* item = getItem(index);
    if (!item) return;
    // Taken out of items_ before the container lets go of it, since that may destroy the row and
    // items_ holds only plain pointers.
    items_.erase(items_.begin() + index);
    if (selected_ == index) selected_ = -1;
    inner_->removeChild(item, true);
    requestedInnerHeight_ = 0;
    layoutItems();
    rowsChanged();
}

void ListView::removeAllItems() {
    std::vector<Widget*> items;
    // Emptied first, so items_ holds no pointer to a row while the rows are being removed.
    items.swap(items_);
    for (Widget* item : items) inner_->removeChild(item, true);
    selected_ = -1;
    requestedInnerHeight_ = 0;
    layoutItems();
    rowsChanged();
}

Widget* ListView::getItem(long index) const {
    return index >= 0 && index < static_cast<long>(items_.size()) ? items_[static_cast<std::size_t>(index)] : nullptr;
}

long ListView::getIndex(const Widget* item) const {
    auto found = std::find(items_.begin(), items_.end(), item);
    return found == items_.end() ? -1 : static_cast<long>(found - items_.begin());
}

void ListView::setItemsMargin(float margin) {
    margin_ = margin;
    layoutItems();
}

void ListView::layoutItems() {
    // Read before the container is resized, because the offset depends on its height.
    float offset = getScrollOffset();
    float rows = 0;
    for (std::size_t i = 0; i < items_.size(); ++i) rows += items_[i]->getContentSize().height + (i ? margin_ : 0);
    const Size& box = getContentSize();
    // With a box 80 high, rows of 40 and 60 and a margin of 10, the rows need 110, so the
    // container becomes 110 high and can scroll by 30.
    Size inner(box.width, std::max({box.height, rows, requestedInnerHeight_}));
    inner_->setContentSize(inner);

    // Positions run upwards from the container's bottom, so the first row starts at the full
    // height. In the example above it spans 70 to 110 and the second 0 to 60. Adding the anchor's
    // share makes the result independent of each row's anchor point.
    float top = inner.height;
    for (Widget* item : items_) {
        const Size& size = item->getContentSize();
        const Vec2& anchor = item->getAnchorPoint();
        item->setPosition((inner.width - size.width) / 2 + anchor.x * size.width,
                          top - size.height + anchor.y * size.height);
        top -= size.height + margin_;
    }
    setScrollOffset(offset);
}

void ListView::rowsChanged() {
    // Several changes within one frame share a single scheduled fit.
    if (fitPending_) return;
    fitPending_ = true;
    scheduleOnce([this](float) { fitToRows(); }, 0, kFitKey);
}

void ListView::fitToRows() {
    fitPending_ = false;
    // Only setInnerContainerSize() called since the last row change leaves a height here.
    if (requestedInnerHeight_ <= 0) return;  // already fitted when the rows changed
    float bottom = inner_->getPositionY();
    requestedInnerHeight_ = 0;
    layoutItems();
    // Solves for the offset that puts the container's bottom back at its old y. With a box of 100,
    // a container shrinking from 300 to 200 and y at 0, the offset is 0 - (100 - 200) = 100, which
    // is still the bottom. Starting from the top, y is -200, the result is -100, and it is clamped
    // to 0.
    setScrollOffset(bottom - (getContentSize().height - inner_->getContentSize().height));
}

// ---- scrolling

void ListView::setInnerContainerSize(const Size& size) {
    float offset = getScrollOffset();
    // Only the height counts; the container's width always follows the box.
    requestedInnerHeight_ = size.height;
    layoutItems();
    setScrollOffset(offset);
}

Size ListView::getInnerContainerSize() const {
    return inner_->getContentSize();
}

Vec2 ListView::getInnerContainerPosition() const {
    return inner_->getPosition();
}

float ListView::getMaxScrollOffset() const {
    return std::max(0.0f, inner_->getContentSize().height - getContentSize().height);
}

float ListView::getScrollOffset() const {
    // At the top the container's y is box height minus inner height. For a box of 100 and a
    // container of 300 that is -200, and y rises to 0 at the full offset of 200.
    return inner_->getPositionY() - (getContentSize().height - inner_->getContentSize().height);
}

void ListView::setScrollOffset(float offset) {
    offset = std::clamp(offset, 0.0f, getMaxScrollOffset());
    inner_->setPosition(0, getContentSize().height - inner_->getContentSize().height + offset);
}

void ListView::glideTo(float offset, float seconds) {
    // An earlier glide would otherwise keep moving the container away from the new target.
    inner_->stopActionByTag(kGlideTag);
    if (seconds <= 0) {
        setScrollOffset(offset);
        return;
    }
    // The move action sets the position without passing through setScrollOffset(), so the target
    // is clamped here.
    offset = std::clamp(offset, 0.0f, getMaxScrollOffset());
    Action* glide =
        MoveTo::create(seconds, Vec2(0, getContentSize().height - inner_->getContentSize().height + offset));
    glide->setTag(kGlideTag);
    inner_->runAction(glide);
}

void ListView::jumpToTop() {
    glideTo(0, 0);
}
void ListView::jumpToBottom() {
    glideTo(getMaxScrollOffset(), 0);
}
void ListView::jumpToItem(long index) {
    Widget* item = getItem(index);
    if (!item) return;
    // The row's top edge in container coordinates, whatever its anchor. A top at 60 in a container
    // 110 high asks for an offset of 50, which setScrollOffset() limits to the maximum.
    float rowTop = item->getPositionY() + (1 - item->getAnchorPoint().y) * item->getContentSize().height;
    glideTo(inner_->getContentSize().height - rowTop, 0);
}

// The second argument is ignored, here and in scrollToBottom().
void ListView::scrollToTop(float seconds, bool) {
    glideTo(0, seconds);
}
void ListView::scrollToBottom(float seconds, bool) {
    glideTo(getMaxScrollOffset(), seconds);
}

// ---- touches

void ListView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    handleTouch(type, sender, touch);
    Widget::interceptTouchEvent(type, sender, touch);
}

void ListView::handleOwnTouch(TouchEventType type, Touch* touch) {
    handleTouch(type, this, touch);
}

void ListView::handleTouch(TouchEventType type, Widget* sender, Touch* touch) {
    KeepAlive hold(this);  // a selection handler may take the list down
    long row = -1;
    // Climbs from the touched widget to the direct child of the container, which is the row. A
    // touch on the list itself, or on something outside the container, leaves row at -1.
    for (Node* node = sender; node && node != this; node = node->getParent()) {
        if (node->getParent() == inner_) {
            row = getIndex(dynamic_cast<Widget*>(node));
            break;
        }
    }
    switch (type) {
        case TouchEventType::BEGAN:
            dragging_ = false;
            inner_->stopActionByTag(kGlideTag);
            if (row >= 0) {
                // Recorded even when the start event is not sent, which also needs the sender to
                // be highlighted.
                selected_ = row;
                if (sender->isHighlighted() && callback_) callback_(this, EventType::ON_SELECTED_ITEM_START);
            }
            break;
        case TouchEventType::MOVED:
            // Once set, dragging_ stays set until the touch finishes, so moving back near the
            // start does not turn a drag into a tap.
            if (!dragging_ && touch->getLocation().distance(touch->getStartLocation()) > kDragThreshold)
                dragging_ = true;
            if (dragging_) {
                // Losing the highlight shows that the touch is no longer a press on the row.
                if (sender != this) sender->setHighlighted(false);
                setScrollOffset(getScrollOffset() + touch->getDelta().y);
            }
            break;
        case TouchEventType::ENDED:
        case TouchEventType::CANCELED:
            if (row >= 0 && sender->isHighlighted() && !dragging_ && callback_) {
                // Set again because the row's index is looked up anew for each event and may have
                // changed since the touch began.
                selected_ = row;
                callback_(this, EventType::ON_SELECTED_ITEM_END);
            }
            dragging_ = false;
            break;
    }
}

// ---- background

void ListView::setBackGroundImage(const std::string& fileName) {
    if (background_) {
        removeChild(background_, true);
        background_ = nullptr;
    }
    if (fileName.empty()) return;
    background_ = Scale9Sprite::create(fileName);
    background_->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    background_->setScale9Enabled(scale9Background_);
    // A new sprite starts at its picture's own size, so it has to be stretched to the box here.
    background_->setPreferredSize(getContentSize());
    addChild(background_, -1);
}

void ListView::setBackGroundImageScale9Enabled(bool enabled) {
    // Remembered, so it also applies to a background set later.
    scale9Background_ = enabled;
    if (background_) background_->setScale9Enabled(enabled);
}

void ListView::setBackGroundImageCapInsets(const Rect& capInsets) {
    // Not remembered: the insets reach only the current background, so set the image first.
    if (background_) background_->setCapInsets(capInsets);
}

std::string ListView::describe() const {
    char text[96];
    std::snprintf(text, sizeof text, " items=%zu offset=%g", items_.size(), static_cast<double>(getScrollOffset()));
    return Node::describe() + text;
}

}  // namespace engine::ui
