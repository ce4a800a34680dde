#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounts/PantallaMenu.h"
#include "core/records/PartidaLive.h"
#include "core/store/BDLocal.h"
#include "lobby/PantallaPrincipal.h"
#include "platform/engine/base/Liveness.h"
#include "platform/engine/scene/Director.h"
#include "platform/realtime/Client.h"
#include "platform/realtime/ClientState.h"
#include "platform/realtime/Protocol.h"
#include "platform/realtime/RoomOptions.h"
#include "play/boards/EntornoJuegoBase.h"
#include "play/boards/TableroPrueba.h"
#include "play/session/ListenerPartidas.h"
#include "play/session/LoadBalancingListener.h"
#include "play/session/ObjPhoton.h"
#include "support/Frames.h"
#include "support/LogCapture.h"
#include "support/SceneDriver.h"
#include "support/WidgetDriver.h"

namespace torvi_test {
namespace {

using Lineas = std::vector<std::string>;

class JuegoBaseTest : public EntornoJuegoBase {};

TEST_F(JuegoBaseTest, TheGameEventsReachARealTimeScreen) {
    TableroPrueba* tablero = abrirEnSala();
    comoLeo([&] {
        leo->listener.mandarEmpezarPalabra();
        leo->listener.mandarMovimiento("casas", 100, true);
        leo->listener.mandarRevancha(false);
    });
    EXPECT_EQ(tablero->tomar(), (Lineas{"empezarPalabra", "gestionarMovimiento casas 100 1", "llegaRevancha 0"}));

    cloud->dropConnection(leo->id());
    advance(0.1);
    EXPECT_TRUE(tablero->rivalDesconectado);
    EXPECT_EQ(tablero->tomar(), Lineas{"desconectado"});
    leoVuelve();
    EXPECT_EQ(tablero->tomar(), Lineas{"reconectado"});
    tablero->descartarAlerta();

    cloud->dropConnection(idApp());
    advance(0.1);
    EXPECT_TRUE(tablero->yoDesconectado);
    // Connected again at once: the game may go on.
    EXPECT_EQ(tablero->tomar(), (Lineas{"desconectado", "reconectado"}));
}

TEST_F(JuegoBaseTest, AScreenThatIsNotRealTimeIgnoresEveryCallbackButTheOtherLeaving) {
    TableroPrueba* tablero = abrirEnSala(2, false);
    comoLeo([&] {
        leo->listener.mandarEmpezarPalabra();
        leo->listener.mandarMovimiento("casas", 100, true);
        leo->listener.mandarRevancha(true);
    });
    cloud->dropConnection(leo->id());
    advance(16);
    leoVuelve();
    EXPECT_EQ(tablero->tomar(), Lineas{});
    EXPECT_FALSE(tablero->hayPopup);
    EXPECT_FALSE(tablero->rivalDesconectado);
    EXPECT_TRUE(http().requests().empty());

    // The own leave finishing takes the screen nowhere.
    app()->abandonRoom();
    advance(0.1);
    EXPECT_FALSE(enPantallaPrincipal());
    // The own connection lost: no popup, no new connection.
    cloud->dropConnection(idApp());
    advance(0.1);
    EXPECT_FALSE(tablero->yoDesconectado);
    EXPECT_FALSE(tablero->hayPopup);
    EXPECT_EQ(conexiones(), 1u);

    // The other player leaving is handled on every game screen.
    TableroPrueba* otro = abrirEnSala(2, false);
    comoLeo([&] { leo->listener.abandonRoom(); });
    EXPECT_EQ(otro->accion, "SALIR");
    EXPECT_TRUE(muestra("contrario_salido"));
}

TEST_F(JuegoBaseTest, TheOtherPlayerLeavingInRoundTwoEndsTheGameWithoutTheServer) {
    TableroPrueba* tablero = abrirEnSala(2);
    comoLeo([&] { leo->listener.abandonRoom(); });
    EXPECT_TRUE(muestra("contrario_salido"));
    EXPECT_TRUE(findByPicture("alerta_borrar_partida.png"));
    EXPECT_EQ(tablero->accion, "SALIR");
    EXPECT_TRUE(http().requests().empty());

    // Dismissing it leaves the room under the loading indicator; the end of the leave opens
    // the main screen.
    engine::WeakRef<TableroPrueba> vivo(tablero);
    tap(findByPicture("bt_verde.png"));
    for (int frame = 0; frame < 30 && abandonos() == 0; ++frame) frames(1);
    EXPECT_EQ(abandonos(), 1u);
    ASSERT_TRUE(vivo) << "the screen waits for the end of the leave";
    EXPECT_TRUE(vivo->hayCargando);
    advance(0.2);
    EXPECT_TRUE(enPantallaPrincipal());
    EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_ID_ROOM), "");
}

