#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/records/PartidaLive.h"
#include "core/store/BDLocal.h"
#include "core/util/Utilidades.h"
#include "lobby/PantallaPrincipal.h"
#include "platform/engine/2d/Label.h"
#include "platform/engine/2d/Sprite.h"
#include "platform/engine/base/Liveness.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/ui/ListView.h"
#include "platform/realtime/ClientState.h"
#include "platform/realtime/Protocol.h"
#include "play/boards/EntornoLive.h"
#include "play/boards/PantallaTableroLive.h"
#include "play/rounds/PantallaPartidaLive.h"
#include "play/session/LoadBalancingListener.h"
#include "support/Frames.h"
#include "support/SceneDriver.h"
#include "support/Shots.h"
#include "support/WidgetDriver.h"

namespace torvi_test {
namespace {

using Textos = std::vector<std::string>;

class TableroLiveTest : public EntornoLive {
protected:
    // Accepts the joker question up.
    static void aceptar() {
        tap(findByPicture("bt_verde.png"));
        advance(0.3);
    }
    static bool enPantallaPrincipal() { return showing<PantallaPrincipal>() != nullptr; }
};

TEST_F(TableroLiveTest, AWordPlayedToItsSolveWithEveryKindOfMoveAndBothBoardsAgreeing) {
    Apertura apertura;
    apertura.comodines = 1;
    PantallaTableroLive* tablero = abrirLive(apertura);
    ASSERT_NE(tablero, nullptr);
    EXPECT_EQ(runningScene()->getTag(), PantallaBase::TAG_ESCENA_TABLERO);
    EXPECT_NE(javaSent("quitarPublicidad"), nullptr);
    EXPECT_TRUE(muestra("te_toca_jugar"));
    EXPECT_TRUE(tablero->capaTeclado->isVisible());
    EXPECT_EQ(letrasTecleadas(tablero), Textos{"P"});
    EXPECT_EQ(filaActual(tablero), (Textos{"*", "p:V"})) << "the star at position 3 and the first letter";
    acuerdan(tablero);

    // Turn 0, the app's: a word of the dictionary that is not the solution; its o is a new
    // green (150). The row goes to leo with the points and the turn.
    enviar(tablero, "piano");
    EXPECT_EQ(rival->oidos, Textos{"piano"});
    EXPECT_EQ(tablero->puntosActuales1, 150);
    EXPECT_EQ(tablero->labelPuntos1->getString(), "150");
    EXPECT_FALSE(tablero->capaTeclado->isVisible());
    EXPECT_TRUE(findLabelByText(Utilidades::obtenerCadenaIdioma("pensando", "leo")));
    EXPECT_EQ(tablero->segundos, 31);
    acuerdan(tablero);

    // Turn 1, leo's: its guess shows as its row, and the app's turn starts with the first letter.
    rival->jugar("cesta");
    entrega();
    EXPECT_EQ(filas(tablero), (Textos{"piano:VGGGV", "cesta:GVGGG"}));
    EXPECT_EQ(tablero->puntosActuales2, 150);
    EXPECT_EQ(tablero->labelPuntos2->getString(), "150");
    EXPECT_TRUE(tablero->capaTeclado->isVisible());
    EXPECT_EQ(letrasTecleadas(tablero), Textos{"P"});
    acuerdan(tablero);

    // Turn 2, the app's, with a joker of each kind: none ends the turn; each is told to leo.
    const int antes = tablero->segundos;
    tap(tablero->botonesComodin[PantallaTableroBase::COMODIN_TIEMPO]);
    EXPECT_FALSE(tablero->hayPopup) << "the time joker asks nothing";
    EXPECT_EQ(tablero->segundos, antes + 30);
    EXPECT_FALSE(tablero->botonesComodin[PantallaTableroBase::COMODIN_TIEMPO]->isVisible());
    // The orange joker shows an r, the only letter not known yet, in the first free slot.
    tap(tablero->botonesComodin[PantallaTableroBase::COMODIN_NARANJA]);
    aceptar();
    EXPECT_EQ(filaActual(tablero), (Textos{"*", "p:V", "r:N"}));
    // The green joker shows one of the two r in its place.
    tap(tablero->botonesComodin[PantallaTableroBase::COMODIN_VERDE]);
    aceptar();
    tap(tablero->botonesComodin[PantallaTableroBase::COMODIN_ROBO]);
    aceptar();
    entrega();
    ASSERT_EQ(rival->oidos.size(), 5u);
    EXPECT_EQ(rival->oidos[1], "MASTIEMPO");
    EXPECT_EQ(rival->oidos[2], "COMODIN_NARANJA_r");
    ASSERT_EQ(rival->oidos[3].rfind("COMODIN_VERDE_", 0), 0u);
    const int verde = rival->oidos[3].back() - '0';
    EXPECT_TRUE(verde == 2 || verde == 3) << "only positions not known green are drawn";
    EXPECT_EQ(rival->oidos[4], "ROBO");
    EXPECT_EQ(tablero->puntosActuales1, 300);
    EXPECT_EQ(tablero->puntosActuales2, 0);
    EXPECT_EQ(filaActual(tablero), verde == 2 ? (Textos{"*", "p:V", "r:N", "r:V"}) : (Textos{"p:V", "r:N", "r:V"}))
        << "the star is lost with the green joker on it";
    acuerdan(tablero);

    // Still turn 2: a word that is not in the dictionary costs the turn and shows on neither
    // board.
    enviar(tablero, "pqrst");
    EXPECT_TRUE(muestra("palabra_no_existe"));
    EXPECT_EQ(rival->oidos.back(), "pqrst");
    acuerdan(tablero);

    // Turn 3, leo's, ends with its time: the app's turn 4 shows two letters.
    rival->finTiempo();
    entrega();
    EXPECT_TRUE(muestra("fin_tiempo"));
    EXPECT_EQ(letrasTecleadas(tablero), (Textos{"P", "E"}));
    acuerdan(tablero);

    // Turn 4, the app's: solved. 150 + 600 - 4 * 50, and 150 for the r not known yet.
    enviar(tablero, "perro");
    const int esperado = 300 + 150 + 400 + 150;
    EXPECT_EQ(tablero->puntosActuales1, esperado);
    EXPECT_TRUE(tablero->partidaTerminada);
    EXPECT_FALSE(tablero->tableroActivo);
    PartidaLive* partida = tablero->getPartida();
    EXPECT_EQ(partida->getPuntosPartida1(), std::vector<int>{esperado});
    EXPECT_EQ(partida->getPuntosPartida2(), std::vector<int>{0});
    EXPECT_EQ(partida->getRonda(), 2);

    // 0.6 s later the next word is asked for with the game so far.
    advance(0.4);
    EXPECT_TRUE(http().requests().empty());
    advance(0.1);
    ASSERT_EQ(http().requests().size(), 1u);
    EXPECT_EQ(http().last().body,
              R"({"idUsuario":7,"idJugador2":9,"idioma":"es","accion":"dame_palabra","ronda":1,)"
              R"("puntosPartida1":[)" +
                  std::to_string(esperado) +
                  R"(],"puntosPartida2":[0],"palabras":["perro"],"version":"1","deviceID":"dispositivo-1",)"
                  R"("token":"ficha-1"})");
    EXPECT_TRUE(tablero->hayCargando);
    http().respondToAction("dame_palabra", R"({"correcto":"true","palabra":"barco"})");
    entrega();
    EXPECT_EQ(rival->oidos.back(), "GANADO=barco");
    EXPECT_EQ(rival->siguiente, "barco");
    EXPECT_TRUE(muestra("tu_resuelto_palabra"));
    EXPECT_TRUE(findLabelByText("+400"));
    EXPECT_EQ(partida->getPalabra(), std::string("barco"));
    EXPECT_EQ(partida->getPalabras(), Textos{"perro"});
    EXPECT_EQ(partida->getMiTurno(), 0) << "leo starts the next round";
    acuerdan(tablero);

    // The countdown reads 3, 2, 1; the back key does nothing meanwhile.
    backKey();
    advance(1);
    EXPECT_TRUE(findLabelByText("2"));
    EXPECT_FALSE(muestra("salir_partida"));
    advance(1.1);
    EXPECT_EQ(showing<PantallaTableroLive>(), tablero);
    advance(1);
    ASSERT_NE(showing<PantallaPartidaLive>(), nullptr);
    EXPECT_EQ(showing<PantallaPartidaLive>()->getPartida(), partida);
}

}  // namespace
}  // namespace torvi_test
