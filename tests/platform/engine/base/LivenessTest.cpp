/*
 * Checks that references and callbacks tied to an object notice when that object is gone. The
 * object carries a token, a watch or WeakRef taken from it reports whether it still lives, and
 * bindAlive wraps a callback so that it runs only while the owner does. The last test takes this
 * through an HTTP reply that arrives after its screen was replaced.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/engine/actions/DelayTime.h"
#include "platform/engine/base/Liveness.h"
#include "platform/engine/network/HttpClient.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Layer.h"
#include "platform/engine/scene/Scene.h"
#include "support/FakeHttp.h"
#include "support/Frames.h"
#include "support/SceneDriver.h"

using namespace engine;

namespace {

TEST(Liveness, AWeakRefReadsNullOnceItsNodeIsDestroyed) {
    Node* node = new Node();
    WeakRef<Node> weak(node);
    LivenessWatch watch = node->liveness();
    EXPECT_EQ(weak.get(), node);
    EXPECT_TRUE(watch.alive());
    // This is the sole reference, so the release destroys the node.
    node->release();
    EXPECT_EQ(weak.get(), nullptr);
    EXPECT_FALSE(weak);
    EXPECT_FALSE(watch.alive());
    EXPECT_FALSE(WeakRef<Node>().get());
}

TEST(Liveness, ABoundCallbackDoesNothingOnceItsOwnerIsGone) {
    Node* node = new Node();
    int calls = 0;
    auto callback = bindAlive(node, [&](int n) { calls += n; });
    auto answer = bindAlive(node, [](const std::string& s) { return s + "!"; });
    callback(2);
    EXPECT_EQ(answer(std::string("hi")), "hi!");
    node->release();
    callback(5);
    EXPECT_EQ(calls, 2);
    // A bound callback with a result still has to return something, so it gives a
    // default-constructed value, here an empty string.
    EXPECT_EQ(answer(std::string("hi")), "");
}

TEST(Liveness, EveryObjectHasItsOwnToken) {
    struct Holder {
        LivenessToken token;
        LivenessWatch liveness() const { return token.watch(); }
    };
    auto* a = new Holder();
    // If the copy shared the token of its source, deleting the source would make weakB read as
    // dead although b is still in scope.
    Holder b = *a;  // a copy is another object
    WeakRef<Holder> weakA(a);
    WeakRef<Holder> weakB(&b);
    delete a;
    EXPECT_FALSE(weakA);
    EXPECT_TRUE(weakB);
}

// A screen asks the server and is replaced before the reply arrives.
class Asker : public Layer {
public:
    explicit Asker(int* answers) : answers_(answers) {}
    void ask() {
        auto* request = new network::HttpRequest();
        request->setUrl("http://server.test/app");
        request->setRequestType(network::HttpRequest::Type::POST);
        // The lambda uses this, which may be gone when the reply comes, so it is bound to the
        // layer's liveness.
        request->setResponseCallback(
            bindAlive(this, [this](network::HttpClient*, network::HttpResponse*) { ++*answers_; }));
        network::HttpClient::getInstance().send(request);
        request->release();
    }

private:
    int* answers_;
};

TEST(Liveness, AReplyForAReplacedScreenIsDroppedWithoutHarm) {
    int answers = 0;
    Scene* first = Scene::create();
    auto* asker = new Asker(&answers);
    first->addChild(asker);
    asker->release();
    torvi_test::boot(first);
    asker->ask();
    // Two requests wait: one is answered while the screen is up, the other after it has been
    // replaced, so the count must stay at 1.
    asker->ask();
    torvi_test::FakeHttp::current().respond(200, "{}");
    torvi_test::frames(1);
    EXPECT_EQ(answers, 1);

    torvi_test::boot(Scene::create());
    torvi_test::FakeHttp::current().respond(200, "{}");
    torvi_test::frames(1);
    EXPECT_EQ(answers, 1);
}

}  // namespace
