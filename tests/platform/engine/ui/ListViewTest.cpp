/*
 * Checks how a list view lays out rows, scrolls and reports selection, using real touches on a
 * list placed in a booted scene. Rows are 100 high and the box is 300 high, so three rows fit and
 * further ones give scroll room. The y axis points up: the box covers y = 420 to 720 on screen,
 * rows stack down from its top, and a larger scroll offset moves them up. The fixture's listener
 * stores each event with the index selected at that moment, and tests compare that record.
 */
#include <gtest/gtest.h>

#include "platform/engine/2d/Sprite.h"
#include "platform/engine/PictureAssets.h"
#include "platform/engine/input/EventDispatcher.h"
#include "platform/engine/input/EventListenerTouchOneByOne.h"
#include "platform/engine/input/Touch.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Layer.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ListView.h"
#include "platform/engine/ui/Scale9Sprite.h"
#include "support/Frames.h"
#include "support/SceneDriver.h"
#include "support/WidgetDriver.h"

using engine::Size;
using engine::Vec2;
using engine::ui::Button;
using engine::ui::ListView;

namespace {

// A list of 480 x 300 at (0, 420) whose rows are 480 x 100 buttons.
class ListViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        assets_.picture("fila_palabra.png", 480, 100);
        assets_.picture("icono.png", 40, 40);
        assets_.picture("fondo_lista.png", 30, 30);
        scene_ = torvi_test::boot(engine::Scene::create());
        list_ = ListView::create();
        list_->setDirection(ListView::Direction::VERTICAL);
        list_->setContentSize(Size(480, 300));
        list_->setPosition(0, 420);
        scene_->addChild(list_);
        list_->addEventListener([this](engine::Ref*, ListView::EventType type) {
            // The index is read during the callback, so a record shows what a handler would see at
            // that moment and not the final selection.
            events_.push_back({type, list_->getCurSelectedIndex()});
        });
    }

    // Makes a row that has no parent yet; the caller hands it to the list. Zoom is off so that a
    // pressed row keeps its size.
    Button* row() {
        Button* button = Button::create("fila_palabra.png");
        button->setZoomScale(0);
        button->setPosition(240, 50);
        return button;
    }

    struct Heard {
        ListView::EventType type;
        long index;
        // Needed for comparing whole vectors of records with EXPECT_EQ.
        bool operator==(const Heard& o) const { return type == o.type && index == o.index; }
    };

    PictureAssets assets_;
    engine::Scene* scene_ = nullptr;
    ListView* list_ = nullptr;
    std::vector<Heard> events_;
};

constexpr auto START = ListView::EventType::ON_SELECTED_ITEM_START;
constexpr auto END = ListView::EventType::ON_SELECTED_ITEM_END;

}  // namespace

