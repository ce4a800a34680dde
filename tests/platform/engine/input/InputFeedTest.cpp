#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/input/EventDispatcher.h"
#include "platform/engine/input/EventListenerKeyboard.h"
#include "platform/engine/input/EventListenerTouchOneByOne.h"
#include "platform/engine/input/InputFeed.h"
#include "platform/engine/input/Touch.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Layer.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/ui/EditBox.h"
#include "platform/engine/ui/EditBoxDelegate.h"

using engine::EventKeyboard;
using engine::InputFeed;
using engine::Vec2;
using Lines = std::vector<std::string>;

namespace {

// Two areas side by side, left (x < 240) and right, each claiming the touches that begin on its
// half and writing down every phase it hears with the touch id and where it was.
class PointerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        scene_ = engine::Scene::create();
        engine::Director::getInstance().runWithScene(scene_);
        area("left", 0);
        area("right", 240);
    }

    void area(const std::string& name, float x) {
        auto* node = engine::Layer::create();
        node->setContentSize(engine::Size(240, 800));
        node->setPosition(x, 0);
        scene_->addChild(node);
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(true);
        auto note = [this, name](const char* phase, engine::Touch* t) {
            heard.push_back(name + " " + phase + " " + std::to_string(t->getID()) + " " +
                            std::to_string(static_cast<int>(t->getLocation().x)));
        };
        listener->onTouchBegan = [note, node](engine::Touch* t, engine::Event*) {
            Vec2 local = node->convertToNodeSpace(t->getLocation());
            if (local.x < 0 || local.x >= 240) return false;
            note("began", t);
            return true;
        };
        listener->onTouchMoved = [note](engine::Touch* t, engine::Event*) { note("moved", t); };
        listener->onTouchEnded = [note](engine::Touch* t, engine::Event*) { note("ended", t); };
        listener->onTouchCancelled = [note](engine::Touch* t, engine::Event*) { note("cancelled", t); };
        engine::EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(listener, node);
    }

    engine::Scene* scene_ = nullptr;
    InputFeed& feed = InputFeed::getInstance();
    Lines heard;
};

TEST_F(PointerFixture, EachPointerCarriesItsOwnTouchToTheListenerThatClaimedIt) {
    EXPECT_TRUE(feed.pointerDown(Vec2(100, 400), 0));
    EXPECT_TRUE(feed.pointerDown(Vec2(300, 400), 1));
    EXPECT_EQ(feed.touchIdOf(0), 1);
    EXPECT_EQ(feed.touchIdOf(1), 2);
    // Moving a finger onto the other half still goes to the listener that claimed it.
    feed.pointerMove(Vec2(260, 400), 0);
    feed.pointerUp(1);
    feed.pointerUp(Vec2(270, 410), 0);
    EXPECT_EQ(heard, (Lines{"left began 1 100", "right began 2 300", "left moved 1 260", "right ended 2 300",
                            "left ended 1 270"}));
    EXPECT_FALSE(feed.isPointerDown(0));
    EXPECT_FALSE(feed.isPointerDown(1));

    // Ids are never reused; a touch that nobody claims still is one until it ends.
    heard.clear();
    EXPECT_FALSE(feed.pointerDown(Vec2(-10, 400)));
    EXPECT_EQ(feed.touchIdOf(0), 3);
    feed.pointerUp();
    EXPECT_TRUE(heard.empty());
}

TEST_F(PointerFixture, APointerThatGoesDownAgainCancelsItsTouchFirst) {
    feed.pointerDown(Vec2(100, 400));
    feed.pointerDown(Vec2(300, 400));
    feed.pointerCancel();
    // What has no touch any more is ignored.
    feed.pointerMove(Vec2(310, 400));
    feed.pointerUp();
    EXPECT_EQ(heard, (Lines{"left began 1 100", "left cancelled 1 100", "right began 2 300", "right cancelled 2 300"}));
}

