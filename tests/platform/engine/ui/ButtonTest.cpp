/*
 * Drives buttons and a check box through simulated touches in a booted scene and checks what their
 * listeners hear. The fixture registers pictures with fixed sizes, boots a scene and adds one
 * layer; a test then creates its widgets, places them on that layer and touches them through the
 * driver. Positions are widget centres, so hit points follow from the picture sizes: an 80 x 60
 * button at (240, 400) reaches from x = 200 to 280 and from y = 370 to 430.
 */
#include <gtest/gtest.h>

#include "platform/engine/PictureAssets.h"
#include "platform/engine/scene/Layer.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/CheckBox.h"
#include "support/Frames.h"
#include "support/SceneDriver.h"
#include "support/WidgetDriver.h"

using engine::Size;
using engine::Vec2;
using engine::ui::Button;
using engine::ui::CheckBox;

namespace {

class ButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        assets_.picture("chat_1.png", 80, 60);
        assets_.picture("chat_2.png", 80, 60);
        assets_.picture("bt_check_off.png", 50, 50);
        assets_.picture("bt_check_on.png", 50, 50);
        scene_ = torvi_test::boot(engine::Scene::create());
        layer_ = engine::Layer::create();
        scene_->addChild(layer_);
    }

    PictureAssets assets_;
    engine::Scene* scene_ = nullptr;
    engine::Layer* layer_ = nullptr;
};

}  // namespace

TEST_F(ButtonTest, TheDriverFindsAButtonByItsPictureAndATapReachesItsListener) {
    Button* other = Button::create("chat_2.png");
    other->setPosition(100, 100);
    layer_->addChild(other);
    Button* button = Button::create("chat_1.png");
    // The two buttons lie well apart and show different pictures, so neither the search by picture
    // nor the tap can confuse them.
    button->setPosition(240, 400);
    auto* record = engine::Node::create();
    button->setUserObject(record);
    layer_->addChild(button);

    engine::Node* found = torvi_test::findByPicture("chat_1.png");
    // An assertion, because the next line dereferences the result of the search.
    ASSERT_EQ(found, button);
    EXPECT_EQ(found->getContentSize(), Size(80, 60));

    int clicks = 0;
    engine::Ref* sender = nullptr;
    button->addClickEventListener([&](engine::Ref* s) {
        ++clicks;
        sender = s;
    });
    EXPECT_TRUE(torvi_test::tap(found));
    EXPECT_EQ(clicks, 1);
    // The listener receives a plain Ref; casting it back to Button and reading the user object
    // shows that the sender is this very button.
    EXPECT_EQ(static_cast<Button*>(sender)->getUserObject(), record);

    // Outside its box, and while hidden, the button takes nothing.
    EXPECT_FALSE(torvi_test::tapAt(Vec2(240 + 41, 400)));
    // The tap above at x = 281 falls one unit past the right edge, 240 + 40 = 280. From here the
    // position is right again and only visibility stops the tap.
    button->setVisible(false);
    EXPECT_FALSE(torvi_test::tap(button));
    layer_->setVisible(false);
    // The button's own flag is switched back on while its layer stays hidden, so the refusal below
    // can come only from the hidden parent.
    button->setVisible(true);
    EXPECT_FALSE(torvi_test::tap(button));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ALiftOutsideTheButtonIsNoTap) {
    Button* button = Button::create("chat_1.png");
    button->setPosition(240, 400);
    layer_->addChild(button);
    std::vector<engine::ui::Widget::TouchEventType> events;
    int clicks = 0;
    button->addTouchEventListener([&](engine::Ref*, engine::ui::Widget::TouchEventType t) { events.push_back(t); });
    button->addClickEventListener([&](engine::Ref*) { ++clicks; });

    ASSERT_TRUE(torvi_test::touchDown(Vec2(240, 400)));
    EXPECT_TRUE(button->isHighlighted());
    // Sliding to x = 400 leaves the button, whose right edge is at 280. The highlight goes at
    // once, before the finger lifts.
    torvi_test::touchMove(Vec2(400, 400));
    EXPECT_FALSE(button->isHighlighted());
    torvi_test::touchUp();
    EXPECT_EQ(clicks, 0);
    using T = engine::ui::Widget::TouchEventType;
    // The lift ends the sequence with CANCELED, which is how a touch listener tells an abandoned
    // press from a completed one.
    EXPECT_EQ(events, (std::vector<T>{T::BEGAN, T::MOVED, T::CANCELED}));
}

