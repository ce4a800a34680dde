#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "platform/engine/base/Liveness.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Scene.h"
#include "platform/realtime/Cloud.h"
#include "support/FakeHttp.h"
#include "support/Frames.h"
#include "support/SceneDriver.h"
#include "support/Shots.h"
#include "support/TestJavaHost.h"
#include "support/WidgetDriver.h"
#include "support/app/Jugador.h"

namespace torvi_test {

// The fixture of the tests that drive the app's screens whole. Every test starts as a new
// process would (beyond what every test gets: a fresh writable folder and store, the built
// assets, seed 1, the fake HTTP transport, the test Java host): no bridge handlers, no
// real-time client, a new simulated cloud as the default real-time transport, the Spanish text
// table loaded afresh, no dictionary, an empty store, the flags Constantes::LOGANDO_FB and
// Constantes::tiempoReal false, no notification routing, seed 1, and the start-up's search order
// for pictures and fonts. Everything it set up is taken down again when the test ends.
// Nor is a social-friends screen installed for the frame's social login.
//
// Time moves only with the frames (advance, frames of Frames.h): every frame moves the cloud's
// clock with the frame clock and services the scripted players made with peer().
class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Puts every process-wide part of the app back as a new process has it (SetUp and
    // TearDown run it).
    static void resetProcessWide();

    // The requests sent to the game server and the picture hosts, to answer.
    FakeHttp& http() { return FakeHttp::current(); }
    // The app's Java side: what it was sent, and the answers to give.
    TestJavaHost& java() { return TestJavaHost::current(); }
    // The message of that name sent last to the Java side; when none was sent the test fails,
    // naming what was, and the answer is null.
    const TestJavaHost::Message* javaSent(const std::string& name);
    // The answer the Java side gives under the selector's name; this runs the frames that
    // deliver it and run its handler.
    void javaAnswers(const std::string& selector, const engine::Value& params = engine::Value());

    // Stores an account as a login leaves it: user id, name, device id and session token.
    void signIn(int idUsuario = 7, const std::string& nombre = "ana");

    // Shows the scene at once and gives its screen of type T (a child of the scene); when it
    // holds none the test fails with the scene tree printed, and the answer is null.
    template <class T>
    T* open(engine::Scene* scene) {
        boot(scene);
        T* screen = showing<T>();
        if (!screen) ADD_FAILURE() << "the scene holds no such screen; the scene:\n" << sceneTree();
        return screen;
    }
    // The screen of type T of the running scene, or null.
    template <class T>
    static T* showing() {
        engine::Scene* scene = engine::Director::getInstance().getRunningScene();
        if (!scene) return nullptr;
        for (engine::Node* child : scene->getChildren())
            if (auto* screen = dynamic_cast<T*>(child)) return screen;
        return nullptr;
    }
    // The screen of type T that the running scene shows in place of `anterior`, which has gone;
    // when the scene holds none, or `anterior` is still alive, the test fails and the answer is
    // null. A new screen may be made at the address of the one it replaced, so the old one is told
    // apart by its liveness, never by its address.
    template <class T>
    static T* showingInPlaceOf(const engine::WeakRef<T>& anterior) {
        if (!anterior.expired()) {
            ADD_FAILURE() << "the screen is still there; the scene:\n" << sceneTree();
            return nullptr;
        }
        T* screen = showing<T>();
        if (!screen) ADD_FAILURE() << "the scene holds no such screen; the scene:\n" << sceneTree();
        return screen;
    }

    // A scripted player on this test's cloud under the app's application id, serviced at every
    // frame it has something to take in; it lives until the test ends.
    Jugador& peer(const std::string& nombre);

    // The simulated real-time service of this test (the default transport of new clients).
    std::shared_ptr<realtime::Cloud> cloud;

private:
    void everyFrame();

    int pump_ = 0;
    std::int64_t cloudTime_ = 0;
    std::deque<std::unique_ptr<Jugador>> peers_;
};

}  // namespace torvi_test
