/*
 * Runs actions on nodes over simulated frames and checks where the nodes end up, when callbacks
 * fire and what is still running afterwards. The fixture boots a new scene with one layer, and the
 * tests hang nodes under it, start actions, move time on with advance and then read the node or
 * the manager's action count. Time has to pass through advance, because running an action does not
 * move the node by itself. Several tests remove or destroy a node while its action is in progress,
 * so who holds a reference to the node matters throughout.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/actions/ActionManager.h"
#include "platform/engine/actions/CallFunc.h"
#include "platform/engine/actions/CallFuncN.h"
#include "platform/engine/actions/DelayTime.h"
#include "platform/engine/actions/EaseBackOut.h"
#include "platform/engine/actions/Fade.h"
#include "platform/engine/actions/Move.h"
#include "platform/engine/actions/RemoveSelf.h"
#include "platform/engine/actions/Repeat.h"
#include "platform/engine/actions/RepeatForever.h"
#include "platform/engine/actions/Rotate.h"
#include "platform/engine/actions/Scale.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/actions/Spawn.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Layer.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/Scheduler.h"
#include "support/Frames.h"
#include "support/SceneDriver.h"

using namespace engine;
using torvi_test::advance;
using torvi_test::kFrameStep;

namespace {

class ActionFixture : public ::testing::Test {
protected:
    // The layer hangs in the booted scene, so nodes added to it are running and their actions
    // progress with the frames.
    void SetUp() override {
        scene = torvi_test::boot(Scene::create());
        layer = Layer::create();
        scene->addChild(layer);
    }
    // Without a parent the node goes under the layer. The returned pointer is borrowed from the
    // tree, so a test that takes the node out and still needs it must retain it first.
    Node* child(Node* parent = nullptr) {
        Node* node = Node::create();
        (parent ? parent : layer)->addChild(node);
        return node;
    }
    // Counts over the whole manager and not per node, so it can still be asked after the node
    // itself has been destroyed.
    std::size_t runningActions() const { return Director::getInstance().getActionManager().actionCount(); }

    Scene* scene = nullptr;
    Layer* layer = nullptr;
};

// Reports its own destruction through a flag that must outlive the node. It is made with new, so
// the creator holds a reference and has to release it once a parent has taken the node.
struct Watched : Node {
    explicit Watched(bool* destroyed) : destroyed(destroyed) {}
    ~Watched() override { *destroyed = true; }
    bool* destroyed;
};

TEST_F(ActionFixture, ACallInsideASequenceThatRemovesItsOwnNodeRunsOnceAndLeavesNothingRunning) {
    // With clean-up the removal stops the sequence; without it, the node's destruction does.
    for (bool cleanup : {true, false}) {
        bool destroyed = false;
        auto* popup = new Watched(&destroyed);
        layer->addChild(popup);
        // From here the layer holds the remaining reference, so removing the popup destroys it
        // while its sequence is still on the stack.
        popup->release();
        int calls = 0;
        int after = 0;
        // The call comes due at 0.2 s and takes away the node that the sequence is acting on. The
        // later steps show what happens to the rest of the sequence, including a RemoveSelf aimed
        // at a node that has already left its parent.
        popup->runAction(Sequence::create(DelayTime::create(0.2f), CallFunc::create([&] {
                                              ++calls;
                                              popup->removeFromParentAndCleanup(cleanup);
                                          }),
                                          CallFunc::create([&] { ++after; }), RemoveSelf::create()));

        advance(1.0);
        EXPECT_EQ(calls, 1) << cleanup;
        if (cleanup) {
            EXPECT_EQ(after, 0);  // stopped at once; without clean-up the step ends first
        }
        EXPECT_TRUE(destroyed) << cleanup;
        EXPECT_EQ(runningActions(), 0u) << cleanup;
    }
}

TEST_F(ActionFixture, CloseThenRemoveSelfRunsTheCallAndTakesTheNodeOut) {
    Node* popup = child();
    int calls = 0;
    popup->runAction(Sequence::create(DelayTime::create(0.2f), CallFuncN::create([&](Node* n) {
                                          EXPECT_EQ(n, popup);
                                          ++calls;
                                      }),
                                      RemoveSelf::create()));
    // Stopping two frames short keeps rounding in the 0.2 s delay from deciding the result. The
    // next two frames cross the deadline, and the call and the removal take no time of their own,
    // so both must be done by then.
    advance(0.2 - 2 * kFrameStep);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(layer->getChildrenCount(), 1u);
    advance(2 * kFrameStep);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    EXPECT_EQ(runningActions(), 0u);
}

// The popup holds the content, which holds the spinner. Clean-up is requested on the popup alone
// and has to reach both levels below it.
TEST_F(ActionFixture, TheActionsAndTimersOfARemovedSubtreeNeverFireAgain) {
    Node* popup = child();
    Node* content = child(popup);
    Node* spinner = child(content);
    int fired = 0;
    spinner->runAction(RepeatForever::create(Sequence::create(RotateTo::create(1, 180), RotateTo::create(1, 360))));
    content->runAction(Sequence::create(DelayTime::create(1), CallFunc::create([&] { ++fired; })));
    spinner->schedule([&](float) { ++fired; }, 0.5f, "pulse");
    content->scheduleOnce([&](float) { ++fired; }, 1, "later");
    // Keep the nodes alive after removal: only the clean-up must silence them.
    popup->retain();

    // A quarter of a second comes before the earliest deadline, the 0.5 s pulse, so a nonzero
    // count later can only come from something that survived the removal.
    advance(0.25);
    popup->removeFromParentAndCleanup(true);
    EXPECT_EQ(runningActions(), 0u);
    EXPECT_FALSE(spinner->isScheduled("pulse"));
    layer->addChild(popup);  // even back in the running scene
    // Three seconds go past the deadlines at 0.5 s and 1 s, so a surviving timer or call would
    // have fired.
    advance(3);
    EXPECT_EQ(fired, 0);
    layer->removeChild(popup);
    popup->release();
}

TEST_F(ActionFixture, RemovalWithoutCleanupKeepsActionsForWhenTheNodeReturns) {
    Node* node = child();
    // The extra reference carries the node through the time it has no parent.
    node->retain();
    node->runAction(MoveBy::create(1, Vec2(100, 0)));
    advance(0.5);
    layer->removeChild(node, false);
    advance(1);  // not running: stands still
    EXPECT_NEAR(node->getPositionX(), 50, 1);
    layer->addChild(node);
    // Half of the move was done before the removal, giving x = 50. The second spent outside must
    // not count, so this half second supplies the other 50.
    advance(0.5);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
    node->release();
}

TEST_F(ActionFixture, ADelayedCallFiresAtItsTimeNotBefore) {
    // Delays the screens use, measured from the moment the action is run.
    for (float delay : {0.2f, 0.6f, 1.0f, 15.0f}) {
        Node* node = child();
        bool fired = false;
        node->runAction(Sequence::create(DelayTime::create(delay), CallFunc::create([&] { fired = true; })));
        // For the 15 s delay this means silent at 14.98 s and fired at 15 s, so error gathered
        // over many frames must not push the call past its time.
        advance(delay - 0.02);
        EXPECT_FALSE(fired) << delay;
        advance(0.02);
        EXPECT_TRUE(fired) << delay;
        node->removeFromParent();
    }
}

TEST_F(ActionFixture, AnActionRunFromATimerStartsCountingAtTheNextFrame) {
    Node* node = child();
    double firedAt = -1;
    double runAt = -1;
    node->scheduleOnce(
        [&](float) {
            runAt = Director::getInstance().getTotalTime();
            node->runAction(Sequence::create(
                DelayTime::create(0.5f), CallFunc::create([&] { firedAt = Director::getInstance().getTotalTime(); })));
        },
        0.1f, "start");
    advance(1);
    ASSERT_GT(runAt, 0);
    // If the action were also stepped in the frame that started it, it would end a whole frame
    // early, which is twice the tolerance allowed here.
    EXPECT_NEAR(firedAt - runAt, 0.5, kFrameStep / 2);
}

TEST_F(ActionFixture, MoveScaleRotateAndFadeReachTheirEnds) {
    Node* node = child();
    node->setPosition(10, 20);
    node->setOpacity(0);
    node->runAction(Spawn::create(MoveTo::create(0.3f, Vec2(110, 220)), ScaleTo::create(0.1f, 2),
                                  RotateBy::create(0.5f, 90), FadeIn::create(0.3f)));
    // Halfway through the 0.3 s actions x is 10 + 100 / 2 = 60 and opacity about 255 / 2. The 0.1
    // s scale has already ended and must hold its value while the others go on.
    advance(0.15);
    EXPECT_NEAR(node->getPositionX(), 60, 2);
    EXPECT_FLOAT_EQ(node->getScale(), 2);
    EXPECT_NEAR(node->getOpacity(), 127, 5);
    advance(0.35);
    EXPECT_EQ(node->getPosition(), Vec2(110, 220));
    EXPECT_FLOAT_EQ(node->getRotation(), 90);
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    // ScaleBy multiplies the current scale of 2, giving 3 across and 2 x 1 = 2 up. The fades start
    // from the opacity the previous step left.
    node->runAction(Sequence::create(ScaleBy::create(0.1f, 1.5f, 1), FadeTo::create(0.1f, 100), FadeOut::create(0.1f)));
    advance(0.2);
    EXPECT_FLOAT_EQ(node->getScaleX(), 3);
    EXPECT_FLOAT_EQ(node->getScaleY(), 2);
    EXPECT_EQ(node->getOpacity(), 100);
    advance(0.1);
    EXPECT_EQ(node->getOpacity(), 0);
}

TEST_F(ActionFixture, EaseBackOutOvershootsThenSettlesOnTheEnd) {
    Node* node = child();
    node->setPosition(0, 800);
    node->runAction(EaseBackOut::create(MoveTo::create(0.3f, Vec2(0, 0))));
    float lowest = 800;
    // Eighteen frames cover the 0.3 s move. The position is sampled on every frame because the
    // overshoot has vanished again by the end; 10% of the 800 travelled would be about -80, and
    // the limit of -50 leaves room for a peak between samples.
    for (int i = 0; i < 18; ++i) {
        advance(kFrameStep);
        lowest = std::min(lowest, node->getPositionY());
    }
    EXPECT_LT(lowest, -50);  // about 10% past the end
    EXPECT_FLOAT_EQ(node->getPositionY(), 0);
}

TEST_F(ActionFixture, RepeatRunsItsActionTheGivenNumberOfTimes) {
    Node* node = child();
    int pulses = 0;
    node->runAction(Repeat::create(
        Sequence::create(ScaleTo::create(0.1f, 2), ScaleTo::create(0.1f, 1), CallFunc::create([&] { ++pulses; })), 5));
    // One round takes 0.2 s, so two are complete at 0.5 s and the third is under way. Five need 1
    // s, and the time beyond that shows that no sixth begins.
    advance(0.5);
    EXPECT_EQ(pulses, 2);
    advance(1);
    EXPECT_EQ(pulses, 5);
    EXPECT_FLOAT_EQ(node->getScale(), 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionFixture, RepeatForeverSpinsClockwiseUntilStopped) {
    Node* node = child();
    // Both steps are exact half turns, equally short either way round. Readings of 90 and then 270
    // pin the direction as clockwise.
    node->runAction(RepeatForever::create(Sequence::create(RotateTo::create(1, 180), RotateTo::create(1, 360))));
    advance(0.5);
    EXPECT_NEAR(node->getRotation(), 90, 2);
    advance(1);
    EXPECT_NEAR(node->getRotation(), 270, 2);
    advance(1);  // second round, again from 0 towards 180
    EXPECT_NEAR(std::fmod(node->getRotation(), 360.f), 90, 2);
    node->stopAllActions();
    float stoppedAt = node->getRotation();
    advance(1);
    EXPECT_EQ(node->getRotation(), stoppedAt);
}

TEST_F(ActionFixture, StopByTagStopsOnlyThatAction) {
    Node* node = child();
    Action* fade = FadeTo::create(1, 100);
    fade->setTag(7);
    node->runAction(fade);
    node->runAction(MoveBy::create(1, Vec2(100, 0)));
    EXPECT_EQ(node->getActionByTag(7), fade);
    advance(0.5);
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    advance(0.5);
    // The fade from 255 to 100 was stopped halfway, at about 255 - 77.5, and must stay there while
    // the untagged move completes.
    EXPECT_NEAR(node->getOpacity(), 177, 3);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
}

TEST_F(ActionFixture, ActionsOfANodeNotYetInTheSceneWaitForIt) {
    Node* node = Node::create();
    node->retain();
    node->runAction(MoveTo::create(0.5f, Vec2(50, 0)));
    // Twice the length of the move passes without effect. Once the node is added, the move still
    // needs its full 0.5 s.
    advance(1);
    EXPECT_EQ(node->getPositionX(), 0);
    layer->addChild(node);
    advance(0.5);
    EXPECT_FLOAT_EQ(node->getPositionX(), 50);
    node->release();
}

TEST_F(ActionFixture, AClonedSequenceRunsOnAnotherNodeIndependently) {
    Node* a = child();
    Node* b = child();
    auto* move = Sequence::create(MoveBy::create(0.2f, Vec2(10, 0)), MoveBy::create(0.2f, Vec2(0, 10)));
    a->runAction(move);
    advance(0.2);
    // The original is halfway when it is cloned. The copy must start from its first step, so it
    // needs the whole 0.4 s that follows.
    b->runAction(move->clone());
    advance(0.4);
    EXPECT_EQ(a->getPosition(), Vec2(10, 10));
    EXPECT_EQ(b->getPosition(), Vec2(10, 10));
}

TEST_F(ActionFixture, DestroyingANodeFromInsideItsOwnRepeatIsSafe) {
    bool destroyed = false;
    auto* node = new Watched(&destroyed);
    layer->addChild(node);
    node->release();
    int ticks = 0;
    node->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.1f), CallFuncN::create([&](Node* n) {
                                                               // The third tick, at about 0.3 s, drops the last
                                                               // reference to the node from within two nested
                                                               // actions. The remaining time would allow further
                                                               // ticks if the repeat went on.
                                                               if (++ticks == 3) n->removeFromParent();
                                                           }))));
    advance(1);
    EXPECT_EQ(ticks, 3);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(runningActions(), 0u);
}

}  // namespace
