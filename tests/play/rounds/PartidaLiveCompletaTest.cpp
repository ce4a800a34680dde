#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "core/records/PartidaLive.h"
#include "core/store/BDLocal.h"
#include "core/util/Utilidades.h"
#include "platform/engine/2d/Label.h"
#include "platform/engine/2d/Sprite.h"
#include "platform/realtime/Protocol.h"
#include "play/boards/PantallaTableroLive.h"
#include "play/boards/RivalLive.h"
#include "play/rounds/EntornoEntreRondas.h"
#include "play/rounds/PantallaPartidaLive.h"
#include "play/session/LoadBalancingListener.h"
#include "support/FakeHttp.h"
#include "support/Frames.h"
#include "support/SceneDriver.h"
#include "support/Shots.h"
#include "support/WidgetDriver.h"

namespace torvi_test {
namespace {

using Lineas = std::vector<std::string>;

// A whole real-time game through the app's screens: the screens between the rounds and the
// real-time boards, against leo, the other phone, played by the test with the same events its
// screens would send (its presses, its board through RivalLive, its rematch road).
class PartidaLiveCompletaTest : public EntornoEntreRondas {
protected:
    // The board of the round, opened from the screen between the rounds.
    PantallaTableroLive* tablero() { return showing<PantallaTableroLive>(); }
    // Types the word over what the input line holds and sends it.
    void enviar(const std::string& palabra) {
        PantallaTableroLive* t = tablero();
        ASSERT_NE(t, nullptr);
        while (t->quitarUltimaLetra()) {
        }
        for (char letra : palabra) tap(t->teclas[static_cast<std::size_t>(letra - 'a')]);
        tap(t->botonEnviar);
        advance(0.1);
    }
    // Leo's board for the word of the round, with its turn when it starts the round.
    void tableroDeLeo(const std::string& palabra, bool empieza) {
        rival = std::make_unique<RivalLive>(*leo, palabra, 3, empieza);
    }
    // The app solved: its next-word request is answered, and the word-solved countdown runs to
    // the screen between the rounds.
    PantallaPartidaLive* resueltaPorLaApp(const std::string& siguiente) {
        advance(0.7);
        http().respondToAction("dame_palabra", R"({"correcto":"true","palabra":")" + siguiente + R"("})");
        advance(0.1);
        EXPECT_EQ(rival->siguiente, siguiente) << "leo was told";
        return trasLaCuenta();
    }
    PantallaPartidaLive* trasLaCuenta() {
        advance(3.2);
        PantallaPartidaLive* pantalla = showing<PantallaPartidaLive>();
        EXPECT_NE(pantalla, nullptr);
        return pantalla;
    }
    // Both phones hold the same points of every round played so far.
    void acuerdan(PartidaLive* partida, const std::vector<int>& deLaApp, const std::vector<int>& deLeo) {
        EXPECT_EQ(partida->getPuntosPartida1(), deLaApp);
        EXPECT_EQ(partida->getPuntosPartida2(), deLeo);
    }
    std::unique_ptr<RivalLive> rival;
};

TEST_F(PartidaLiveCompletaTest, FourRoundsWithPressesInStepTwoReconnectionsTheResultAndTheRematchRoom) {
    // ---- Round 1: the app starts; only the app presses, so its countdown opens the board.
    Partida inicio;
    inicio.ronda = 1;
    inicio.idPartida = 4242;
    PantallaPartidaLive* pantalla = abrirLive(inicio);
    ASSERT_NE(pantalla, nullptr);
    tap(pantalla->btJugar.get());
    advance(0.1);
    EXPECT_EQ(leo->tomar(), Lineas{"onEmpezarPalabra"});
    advance(30);
    EXPECT_EQ(pantalla->etiquetaCuentaAtras->getString(), "0");
    advance(1);
    ASSERT_NE(tablero(), nullptr);
    tableroDeLeo("perro", false);
    // Solved in the first turn: 150 + 600 and 150 for each of positions 1 to 4.
    enviar("perro");
    pantalla = resueltaPorLaApp("barco");
    PartidaLive* partida = pantalla->getPartida();
    EXPECT_EQ(partida->getRonda(), 2);
    EXPECT_EQ(partida->getMiTurno(), 0) << "leo starts the next round";
    acuerdan(partida, {rival->susPuntos}, {rival->misPuntos});
    EXPECT_EQ(partida->getPuntosPartida1(), std::vector<int>{1350});

    // ---- Round 2: leo presses first, the app's countdown starts, its press opens the board.
    leo->como([&] { leo->listener.mandarEmpezarPalabra(); });
    advance(0.1);
    EXPECT_TRUE(pantalla->cuentaAtrasActiva);
    EXPECT_TRUE(pantalla->btJugar->isVisible());
    advance(5);
    tap(pantalla->btJugar.get());
    advance(0.1);
    ASSERT_NE(tablero(), nullptr);
    tableroDeLeo("barco", true);
    rival->jugar("cesta");
    advance(0.1);
    ASSERT_TRUE(tablero()->esMiTurno());

    // The app's connection drops mid-round: the board pauses, the client connects again and
    // 1 s later is back in the room under its own number; leo hears it is back.
    const int numero = cloud->actorNumberOf(idApp());
    cloud->dropConnection(idApp());
    advance(0.1);
    EXPECT_TRUE(muestra("yo_perdido_conexion"));
    EXPECT_EQ(tablero()->accion, "");
    advance(1.2);
    EXPECT_EQ(cloud->actorNumberOf(idApp()), numero);
    EXPECT_EQ(cloud->roomOf(idApp()), sala);
    EXPECT_FALSE(muestra("yo_perdido_conexion"));
    EXPECT_EQ(tablero()->accion, "PARTIDA_TR");
    Lineas oido = leo->tomar();
    EXPECT_NE(std::find(oido.begin(), oido.end(), "onRejoin 1"), oido.end());
    // The game goes on: the app's guess reaches leo, whose solve ends the round.
    enviar("piano");
    EXPECT_EQ(rival->oidos.back(), "piano");
    rival->resolver("casas");
    advance(0.1);
    EXPECT_TRUE(findLabelByText(Utilidades::obtenerCadenaIdioma("contrincante_resuelto_palabra", "leo")));
    pantalla = trasLaCuenta();
    partida = pantalla->getPartida();
    EXPECT_EQ(partida->getRonda(), 3);
    EXPECT_EQ(partida->getMiTurno(), 1);
    acuerdan(partida, {1350, rival->susPuntos}, {0, rival->misPuntos});

    // ---- Between rounds 2 and 3 the connection drops again; leo presses while the app is away
    // and its press reaches the app from the room's cache after the rejoin.
    cloud->dropConnection(idApp());
    advance(0.1);
    EXPECT_TRUE(pantalla->yoDesconectado);
    EXPECT_TRUE(muestra("yo_perdido_conexion"));
    leo->como([&] { leo->listener.mandarEmpezarPalabra(); });
    advance(1.2);
    EXPECT_EQ(cloud->actorNumberOf(idApp()), numero);
    EXPECT_FALSE(pantalla->hayPopup);
    EXPECT_TRUE(pantalla->cuentaAtrasActiva) << "leo's press came with the rejoin";
    tap(pantalla->btJugar.get());
    advance(0.1);
    ASSERT_NE(tablero(), nullptr);
    tableroDeLeo("casas", false);
    enviar("casas");
    pantalla = resueltaPorLaApp("mosca");
    partida = pantalla->getPartida();
    acuerdan(partida, {1350, partida->getPuntosPartida1()[1], rival->susPuntos},
             {0, partida->getPuntosPartida2()[1], rival->misPuntos});
    EXPECT_EQ(java().messagesNamed("cargarPublicidadCompleta").size(), 1u) << "before round 4";

    // ---- Round 4: both press within a second; leo guesses, the app solves.
    tap(pantalla->btJugar.get());
    advance(0.5);
    leo->como([&] { leo->listener.mandarEmpezarPalabra(); });
    advance(0.1);
    ASSERT_NE(tablero(), nullptr);
    tableroDeLeo("mosca", true);
    rival->jugar("lobos");
    advance(0.1);
    enviar("mosca");
    advance(0.7);
    http().respondToAction("dame_palabra", R"({"correcto":"true","palabra":"gatos"})");
    advance(0.1);
    pantalla = trasLaCuenta();
    partida = pantalla->getPartida();
    EXPECT_EQ(partida->getRonda(), 5);
    EXPECT_EQ(partida->getPalabras(), (Lineas{"perro", "barco", "casas", "mosca"}));

    // ---- The result: the totals of both, the room left, the ad.
    const std::vector<int> mios = partida->getPuntosPartida1();
    const std::vector<int> suyos = partida->getPuntosPartida2();
    const int total1 = std::accumulate(mios.begin(), mios.end(), 0);
    const int total2 = std::accumulate(suyos.begin(), suyos.end(), 0);
    ASSERT_GT(total1, total2);
    EXPECT_TRUE(findLabelByText(std::to_string(total1) + " - " + std::to_string(total2)));
    EXPECT_TRUE(muestra("ganado"));
    EXPECT_TRUE(pantalla->partidaTerminada);
    advance(0.3);
    EXPECT_FALSE(cloud->isConnected(idApp())) << "the room left, then the client disconnected";
    EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_ID_ROOM), "");
    javaAnswers("resetearPubliCompleta");
    advance(1.1);
    pulsarVerde();
    EXPECT_EQ(pantalla->textoJugar->getString(), textoDe("revancha"));
    saveShot("resultado");

