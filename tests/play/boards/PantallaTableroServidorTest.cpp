// The board's move against the development game server of this repository, run in this
// process: what the board posts is handed to the server as it stands, and its reply back.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <memory>
#include <string>

#include "core/records/DatosPartida.h"
#include "core/store/BDLocal.h"
#include "platform/engine/2d/Sprite.h"
#include "play/boards/EntornoTurnos.h"
#include "play/boards/PantallaTablero.h"
#include "play/boards/ServidorEnProceso.h"
#include "play/boards/TableroEnPantalla.h"
#include "play/rounds/PantallaPartida.h"
#include "support/Frames.h"
#include "support/SceneDriver.h"
#include "support/WidgetDriver.h"

namespace torvi_test {
namespace {

using Cuenta = ServidorEnProceso::Cuenta;

// The app is signed in as the server's guest account ana; leo is a second guest, whose requests
// the test makes itself.
class TableroServidorTest : public EntornoTurnos {
protected:
    void SetUp() override {
        EntornoTurnos::SetUp();
        servidor = std::make_unique<ServidorEnProceso>();
        ana = servidor->propia();
        leo = servidor->invitado("d-leo");
    }

    // A new game of ana against leo, which leo accepted, as the server's reply gives it to ana
    // (the caller owns it).
    DatosPartida* partidaNueva() {
        const std::string respuesta =
            servidor->como(ana, "partida_usuario",
                           R"("idioma":"es","nombre":")" + ana.nombre + R"(","idJugador2":)" + std::to_string(leo.id));
        DatosPartida* datos = leerPartida(respuesta);
        const std::string aceptada =
            servidor->como(leo, "aceptar_partida", R"("idPartida":")" + datos->idPartida + "\"");
        EXPECT_TRUE(ServidorEnProceso::aceptada(aceptada)) << aceptada;
        return datos;
    }
    // The game as leo's app would read it.
    DatosPartida* comoLeo(const std::string& idPartida) {
        return leerPartida(servidor->como(leo, "info_partida", R"("idPartida":")" + idPartida + "\""));
    }
    // The server answers the move the app sent, and the reply arrives.
    void servirJugada() {
        servidor->responder("toma_jugada");
        advance(0.05);
    }
    // A word of the dictionary other than the game's.
    static std::string otraPalabra(const DatosPartida& datos, int n = 0) {
        const char* palabras[] = {"pecho", "perla", "cesta", "dardo"};
        std::string palabra = palabras[n % 4];
        return palabra == datos.palabra ? palabras[(n + 1) % 4] : palabra;
    }

    std::unique_ptr<ServidorEnProceso> servidor;
    Cuenta ana, leo;
};

TEST_F(TableroServidorTest, TheServerTakesASolvedTurnAndTheOpponentSeesIt) {
    DatosPartida* datos = partidaNueva();
    ASSERT_EQ(datos->tuturno, 1);
    ASSERT_EQ(datos->palabra.size(), 5u);
    const std::string id = datos->idPartida;
    const std::string palabra = datos->palabra;
    PantallaTablero* tablero = open<PantallaTablero>(PantallaTablero::createScene(datos));
    const std::string fallo = otraPalabra(*datos);
    datos->release();

    enviarPalabra(tablero, fallo);
    enviarPalabra(tablero, palabra);
    ASSERT_TRUE(tablero->acertada);
    const int puntos = tablero->puntosActuales1;
    advance(0.75);
    aceptarPopup();
    tap(tablero->botonMandarJugada);
    servirJugada();
    advance(0.1);

    ASSERT_NE(showing<PantallaPartida>(), nullptr);
    const DatosPartida* nueva = showing<PantallaPartida>()->getDatosPartida();
    EXPECT_EQ(nueva->tuturno, 0);
    EXPECT_EQ(nueva->ronda, 2);
    EXPECT_EQ(nueva->puntosPartida1[0].asInt(), puntos);
    EXPECT_EQ(nueva->palabraResuelta, "");
    EXPECT_EQ(pendiente(id), "");
    EXPECT_EQ(BDLocal::getStringForKey(PantallaTablero::HAY_PETICION), "");

    DatosPartida* suya = comoLeo(id);
    EXPECT_EQ(suya->tuturno, 1);
    EXPECT_EQ(suya->puntosPartida2[0].asInt(), puntos);
    EXPECT_EQ(suya->palabraResuelta, palabra) << "leo is told ana solved it";
    suya->release();
}

TEST_F(TableroServidorTest, AMoveOffTurnIsRefusedAndTheTurnEndsWithoutAnythingKept) {
    DatosPartida* datos = partidaNueva();
    const std::string id = datos->idPartida;
    // Ana plays her turn on one board...
    PantallaTablero* tablero = open<PantallaTablero>(PantallaTablero::createScene(datos));
    enviarPalabra(tablero, otraPalabra(*datos));
    enviarPalabra(tablero, otraPalabra(*datos, 1));
    tap(tablero->botonMandarJugada);
    servirJugada();
    advance(0.1);
    ASSERT_NE(showing<PantallaPartida>(), nullptr);

    // ...and a board opened on the game as it stood before takes another turn of hers.
    tablero = open<PantallaTablero>(PantallaTablero::createScene(datos));
    datos->release();
    enviarPalabra(tablero, otraPalabra(*tablero->datosPartida, 2));
    enviarPalabra(tablero, otraPalabra(*tablero->datosPartida, 3));
    const std::size_t antes = jugadasEnviadas();
    tap(tablero->botonMandarJugada);
    servirJugada();
    EXPECT_EQ(jugadasEnviadas() - antes, 1u) << "refused once, not sent again";
    EXPECT_TRUE(muestra("RIVAL_RENDIDO_ERROR"));
    EXPECT_EQ(pendiente(id), "");
    aceptarPopup();
    advance(0.1);
    EXPECT_NE(showing<PantallaPartida>(), nullptr);
}

TEST_F(TableroServidorTest, TheServerTakesTheCheatReportOfATurnLeftMidWay) {
    DatosPartida* datos = partidaNueva();
    const std::string id = datos->idPartida;
    PantallaTablero* tablero = open<PantallaTablero>(PantallaTablero::createScene(datos));
    const std::string fallo = otraPalabra(*datos);
    enviarPalabra(tablero, fallo);
    // The board opens again on the same turn: the saved turn goes as the move.
    open<PantallaTablero>(PantallaTablero::createScene(datos));
    datos->release();
    servirJugada();
    EXPECT_TRUE(muestra("trampas"));
    aceptarPopup();
    advance(0.1);
    ASSERT_NE(showing<PantallaPartida>(), nullptr);
    EXPECT_EQ(showing<PantallaPartida>()->getDatosPartida()->tuturno, 0);

    DatosPartida* suya = comoLeo(id);
    EXPECT_EQ(suya->tuturno, 1);
    EXPECT_EQ(suya->intentos, 2) << "the next turn on the word";
    ASSERT_EQ(suya->palabrasPuestas.size(), 1u);
    EXPECT_EQ(suya->palabrasPuestas[0].asString(), fallo);
    suya->release();
}

}  // namespace
}  // namespace torvi_test
