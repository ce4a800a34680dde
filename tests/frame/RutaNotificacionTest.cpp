#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/util/Utilidades.h"
#include "frame/EntornoFrame.h"
#include "frame/RutaNotificacion.h"
#include "platform/engine/scene/Director.h"
#include "support/Frames.h"
#include "support/LogCapture.h"

namespace torvi_test {
namespace {

class RutaNotificacionTest : public EntornoFrame {
protected:
    void TearDown() override {
        Utilidades::instalarRutaNotificacion(nullptr);
        EntornoFrame::TearDown();
    }

    // Installs creators that open test screens named after what they stand for.
    void instalar() {
        RutaNotificacion::instalar(
            [this](const std::string& id) {
                partidasPedidas.push_back(id);
                return PantallaPrueba::createScene(true, "partida " + id);
            },
            [] { return PantallaPrueba::createScene(true, "principal"); });
    }

    std::string enPantalla() const {
        PantallaPrueba* actual = PantallaPrueba::enPantalla();
        return actual ? actual->nombre : "";
    }

    std::vector<std::string> partidasPedidas;
};

TEST_F(RutaNotificacionTest, BeforeARoutingIsInstalledANotificationIsLoggedAndTheScreenStays) {
    arrancar();
    LogCapture log;
    Utilidades::irPantallaNotificacion("123");
    frames(2);
    EXPECT_EQ(enPantalla(), "prueba");
    EXPECT_TRUE(log.contains("irPantallaNotificacion"));
}

TEST_F(RutaNotificacionTest, AGameIdOpensThatGameAndAnEmptyIdTheMainScreenWithoutATransition) {
    arrancar();
    instalar();

    Utilidades::irPantallaNotificacion("123");
    EXPECT_EQ(enPantalla(), "prueba") << "the scene changes at the next frame";
    frames(1);
    EXPECT_EQ(enPantalla(), "partida 123");
    EXPECT_EQ(partidasPedidas, std::vector<std::string>{"123"});

    Utilidades::irPantallaNotificacion("");
    frames(1);
    EXPECT_EQ(enPantalla(), "principal");
    EXPECT_EQ(partidasPedidas.size(), 1u) << "the main screen asks for no game";
}

TEST_F(RutaNotificacionTest, ACreatorThatGivesNoSceneLeavesTheRunningOne) {
    arrancar();
    RutaNotificacion::instalar([](const std::string&) { return nullptr; }, nullptr);
    Utilidades::irPantallaNotificacion("123");
    Utilidades::irPantallaNotificacion("");
    frames(2);
    EXPECT_EQ(enPantalla(), "prueba");
}

}  // namespace
}  // namespace torvi_test