TEST_F(JuegoBaseTest, TheOtherPlayerLeavingTakesAQuestionUpAwayAndSaysSo) {
    for (int ronda : {2, 3}) {
        SCOPED_TRACE(ronda);
        TableroPrueba* tablero = abrirEnSala(ronda);
        // The player is being asked whether to leave when the other player leaves.
        tablero->accion = "ABANDONAR";
        tablero->mostrarAlertaConfirmacion("salir_partida", "", "", "");
        ASSERT_TRUE(muestra("salir_partida"));
        comoLeo([&] { leo->listener.abandonRoom(); });
        EXPECT_FALSE(muestra("salir_partida"));
        if (ronda >= 3) {
            // First the report of the abandoned game, with a question up again meanwhile.
            tablero->mostrarAlertaConfirmacion("salir_partida", "", "", "");
            http().respondToAction("dame_palabra", R"({"correcto":"true"})");
            advance(0.1);
            EXPECT_FALSE(muestra("salir_partida"));
        }
        EXPECT_TRUE(muestra("contrario_salido"));
        EXPECT_EQ(tablero->accion, "SALIR");
        // Closing it leaves the room for the main screen.
        tap(findByPicture("bt_verde.png"));
        advance(0.5);
        EXPECT_TRUE(enPantallaPrincipal());
        ObjPhoton::resetForTests();
    }
}

TEST_F(JuegoBaseTest, TheOtherPlayerLeavingFromRoundThreeReportsTheGameOnce) {
    TableroPrueba* tablero = abrirEnSala(3);
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_UID, "dispositivo-1");
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_TOKEN, "ficha-1");
    PartidaLive* partida = tablero->getPartida();
    partida->agregarPuntosPartida1(150);
    partida->agregarPuntosPartida2(0);
    partida->agregarPuntosPartida1(300);
    partida->agregarPuntosPartida2(450);
    partida->agregarPalabra("casas");
    partida->agregarPalabra("barco");
    // A number kept as a text, as a record from another phone may hold it.
    partida->getDocumento()["puntosPartida1"][1].SetString("300", partida->getAllocator());

    comoLeo([&] { leo->listener.abandonRoom(); });
    ASSERT_EQ(http().requests().size(), 1u);
    EXPECT_EQ(http().last().body,
              R"({"idUsuario":7,"idJugador2":9,"idioma":"es","accion":"dame_palabra","ronda":4,"abandono":1,)"
              R"("puntosPartida1":[150,300],"puntosPartida2":[0,450],"palabras":["casas","barco","perro"],)"
              R"("version":"1","deviceID":"dispositivo-1","token":"ficha-1"})");
    EXPECT_EQ(partida->getRonda(), 5);
    EXPECT_TRUE(tablero->hayCargando);

    // Whatever the reply (here none at all), the game is over for the player.
    http().fail();
    advance(0.1);
    EXPECT_FALSE(tablero->hayCargando);
    EXPECT_TRUE(muestra("contrario_salido"));
    EXPECT_EQ(tablero->accion, "SALIR");
    EXPECT_EQ(http().requests().size(), 1u);
}

TEST_F(JuegoBaseTest, AnInactiveOpponentWhoComesBackWithinTheWait) {
    TableroPrueba* tablero = abrirEnSala(4);
    cloud->dropConnection(leo->id());
    advance(0.1);
    EXPECT_TRUE(tablero->rivalDesconectado);
    EXPECT_TRUE(muestra("usuario_perdido_conexion"));
    EXPECT_EQ(tablero->tomar(), Lineas{"desconectado"});
    auto eventos = cloud->requestsOf<realtime::protocol::RaiseEvent>(idApp());
    ASSERT_EQ(eventos.size(), 1u);
    EXPECT_EQ(eventos[0].code, LoadBalancingListener::EVENTO_PING);

    advance(10);
    leoVuelve();
    EXPECT_FALSE(tablero->rivalDesconectado);
    EXPECT_FALSE(muestra("usuario_perdido_conexion"));
    EXPECT_TRUE(muestra("usuario_reconexion"));
    EXPECT_TRUE(findByPicture("alerta_nueva_partida.png"));
    EXPECT_EQ(tablero->tomar(), Lineas{"reconectado"}) << "the connection popup went without onCancel";

    // The end of the wait changes nothing.
    advance(6);
    EXPECT_TRUE(http().requests().empty());
    EXPECT_TRUE(muestra("usuario_reconexion"));
    EXPECT_EQ(tablero->getPartida()->getRonda(), 4);
}