TEST_F(ListViewTest, StacksRowsFromTheTopAndGrowsItsInnerContainer) {
    list_->pushBackCustomItem(row());
    list_->pushBackCustomItem(row());
    EXPECT_EQ(list_->getInnerContainerSize(), Size(480, 300));  // never smaller than the box
    // Rows from the top of the box, centred across, whatever position they were given.
    EXPECT_EQ(list_->getItem(0)->getPosition(), Vec2(240, 250));
    // Positions count from the bottom of the inner container: in a height of 300 the first centre
    // is 300 - 50 = 250, and each further row is 100 lower.
    EXPECT_EQ(list_->getItem(1)->getPosition(), Vec2(240, 150));
    // On screen the box's lower edge is added: 420 + 250 = 670.
    EXPECT_EQ(torvi_test::centreOf(list_->getItem(0)), Vec2(240, 670));

    for (int i = 0; i < 3; ++i) list_->pushBackCustomItem(row());
    EXPECT_EQ(list_->getItems().size(), 5u);
    EXPECT_EQ(list_->getInnerContainerSize(), Size(480, 500));
    EXPECT_EQ(list_->getScrollOffset(), 0);
    // The scroll range is the inner height less the box height: 500 - 300 = 200.
    EXPECT_EQ(list_->getMaxScrollOffset(), 200);

    list_->jumpToBottom();
    EXPECT_EQ(list_->getScrollOffset(), 200);
    // At the bottom the inner container's lower edge meets that of the box, so the last row's
    // centre is 420 + 50 = 470.
    EXPECT_EQ(torvi_test::centreOf(list_->getItem(4)), Vec2(240, 470));

    // Rows inserted and removed; the view stays within the rows.
    Button* first = row();
    list_->insertCustomItem(first, 0);
    EXPECT_EQ(list_->getIndex(first), 0);
    // Six rows of 100. The size is already right here, with no frame run in between.
    EXPECT_EQ(list_->getInnerContainerSize().height, 600);
    list_->removeLastItem();
    list_->removeLastItem();
    list_->removeLastItem();
    EXPECT_EQ(list_->getItems().size(), 3u);
    // Three rows leave 300 - 300 = 0 to scroll, so the offset of the former bottom position has to
    // be pulled back.
    EXPECT_EQ(list_->getScrollOffset(), 0);  // 300 of rows fit the box
    list_->removeAllItems();
    EXPECT_TRUE(list_->getItems().empty());
    // Asking for a row in an empty list yields null and does not fail.
    EXPECT_EQ(list_->getItem(0), nullptr);
    list_->removeLastItem();  // nothing to remove: nothing happens

    list_->pushBackCustomItem(row());
    list_->setInnerContainerSize(Size(480, 900));
    EXPECT_EQ(list_->getInnerContainerSize(), Size(480, 900));
    // The row hangs from the top of the enlarged container: 900 - 50 = 850.
    EXPECT_EQ(list_->getItem(0)->getPositionY(), 850);
}

TEST_F(ListViewTest, ASizeSetByHandAfterTheRowsChangedLastsUntilTheirLayoutAtTheNextFrame) {
    // A list that grows its container by hand and jumps to its bottom, as a chat does.
    list_->pushBackCustomItem(row());
    list_->setInnerContainerSize(Size(480, 800));
    // The container is 800 high, so its bottom lies 500 below the starting view. The row's centre
    // is at 750 inside it and shows at 420 + 750 = 1170, far above the box's upper edge at 720.
    list_->jumpToBottom();
    EXPECT_EQ(list_->getInnerContainerSize(), Size(480, 800));
    EXPECT_GT(torvi_test::centreOf(list_->getItem(0)).y, 720) << "for this frame the row lies above the box";

    // The pending layout from the added row runs in this frame and replaces the size set by hand.
    torvi_test::advance(1.0 / 60);
    EXPECT_EQ(list_->getInnerContainerSize(), Size(480, 300)) << "the layout fitted the rows";
    EXPECT_EQ(torvi_test::centreOf(list_->getItem(0)), Vec2(240, 670)) << "rows that fit show from the top";

    // More rows than the box: the list that was at the bottom stays at the bottom.
    for (int i = 0; i < 4; ++i) list_->pushBackCustomItem(row());
    list_->setInnerContainerSize(Size(480, 900));
    // The jump is computed against the height of 900. When the layout shrinks that to 500, the
    // offset must follow to the new maximum of 200 instead of keeping the old value of 600.
    list_->jumpToBottom();
    torvi_test::advance(1.0 / 60);
    EXPECT_EQ(list_->getInnerContainerSize(), Size(480, 500));
    EXPECT_EQ(list_->getScrollOffset(), list_->getMaxScrollOffset());
    EXPECT_EQ(torvi_test::centreOf(list_->getItem(4)), Vec2(240, 470)) << "the last row at the bottom of the box";

    // Without a change of rows a size set by hand stays.
    list_->setInnerContainerSize(Size(480, 700));
    // The layout of the previous frame has settled the added rows and none were added since, so
    // there is nothing left to replace the size of 700.
    torvi_test::advance(0.5);
    EXPECT_EQ(list_->getInnerContainerSize(), Size(480, 700));
}