// Writes down what a box tells it, prefixed by the box's name.
class Delegate : public engine::ui::EditBoxDelegate {
public:
    Delegate(Lines& out, std::string name) : out_(out), name_(std::move(name)) {}
    void editBoxEditingDidBegin(engine::ui::EditBox*) override { out_.push_back(name_ + " began"); }
    void editBoxTextChanged(engine::ui::EditBox*, const std::string& t) override { out_.push_back(name_ + " " + t); }
    void editBoxEditingDidEnd(engine::ui::EditBox*) override { out_.push_back(name_ + " ended"); }
    void editBoxReturn(engine::ui::EditBox*) override { out_.push_back(name_ + " return"); }

private:
    Lines& out_;
    std::string name_;
};

// Two edit boxes, one above the other, and a keyboard listener that writes down the keys it hears.
class FocusFixture : public ::testing::Test {
protected:
    void SetUp() override {
        scene_ = engine::Scene::create();
        engine::Director::getInstance().runWithScene(scene_);
        top = box(&topDelegate, 600);
        bottom = box(&bottomDelegate, 200);
        auto* keys = engine::EventListenerKeyboard::create();
        keys->onKeyPressed = [this](EventKeyboard::KeyCode k, engine::Event*) {
            heard.push_back("key " + std::to_string(static_cast<int>(k)));
        };
        engine::EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(keys, scene_);
    }

    engine::ui::EditBox* box(Delegate* delegate, float y) {
        auto* box = engine::ui::EditBox::create(engine::Size(400, 60), nullptr);
        box->setPosition(240, y);
        box->setDelegate(delegate);
        scene_->addChild(box);
        return box;
    }

    void tapAt(const Vec2& point) {
        feed.pointerDown(point);
        feed.pointerUp();
    }

    engine::Scene* scene_ = nullptr;
    InputFeed& feed = InputFeed::getInstance();
    Lines heard;
    Delegate topDelegate{heard, "top"};
    Delegate bottomDelegate{heard, "bottom"};
    engine::ui::EditBox* top = nullptr;
    engine::ui::EditBox* bottom = nullptr;
};

TEST_F(FocusFixture, TheTappedBoxTakesTheTypingUntilReturnOrATapElsewhere) {
    feed.typeText("x");  // no box in focus: the text goes nowhere
    tapAt(top->getPosition());
    EXPECT_EQ(engine::ui::EditBox::getFocused(), top);
    feed.typeText("ab");
    feed.keyPressed(EventKeyboard::KeyCode::KEY_BACKSPACE);
    feed.keyReleased(EventKeyboard::KeyCode::KEY_BACKSPACE);
    // Another box: the first one ends before the second begins.
    tapAt(bottom->getPosition());
    feed.typeText("c");
    feed.keyPressed(EventKeyboard::KeyCode::KEY_ENTER);
    EXPECT_EQ(engine::ui::EditBox::getFocused(), nullptr);
    // A tap elsewhere ends the focus; without a focus the keys reach the listeners.
    tapAt(top->getPosition());
    tapAt(Vec2(240, 400));
    feed.keyPressed(EventKeyboard::KeyCode::KEY_ENTER);
    feed.typeText("zz");

    EXPECT_EQ(heard, (Lines{"top began", "top a", "top ab", "top a", "top ended", "bottom began", "bottom c",
                            "bottom ended", "bottom return", "top began", "top ended",
                            "key " + std::to_string(static_cast<int>(EventKeyboard::KeyCode::KEY_ENTER))}));
    EXPECT_EQ(top->getText(), "a");
    EXPECT_EQ(bottom->getText(), "c");
}

TEST_F(FocusFixture, ABoxThatLeftTheScreenTakesNoMoreText) {
    tapAt(top->getPosition());
    top->retain();
    scene_->removeChild(top);
    feed.typeText("a");
    EXPECT_EQ(top->getText(), "");
    EXPECT_EQ(heard, (Lines{"top began", "top ended"}));
    EXPECT_EQ(engine::ui::EditBox::getFocused(), nullptr);
    top->release();

    // A box that is destroyed takes the focus along.
    tapAt(bottom->getPosition());
    scene_->removeChild(bottom);
    engine::Director::getInstance().mainLoop(0);
    EXPECT_EQ(engine::ui::EditBox::getFocused(), nullptr);
    feed.typeText("b");
    EXPECT_EQ(heard.back(), "bottom began");
}

}  // namespace