TEST_F(ButtonTest, GrowsWhileHeldUnlessZoomIsOffAndShowsItsPressedPicture) {
    Button* plain = Button::create("chat_1.png");
    plain->setPosition(100, 100);
    Button* still = Button::create("chat_1.png");
    // A zoom scale of 0 means no growth while held, so the expected held scale is 1.0 and not 0.
    still->setZoomScale(0);
    still->setPosition(300, 100);
    Button* pressed = Button::create("chat_1.png", "chat_2.png");
    // The three 80 x 60 boxes do not overlap, so a touch at one centre presses just that button.
    pressed->setPosition(100, 300);
    for (Button* b : {plain, still, pressed}) layer_->addChild(b);

    struct Case {
        Button* button;
        float heldScale;
        const char* heldFile;
    };
    // A button with a pressed picture swaps pictures instead of growing: the third case expects
    // scale 1.0 together with chat_2.png.
    for (Case c :
         {Case{plain, 1.1f, "chat_1.png"}, Case{still, 1.0f, "chat_1.png"}, Case{pressed, 1.0f, "chat_2.png"}}) {
        ASSERT_TRUE(torvi_test::touchDown(torvi_test::centreOf(c.button)));
        EXPECT_FLOAT_EQ(c.button->getPictureScale(), c.heldScale);
        EXPECT_EQ(c.button->getShownFile(), c.heldFile);
        torvi_test::touchUp();
        EXPECT_FLOAT_EQ(c.button->getPictureScale(), 1.0f);
        EXPECT_EQ(c.button->getShownFile(), "chat_1.png");
        EXPECT_EQ(c.button->getScale(), 1.0f);  // the node itself never changes scale
    }
}

TEST_F(ButtonTest, ACheckBoxShowsItsFivePicturesAndATapTogglesIt) {
    CheckBox* box = CheckBox::create("bt_check_off.png", "bt_check_off.png", "bt_check_on.png", "bt_check_off.png",
                                     "bt_check_on.png");
    box->setPosition(400, 200);
    box->setTag(10);
    box->setName("77");
    layer_->addChild(box);
    EXPECT_EQ(box->getContentSize(), Size(50, 50));
    EXPECT_EQ(box->getCrossFile(), "bt_check_on.png");
    EXPECT_EQ(box->getBackgroundDisabledFile(), "bt_check_off.png");
    // The box is found by its cross picture even though no cross is shown yet, as the next check
    // confirms.
    EXPECT_EQ(torvi_test::findByPicture("bt_check_on.png"), box);
    EXPECT_EQ(box->getShownCross(), nullptr);

    box->setSelected(true);
    EXPECT_TRUE(box->isSelected());
    EXPECT_NE(box->getShownCross(), nullptr);

    std::vector<CheckBox::EventType> heard;
    // Added after setSelected(true), so the list holds only what the taps cause. The box starts
    // out selected, hence UNSELECTED comes first.
    box->addEventListener([&](engine::Ref*, CheckBox::EventType t) { heard.push_back(t); });
    EXPECT_TRUE(torvi_test::tap(box));
    EXPECT_FALSE(box->isSelected());
    EXPECT_TRUE(torvi_test::tap(box));
    EXPECT_TRUE(box->isSelected());
    EXPECT_EQ(heard,
              (std::vector<CheckBox::EventType>{CheckBox::EventType::UNSELECTED, CheckBox::EventType::SELECTED}));

    box->setEnabled(false);
    EXPECT_FALSE(torvi_test::tap(box));
    EXPECT_TRUE(box->isSelected());
}

TEST_F(ButtonTest, AHandlerMayRemoveItsOwnButton) {
    Button* button = Button::create("chat_1.png");
    button->setPosition(240, 400);
    layer_->addChild(button);
    bool clicked = false;
    button->addClickEventListener([&](engine::Ref* sender) {
        // The button leaves the tree while its own click is still being delivered. The write to
        // clicked on the next line goes through the listener's captures, so the listener must
        // outlive the removal.
        static_cast<Button*>(sender)->removeFromParentAndCleanup(true);
        clicked = true;
    });
    EXPECT_TRUE(torvi_test::tap(button));
    EXPECT_TRUE(clicked);
    EXPECT_EQ(torvi_test::findByPicture("chat_1.png"), nullptr);
    // One frame passes before the second tap, which goes by position and no longer uses the button
    // pointer.
    torvi_test::frames(1);
    EXPECT_FALSE(torvi_test::tapAt(Vec2(240, 400)));
}