TEST_F(ListViewTest, ScrollsToTheBottomOverTheFrameClock) {
    for (int i = 0; i < 6; ++i) list_->pushBackCustomItem(row());
    // Six rows give an offset range of 600 - 300 = 300. The call only starts the movement; the
    // offset stays 0 until the clock advances.
    list_->scrollToBottom(0.1f, true);
    EXPECT_EQ(list_->getScrollOffset(), 0);
    // Half of the 0.1 seconds. Only the bounds are checked, so the test does not depend on the
    // shape of the movement.
    torvi_test::advance(0.05);
    EXPECT_GT(list_->getScrollOffset(), 0);
    EXPECT_LT(list_->getScrollOffset(), 300);
    // The total is now 0.11 seconds, just past the end, where the offset must have reached the
    // bottom.
    torvi_test::advance(0.06);
    EXPECT_NEAR(list_->getScrollOffset(), 300, 1e-3);
    // A duration of 0 takes effect at once, without a frame.
    list_->scrollToTop(0, false);
    EXPECT_EQ(list_->getScrollOffset(), 0);
}

TEST_F(ListViewTest, ATapOnARowSelectsItFromStartToEnd) {
    for (int i = 0; i < 3; ++i) list_->pushBackCustomItem(row());
    // Minus one stands for no selection, as row 0 is a valid index.
    EXPECT_EQ(list_->getCurSelectedIndex(), -1);
    ASSERT_TRUE(torvi_test::selectListItem(list_, 1));
    EXPECT_EQ(events_, (std::vector<Heard>{{START, 1}, {END, 1}}));
    EXPECT_EQ(list_->getCurSelectedIndex(), 1);

    // START comes when the touch begins, END only when it lifts on the row.
    events_.clear();
    ASSERT_TRUE(torvi_test::touchDown(torvi_test::centreOf(list_->getItem(2))));
    EXPECT_EQ(events_, (std::vector<Heard>{{START, 2}}));
    torvi_test::touchUp();
    EXPECT_EQ(events_.back(), (Heard{END, 2}));
}

TEST_F(ListViewTest, ADragScrollsAndSelectsNothing) {
    for (int i = 0; i < 6; ++i) list_->pushBackCustomItem(row());
    Vec2 start = torvi_test::centreOf(list_->getItem(1));
    // The touch goes down on row 1, which already reports START; that event stays in the record
    // even though a drag follows.
    ASSERT_TRUE(torvi_test::touchDown(start));
    torvi_test::touchMove(start + Vec2(0, 40));
    torvi_test::touchMove(start + Vec2(0, 80));
    torvi_test::touchUp();
    // Two moves of 40 add up to the full 80, so no distance is lost at the start of the drag. The
    // missing END below is what marks the gesture as a scroll and not a selection.
    EXPECT_EQ(list_->getScrollOffset(), 80);
    EXPECT_EQ(events_, (std::vector<Heard>{{START, 1}}));
}

TEST_F(ListViewTest, TheDriversDragMovesTheFingerUpToBringLaterRowsAndBack) {
    for (int i = 0; i < 6; ++i) list_->pushBackCustomItem(row());
    torvi_test::dragList(list_, 150);
    // A positive distance raises the offset by that amount, and a negative one lowers it: 150 -
    // 100 = 50 below.
    EXPECT_EQ(list_->getScrollOffset(), 150);
    torvi_test::dragList(list_, -100, 4);
    EXPECT_EQ(list_->getScrollOffset(), 50);
    // The second drag began on a later row, and neither selected anything.
    EXPECT_EQ(events_, (std::vector<Heard>{{START, 1}, {START, 3}}));
}

