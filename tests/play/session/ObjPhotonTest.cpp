/*
 * Checks the process-wide ObjPhoton holder: it is made once, its client takes the expected
 * settings, and that client connects through the holder's listener. The fixture installs a new
 * simulated cloud as the default transport for each test, then resets the holder and takes the
 * default away. Tests that need a setting write it before crearSiNoExiste makes the client.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/base/Settings.h"
#include "platform/realtime/Base.h"
#include "platform/realtime/Cloud.h"
#include "platform/realtime/SocketTransport.h"
#include "platform/realtime/Wire.h"
#include "play/session/ObjPhoton.h"
#include "play/session/SlotOwner.h"
#include "support/RawSocket.h"

namespace {

class ObjPhotonTest : public ::testing::Test {
protected:
    std::shared_ptr<realtime::Cloud> cloud = std::make_shared<realtime::Cloud>();
    void SetUp() override { realtime::Transport::setDefault(cloud); }
    void TearDown() override {
        // The holder outlives the test that made it; without the reset a later test would get the
        // old client, with its old settings and transport.
        ObjPhoton::resetForTests();
        realtime::Transport::setDefault(nullptr);
    }
};

TEST_F(ObjPhotonTest, TheClientIsMadeOnceWithTheSessionSettings) {
    engine::Settings::set("realtime.appId", "00000000-1111-2222-3333-444444444444");
    EXPECT_EQ(ObjPhoton::getInstance(), nullptr);
    ObjPhoton* holder = ObjPhoton::crearSiNoExiste();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(ObjPhoton::getInstance(), holder);
    EXPECT_EQ(ObjPhoton::instancia, holder);
    EXPECT_EQ(ObjPhoton::crearSiNoExiste(), holder);
    // The count also shows that the second crearSiNoExiste call above took no further reference.
    EXPECT_EQ(holder->getReferenceCount(), 2u) << "retained once, never released";

    LoadBalancingListener* listener = holder->getListener();
    realtime::Client* client = listener->getClient();
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(client->getAppId(), "00000000-1111-2222-3333-444444444444");
    EXPECT_EQ(client->getAppVersion(), "1.0");
    EXPECT_EQ(client->getDebugOutputLevel(), 2);
    EXPECT_EQ(realtime::Base::getListener(), listener);
    EXPECT_EQ(realtime::Base::getDebugOutputLevel(), 2);
    EXPECT_EQ(client->getTransport(), cloud);

    // A second holder is never made.
    LoadBalancingListener otro;
    ObjPhoton::init(&otro);
    EXPECT_EQ(ObjPhoton::getInstance()->getListener(), listener);
}

TEST_F(ObjPhotonTest, WithAnEndpointTheClientReachesTheServiceOverASocket) {
    torvi_test::RawListener service;
    engine::Settings::set("realtime.endpoint", service.endpoint());
    LoadBalancingListener* listener = ObjPhoton::crearSiNoExiste()->getListener();
    // The cast gives null for the simulated cloud that SetUp made the default, so a result proves
    // that the endpoint setting won.
    auto socket = std::dynamic_pointer_cast<realtime::SocketTransport>(listener->getClient()->getTransport());
    ASSERT_NE(socket, nullptr) << "not the process default";
    EXPECT_EQ(socket->endpoint(), service.endpoint());

    listener->connect("ana");
    torvi_test::RawConnection link = service.accept();
    ASSERT_TRUE(link.valid());
    listener->service();
    auto body = link.readFrame();
    ASSERT_TRUE(body);
    auto request = realtime::wire::decodeRequest(*body);
    ASSERT_TRUE(request.value) << request.error;
    EXPECT_EQ(std::get<realtime::protocol::Connect>(*request.value).appId, LoadBalancingListener::APP_ID.get());
}

TEST_F(ObjPhotonTest, TheDefaultApplicationIdIsAGuidText) {
    std::string id = LoadBalancingListener::APP_ID.get();
    EXPECT_EQ(id.size(), 36u);
    // A GUID text is 8-4-4-4-12 digits, so its hyphens stand at 8, 13, 18 and 23; the first and
    // the last are checked.
    EXPECT_EQ(id[8], '-');
    EXPECT_EQ(id[23], '-');
}

TEST_F(ObjPhotonTest, TheMadeClientConnectsThroughTheListener) {
    LoadBalancingListener* listener = ObjPhoton::crearSiNoExiste()->getListener();
    SlotOwner pantalla;
    int conectado = 0;
    // Adds 1 only for a callback that reports the lobby and no room; with other flags it adds 0
    // and the test fails.
    listener->onConectado.bind(pantalla, [&](bool enLobby, bool enSala) { conectado += enLobby && !enSala; });
    listener->connect("ana");
    listener->service();
    EXPECT_EQ(conectado, 1);
    EXPECT_EQ(static_cast<int>(listener->getClient()->getState()), 9);
}

}  // namespace
