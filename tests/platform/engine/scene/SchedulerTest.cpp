/*
 * Checks timers and per-frame updates attached to nodes: intervals, repeat counts, delays,
 * rescheduling by key, and removal from inside a callback. The fixture puts a layer into a running
 * scene, and the tests schedule on it and move virtual time in fixed steps. Expected counts follow
 * from that time, not from the wall clock. Timers depend on their node running, so several tests
 * attach, detach or pause and then compare counts.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Layer.h"
#include "platform/engine/scene/Scene.h"
#include "support/Frames.h"
#include "support/SceneDriver.h"

using namespace engine;
using torvi_test::advance;
using torvi_test::kFrameStep;

namespace {

class SchedulerFixture : public ::testing::Test {
protected:
    // The layer must be part of the booted scene, because timers of a node that is not running do
    // not tick.
    void SetUp() override {
        scene = torvi_test::boot(Scene::create());
        layer = Layer::create();
        scene->addChild(layer);
    }
    double now() const { return Director::getInstance().getTotalTime(); }

    Scene* scene = nullptr;
    Layer* layer = nullptr;
};

TEST_F(SchedulerFixture, ASecondScheduleOfAKeyChangesItsIntervalAndDoesNotDuplicateIt) {
    int ticks = 0;
    layer->schedule([&](float) { ++ticks; }, 1.0f, "countdown");
    advance(2);
    EXPECT_EQ(ticks, 2);
    // Rescheduled without a check, as screens do when a connection comes back.
    layer->schedule([&](float) { ++ticks; }, 0.5f, "countdown");
    layer->schedule([&](float) { ++ticks; }, 0.5f, "countdown");
    // The counter restarts here, so the next 2 s at a 0.5 s interval must give exactly 4 ticks.
    // Extra timers left behind under the same key would push it higher.
    ticks = 0;
    advance(2);
    EXPECT_EQ(ticks, 4);
}

TEST_F(SchedulerFixture, AOneSecondTimerIsNotDueAFrameBeforeAndIsAt1s) {
    std::vector<double> times;
    double start = now();
    layer->schedule([&](float) { times.push_back(now() - start); }, 1.0f, "tick");
    // Stops one frame short of the interval, so that the next single frame is the one that makes
    // the timer due.
    advance(1 - kFrameStep);
    EXPECT_TRUE(times.empty());
    advance(kFrameStep);
    ASSERT_EQ(times.size(), 1u);
    advance(2);
    ASSERT_EQ(times.size(), 3u);
    EXPECT_NEAR(times[2], 3.0, kFrameStep);
}

TEST_F(SchedulerFixture, APumpShorterThanAFrameRunsOncePerFrameWithTheFrameTime) {
    std::vector<float> steps;
    layer->schedule([&](float dt) { steps.push_back(dt); }, 0.01f, "pump");
    torvi_test::frames(10);
    ASSERT_EQ(steps.size(), 10u);
    // The callback receives the real time since its last run, which is one frame, and not the 0.01
    // s that was asked for.
    for (float dt : steps) EXPECT_NEAR(dt, kFrameStep, 1e-4);
}

TEST_F(SchedulerFixture, RepeatAndDelayCountAsTheySay) {
    std::vector<double> times;
    double start = now();
    // First after 0.5 s, then twice more every 0.25 s.
    layer->schedule([&](float) { times.push_back(now() - start); }, 0.25f, 2, 0.5f, "burst");
    // A repeat count of 2 means three calls: 0.5, 0.5 + 0.25 = 0.75 and 1.0 s. The rest of the 3 s
    // shows that no fourth one follows.
    advance(3);
    ASSERT_EQ(times.size(), 3u);
    EXPECT_NEAR(times[0], 0.5, kFrameStep);
    EXPECT_NEAR(times[1], 0.75, kFrameStep);
    EXPECT_NEAR(times[2], 1.0, kFrameStep);
    EXPECT_FALSE(layer->isScheduled("burst"));

    int once = 0;
    layer->scheduleOnce([&](float) { ++once; }, 0.6f, "once");
    EXPECT_TRUE(layer->isScheduled("once"));
    advance(2);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(layer->isScheduled("once"));
}

TEST_F(SchedulerFixture, TimersRunOnlyWhileTheNodeIsRunning) {
    // Screens schedule their pump in the constructor, before they are in a scene.
    Layer* screen = Layer::create();
    // This reference keeps the screen alive while no scene holds it, both before it is added and
    // after it is removed.
    screen->retain();
    int ticks = 0;
    screen->schedule([&](float) { ++ticks; }, 0.1f, "pump");
    advance(1);
    EXPECT_EQ(ticks, 0);
    scene->addChild(screen);
    advance(1);
    // Ten ticks fit into one second, but rounding in the summed steps may move the last one past
    // the end, so nine are enough.
    EXPECT_GE(ticks, 9);
    // Cleanup is declined, so the ticks must stop because the node is no longer running and not
    // because its timers were discarded.
    scene->removeChild(screen, false);
    int stopped = ticks;
    advance(1);
    EXPECT_EQ(ticks, stopped);
    screen->release();
}

TEST_F(SchedulerFixture, UnscheduleFromInsideItsOwnCallbackStopsIt) {
    int ticks = 0;
    layer->schedule(
        [&](float) {
            // The third tick removes the timer that is being run. The 2 s would otherwise leave
            // room for about twenty.
            if (++ticks == 3) layer->unschedule("countdown");
        },
        0.1f, "countdown");
    advance(2);
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(layer->isScheduled("countdown"));
}

TEST_F(SchedulerFixture, ATimerThatRemovesItsOwnNodeIsSafeAndNeverRunsAgain) {
    Node* node = Node::create();
    layer->addChild(node);
    int ticks = 0;
    int other = 0;
    node->schedule(
        [&](float) {
            ++ticks;
            node->removeFromParentAndCleanup(true);
        },
        0.1f, "close");
    // Both timers fall due in the same frame. The first takes the node out with cleanup, so this
    // one must not run even once.
    node->schedule([&](float) { ++other; }, 0.1f, "other");
    advance(1);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(other, 0);
}

TEST_F(SchedulerFixture, UpdateRunsEveryFrameAndStopsWithCleanup) {
    struct Counter : Node {
        int updates = 0;
        void update(float) override { ++updates; }
    };
    auto* counter = new Counter();
    layer->addChild(counter);
    counter->release();
    counter->scheduleUpdate();
    // A second request must not add a second update per frame: five frames give 5 calls, not 10.
    counter->scheduleUpdate();
    torvi_test::frames(5);
    EXPECT_EQ(counter->updates, 5);
    // Removal drops the layer's reference, so the test holds its own in order to add the same node
    // again.
    counter->retain();
    counter->removeFromParentAndCleanup(true);
    // Being back in the running scene does not restart the updates, because cleanup discarded the
    // request. The count therefore stays at 5.
    layer->addChild(counter);
    torvi_test::frames(5);
    EXPECT_EQ(counter->updates, 5);
    layer->removeChild(counter);
    counter->release();
}

TEST_F(SchedulerFixture, PausingTheDirectorFreezesTimersAndActions) {
    int ticks = 0;
    layer->schedule([&](float) { ++ticks; }, 0.1f, "tick");
    // While paused, advance still steps time, but the timer must not tick and must pick up again
    // after resume.
    Director::getInstance().pause();
    advance(1);
    EXPECT_EQ(ticks, 0);
    Director::getInstance().resume();
    advance(1);
    EXPECT_GE(ticks, 9);
}

}  // namespace