TEST_F(ListViewTest, AChildThatClaimsTheTouchKeepsItFromTheRowAndOneThatDeclinesDoesNot) {
    Button* item = row();
    auto* icon = engine::Sprite::create("icono.png");
    icon->setPosition(440, 50);
    item->addChild(icon);
    list_->pushBackCustomItem(item);

    // Captured by reference, so the same listener can claim the first tap and decline the second.
    bool claim = true;
    int iconTouches = 0;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // Claiming alone is not the whole story: swallowing is what keeps a claimed touch from also
    // reaching the row.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [&](engine::Touch* touch, engine::Event*) {
        // The hit test is done in the icon's own coordinates, where its picture covers 0 to 40
        // both ways, so it holds wherever the row has scrolled.
        engine::Vec2 local = icon->convertToNodeSpace(touch->getLocation());
        if (!engine::Rect(0, 0, 40, 40).containsPoint(local)) return false;
        // Counted before the answer is given, so a declined touch counts too, which is why the
        // second tap raises the count to 2.
        ++iconTouches;
        return claim;
    };
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, icon);

    ASSERT_TRUE(torvi_test::tap(icon));
    EXPECT_EQ(iconTouches, 1);
    // The row did not even report START, so the claimed touch never began a selection.
    EXPECT_TRUE(events_.empty());

    claim = false;
    ASSERT_TRUE(torvi_test::tap(icon));
    EXPECT_EQ(iconTouches, 2);
    EXPECT_EQ(events_, (std::vector<Heard>{{START, 0}, {END, 0}}));
}

TEST_F(ListViewTest, RowsScrolledOutOfTheBoxCannotBeTouched) {
    for (int i = 0; i < 6; ++i) list_->pushBackCustomItem(row());
    // Row 3 lies below the box (its centre at y = 370 on screen, the box starts at 420).
    EXPECT_EQ(torvi_test::centreOf(list_->getItem(3)), Vec2(240, 370));
    // Row 3 covers y = 320 to 420, wholly below the box. The result of the tap is left unchecked;
    // what matters is that the list hears nothing.
    torvi_test::tap(list_->getItem(3));
    EXPECT_TRUE(events_.empty());
    // The driver scrolls a row into view before it taps it.
    ASSERT_TRUE(torvi_test::selectListItem(list_, 5));
    EXPECT_EQ(events_, (std::vector<Heard>{{START, 5}, {END, 5}}));
}

TEST_F(ListViewTest, ASelectionHandlerMayTakeTheListDown) {
    list_->pushBackCustomItem(row());
    list_->addEventListener([this](engine::Ref*, ListView::EventType type) {
        // The list is removed while it is still delivering its own END event, so it must survive
        // until that delivery returns.
        if (type == END) list_->removeFromParentAndCleanup(true);
    });
    ASSERT_TRUE(torvi_test::selectListItem(list_, 0));
    torvi_test::frames(1);
    // The list is looked up by type, because list_ must not be used once the list has been taken
    // down.
    EXPECT_EQ(torvi_test::findOfType<ListView>(), nullptr);
}

TEST_F(ListViewTest, HasANineSliceBackgroundOverItsBox) {
    list_->setBackGroundImageScale9Enabled(true);
    list_->setBackGroundImage("fondo_lista.png");
    engine::ui::Scale9Sprite* background = list_->getBackGroundImage();
    // An assertion, since the lines that follow dereference the pointer.
    ASSERT_NE(background, nullptr);
    EXPECT_TRUE(background->isScale9Enabled());
    EXPECT_EQ(background->getPreferredSize(), Size(480, 300));
    EXPECT_EQ(background->getOriginalSize(), Size(30, 30));
    // With no insets given, the 30 x 30 picture is cut into thirds, which leaves a middle piece of
    // 10 x 10 starting at (10, 10).
    EXPECT_EQ(background->getCapInsets(), engine::Rect(10, 10, 10, 10));
    EXPECT_LT(background->getLocalZOrder(), 0);  // under the rows
    // Resizing the list must carry the background along, without the picture being set again.
    list_->setContentSize(Size(480, 540));
    EXPECT_EQ(background->getPreferredSize(), Size(480, 540));
    EXPECT_EQ(torvi_test::findByPicture("fondo_lista.png"), background);
}
