/*
 * Checks how the game id of a notification becomes a change of scene, first by calling Utilidades
 * directly and then through the question a screen puts to the Java side. The installed creators
 * open test screens whose nombre tells which way was taken, and partidasPedidas keeps the ids that
 * reached the game creator. A new scene shows only at the next frame, so the tests run frames
 * before they read the screen's name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/bridge/JavaBridge.h"
#include "core/util/Utilidades.h"
#include "frame/EntornoFrame.h"
#include "frame/RutaNotificacion.h"
#include "platform/engine/scene/Director.h"
#include "support/Frames.h"
#include "support/LogCapture.h"

namespace torvi_test {
namespace {

// Holds the routing that the tests install on demand, which lets the first test run with none in
// place.
class RutaNotificacionTest : public EntornoFrame {
protected:
    void TearDown() override {
        // The game creator captures this fixture, so a routing left installed would point to a
        // destroyed object once the test is over.
        Utilidades::instalarRutaNotificacion(nullptr);
        EntornoFrame::TearDown();
    }

    // Installs creators that open test screens named after what they stand for.
    void instalar() {
        // The first creator serves a game id and the second the main screen. Only the first
        // records its call, so an empty partidasPedidas proves that no game was asked for.
        RutaNotificacion::instalar(
            [this](const std::string& id) {
                partidasPedidas.push_back(id);
                return PantallaPrueba::createScene(true, "partida " + id);
            },
            [] { return PantallaPrueba::createScene(true, "principal"); });
    }

    std::string enPantalla() const {
        PantallaPrueba* actual = PantallaPrueba::enPantalla();
        // An empty name means that no test screen is in the running scene, which no expected name
        // can match.
        return actual ? actual->nombre : "";
    }

    std::vector<std::string> partidasPedidas;
};

TEST_F(RutaNotificacionTest, BeforeARoutingIsInstalledANotificationIsLoggedAndTheScreenStays) {
    arrancar();
    LogCapture log;
    Utilidades::irPantallaNotificacion("123");
    // The frames give a wrongly requested scene time to appear; checking at once would pass even
    // if one were on its way.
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
    // Covers both ways of getting no scene: "123" meets a game creator that returns null, and the
    // empty id meets a main-screen creator that is itself null.
    RutaNotificacion::instalar([](const std::string&) { return nullptr; }, nullptr);
    Utilidades::irPantallaNotificacion("123");
    Utilidades::irPantallaNotificacion("");
    frames(2);
    EXPECT_EQ(enPantalla(), "prueba");
}

TEST_F(RutaNotificacionTest, AnIdThatMayNotNameAGameOpensTheMainScreenWithALogLine) {
    instalar();
    for (const char* id : {"../123", "12 3", "123/..", "%s%s"}) {
        SCOPED_TRACE(id);
        // A new screen for each id, because the one before ended on "principal" and would make the
        // next check pass by itself.
        arrancar();
        LogCapture log;
        Utilidades::irPantallaNotificacion(id);
        frames(1);
        EXPECT_EQ(enPantalla(), "principal");
        EXPECT_TRUE(log.contains("id de partida no valido"));
    }
    // The refused ids never reach the game creator, not even to be turned down there.
    EXPECT_TRUE(partidasPedidas.empty());
}

// The check a tagged screen makes when the app comes back: it asks the Java side and routes by
// the answer.
class MirarNotificacionTest : public RutaNotificacionTest {
protected:
    void SetUp() override {
        RutaNotificacionTest::SetUp();
        instalar();
        arrancar();
    }
    // Lists the handlers waiting for Java as "group/selector", with " screen" added when the
    // target is the current test screen, so one string comparison also checks who will receive the
    // answer.
    std::vector<std::string> entradas() {
        std::vector<std::string> nombres;
        for (const auto& entrada : JavaBridge::entries())
            nombres.push_back(entrada.group + "/" + entrada.selector + (entrada.target == pantalla ? " screen" : ""));
        return nombres;
    }
};

TEST_F(MirarNotificacionTest, TheScreenAsksTheJavaSideOnceAndWaitsForItsAnswer) {
    LogCapture log;
    pantalla->mirarNotificacion(engine::Director::getInstance().getRunningScene());
    EXPECT_EQ(java().messagesNamed("mirarNotificacion").size(), 1u);
    EXPECT_TRUE(javaSent("mirarNotificacion")->params.isNull());
    // The handler is already registered when the question has been sent, so an answer can arrive
    // at any time afterwards.
    EXPECT_EQ(entradas(), std::vector<std::string>{"PantallaBaseSelectors/recibirNotificacion screen"});
    EXPECT_TRUE(log.contains("PantallaBase::mirarNotificacion"));
    advance(5);
    EXPECT_EQ(enPantalla(), "prueba") << "no answer, no change";
    EXPECT_EQ(entradas().size(), 1u) << "the handler waits for a later answer";
}

TEST_F(MirarNotificacionTest, AMapAnswerRoutesByItsGameIdAndAnyOtherLeavesTheScreen) {
    using engine::Value;
    using engine::ValueMap;
    struct Caso {
        const char* nombre;
        Value respuesta;
        std::string pantalla;
    };
    // A map always routes: its id may be text or a number (123 opens "partida 123"), and an
    // absent, empty or refused id leads to the main screen. An answer that is not a map, even the
    // bare text "123", leaves the screen "prueba" in place.
    const std::vector<Caso> casos = {
        {"a game id", Value(ValueMap{{"ID_PARTIDA", Value("123")}, {"ID_JUGADOR", Value("8")}}), "partida 123"},
        {"a game id as a number", Value(ValueMap{{"ID_PARTIDA", Value(123)}}), "partida 123"},
        {"an empty game id", Value(ValueMap{{"ID_PARTIDA", Value("")}}), "principal"},
        {"no game id", Value(ValueMap{}), "principal"},
        {"a game id that names no file", Value(ValueMap{{"ID_PARTIDA", Value("../x")}}), "principal"},
        {"null", Value(), "prueba"},
        {"a list", Value(engine::ValueVector{Value("123")}), "prueba"},
        {"a text", Value("123"), "prueba"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Each case needs a screen that is still showing, since a routed answer replaces the one
        // that asked.
        arrancar();
        LogCapture log;
        pantalla->mirarNotificacion(engine::Director::getInstance().getRunningScene());
        javaAnswers("recibirNotificacion", caso.respuesta);
        frames(1);
        EXPECT_EQ(enPantalla(), caso.pantalla);
        // Holds for the answers that route nowhere as well, so a null or a list also ends the
        // wait.
        EXPECT_TRUE(JavaBridge::entries().empty()) << "the answer removes the group";
        EXPECT_TRUE(log.contains("PantallaBase::recibirNotificacion"));
    }
}

TEST_F(MirarNotificacionTest, AfterANullAnswerALaterCheckAsksAgainAndRoutes) {
    pantalla->mirarNotificacion(engine::Director::getInstance().getRunningScene());
    javaAnswers("recibirNotificacion");
    // Checked before asking again, so that the single entry found below is known to come from the
    // second question and not to be left over from the first.
    EXPECT_TRUE(entradas().empty());
    pantalla->mirarNotificacion(engine::Director::getInstance().getRunningScene());
    EXPECT_EQ(entradas().size(), 1u);
    javaAnswers("recibirNotificacion", engine::Value(engine::ValueMap{{"ID_PARTIDA", engine::Value("77")}}));
    frames(1);
    EXPECT_EQ(enPantalla(), "partida 77");
}

TEST_F(MirarNotificacionTest, AnAnswerForAScreenThatHasGoneOpensNothing) {
    pantalla->mirarNotificacion(engine::Director::getInstance().getRunningScene());
    // The asking scene is replaced while its question is still open. The late answer carries a
    // valid id, so only the change of scene can explain why nothing opens.
    open<PantallaPrueba>(PantallaPrueba::createScene(true, "otra"));
    javaAnswers("recibirNotificacion", engine::Value(engine::ValueMap{{"ID_PARTIDA", engine::Value("123")}}));
    frames(1);
    EXPECT_EQ(enPantalla(), "otra");
    EXPECT_TRUE(partidasPedidas.empty());
}

}  // namespace
}  // namespace torvi_test
