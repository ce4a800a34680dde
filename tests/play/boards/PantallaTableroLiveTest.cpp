#include <gtest/gtest.h>

#include <functional>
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
#include "play/boards/ServidorEnProceso.h"
#include "play/rounds/PantallaPartidaLive.h"
#include "play/session/LoadBalancingListener.h"
#include "play/session/ObjPhoton.h"
#include "support/Frames.h"
#include "support/SceneDriver.h"
#include "support/Shots.h"
#include "support/WidgetDriver.h"

namespace torvi_test {
namespace {

using Textos = std::vector<std::string>;

// Guesses of the dictionary, none of them the words played here.
const Textos kIntentos = {"cesta", "mundo", "piano", "silla", "verde", "poner", "mosca", "error", "perla", "calle",
                          "campo", "dulce", "fuego", "grito", "huevo", "libro", "nieve", "noche", "playa", "queso"};

class TableroLiveTest : public EntornoLive {
protected:
    // Accepts the joker question up.
    static void aceptar() {
        tap(findByPicture("bt_verde.png"));
        advance(0.3);
    }
    static bool enPantallaPrincipal() { return showing<PantallaPrincipal>() != nullptr; }
    // Both players play the first 19 turns of the word with words that are not its solution.
    void jugarDiecinueveTurnos(PantallaTableroLive* tablero) {
        for (std::size_t turno = 0; turno < 19; ++turno) {
            if (tablero->esMiTurno()) {
                enviar(tablero, kIntentos[turno % kIntentos.size()]);
            } else {
                rival->jugar(kIntentos[turno % kIntentos.size()]);
                entrega();
            }
        }
    }
    // The word requests sent so far.
    std::size_t pedidasPalabras() { return http().requestsWithAction("dame_palabra").size(); }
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
    EXPECT_EQ(filasJugadas(tablero), (Textos{"piano:VGGGV", "cesta:GVGGG"}));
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

TEST_F(TableroLiveTest, TheOtherPlayerSolvingEndsTheWordOnThisBoardEvenOverAPopup) {
    PantallaTableroLive* tablero = abrirLive();
    enviar(tablero, "piano");
    // The leave question is up when leo's solution arrives: it goes, and the countdown runs.
    backKey();
    advance(0.5);
    ASSERT_TRUE(muestra("salir_partida"));
    rival->resolver("barco");
    entrega();
    EXPECT_FALSE(muestra("salir_partida"));
    EXPECT_TRUE(findLabelByText("OUCH!!"));
    EXPECT_TRUE(findByPicture("pop_fail.png"));
    EXPECT_TRUE(findLabelByText(Utilidades::obtenerCadenaIdioma("contrincante_resuelto_palabra", "leo")));
    EXPECT_TRUE(findLabelByText("leo"));
    EXPECT_TRUE(tablero->partidaTerminada);
    EXPECT_FALSE(tablero->tiempoEnMarcha());
    EXPECT_EQ(tablero->puntosActuales2, 150 + 550 + 4 * 150 - 150);
    acuerdan(tablero);
    PartidaLive* partida = tablero->getPartida();
    EXPECT_EQ(partida->getPalabras(), Textos{"perro"});
    EXPECT_EQ(partida->getPalabra(), std::string("barco"));
    EXPECT_EQ(partida->getPuntosPartida1(), std::vector<int>{150});
    EXPECT_EQ(partida->getPuntosPartida2(), std::vector<int>{tablero->puntosActuales2});
    EXPECT_EQ(partida->getRonda(), 2);
    EXPECT_EQ(partida->getMiTurno(), 1) << "the player who did not solve starts the next round";
    EXPECT_TRUE(http().requests().empty());
    // Touches do nothing meanwhile.
    tap(tablero->teclas[0]);
    EXPECT_TRUE(tablero->letrasPuestas.empty());
    advance(3.1);
    ASSERT_NE(showing<PantallaPartidaLive>(), nullptr);
    EXPECT_EQ(showing<PantallaPartidaLive>()->getPartida(), partida);
}

TEST_F(TableroLiveTest, AfterTwentyTurnsTheBoardWhoseTurnEndedReplacesTheWord) {
    for (bool renuevoYo : {true, false}) {
        SCOPED_TRACE(renuevoYo ? "the app's 20th turn" : "leo's 20th turn");
        Apertura apertura;
        // The 20th turn is the app's when leo began.
        apertura.empiezoYo = !renuevoYo;
        apertura.comodines = 1;
        PantallaTableroLive* tablero = abrirLive(apertura);
        std::size_t intento = 0;
        for (int turno = 0; turno < 19; ++turno) {
            if (tablero->esMiTurno()) {
                // The letters typed for the player: one, two from turn 3, three from 6, four from 9.
                EXPECT_EQ(tablero->letrasPuestas.size(), static_cast<std::size_t>(1 + std::min(3, tablero->ronda / 3)))
                    << "turn " << tablero->ronda;
                enviar(tablero, kIntentos[intento++ % kIntentos.size()]);
            } else {
                rival->jugar(kIntentos[intento++ % kIntentos.size()]);
                entrega();
            }
            acuerdan(tablero);
        }
        ASSERT_EQ(tablero->ronda, 19);
        const std::size_t peticiones = http().requests().size();
        if (renuevoYo) {
            ASSERT_TRUE(tablero->esMiTurno());
            const std::size_t oidos = rival->oidos.size();
            enviar(tablero, "noche");
            EXPECT_EQ(rival->oidos.size(), oidos) << "the 20th turn is not sent";
            EXPECT_FALSE(tablero->tiempoEnMarcha()) << "while the new word is asked for";
            ASSERT_EQ(http().requests().size(), peticiones + 1);
            EXPECT_EQ(http().last().body, R"({"idUsuario":7,"idJugador2":9,"idioma":"es","accion":"dame_palabra",)"
                                          R"("version":"1","deviceID":"dispositivo-1","token":"ficha-1"})");
            // One failure is sent again, without the loading indicator.
            http().fail();
            advance(0.1);
            EXPECT_FALSE(tablero->hayCargando);
            ASSERT_EQ(http().unanswered(), 1u);
            tap(tablero->teclas[0]);
            EXPECT_TRUE(tablero->letrasPuestas.empty()) << "the board takes no touches";
            http().respondToAction("dame_palabra", R"({"correcto":"true","palabra":"cesta","idioma":"es"})");
            entrega();
            EXPECT_EQ(rival->oidos.back(), "RENOVAR=cesta");
            EXPECT_FALSE(tablero->getPartida()->getMiTurno()) << "leo starts on the new word";
        } else {
            ASSERT_FALSE(tablero->esMiTurno());
            rival->renovar("cesta");
            entrega();
            EXPECT_FALSE(tablero->tiempoEnMarcha());
            EXPECT_TRUE(tablero->getPartida()->getMiTurno());
        }
        EXPECT_TRUE(muestra("renovado_palabra"));
        EXPECT_EQ(tablero->getPartida()->getPalabra(), std::string("cesta"));
        // The popup shows the old word, and reads 3, 2, 1.
        EXPECT_EQ(findAllByPicture("letra_bien_r.png").size() -
                      findAllByPicture("letra_bien_r.png", tablero->listaPalabras).size(),
                  2u);
        const engine::WeakRef<PantallaTableroLive> anterior(tablero);
        backKey();
        advance(1.05);
        EXPECT_TRUE(findLabelByText("2"));
        EXPECT_FALSE(muestra("salir_partida"));
        advance(2);
        auto* nuevo = showingInPlaceOf(anterior);
        ASSERT_NE(nuevo, nullptr);
        EXPECT_EQ(nuevo->palabraBuena, "cesta");
        EXPECT_EQ(nuevo->ronda, 0);
        EXPECT_EQ(nuevo->puntosActuales1, 0);
        EXPECT_EQ(nuevo->puntosActuales2, 0);
        EXPECT_EQ(nuevo->esMiTurno(), !renuevoYo);
        EXPECT_TRUE(nuevo->getPartida()->getPuntosPartida1().empty()) << "the word's points are not kept";
        EXPECT_EQ(nuevo->getPartida()->getRonda(), 1);
        EXPECT_EQ(nuevo->getPartida()->numComodinTiempo, 1);
        if (!renuevoYo) {
            EXPECT_EQ(letrasTecleadas(nuevo), Textos{"C"});
        }
        // The next case starts with a client of its own.
        ObjPhoton::resetForTests();
    }
}

TEST_F(TableroLiveTest, ADroppedConnectionPausesTheClockUntilItIsBack) {
    PantallaTableroLive* tablero = abrirLive();
    advance(2);
    // The other player drops: the connection popup, and the clock waits.
    cloud->dropConnection(leo->id());
    advance(0.1);
    EXPECT_TRUE(tablero->rivalDesconectado);
    EXPECT_TRUE(muestra("usuario_perdido_conexion"));
    const int pausa = tablero->segundos;
    advance(3);
    EXPECT_EQ(tablero->segundos, pausa);
    EXPECT_FALSE(tablero->tiempoEnMarcha());
    // Leo is back in the room and says so: the game goes on.
    leo->conectar();
    leo->como([&] { leo->listener.joinRoom(sala.c_str()); });
    entrega();
    leo->como([&] { leo->listener.mandarRejoin(); });
    entrega();
    EXPECT_FALSE(tablero->rivalDesconectado);
    EXPECT_TRUE(muestra("usuario_reconexion"));
    EXPECT_FALSE(muestra("usuario_perdido_conexion"));
    advance(2);
    EXPECT_EQ(tablero->segundos, pausa - 2);
    tablero->descartarAlerta();

    // The app's own connection goes: paused while the service cannot be reached, going on once
    // it is connected again (the room itself is joined again by the game-screen base).
    cloud->setReachable(idApp(), false);
    advance(0.1);
    EXPECT_TRUE(tablero->yoDesconectado);
    EXPECT_TRUE(muestra("yo_perdido_conexion"));
    const int sinRed = tablero->segundos;
    advance(3);
    EXPECT_EQ(tablero->segundos, sinRed);
    cloud->setReachable(idApp(), true);
    advance(0.2);
    EXPECT_TRUE(tablero->tiempoEnMarcha());
    advance(1);
    EXPECT_EQ(tablero->segundos, sinRed - 1);
}

TEST_F(TableroLiveTest, ABoardOpenedOfflineOrAloneSaysSo) {
    // Opened while the client is not connected: the popup, a new connection, and a clock that
    // waits for it.
    PartidaLive* partida = nuevaPartida("perro", 3, 1);
    auto* tablero = open<PantallaTableroLive>(PantallaTableroLive::createScene(partida));
    partida->release();
    EXPECT_TRUE(tablero->yoDesconectado);
    EXPECT_TRUE(muestra("yo_perdido_conexion"));
    EXPECT_FALSE(tablero->tiempoEnMarcha());
    EXPECT_EQ(cloud->requestsOf<realtime::protocol::Connect>(idApp()).size(), 1u);
    advance(0.1);
    EXPECT_TRUE(tablero->tiempoEnMarcha()) << "connected again";

    // Opened after the other player left the room: dismissing the alert leaves it.
    ObjPhoton::resetForTests();
    sentar(true);
    cloud->makeLeave(leo->id());
    app()->service();
    partida = nuevaPartida("perro", 3, 1);
    auto* otro = open<PantallaTableroLive>(PantallaTableroLive::createScene(partida));
    partida->release();
    ASSERT_NE(otro, nullptr);
    EXPECT_TRUE(muestra("contrario_salido"));
    EXPECT_EQ(otro->accion, "SALIR");
    tap(findByPicture("bt_verde.png"));
    advance(0.5);
    EXPECT_TRUE(enPantallaPrincipal());
}

TEST_F(TableroLiveTest, EachMoveOfTheOtherPlayerHasItsEffect) {
    struct Caso {
        const char* texto;
        int puntos;
        bool cambioTurno;
        std::function<void(PantallaTableroLive*, int segundosAntes)> comprobar;
    };
    const Caso casos[] = {
        {"MASTIEMPO", 0, false,
         [](PantallaTableroLive* t, int antes) {
             EXPECT_EQ(t->segundos, antes + 30);
             EXPECT_TRUE(findLabelByText(Utilidades::obtenerCadenaIdioma("contratrio_comodin_tiempo", "leo")));
             EXPECT_FALSE(t->esMiTurno());
         }},
        {"ROBO", 0, false,
         [](PantallaTableroLive* t, int) {
             EXPECT_EQ(t->puntosActuales1, 0);
             EXPECT_EQ(t->puntosActuales2, 150);
             EXPECT_EQ(t->labelPuntos2->getString(), "150");
             EXPECT_TRUE(findLabelByText(Utilidades::obtenerCadenaIdioma("otro_robado_puntos", "leo")));
         }},
        {"COMODIN_VERDE_2", 0, false,
         [this](PantallaTableroLive* t, int) {
             EXPECT_TRUE(t->verdePuesto(2));
             EXPECT_TRUE(findLabelByText(Utilidades::obtenerCadenaIdioma("contratrio_comodin_verde", "leo")));
             // The letter itself is not shown here: the own turn's row holds only what is known.
             leo->como([&] { leo->listener.mandarMovimiento("CTURNO", 0, true); });
             entrega();
             EXPECT_EQ(filaActual(t), (Textos{"*", "p:V"}));
         }},
        {"COMODIN_NARANJA_r", 0, false,
         [this](PantallaTableroLive* t, int) {
             EXPECT_NE(t->letrasNaranjasVerdes.find('r'), std::string::npos);
             EXPECT_TRUE(findLabelByText(Utilidades::obtenerCadenaIdioma("contratrio_comodin_naranja", "leo")));
             // An orange r earns nothing here any more: "error" earns its e and its green r.
             leo->como([&] { leo->listener.mandarMovimiento("CTURNO", 0, true); });
             entrega();
             enviar(t, "error");
             EXPECT_EQ(t->puntosActuales1, 150 + 100 + 150);
         }},
        {"COMODIN_NARANJA_", 0, false,
         [](PantallaTableroLive* t, int) { EXPECT_EQ(t->letrasNaranjasVerdes.find('_'), std::string::npos); }},
        {"CTURNO", 0, true,
         [](PantallaTableroLive* t, int) {
             EXPECT_TRUE(muestra("fin_tiempo"));
             EXPECT_TRUE(t->esMiTurno());
             EXPECT_EQ(t->segundos, 31);
         }},
        {"@@@@@", 0, true,
         [](PantallaTableroLive* t, int) {
             EXPECT_TRUE(muestra("te_toca_jugar"));
             EXPECT_TRUE(t->esMiTurno());
         }},
        {"", 0, true,
         [](PantallaTableroLive* t, int) {
             EXPECT_TRUE(findLabelByText("Llega palabra vacia"));
             EXPECT_TRUE(t->esMiTurno());
         }},
        {"xyzzy", 250, true,
         [](PantallaTableroLive* t, int) {
             EXPECT_TRUE(findLabelByText(Utilidades::obtenerCadenaIdioma("inventado_palabra", "leo")));
             EXPECT_EQ(filasJugadas(t), Textos{"piano:VGGGV"}) << "no row";
             EXPECT_EQ(t->puntosActuales2, 0);
             EXPECT_TRUE(t->esMiTurno());
         }},
        {"GANADO", 700, true,
         [](PantallaTableroLive* t, int) {
             EXPECT_TRUE(findLabelByText("OUCH!!"));
             EXPECT_EQ(t->getPartida()->getPalabra(), std::string()) << "no word is read past the text";
             EXPECT_FALSE(t->tiempoEnMarcha());
         }},
        {"RENOVAR", 0, true,
         [](PantallaTableroLive* t, int) {
             EXPECT_TRUE(muestra("renovado_palabra"));
             EXPECT_EQ(t->getPartida()->getPalabra(), std::string());
         }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.texto);
        PantallaTableroLive* tablero = abrirLive();
        enviar(tablero, "piano");
        advance(2.5);
        const int antes = tablero->segundos;
        leo->como([&] { leo->listener.mandarMovimiento(caso.texto, caso.puntos, caso.cambioTurno); });
        entrega();
        caso.comprobar(tablero, antes);
        ObjPhoton::resetForTests();
    }
}

TEST_F(TableroLiveTest, PointsThatNoMoveCanEarnCountAsNone) {
    // The other player's points come as it sends them: the largest int, then a steal that adds
    // this board's points to them, would overflow.
    PantallaTableroLive* tablero = abrirLive();
    enviar(tablero, "piano");
    ASSERT_EQ(tablero->puntosActuales1, 150);
    leo->como([&] { leo->listener.mandarMovimiento("mosca", 2147483647, true); });
    entrega();
    EXPECT_EQ(tablero->puntosActuales2, 0);
    leo->como([&] { leo->listener.mandarMovimiento("ROBO", 0, false); });
    entrega();
    EXPECT_EQ(tablero->puntosActuales1, 0);
    EXPECT_EQ(tablero->puntosActuales2, 150);
    EXPECT_EQ(tablero->labelPuntos2->getString(), "150");
}

TEST_F(TableroLiveTest, AGuessArrivingOnTheOwnTurnChangesNothing) {
    PantallaTableroLive* tablero = abrirLive();
    leo->como([&] { leo->listener.mandarMovimiento("mosca", 100, true); });
    entrega();
    EXPECT_TRUE(filasJugadas(tablero).empty());
    EXPECT_EQ(tablero->puntosActuales2, 0);
    EXPECT_EQ(tablero->ronda, 0);
    EXPECT_EQ(letrasTecleadas(tablero), Textos{"P"});
}

TEST_F(TableroLiveTest, TheClockPulsesFromTenAndAtZeroEndsOnlyTheOwnTurn) {
    PantallaTableroLive* tablero = abrirLive();
    teclear(tablero, "ia");
    advance(21.05);
    EXPECT_EQ(tablero->labelTiempo->getString(), "10");
    EXPECT_GT(tablero->labelTiempo->getNumberOfRunningActions(), 0u);
    advance(10);
    EXPECT_EQ(rival->oidos, Textos{"CTURNO"});
    EXPECT_FALSE(tablero->esMiTurno());
    EXPECT_TRUE(muestra("le_toca_jugar"));
    EXPECT_TRUE(tablero->letrasPuestas.empty());
    EXPECT_FALSE(tablero->hayFilaActual());
    EXPECT_EQ(tablero->segundos, 31);
    acuerdan(tablero);
    // On leo's turn the clock only stops at 0: leo's own time-out moves the game on.
    advance(31.5);
    EXPECT_FALSE(tablero->tiempoEnMarcha());
    EXPECT_EQ(rival->oidos, Textos{"CTURNO"});
    rival->finTiempo();
    entrega();
    EXPECT_TRUE(tablero->esMiTurno());
    EXPECT_TRUE(tablero->tiempoEnMarcha());
    acuerdan(tablero);
}

TEST_F(TableroLiveTest, TheCheatReportEndsTheOwnTurnOnBothBoardsAlike) {
    PantallaTableroLive* tablero = abrirLive();
    enviar(tablero, "piano");
    rival->jugar("cesta");
    entrega();
    ASSERT_TRUE(tablero->esMiTurno());
    tablero->mandarDatosTrampas();
    entrega();
    EXPECT_EQ(rival->oidos.back(), "@@@@@");
    EXPECT_TRUE(muestra("trampas_live"));
    EXPECT_FALSE(tablero->esMiTurno());
    EXPECT_TRUE(tablero->letrasPuestas.empty());
    EXPECT_FALSE(tablero->hayFilaActual());
    EXPECT_EQ(tablero->ronda, 3);
    acuerdan(tablero);
    // Off turn it does nothing.
    tablero->mandarDatosTrampas();
    entrega();
    EXPECT_EQ(rival->oidos, (Textos{"piano", "@@@@@"}));
    rival->jugar("mundo");
    entrega();
    // Both boards are at turn 4: two letters.
    EXPECT_EQ(letrasTecleadas(tablero), (Textos{"P", "E"}));
    acuerdan(tablero);
}

TEST_F(TableroLiveTest, TheBackKeyAsksToLeaveClosesAPopupAndWaitsForTheLoadingIndicator) {
    Apertura apertura;
    apertura.comodines = 1;
    PantallaTableroLive* tablero = abrirLive(apertura);
    // A popup up: the back key closes it as its cancel button does.
    tap(tablero->botonesComodin[PantallaTableroBase::COMODIN_ROBO]);
    ASSERT_TRUE(tablero->hayPopup);
    backKey();
    advance(0.3);
    EXPECT_FALSE(tablero->hayPopup);
    EXPECT_EQ(tablero->getPartida()->numComodinRobo, 1);
    // The loading indicator up: nothing.
    tablero->mostrarCargando();
    backKey();
    advance(0.3);
    EXPECT_FALSE(tablero->hayPopup);
    tablero->ocultarCargando();
    // Nothing up: the question, whose acceptance leaves the room and opens the main screen.
    backKey();
    advance(0.3);
    EXPECT_TRUE(muestra("salir_partida"));
    EXPECT_EQ(tablero->accion, "ABANDONAR");
    EXPECT_TRUE(java().messagesNamed("ponerVisibleBanner").empty());
    tap(findByPicture("bt_verde.png"));
    advance(0.5);
    EXPECT_EQ(cloud->requestsOf<realtime::protocol::LeaveRoom>(idApp()).size(), 1u);
    EXPECT_TRUE(enPantallaPrincipal());
    const Textos oido = leo->tomar();
    EXPECT_NE(std::find(oido.begin(), oido.end(), "onAbandonado"), oido.end()) << "leo saw the app leave";
}

TEST_F(TableroLiveTest, AWordRequestThatFailsTwentyOneTimesEndsTheGameForThePlayer) {
    // The next word after a solve, and the replacement word of the 20th turn.
    for (bool renovacion : {false, true}) {
        SCOPED_TRACE(renovacion ? "replacement" : "next word");
        Apertura apertura;
        apertura.empiezoYo = !renovacion;
        PantallaTableroLive* tablero = abrirLive(apertura);
        const std::size_t peticiones = pedidasPalabras();
        const std::size_t salidas = cloud->requestsOf<realtime::protocol::LeaveRoom>().size();
        if (renovacion) {
            jugarDiecinueveTurnos(tablero);
            enviar(tablero, "noche");
        } else {
            enviar(tablero, "perro");
            advance(0.7);
        }
        for (int vez = 0; vez < 21; ++vez) {
            ASSERT_EQ(pedidasPalabras(), peticiones + static_cast<std::size_t>(vez) + 1) << vez;
            http().respondToAction("dame_palabra", R"({"correcto":"false","mensaje":"sin palabras"})");
            advance(0.1);
        }
        EXPECT_EQ(pedidasPalabras(), peticiones + 21);
        EXPECT_LT(http().pendingWithAction("dame_palabra"), 0);
        EXPECT_TRUE(findLabelByText("sin palabras"));
        EXPECT_TRUE(rival->siguiente.empty() && rival->renovada.empty());
        // Dismissing the alert leaves the room for the main screen.
        tap(findByPicture("bt_verde.png"));
        advance(0.5);
        EXPECT_EQ(cloud->requestsOf<realtime::protocol::LeaveRoom>().size(), salidas + 1);
        EXPECT_TRUE(enPantallaPrincipal());
        ObjPhoton::resetForTests();
    }
}

TEST_F(TableroLiveTest, AJokerWonByTheOwnRowIsDrawnWhenTheTurnPasses) {
    Apertura apertura;
    apertura.posComodin = 1;
    PantallaTableroLive* tablero = abrirLive(apertura);
    // The e at 1 uncovers the star.
    enviar(tablero, "pesar");
    PartidaLive* partida = tablero->getPartida();
    EXPECT_EQ(
        partida->numComodinTiempo + partida->numComodinVerde + partida->numComodinNaranja + partida->numComodinRobo, 1);
    EXPECT_TRUE(tablero->miComodinDescubierto);
    EXPECT_FALSE(tablero->comodinConseguido);
    EXPECT_EQ(rival->oidos, Textos{"pesar"}) << "the other player is not told";
    // Leo's board saw the star go without winning it.
    EXPECT_TRUE(rival->saber.miComodinDescubierto);
    EXPECT_FALSE(rival->saber.comodinConseguido);
}

TEST_F(TableroLiveTest, AJokerQuestionStillUpWhenTheTimeRunsOutIsClosed) {
    Apertura apertura;
    apertura.comodines = 1;
    PantallaTableroLive* tablero = abrirLive(apertura);
    tap(tablero->botonesComodin[PantallaTableroBase::COMODIN_VERDE]);
    ASSERT_TRUE(muestra("quieres_usar_comodin_verde"));
    advance(31.1);
    EXPECT_EQ(rival->oidos, Textos{"CTURNO"});
    EXPECT_FALSE(muestra("quieres_usar_comodin_verde"));
    EXPECT_EQ(tablero->getPartida()->numComodinVerde, 1);
    EXPECT_EQ(tablero->accion, "");
    acuerdan(tablero);
}

TEST_F(TableroLiveTest, ARecordThatCannotBePlayedLeavesTheRoomForTheMainScreen) {
    Apertura apertura;
    apertura.palabra = "per";
    PantallaTableroLive* tablero = abrirLive(apertura);
    ASSERT_NE(tablero, nullptr);
    EXPECT_FALSE(tablero->tableroActivo);
    advance(0.5);
    EXPECT_EQ(cloud->requestsOf<realtime::protocol::LeaveRoom>(idApp()).size(), 1u);
    EXPECT_TRUE(enPantallaPrincipal());
}

TEST_F(TableroLiveTest, APictureOfABoardMidWord) {
    Apertura apertura;
    apertura.comodines = 1;
    PantallaTableroLive* tablero = abrirLive(apertura);
    enviar(tablero, "piano");
    rival->jugar("cesta");
    entrega();
    enviar(tablero, "poner");
    rival->jugar("mundo");
    entrega();
    teclear(tablero, "rr");
    // The notices have faded.
    advance(2.5);
    acuerdan(tablero);
    saveShot();
}

TEST_F(TableroLiveTest, TheBoardsRequestsAreAnsweredByTheDevelopmentServer) {
    ServidorEnProceso servidor;
    // The next word after a solve.
    PantallaTableroLive* tablero = abrirLive();
    enviar(tablero, "perro");
    advance(0.7);
    const std::string siguiente = servidor.responder("dame_palabra");
    EXPECT_TRUE(ServidorEnProceso::aceptada(siguiente)) << siguiente;
    entrega();
    EXPECT_TRUE(PalabraEnJuego::esPalabraDeJuego(rival->siguiente)) << rival->siguiente;
    EXPECT_EQ(tablero->getPartida()->getPalabra(), rival->siguiente);
    ObjPhoton::resetForTests();

    // The replacement word of the 20th turn.
    Apertura apertura;
    apertura.empiezoYo = false;
    tablero = abrirLive(apertura);
    jugarDiecinueveTurnos(tablero);
    enviar(tablero, "noche");
    const std::string nueva = servidor.responder("dame_palabra");
    EXPECT_TRUE(ServidorEnProceso::aceptada(nueva)) << nueva;
    entrega();
    EXPECT_TRUE(PalabraEnJuego::esPalabraDeJuego(rival->renovada)) << rival->renovada;
    EXPECT_TRUE(muestra("renovado_palabra"));
}

}  // namespace
}  // namespace torvi_test