TEST_F(JuegoBaseTest, AnIAmHereFromAPlayerWhoNeverWentChangesNothing) {
    // Event 6 says that the other player is back: from a player who was never seen to go, it
    // would take away the popup up (here a question) and say that the player came back.
    TableroPrueba* tablero = abrirEnSala(2);
    tablero->mostrarAlertaConfirmacion("desea_jugar_con", "alerta_nueva_partida.png", "leo", "");
    advance(0.5);
    ASSERT_TRUE(muestra("desea_jugar_con"));
    comoLeo([&] { leo->listener.mandarRejoin(); });
    EXPECT_TRUE(muestra("desea_jugar_con"));
    EXPECT_FALSE(muestra("usuario_reconexion"));
    EXPECT_TRUE(tablero->tomar().empty());
}

TEST_F(JuegoBaseTest, AnInactiveOpponentIsGivenUpAfterFifteenSeconds) {
    struct Caso {
        int ronda;
        bool informe;
    };
    for (const Caso& caso : {Caso{2, false}, Caso{4, true}}) {
        SCOPED_TRACE(caso.ronda);
        TableroPrueba* tablero = abrirEnSala(caso.ronda);
        const std::size_t antes = http().requests().size();
        cloud->dropConnection(leo->id());
        advance(14.8);
        EXPECT_TRUE(muestra("usuario_perdido_conexion"));
        advance(0.3);
        EXPECT_FALSE(muestra("usuario_perdido_conexion"));
        EXPECT_EQ(http().requests().size() - antes, caso.informe ? 1u : 0u);
        if (caso.informe) {
            EXPECT_NE(http().last().body.find(R"("ronda":4,"abandono":1)"), std::string::npos);
            http().respond(200, R"({"correcto":"false"})");
            advance(0.1);
        }
        EXPECT_TRUE(muestra("usuario_desconexion"));
        EXPECT_TRUE(findByPicture("alerta_sin_conexion.png"));
        EXPECT_EQ(tablero->accion, "DESCONECTADO");
        // The next case starts with a client of its own.
        ObjPhoton::resetForTests();
    }
}

TEST_F(JuegoBaseTest, AScreenThatOpensWhileTheOpponentIsAwayWaitsForItToo) {
    TableroPrueba* tablero = abrirEnSala(2);
    cloud->dropConnection(leo->id());
    advance(0.1);
    EXPECT_TRUE(tablero->rivalDesconectado);
    // The game moves on to its next screen within the wait, which goes with the old screen.
    advance(5);
    TableroPrueba* siguiente = abrirTablero("perro", 2, 2, true);
    EXPECT_TRUE(siguiente->rivalDesconectado);
    EXPECT_TRUE(muestra("usuario_perdido_conexion"));
    EXPECT_EQ(siguiente->tomar(), Lineas{"desconectado"});
    EXPECT_EQ(cloud->requestsOf<realtime::protocol::RaiseEvent>(idApp()).back().code,
              LoadBalancingListener::EVENTO_PING);
    advance(15.2);
    EXPECT_TRUE(muestra("usuario_desconexion"));
    EXPECT_EQ(siguiente->accion, "DESCONECTADO");

    // With the other player present, or the game over, a new screen just shows.
    ObjPhoton::resetForTests();
    abrirEnSala(2);
    TableroPrueba* presente = abrirTablero("perro", 2, 2, true);
    EXPECT_FALSE(presente->rivalDesconectado);
    EXPECT_FALSE(presente->hayPopup);
}

TEST_F(JuegoBaseTest, ABotScreenReportsAGivenUpGameAndGoesHomeOnAnyReply) {
    TableroPrueba* tablero = abrirTablero("perro", 2, 3, false);
    tablero->getPartida()->setRonda(5);
    tablero->mandarPalabraFin();
    ASSERT_EQ(http().requests().size(), 1u);
    const std::string& cuerpo = http().last().body;
    EXPECT_NE(cuerpo.find(R"("ronda":4,"abandonoAuto":1,)"), std::string::npos) << cuerpo;
    EXPECT_EQ(cuerpo.find(R"("abandono")"), std::string::npos);
    http().respond(500, "no es json");
    advance(0.1);
    EXPECT_TRUE(enPantallaPrincipal());
}

