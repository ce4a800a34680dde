/*
 * Checks the frame's order of work, its virtual clock and the reference counting that the frame's
 * drain relies on. Tracked objects set a caller's flag when destroyed, which lets the tests see
 * the exact moment a last reference goes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/base/Ref.h"
#include "platform/engine/network/HttpClient.h"
#include "platform/engine/scene/Director.h"
#include "support/FakeHttp.h"
#include "support/Frames.h"

namespace {
struct Tracked : engine::Ref {
    // The flag belongs to the caller and must outlive the object, since the destructor writes
    // through the pointer.
    explicit Tracked(bool* destroyed) : destroyed(destroyed) {}
    ~Tracked() override { *destroyed = true; }
    bool* destroyed;
};
}  // namespace

TEST(FrameLoop, HttpCompletionsComeBeforePumpsAndTheAutoreleasePoolIsDrainedLast) {
    std::vector<std::string> order;
    bool destroyed = false;
    auto* request = new engine::network::HttpRequest();
    request->setResponseCallback([&](auto*, auto*) {
        order.push_back("http");
        (new Tracked(&destroyed))->autorelease();
    });
    engine::network::HttpClient::getInstance().send(request);
    request->release();
    torvi_test::FakeHttp::current().respond(200, "{}");

    // The pump records whether the object autoreleased by the HTTP callback is already gone. The
    // label "pump" therefore proves that the drain had not yet happened.
    int pump = engine::Director::getInstance().addInboundPump(
        [&] { order.push_back(destroyed ? "pump-after-drain" : "pump"); });
    torvi_test::frames(1);
    engine::Director::getInstance().removeInboundPump(pump);

    EXPECT_EQ(order, (std::vector<std::string>{"http", "pump"}));
    EXPECT_TRUE(destroyed);
}

TEST(FrameLoop, VirtualTimeIsTheSumOfTheSteps) {
    double start = engine::Director::getInstance().getTotalTime();
    torvi_test::advance(1.0);
    EXPECT_NEAR(engine::Director::getInstance().getTotalTime() - start, 1.0, 1e-3);
}

TEST(RefCounting, RetainReleaseAndStackObjects) {
    bool destroyed = false;
    auto* object = new Tracked(&destroyed);
    EXPECT_EQ(object->getReferenceCount(), 1u);
    object->retain();
    EXPECT_EQ(object->getReferenceCount(), 2u);
    // autorelease leaves the count at 2 and only promises a later release. The direct release
    // brings it to 1, and the drain brings it to 0 and destroys the object.
    object->autorelease();
    object->release();
    EXPECT_FALSE(destroyed);
    engine::AutoreleasePool::instance().drain();
    EXPECT_TRUE(destroyed);

    bool stackDestroyed = false;
    {
        Tracked onStack(&stackDestroyed);
        EXPECT_EQ(onStack.getReferenceCount(), 1u);
    }
    EXPECT_TRUE(stackDestroyed);
}
