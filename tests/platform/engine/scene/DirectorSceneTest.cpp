/*
 * Pins down when the Director changes scenes and in what order the parts of a frame run. Tests
 * boot a scene, ask for a replacement or a transition, step frames, then look at the running scene
 * and at the log of screen events. That log is shared by the Screen objects and emptied before
 * each test. The later tests cover the view settings, stopping and ending the loop, and the render
 * hook.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/actions/CallFunc.h"
#include "platform/engine/actions/DelayTime.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/input/EventDispatcher.h"
#include "platform/engine/input/EventListenerTouchOneByOne.h"
#include "platform/engine/network/HttpClient.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/GLView.h"
#include "platform/engine/scene/Layer.h"
#include "platform/engine/scene/LayerColor.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/TransitionFade.h"
#include "support/FakeHttp.h"
#include "support/Frames.h"
#include "support/SceneDriver.h"

using namespace engine;
using torvi_test::advance;
using torvi_test::kFrameStep;

namespace {

// Screens append to this file-wide list from their constructor, destructor, onEnter and onExit. It
// outlives a single test, so the fixture clears it in SetUp to keep exact comparisons valid.
std::vector<std::string> events;

// A screen that reports its life.
class Screen : public Layer {
public:
    explicit Screen(std::string name) : name_(std::move(name)) { events.push_back(name_ + " built"); }
    ~Screen() override { events.push_back(name_ + " destroyed"); }
    // Entering is logged after the base class has done its work and leaving is logged before it,
    // so both entries are written while the layer is in its entered state.
    void onEnter() override {
        Layer::onEnter();
        events.push_back(name_ + " enter");
    }
    void onExit() override {
        events.push_back(name_ + " exit");
        Layer::onExit();
    }
    // A new Screen starts with one reference, owned by its creator. addChild takes another, and
    // the release then leaves the scene as the owner. Releasing before addChild would destroy the
    // screen. The pointer handed back through out holds no reference, so it is usable only while
    // the scene keeps the screen alive.
    static Scene* createScene(const std::string& name, Screen** out = nullptr) {
        Scene* scene = Scene::create();
        auto* screen = new Screen(name);
        scene->addChild(screen);
        screen->release();
        if (out) *out = screen;
        return scene;
    }

private:
    std::string name_;
};

class DirectorFixture : public ::testing::Test {
protected:
    void SetUp() override { events.clear(); }
    Director& director = Director::getInstance();
};

TEST_F(DirectorFixture, AReplacementAskedForInsideACallbackTakesEffectAtTheNextFrame) {
    Screen* first = nullptr;
    Scene* firstScene = torvi_test::boot(Screen::createScene("first", &first));
    torvi_test::frames(1);
    Scene* second = nullptr;
    first->scheduleOnce(
        [&](float) {
            second = Screen::createScene("second");
            director.replaceScene(second);
            // Still the old scene for the rest of this callback.
            EXPECT_EQ(director.getRunningScene(), firstScene);
            EXPECT_TRUE(first->isRunning());
        },
        0.1f, "go");
    // The timer fires and the swap happens within this step, so the second scene is already
    // running when it returns.
    advance(0.1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(director.getRunningScene(), second);
    // The new screen is built before the old one leaves and goes away.
    EXPECT_EQ(events, (std::vector<std::string>{"first built", "first enter", "second built", "first exit",
                                                "first destroyed", "second enter"}));
}

TEST_F(DirectorFixture, AReplacementAskedBetweenFramesWaitsForTheNextFrame) {
    torvi_test::boot(Scene::create());
    Scene* next = Scene::create();
    director.replaceScene(next);
    // Until a frame runs, the request is visible only through getNextScene.
    EXPECT_NE(director.getRunningScene(), next);
    EXPECT_EQ(director.getNextScene(), next);
    torvi_test::frames(1);
    EXPECT_EQ(director.getRunningScene(), next);
    EXPECT_TRUE(next->isRunning());
}

TEST_F(DirectorFixture, TwoReplacementsInOneFrameShowTheLastAndReleaseBoth) {
    torvi_test::boot(Screen::createScene("first"));
    // Scene a is superseded before any frame runs. Its screen is built, never entered, and
    // destroyed when the pending scene is dropped.
    director.replaceScene(Screen::createScene("a"));
    Scene* b = Screen::createScene("b");
    director.replaceScene(b);
    torvi_test::frames(1);
    EXPECT_EQ(director.getRunningScene(), b);
    // The log is searched for single entries here, because the test cares that a was destroyed
    // without ever entering, not about the full sequence.
    EXPECT_NE(std::find(events.begin(), events.end(), "a destroyed"), events.end());
    EXPECT_EQ(std::find(events.begin(), events.end(), "a enter"), events.end());
}

TEST_F(DirectorFixture, AFadeTransitionOfHalfASecondShowsTheNewSceneAfterHalfASecond) {
    Scene* old = torvi_test::boot(Screen::createScene("old"));
    Scene* next = Screen::createScene("new");
    // The transition is itself a scene that runs in between: it shows the old scene for the first
    // 0.25 s and the new one for the second 0.25 s.
    director.replaceScene(TransitionFade::create(0.5f, next, Color3B::BLACK));
    torvi_test::frames(1);
    auto* transition = dynamic_cast<TransitionFade*>(director.getRunningScene());
    ASSERT_NE(transition, nullptr);
    EXPECT_EQ(transition->getOutScene(), old);
    EXPECT_EQ(transition->getFadeColor(), Color3B::BLACK);

    // The steps are laid out around the midpoint and the end. This one stops a frame short of 0.25
    // s, the next two frames cross it, and the following advance brings the sum to 0.5 s less one
    // frame. The last single frame completes the half second and hands over to the new scene.
    advance(0.25 - kFrameStep);
    EXPECT_EQ(transition->getShowingScene(), old);
    // Just before the midpoint the cover must be close to its full alpha of 255, or the change of
    // scene would be visible.
    EXPECT_GT(transition->getCover().a, 200);  // nearly covered by black
    advance(2 * kFrameStep);
    EXPECT_EQ(transition->getShowingScene(), next);
    advance(0.25 - 2 * kFrameStep);
    EXPECT_EQ(director.getRunningScene(), transition);
    advance(kFrameStep);
    EXPECT_EQ(director.getRunningScene(), next);
    EXPECT_TRUE(next->isRunning());
    EXPECT_NE(std::find(events.begin(), events.end(), "old destroyed"), events.end());
    // Touches wait for the end of the transition.
    EXPECT_TRUE(director.getEventDispatcher().isEnabled());
}

TEST_F(DirectorFixture, TouchesAreNotDispatchedDuringATransition) {
    torvi_test::boot(Scene::create());
    Scene* next = Scene::create();
    Node* button = Node::create();
    // The button is as large as the design screen, so that a tap in the middle should reach it
    // once dispatch is on.
    button->setContentSize(Size(480, 800));
    next->addChild(button);
    int touches = 0;
    auto* listener = EventListenerTouchOneByOne::create();
    // The expression counts the touch and is true from the first call on, so the listener claims
    // the touch and tapAt can report it as handled.
    listener->onTouchBegan = [&](Touch*, Event*) { return ++touches > 0; };
    director.getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, button);
    director.replaceScene(TransitionFade::create(0.5f, next));
    // After 0.3 s the half-second fade is still under way. Another 0.3 s makes 0.6 s, which is
    // past its end.
    advance(0.3);
    EXPECT_FALSE(torvi_test::tapAt(Vec2(240, 400)));
    advance(0.3);
    EXPECT_TRUE(torvi_test::tapAt(Vec2(240, 400)));
    EXPECT_EQ(touches, 1);
}

TEST_F(DirectorFixture, TheViewCallsOfStartUpAreKeptAndTheDesignScreenIs480By800) {
    // The fifth and sixth values are the depth and stencil bits that are read back below.
    GLView::setGLContextAttrs({8, 8, 8, 8, 24, 8, 0});
    GLView* view = GLView::create("Torvi");
    view->setFrameSize(480, 800);
    director.setOpenGLView(view);
    view->setDesignResolutionSize(480, 800, ResolutionPolicy::EXACT_FIT);
    director.setContentScaleFactor(1.0f);

    EXPECT_EQ(director.getOpenGLView()->getViewName(), "Torvi");
    EXPECT_EQ(GLView::getGLContextAttrs().depthBits, 24);
    EXPECT_EQ(GLView::getGLContextAttrs().stencilBits, 8);
    EXPECT_EQ(director.getVisibleSize(), Size(480, 800));
    EXPECT_EQ(director.getWinSize(), Size(480, 800));
    EXPECT_EQ(director.getVisibleOrigin(), Vec2::ZERO);
    // A layer and a colour layer cover the screen by default.
    EXPECT_EQ(Layer::create()->getContentSize(), Size(480, 800));
    EXPECT_EQ(LayerColor::create(Color4B(0, 0, 0, 155))->getContentSize(), Size(480, 800));
}

TEST_F(DirectorFixture, StoppedAnimationRunsNoFramesAndEndTakesTheSceneDown) {
    Screen* screen = nullptr;
    torvi_test::boot(Screen::createScene("main", &screen));
    int ticks = 0;
    screen->schedule([&](float) { ++ticks; }, 0.1f, "tick");
    // While the animation is stopped, advance runs no frames, so a 0.1 s timer does not tick even
    // over a whole second.
    director.stopAnimation();
    advance(1);
    EXPECT_EQ(ticks, 0);
    director.startAnimation();
    advance(1);
    EXPECT_GT(ticks, 0);

    // end sets the flag at once, but the running scene is taken down by the next frame. The
    // destruction of its screen must be the last event logged.
    director.end();
    EXPECT_TRUE(director.hasEnded());
    torvi_test::frames(1);
    EXPECT_EQ(director.getRunningScene(), nullptr);
    EXPECT_EQ(events.back(), "main destroyed");
}

TEST_F(DirectorFixture, OneFrameRunsRepliesPumpsTimersActionsTheSceneSwapTheDrainAndTheRender) {
    Screen* screen = nullptr;
    torvi_test::boot(Screen::createScene("old", &screen));
    torvi_test::frames(1);
    events.clear();
    // Each part of the frame appends one word to this list, so the final comparison checks both
    // the order and that each part ran exactly once.
    std::vector<std::string> order;

    auto* request = new network::HttpRequest();
    request->setResponseCallback([&](auto*, auto*) { order.push_back("reply"); });
    network::HttpClient::getInstance().send(request);
    request->release();
    // The answer is supplied before the frame, but its callback is expected to run as the first
    // step inside that frame.
    torvi_test::FakeHttp::current().respond(200, "{}");
    int pump = director.addInboundPump([&] { order.push_back("pump"); });
    // A delay of 0 makes the timer due in the very next frame. Its replacement request is then
    // carried out later in that same frame, after the actions.
    screen->scheduleOnce(
        [&](float) {
            order.push_back("timer");
            director.replaceScene(Screen::createScene("new"));
        },
        0, "timer");
    screen->runAction(CallFunc::create([&] { order.push_back("action"); }));
    // An autoreleased object with no other owner is destroyed when the pool is drained, so its
    // destructor marks that moment.
    struct Marker : Ref {
        explicit Marker(std::vector<std::string>* order) : order(order) {}
        ~Marker() override { order->push_back("drain"); }
        std::vector<std::string>* order;
    };
    (new Marker(&order))->autorelease();
    director.setRenderHook([&](Scene*) { order.push_back("render"); });
    // This node sits in the old scene and leaves with it, so its onExit marks the scene swap.
    struct Noting : Node {
        std::vector<std::string>* order;
        void onExit() override {
            order->push_back("swap");
            Node::onExit();
        }
    };
    auto* noting = new Noting();
    noting->order = &order;
    screen->addChild(noting);
    noting->release();

    torvi_test::frames(1);
    // The pump refers to the local order vector, so it is removed before that vector goes out of
    // scope.
    director.removeInboundPump(pump);
    EXPECT_EQ(order, (std::vector<std::string>{"reply", "pump", "timer", "action", "swap", "drain", "render"}));
}

TEST_F(DirectorFixture, TheRenderHookSeesTheRunningSceneAfterEveryFrame) {
    Scene* scene = torvi_test::boot(Scene::create());
    std::vector<Scene*> rendered;
    director.setRenderHook([&](Scene* s) { rendered.push_back(s); });
    // Two frames must give two calls, both with the same running scene.
    torvi_test::frames(2);
    EXPECT_EQ(rendered, (std::vector<Scene*>{scene, scene}));
}

TEST_F(DirectorFixture, ScenesCarryThePhysicsFlagAndTags) {
    Scene* board = Scene::createWithPhysics();
    board->setTag(100);
    EXPECT_TRUE(board->isPhysicsEnabled());
    EXPECT_FALSE(Scene::create()->isPhysicsEnabled());
    torvi_test::boot(board);
    EXPECT_EQ(director.getRunningScene()->getTag(), 100);
}

}  // namespace