TEST_F(JuegoBaseTest, OnceTheGameIsOverTheOtherPlayerLeavingIsIgnored) {
    TableroPrueba* tablero = abrirEnSala(2);
    tablero->partidaTerminada = true;
    comoLeo([&] { leo->listener.abandonRoom(); });
    EXPECT_FALSE(tablero->hayPopup);
    EXPECT_EQ(tablero->accion, "");

    // The end of the own leave disconnects instead of going home, and nothing reconnects.
    tablero->accion = "ABANDONAR";
    tablero->onConfirmar();
    advance(0.2);
    EXPECT_FALSE(enPantallaPrincipal());
    EXPECT_EQ(abandonos(), 1u);
    EXPECT_FALSE(cloud->isConnected(idApp()));
    EXPECT_EQ(conexiones(), 1u);
}

TEST_F(JuegoBaseTest, TheOtherPlayerLeavingWhileTheWaitingPopupIsUp) {
    TableroPrueba* tablero = abrirEnSala(2);
    tablero->mostrarAlertaLobby("leo", "");
    ASSERT_TRUE(tablero->hayPopupLobby);
    engine::WeakRef<TableroPrueba> vivo(tablero);
    leo->como([&] { leo->listener.abandonRoom(); });
    for (int frame = 0; frame < 30 && abandonos() == 0; ++frame) frames(1);
    ASSERT_TRUE(vivo) << "the screen waits for the end of the leave";
    EXPECT_FALSE(vivo->hayPopupLobby);
    EXPECT_FALSE(vivo->getChildByTag(Alertas::TAG_ALERTA_ESPERA));
    EXPECT_TRUE(muestra("rechazo_partida"));
    EXPECT_EQ(abandonos(), 1u);
    // The leave finishes and the player is home.
    advance(0.2);
    EXPECT_TRUE(enPantallaPrincipal());

    // The connection popup carries the same tag, but it is no waiting popup: the game's own
    // leaving applies, its alert in place of the connection popup, and the leave waits for the
    // player.
    TableroPrueba* otro = abrirEnSala(2);
    otro->mostrarAlertaConexion("yo_perdido_conexion");
    comoLeo([&] { leo->listener.abandonRoom(); });
    EXPECT_EQ(otro->accion, "SALIR");
    EXPECT_FALSE(muestra("yo_perdido_conexion"));
    EXPECT_TRUE(muestra("contrario_salido"));
    EXPECT_EQ(abandonos(), 1u);
}

TEST_F(JuegoBaseTest, LeavingWhenTheClientIsInNoRoomGoesHomeAtOnce) {
    for (const char* accion : {"SALIR", "DESCONECTADO"}) {
        TableroPrueba* tablero = abrirTablero("perro", 2, 2, true);
        tablero->accion = accion;
        tablero->onCancel();
        EXPECT_FALSE(tablero->hayCargando) << accion;
        advance(0.1);
        EXPECT_TRUE(enPantallaPrincipal()) << accion;
    }
    TableroPrueba* tablero = abrirTablero("perro", 2, 2, true);
    tablero->accion = "ABANDONAR";
    tablero->onConfirmar();
    advance(0.1);
    EXPECT_TRUE(enPantallaPrincipal());

    // "RECUPERAR" goes home at once; the joker texts are not the base's.
    tablero = abrirTablero("perro", 2, 2, true);
    tablero->accion = "COMODIN_VERDE";
    tablero->onCancel();
    advance(0.1);
    EXPECT_FALSE(enPantallaPrincipal());
    tablero->accion = "RECUPERAR";
    tablero->onCancel();
    advance(0.1);
    EXPECT_TRUE(enPantallaPrincipal());
}

TEST_F(JuegoBaseTest, TheLocalConnectionLostConnectsAgainEveryTime) {
    TableroPrueba* tablero = abrirEnSala(2);
    cloud->dropConnection(idApp());
    advance(0.1);
    EXPECT_TRUE(tablero->yoDesconectado);
    EXPECT_TRUE(muestra("yo_perdido_conexion"));
    EXPECT_EQ(conexiones(), 2u);
    EXPECT_TRUE(cloud->isConnected(idApp()));
    // While the service cannot be reached every connection error connects again.
    cloud->setReachable(idApp(), false);
    advance(0.2);
    EXPECT_GE(conexiones(), 4u);
    cloud->setReachable(idApp(), true);
    advance(0.2);
    EXPECT_TRUE(cloud->isConnected(idApp()));
    EXPECT_TRUE(tablero->yoDesconectado) << "never cleared on the same screen";
}

