#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "core/records/PartidaLive.h"
#include "core/records/Usuario.h"
#include "core/store/BDLocal.h"
#include "platform/engine/2d/Sprite.h"
#include "platform/engine/base/Random.h"
#include "play/boards/PantallaTableroAuto.h"
#include "play/boards/ServidorEnProceso.h"
#include "play/boards/TableroEnPantalla.h"
#include "play/rounds/EntornoEntreRondas.h"
#include "play/rounds/PantallaPartidaAuto.h"
#include "support/FakeHttp.h"
#include "support/Frames.h"
#include "support/SceneDriver.h"
#include "support/Shots.h"
#include "support/WidgetDriver.h"

namespace torvi_test {
namespace {

using Palabras = std::vector<std::string>;

// A whole game against the bot through the app's screens, the word requests answered by the
// development game server, the bot's moves and the search drawn from a seeded generator.
class PartidaAutoCompletaTest : public EntornoEntreRondas {
protected:
    PantallaTableroAuto* tablero() { return showing<PantallaTableroAuto>(); }
    // Frames until the board has a word for the player to solve or the word is over.
    void esperarTurno(double segundos = 15) {
        for (double pasado = 0; pasado < segundos; pasado += kFrameStep) {
            PantallaTableroAuto* t = tablero();
            if (!t || t->esMiTurno() || t->palabraCerrada) return;
            frames(1);
        }
    }
};

TEST_F(PartidaAutoCompletaTest, FromTheFirstToTheFourthWordAndTheRematchAfterTheSearch) {
    ServidorEnProceso servidor;
    engine::Random::seed(2024);
    // The bot game as the main screen's fallback starts it: the server's word against its bot
    // of id 4, the player to move, round 1.
    Usuario peticion;
    peticion.setIdUsuario(servidor.idUsuario);
    peticion.setIdJugador2(4);
    peticion.setNombre("Lucia");
    peticion.setIdioma("es");
    peticion.setAccion("dame_palabra");
    const std::string primera = servidor.pedir(peticion.serialize());
    ASSERT_TRUE(ServidorEnProceso::aceptada(primera)) << primera;
    auto* partida = new PartidaLive();
    partida->deserialize(primera.c_str());
    partida->setMiTurno(1);
    partida->setRonda(1);
    partida->setIdFb("");
    PantallaPartidaAuto* pantalla = open<PantallaPartidaAuto>(PantallaPartidaAuto::createScene(partida));
    partida->release();
    ASSERT_NE(pantalla, nullptr);

    Palabras jugadas;
    for (int ronda = 1; ronda <= 4; ++ronda) {
        SCOPED_TRACE(ronda);
        const engine::WeakRef<PantallaPartidaAuto> anterior(pantalla);
        ASSERT_EQ(pantalla->getPartida()->getRonda(), ronda);
        const std::string palabra = pantalla->getPartida()->getPalabra();
        tap(pantalla->btJugar.get());
        advance(0.1);
        ASSERT_NE(tablero(), nullptr);
        // The bot begins every round after one the player solved; the player solves on its turn.
        esperarTurno();
        if (!tablero()->palabraCerrada) enviarPalabra(tablero(), palabra);
        advance(0.7);
        const std::string respuesta = servidor.responder("dame_palabra");
        ASSERT_TRUE(ServidorEnProceso::aceptada(respuesta)) << respuesta;
        advance(3.3);
        jugadas.push_back(palabra);
        PantallaPartidaAuto* siguiente = showingInPlaceOf(anterior);
        ASSERT_NE(siguiente, nullptr);
        pantalla = siguiente;
        EXPECT_EQ(pantalla->getPartida()->getPalabras(), jugadas);
        EXPECT_EQ(pantalla->getPartida()->getPuntosPartida1().size(), static_cast<std::size_t>(ronda));
    }

    // The game is over: the result by the totals, the ad, and no real-time traffic.
    PartidaLive* fin = pantalla->getPartida();
    const std::vector<int> mios = fin->getPuntosPartida1();
    const std::vector<int> suyos = fin->getPuntosPartida2();
    const int total1 = std::accumulate(mios.begin(), mios.end(), 0);
    const int total2 = std::accumulate(suyos.begin(), suyos.end(), 0);
    EXPECT_TRUE(pantalla->partidaTerminada);
    EXPECT_TRUE(findLabelByText(std::to_string(total1) + " - " + std::to_string(total2)));
    advance(0.3);
    javaAnswers("publicidadNoCargada");
    pulsarVerde();
    saveShot("resultado");

    // The rematch: a search of 5 to 14 whole seconds, then the same bot's new game.
    const std::size_t antes = http().requests().size();
    const engine::WeakRef<PantallaPartidaAuto> terminada(pantalla);
    tap(pantalla->btJugar.get());
    double busqueda = 0;
    while (http().requests().size() == antes && busqueda < 15) {
        frames(1);
        busqueda += kFrameStep;
    }
    ASSERT_EQ(http().requests().size(), antes + 1);
    EXPECT_GE(busqueda, 5);
    EXPECT_LT(busqueda, 14.1);
    EXPECT_EQ(http().last().member("idJugador2"), "4");
    EXPECT_EQ(http().last().member("nombre"), "Lucia");
    const std::string respuesta = servidor.responder("dame_palabra");
    ASSERT_TRUE(ServidorEnProceso::aceptada(respuesta)) << respuesta;
    advance(0.1);
    PantallaPartidaAuto* revancha = showingInPlaceOf(terminada);
    ASSERT_NE(revancha, nullptr);
    EXPECT_EQ(revancha->getPartida()->getRonda(), 1);
    EXPECT_EQ(revancha->getPartida()->getMiTurno(), 1);
    EXPECT_EQ(revancha->getPartida()->getIdUsuario(), 4);
    EXPECT_FALSE(revancha->partidaTerminada);
    saveShot("revancha");
}

}  // namespace
}  // namespace torvi_test
