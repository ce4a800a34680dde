#include <gtest/gtest.h>

#include <memory>

#include "frame/EntornoFrame.h"
#include "frame/PantallaBase.h"
#include "platform/engine/scene/Director.h"
#include "platform/realtime/ClientState.h"
#include "platform/realtime/Cloud.h"
#include "play/session/ObjPhoton.h"
#include "play/session/SlotOwner.h"
#include "support/Frames.h"
#include "support/LogCapture.h"
#include "support/SceneDriver.h"

namespace torvi_test {
namespace {

// The real-time client these tests make meets the fixture's cloud, and goes with the test.
class PantallaBaseTest : public EntornoFrame {};

TEST_F(PantallaBaseTest, OnlyScreensWhoseInitialiserAsksForItCarryTheScreenTag) {
    EXPECT_EQ(arrancar(true)->getTag(), PantallaBase::TAG_PANTALLA);
    EXPECT_EQ(PantallaBase::TAG_PANTALLA, -5555);
    EXPECT_EQ(arrancar(false)->getTag(), engine::kInvalidTag);
}

TEST_F(PantallaBaseTest, WithoutARealTimeClientTheScreenTicksHarmlesslyAndPumpsAClientMadeLater) {
    arrancar();
    advance(0.5);
    EXPECT_EQ(ObjPhoton::getInstance(), nullptr) << "the tick makes no client of its own";

    // The screen asks for the client at every tick, so one made after the screen is serviced
    // from the next frame on.
    LoadBalancingListener* oyente = ObjPhoton::crearSiNoExiste()->getListener();
    SlotOwner vigilante;
    int conectado = 0;
    oyente->onConectado.bind(vigilante, [&](bool, bool) { ++conectado; });
    oyente->connect("ana");
    EXPECT_EQ(conectado, 0);
    frames(1);
    EXPECT_EQ(conectado, 1);
}

TEST_F(PantallaBaseTest, TheShowingScreenPumpsTheClientAndAGoneScreenNoLonger) {
    LoadBalancingListener* oyente = ObjPhoton::crearSiNoExiste()->getListener();
    SlotOwner vigilante;
    int conectado = 0;
    oyente->onConectado.bind(vigilante, [&](bool, bool) { ++conectado; });

    // Nothing services the client while no screen is showing.
    oyente->connect("ana");
    advance(0.1);
    EXPECT_EQ(conectado, 0);

    arrancar();
    frames(1);
    EXPECT_EQ(conectado, 1) << "the answer arrives from the screen's tick";

    // The screen goes: what the client says next waits for the next screen's pump.
    engine::Director::getInstance().resetForTests();
    ASSERT_TRUE(oyente->leave());
    advance(0.1);
    EXPECT_EQ(oyente->getClient()->getState(), realtime::ClientState::Disconnecting);
    arrancar();
    frames(1);
    EXPECT_EQ(oyente->getClient()->getState(), realtime::ClientState::Disconnected);
}

TEST_F(PantallaBaseTest, AScreenBuiltAfterTheClientWithdrawsTheConnectionLostHandlingOfTheOneBefore) {
    LoadBalancingListener* oyente = ObjPhoton::crearSiNoExiste()->getListener();
    int manejadasPorLaAnterior = 0;
    {
        SlotOwner anterior;
        oyente->onPerdidoConexion.bind(anterior, [&] { ++manejadasPorLaAnterior; });
        arrancar();
        LogCapture log;
        EXPECT_TRUE(oyente->onPerdidoConexion());
        EXPECT_EQ(manejadasPorLaAnterior, 0);
        EXPECT_TRUE(log.contains("PantallaBase onPerdidoConexion"));
    }
    // The log-only handler belongs to no screen: it survives the screen that bound it.
    engine::Director::getInstance().resetForTests();
    LogCapture log;
    EXPECT_TRUE(oyente->onPerdidoConexion());
    EXPECT_TRUE(log.contains("PantallaBase onPerdidoConexion"));
}

TEST_F(PantallaBaseTest, AScreenBuiltBeforeTheClientExistsNeverTouchesTheSlot) {
    arrancar();
    LoadBalancingListener* oyente = ObjPhoton::crearSiNoExiste()->getListener();
    EXPECT_FALSE(oyente->onPerdidoConexion.isBound());
}

}  // namespace
}  // namespace torvi_test