TEST_F(JuegoBaseTest, ACallbackAfterTheScreenWasReplacedDoesNothing) {
    TableroPrueba* viejo = abrirEnSala(3);
    PartidaLive* partida = viejo->getPartida();
    partida->retain();
    cloud->dropConnection(leo->id());
    advance(0.1);
    // A new game screen binds the slots before the old one goes.
    PartidaLive* otra = nuevaPartida("barco", 2, 3);
    auto* nuevo = open<TableroPrueba>(TableroPrueba::createScene(otra));
    otra->release();
    leoVuelve();
    comoLeo([&] { leo->listener.mandarMovimiento("casas", 0, true); });
    // The new screen found the other player away and paused for it too.
    EXPECT_EQ(nuevo->tomar(), (Lineas{"desconectado", "reconectado", "gestionarMovimiento casas 0 1"}));
    // The old screen's wait died with it, and the new one's ended with the return: nothing is
    // reported 15 s on.
    advance(15);
    EXPECT_TRUE(http().requests().empty());
    EXPECT_EQ(partida->getRonda(), 3);
    partida->release();

    // Once no game screen holds the slots, the events are dropped.
    boot(PantallaPrincipal::createScene(0, nullptr));
    LogCapture log;
    comoLeo([&] { leo->listener.abandonRoom(); });
    EXPECT_TRUE(log.contains("se va")) << "the event arrived";
    EXPECT_FALSE(log.contains("onAbandonado"));

    // A reply that comes after its screen went is dropped too.
    TableroPrueba* bot = abrirTablero("perro", 2, 3, false);
    bot->mandarPalabraFin();
    boot(PantallaPrincipal::createScene(0, nullptr));
    engine::Scene* casa = engine::Director::getInstance().getRunningScene();
    http().respond(200, R"({"correcto":"true"})");
    advance(0.1);
    EXPECT_EQ(engine::Director::getInstance().getRunningScene(), casa);
}

TEST_F(JuegoBaseTest, AScreenThatGoesEmptiesOnlyWhatStillHoldsItsBindings) {
    TableroPrueba* primero = abrirTablero();
    LoadBalancingListener* l = app();
    EXPECT_TRUE(l->onMovimiento.isBoundBy(*primero));
    EXPECT_TRUE(l->onUnido.isBoundBy(*primero));
    EXPECT_FALSE(l->onEmpezar.isBound()) << "event 2 is not the base's";
    primero->instalarListenerPartidas()->onNoRandom.bind(*primero, [] {});

    // A second screen, built while the first lives, takes the slots and installs its road.
    PartidaLive* partida = nuevaPartida();
    auto* segundo = new TableroPrueba();
    segundo->init(partida, true);
    partida->release();
    ListenerPartidas* suyo = segundo->instalarListenerPartidas();
    suyo->onEsperando.bind(*segundo, [] {});
    // A screen that binds no real-time slot of its own takes the first screen's place.
    boot(PantallaMenu::createScene());
    EXPECT_TRUE(l->onAbandonado.isBoundBy(*segundo)) << "the first screen went, the newer bindings stay";
    EXPECT_TRUE(l->onUnido.isBoundBy(*segundo));
    EXPECT_EQ(l->getListenerPartidas(), suyo);
    // Every screen's base took the connection-lost slot for its log-only handler.
    EXPECT_TRUE(l->onPerdidoConexion.isBoundBy(PantallaBase::propietarioSinPantalla()));

    segundo->release();
    for (bool ligado : {l->onAbandonado.isBound(), l->onAbandonadoYo.isBound(), l->onDesconectado.isBound(),
                        l->onRejoin.isBound(), l->onMovimiento.isBound(), l->onRevancha.isBound(),
                        l->onEmpezarPalabra.isBound(), l->onConectado.isBound(), l->onUnido.isBound()})
        EXPECT_FALSE(ligado);
    EXPECT_TRUE(l->onPerdidoConexion.isBound());
    EXPECT_EQ(l->getListenerPartidas(), nullptr);
}

}  // namespace
}  // namespace torvi_test