    // ---- The rematch: leo's screen has left the room too; both ask for the rematch and meet
    // in the room named after the game. The app made it, so it is the master.
    leo->como([&] { leo->listener.abandonRoom(); });
    advance(0.1);
    tap(pantalla->btJugar.get());
    hastaElCamino();
    advance(0.2);
    const std::string revancha = std::to_string(partida->getIdPartida());
    EXPECT_EQ(revancha, "4242");
    EXPECT_EQ(cloud->roomOf(idApp()), revancha);
    leo->tomar();
    const engine::WeakRef<PantallaPartidaLive> anterior(pantalla);
    leo->instalarRoad(nullptr, nullptr, [&](const char*) { leo->listener.mandarUnido(9, "leo", ""); });
    leo->como([&] { leo->listener.joinRandomRoom(false, revancha, 0); });
    advance(0.1);
    EXPECT_EQ(cloud->roomOf(leo->id()), revancha);
    http().respondToAction("dame_palabra",
                           R"({"correcto":"true","palabra":"lunes","idioma":"es","idUsuario":9,"nombre":"leo"})");
    advance(0.1);
    PantallaPartidaLive* nueva = showingInPlaceOf(anterior);
    ASSERT_NE(nueva, nullptr);
    EXPECT_EQ(nueva->getPartida()->getRonda(), 1);
    EXPECT_EQ(nueva->getPartida()->getMiTurno(), 1);
    EXPECT_NE(leo->ultimoJson.find(R"("palabra":"lunes")"), std::string::npos) << "leo got the new game";
    EXPECT_EQ(leo->tomar().back().rfind("onEmpezar ", 0), 0u);
    saveShot("revancha");
}

}  // namespace
}  // namespace torvi_test
