#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounts/PantallaMenu.h"
#include "core/records/PartidaLive.h"
#include "core/store/BDLocal.h"
#include "platform/realtime/Cloud.h"
#include "platform/realtime/ErrorCode.h"
#include "platform/realtime/Protocol.h"
#include "platform/realtime/RoomOptions.h"
#include "play/boards/EntornoJuegoBase.h"
#include "play/boards/PantallaTableroLive.h"
#include "play/boards/TableroPrueba.h"
#include "play/rounds/PantallaPartidaLive.h"
#include "play/session/LoadBalancingListener.h"
#include "play/session/ObjPhoton.h"
#include "support/FakeHttp.h"
#include "support/Frames.h"
#include "support/SceneDriver.h"
#include "support/WidgetDriver.h"

namespace torvi_test {
namespace {

using Lineas = std::vector<std::string>;
using realtime::Cloud;
using realtime::protocol::CreateRoom;
using realtime::protocol::JoinRandomRoom;
using realtime::protocol::RaiseEvent;

class ReconexionTest : public EntornoJuegoBase {
protected:
    void SetUp() override {
        EntornoJuegoBase::SetUp();
        BDLocal::setStringForKey(BDLocal::IDIOMA_PANEL, "es");
    }

    // The events of that code the app raised (the removals from the room's cache left out).
    std::size_t eventos(int codigo) const {
        std::size_t n = 0;
        for (const RaiseEvent& e : cloud->requestsOf<RaiseEvent>(idApp()))
            if (e.code == codigo && e.options.eventCaching != realtime::EventCaching::RemoveFromRoomCache) ++n;
        return n;
    }
    // Frames until the screen has taken a road after the client connected (its matchmaking
    // callbacks are installed); at most one second.
    static void hastaElCamino() {
        for (int i = 0; i < 60 && !app()->getListenerPartidas(); ++i) frames(1);
        ASSERT_NE(app()->getListenerPartidas(), nullptr) << "no road was taken";
    }
    // The test board of a finished real-time game whose id is 123 (its room was left), with
    // the client not connected yet.
    TableroPrueba* abrirFinDePartida() {
        TableroPrueba* tablero = abrirTablero("perro", 2, 5);
        tablero->getPartida()->reemplazarEntero("idPartida", 123);
        tablero->partidaTerminada = true;
        return tablero;
    }
    // A new player seated with the app in a room the app made (the app is number 1, the
    // master), both connected.
    Jugador& sentarComoMaster(const std::string& nombre) {
        conectarApp();
        Jugador& otro = peer(nombre);
        otro.conectar();
        realtime::RoomOptions opciones;
        opciones.maxPlayers = 2;
        opciones.playerTtl = LoadBalancingListener::PLAYER_TTL;
        EXPECT_TRUE(cloud->seat("sala-" + nombre, opciones, {idApp(), otro.id()}, {"ana", nombre}));
        app()->service();
        otro.servicio();
        otro.tomar();
        return otro;
    }
    // The test board of a game in round 2 in a room made by leo (number 1) that outlives its
    // last active member for a while, as the game's rooms do.
    TableroPrueba* abrirEnSalaQueDura() {
        conectarApp();
        TableroPrueba* tablero = abrirTablero("perro", 2, 2);
        sala = "sala-larga";
        leo = &peer("leo");
        leo->conectar();
        realtime::RoomOptions opciones;
        opciones.maxPlayers = 2;
        opciones.playerTtl = LoadBalancingListener::PLAYER_TTL;
        opciones.emptyRoomTtl = LoadBalancingListener::EMPTY_ROOM_TTL;
        EXPECT_TRUE(cloud->seat(sala, opciones, {leo->id(), idApp()}, {"leo", "ana"}));
        advance(0.1);
        tablero->tomar();
        leo->tomar();
        return tablero;
    }
    // The real-time board of a game in round 2 on the word "perro".
    PantallaTableroLive* abrirTableroLive() {
        PartidaLive* partida = nuevaPartida("perro", 2, 2);
        auto* tablero = open<PantallaTableroLive>(PantallaTableroLive::createScene(partida));
        partida->release();
        return tablero;
    }
    // The room's player list as "number:name", the inactive ones marked with "*".
    std::vector<std::string> miembros(const std::string& nombre) const {
        std::vector<std::string> salida;
        if (const Cloud::RoomState* room = cloud->findRoom(nombre))
            for (const Cloud::Actor& a : room->actors)
                salida.push_back(std::to_string(a.number) + ":" + a.name + (a.active ? "" : "*"));
        return salida;
    }
};

TEST_F(ReconexionTest, AfterItsConnectionDroppedTheScreenRejoinsTheRoomUnderItsOwnNumberAndTheGameGoesOn) {
    TableroPrueba* tablero = abrirEnSala(2);
    ASSERT_EQ(miembros(sala), (Lineas{"1:leo", "2:ana"}));

    cloud->dropConnection(idApp());
    hastaElCamino();
    EXPECT_TRUE(tablero->yoDesconectado);
    EXPECT_TRUE(muestra("yo_perdido_conexion"));
    EXPECT_EQ(tablero->tomar(), (Lineas{"desconectado", "reconectado"})) << "the connection is back at once";
    EXPECT_EQ(miembros(sala), (Lineas{"1:leo", "2:ana*"}));
    // While the app is away leo presses play: the event waits in the room's cache.
    leo->como([&] { leo->listener.mandarEmpezarPalabra(); });

    // The stored room is joined one second after the connection, not before.
    advance(0.95);
    EXPECT_EQ(leo->tomar(), Lineas{"onDesconectado"});
    EXPECT_EQ(unionesPorNombre(), 0u);
    advance(0.1);
    ASSERT_EQ(unionesPorNombre(), 1u);
    EXPECT_EQ(cloud->requestsOf<realtime::protocol::JoinRoom>(idApp())[0].roomName, sala);
    advance(0.1);
    EXPECT_EQ(miembros(sala), (Lineas{"1:leo", "2:ana"})) << "the same number, active again";
    EXPECT_FALSE(tablero->hayPopup);
    EXPECT_FALSE(muestra("yo_perdido_conexion"));
    EXPECT_EQ(tablero->accion, "PARTIDA_TR");
    EXPECT_EQ(eventos(LoadBalancingListener::EVENTO_REJOIN), 1u);
    // The popup went without a result; leo's cached press arrives after the join.
    EXPECT_EQ(tablero->tomar(), Lineas{"empezarPalabra"});
    EXPECT_EQ(leo->tomar(), Lineas{"onRejoin 1"});

    // The game goes on both ways.
    comoLeo([&] { leo->listener.mandarMovimiento("casas", 100, true); });
    EXPECT_EQ(tablero->tomar(), Lineas{"gestionarMovimiento casas 100 1"});
    app()->mandarMovimiento("barco", 150, true);
    advance(0.1);
    EXPECT_EQ(leo->tomar(), Lineas{"onMovimiento barco 150 1"});
    EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_ID_ROOM), sala);
}

TEST_F(ReconexionTest, AnOpponentWhoWentAwayMeanwhileIsWaitedForAfterTheRejoin) {
    TableroPrueba* tablero = abrirEnSalaQueDura();
    cloud->setReachable(idApp(), false);
    advance(0.1);
    // While the app cannot reach the service, leo's connection breaks too.
    cloud->dropConnection(leo->id());
    advance(0.5);
    EXPECT_FALSE(tablero->rivalDesconectado) << "the app heard nothing of it";
    cloud->setReachable(idApp(), true);
    hastaElCamino();
    advance(1.2);
    EXPECT_EQ(miembros(sala), (Lineas{"1:leo*", "2:ana"}));
    EXPECT_EQ(tablero->accion, "PARTIDA_TR");
    EXPECT_TRUE(tablero->rivalDesconectado);
    EXPECT_TRUE(muestra("usuario_perdido_conexion"));
    advance(15.2);
    EXPECT_TRUE(muestra("usuario_desconexion"));
    EXPECT_EQ(tablero->accion, "DESCONECTADO");
}

TEST_F(ReconexionTest, AnOpponentWhoLeftMeanwhileIsReportedGoneAfterTheRejoin) {
    TableroPrueba* tablero = abrirEnSalaQueDura();
    cloud->setReachable(idApp(), false);
    advance(0.1);
    comoLeo([&] { leo->listener.abandonRoom(); });
    cloud->setReachable(idApp(), true);
    hastaElCamino();
    advance(1.2);
    EXPECT_EQ(miembros(sala), (Lineas{"2:ana"})) << "the join succeeded, into a room of one";
    advance(1);
    EXPECT_FALSE(muestra("yo_perdido_conexion"));
    EXPECT_TRUE(muestra("contrario_salido"));
    EXPECT_EQ(tablero->accion, "SALIR");
    tap(findByPicture("bt_verde.png"));
    advance(0.5);
    EXPECT_TRUE(enPantallaPrincipal());
}

TEST_F(ReconexionTest, ARejoinAfterTheGameWasGivenUpLeavesItsEndInView) {
    TableroPrueba* tablero = abrirEnSalaQueDura();
    tablero->getPartida()->setRonda(4);
    cloud->dropConnection(leo->id());
    advance(14.9);
    // The app's own link goes just before the wait for leo ends; the game is reported given up.
    cloud->setReachable(idApp(), false);
    advance(0.3);
    http().respondToAction("dame_palabra", R"({"correcto":"true"})");
    advance(0.1);
    EXPECT_TRUE(muestra("usuario_desconexion"));
    EXPECT_EQ(tablero->accion, "DESCONECTADO");

    cloud->setReachable(idApp(), true);
    hastaElCamino();
    advance(1.2);
    EXPECT_EQ(miembros(sala), (Lineas{"1:leo*", "2:ana"})) << "the room was joined again";
    EXPECT_TRUE(muestra("usuario_desconexion")) << "the end of the game stays in view";
    EXPECT_EQ(tablero->accion, "DESCONECTADO");
    tap(findByPicture("bt_verde.png"));
    advance(0.5);
    EXPECT_TRUE(enPantallaPrincipal());
}

TEST_F(ReconexionTest, TheScreenThatLostTheConnectionGivesUpAtTheFirstRefusedJoin) {
    // "unknown actor": the service still holds the old connection; any other answer of -1: the
    // join failed. Either way this screen ends the game.
    for (const char* respuesta : {"unknown actor ana", "game closed for ana"}) {
        SCOPED_TRACE(respuesta);
        TableroPrueba* tablero = abrirEnSala(2);
        cloud->dropConnection(idApp());
        hastaElCamino();
        tablero->tomar();
        cloud->forceNextResult(Cloud::Operation::JoinRoom, realtime::ErrorCode::OPERATION_FAILED, respuesta, idApp());
        advance(1.2);
        EXPECT_EQ(unionesPorNombre(), 1u);
        EXPECT_FALSE(muestra("yo_perdido_conexion"));
        EXPECT_TRUE(muestra("usuario_desconexion"));
        EXPECT_TRUE(findByPicture("alerta_sin_conexion.png"));
        EXPECT_EQ(tablero->accion, "RECUPERAR");
        EXPECT_FALSE(tablero->hayCargando);
        // The dead room is forgotten: no later game screen tries it again.
        EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_ID_ROOM), "");
        advance(2);
        EXPECT_EQ(unionesPorNombre(), 1u) << "no retry";

        // Closing the alert opens the main screen at once, with no leave.
        tap(findByPicture("bt_verde.png"));
        advance(0.3);
        EXPECT_TRUE(enPantallaPrincipal());
        EXPECT_EQ(abandonos(), 0u);
        ObjPhoton::resetForTests();
    }
}

TEST_F(ReconexionTest, AScreenOpenedWhileTheClientWasAwayRetriesTheJoinEverySecond) {
    abrirEnSala(3);
    // The connection drops while no game screen shows, so nothing reconnects.
    boot(PantallaMenu::createScene());
    cloud->dropConnection(idApp());
    advance(0.1);
    ASSERT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_ID_ROOM), sala);
    TableroPrueba* tablero = abrirTablero("perro", 2, 3);
    app()->connect("ana");
    hastaElCamino();
    EXPECT_FALSE(tablero->yoDesconectado);

    // The service answers "unknown actor" twice: each answer brings another join 1 s later.
    for (std::size_t intento = 1; intento <= 2; ++intento) {
        cloud->forceNextResult(Cloud::Operation::JoinRoom, realtime::ErrorCode::OPERATION_FAILED, "unknown actor ana",
                               idApp());
        advance(1.05);
        EXPECT_EQ(unionesPorNombre(), intento);
        EXPECT_FALSE(tablero->hayPopup);
    }
    advance(1.05);
    EXPECT_EQ(unionesPorNombre(), 3u);
    advance(0.1);
    EXPECT_EQ(miembros(sala), (Lineas{"1:leo", "2:ana"}));
    EXPECT_EQ(eventos(LoadBalancingListener::EVENTO_REJOIN), 1u);
    EXPECT_EQ(tablero->accion, "PARTIDA_TR");

    // Another -1 on such a screen leaves the room instead; in no room that takes it home.
    boot(PantallaMenu::createScene());
    cloud->dropConnection(idApp());
    advance(0.1);
    TableroPrueba* otro = abrirTablero("perro", 2, 3);
    app()->connect("ana");
    hastaElCamino();
    otro->mostrarCargando();
    cloud->forceNextResult(Cloud::Operation::JoinRoom, realtime::ErrorCode::OPERATION_FAILED, "game full", idApp());
    advance(1.2);
    EXPECT_TRUE(enPantallaPrincipal());
}

TEST_F(ReconexionTest, TheOtherPlayerComingBackDoesNotPassForTheScreensOwnRejoin) {
    // The app rejoined once, so its rejoin callbacks stay installed; leo is number 1.
    TableroPrueba* tablero = abrirEnSala(2);
    cloud->dropConnection(idApp());
    hastaElCamino();
    advance(1.2);
    ASSERT_EQ(tablero->accion, "PARTIDA_TR");
    tablero->accion = "";
    const std::size_t rejoins = eventos(LoadBalancingListener::EVENTO_REJOIN);

    // Leo drops and joins the room again: on the app's side that join completes the room too.
    cloud->dropConnection(leo->id());
    advance(0.1);
    EXPECT_TRUE(muestra("usuario_perdido_conexion"));
    leo->conectar();
    comoLeo([&] { leo->listener.joinRoom(sala.c_str()); });
    EXPECT_EQ(eventos(LoadBalancingListener::EVENTO_REJOIN), rejoins) << "the app did not rejoin anything";
    EXPECT_EQ(tablero->accion, "");
    comoLeo([&] { leo->listener.mandarRejoin(); });
    EXPECT_TRUE(muestra("usuario_reconexion"));
}

TEST_F(ReconexionTest, TheRematchRoadMakesTheRoomNamedAfterTheGameAndItsMasterStartsTheNewGame) {
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_UID, "dispositivo-1");
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_TOKEN, "ficha-1");
    TableroPrueba* tablero = abrirFinDePartida();
    app()->connect("ana");
    hastaElCamino();
    advance(0.1);
    const TestJavaHost::Message* analitica = javaSent("trackGoogleAnalytics");
    ASSERT_NE(analitica, nullptr);
    EXPECT_EQ(analitica->params.asValueMap().at("myId").asString(), "PARTIDA REAL");
    std::vector<JoinRandomRoom> busquedas = cloud->requestsOf<JoinRandomRoom>(idApp());
    ASSERT_EQ(busquedas.size(), 1u);
    EXPECT_EQ(busquedas[0].expectedProperties.getString("nombre"), "123");
    EXPECT_EQ(busquedas[0].expectedProperties.getInt("tipo"), 2);
    // Nobody's room yet: the app makes it, named exactly after the game.
    std::vector<CreateRoom> creadas = cloud->requestsOf<CreateRoom>(idApp());
    ASSERT_EQ(creadas.size(), 1u);
    EXPECT_EQ(creadas[0].roomName, "123");
    EXPECT_EQ(creadas[0].options.customRoomProperties.getString("nombre"), "123");
    EXPECT_EQ(creadas[0].options.customRoomProperties.getInt("tipo"), 2);
    EXPECT_EQ(cloud->roomOf(idApp()), "123");
    EXPECT_FALSE(tablero->partidaTerminada) << "a new game is being arranged";

    // Leo's rematch search finds it and announces leo: the app is the master.
    leo = &peer("leo");
    leo->conectar();
    leo->instalarRoad(nullptr, nullptr, [&](const char*) { leo->listener.mandarUnido(9, "leo", "fb9"); });
    comoLeo([&] { leo->listener.joinRandomRoom(false, "123", 0); });
    advance(0.1);
    ASSERT_EQ(http().requests().size(), 1u);
    EXPECT_EQ(http().last().body,
              R"({"idUsuario":7,"idJugador2":9,"nombre":"leo","idFB":"fb9","idioma":"es","accion":"dame_palabra",)"
              R"("version":"1","deviceID":"dispositivo-1","token":"ficha-1"})");
    EXPECT_TRUE(tablero->hayCargando);

    http().respondToAction("dame_palabra",
                           R"({"correcto":"true","palabra":"perro","idioma":"es","idUsuario":9,"nombre":"leo"})");
    advance(0.1);
    PantallaPartidaLive* nueva = showing<PantallaPartidaLive>();
    ASSERT_NE(nueva, nullptr);
    ASSERT_NE(leo->ultimoJson.find(R"("posComodin":)"), std::string::npos);
    const int pos = leo->ultimoJson[leo->ultimoJson.find(R"("posComodin":)") + 13] - '0';
    EXPECT_TRUE(pos >= 2 && pos <= 4) << pos;
    EXPECT_EQ(leo->ultimoJson,
              R"({"idUsuario":7,"nombre":"ana","idFB":"","palabra":"perro","idioma":"es","posComodin":)" +
                  std::to_string(pos) + R"(,"puntosPartida1":[],"puntosPartida2":[],"palabras":[],"version":"1"})");
    Lineas oido = leo->tomar();
    ASSERT_FALSE(oido.empty());
    const int idPartida = std::stoi(oido.back().substr(std::string("onEmpezar ").size()));
    EXPECT_GE(idPartida, 0);
    PartidaLive* propia = nueva->getPartida();
    EXPECT_EQ(propia->getMiTurno(), 1);
    EXPECT_EQ(propia->getRonda(), 1);
    EXPECT_EQ(propia->getPosComodin(), pos);
    EXPECT_EQ(propia->getIdPartida(), idPartida);
    EXPECT_EQ(propia->getIdUsuario(), 9);
    EXPECT_EQ(std::string(propia->getNombre()), "leo");
}

TEST_F(ReconexionTest, TheRematchRoadJoinsTheOtherPlayersRoomAndAnnouncesThePlayer) {
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_ID_FB, "fb7");
    leo = &peer("leo");
    leo->conectar();
    leo->instalarRoad();
    comoLeo([&] { leo->listener.createRoom("123", false, true, 0); });
    leo->tomar();
    TableroPrueba* tablero = abrirFinDePartida();
    app()->connect("ana");
    hastaElCamino();
    advance(0.2);
    EXPECT_EQ(cloud->roomOf(idApp()), "123");
    EXPECT_TRUE(cloud->requestsOf<CreateRoom>(idApp()).empty());
    EXPECT_FALSE(tablero->partidaTerminada);
    EXPECT_EQ(leo->tomar(), Lineas{"onUnido 7 ana fb7"}) << "event 1 with the own id, name and social id";
    EXPECT_TRUE(http().requests().empty()) << "the joiner waits for the other player's record";
}

TEST_F(ReconexionTest, BothPlayersMakingTheRematchRoomAtOnceMeetInOne) {
    leo = &peer("leo");
    leo->conectar();
    leo->instalarRoad();
    abrirFinDePartida();
    app()->connect("ana");
    // The app's search finds nothing; leo makes the room before the app's creation arrives.
    hastaElCamino();
    ASSERT_EQ(cloud->requestsOf<JoinRandomRoom>(idApp()).size(), 1u);
    leo->como([&] { leo->listener.createRoom("123", false, true, 0); });
    advance(0.2);
    // The app's creation failed, so it searched again and joined leo's room.
    EXPECT_EQ(cloud->requestsOf<CreateRoom>(idApp()).size(), 1u);
    EXPECT_EQ(cloud->requestsOf<JoinRandomRoom>(idApp()).size(), 2u);
    EXPECT_EQ(cloud->roomNames(), Lineas{"123"});
    EXPECT_EQ(miembros("123"), (Lineas{"1:leo", "2:ana"}));
    Lineas oido = leo->tomar();
    EXPECT_EQ(oido.back(), "onUnido 7 ana ") << "leo, the creator, is the master";
}

TEST_F(ReconexionTest, OnABoardTheMastersWordReplyStartsTheNewGameNotTheBoardsNextWord) {
    Jugador& bob = sentarComoMaster("bob");
    PantallaTableroLive* tablero = abrirTableroLive();
    ASSERT_NE(tablero, nullptr);
    tablero->esperandoUnido = true;  // as the rematch road leaves it
    advance(0.1);
    bob.tomar();

    bob.como([&] { bob.listener.mandarUnido(12, "bob", "fb12"); });
    advance(0.1);
    ASSERT_EQ(http().requests().size(), 1u);
    EXPECT_EQ(http().last().body.rfind(R"({"idUsuario":7,"idJugador2":12,"nombre":"bob","idFB":"fb12","idioma":"es",)"
                                       R"("accion":"dame_palabra","version":"1",)",
                                       0),
              0u)
        << http().last().body;
    http().respondToAction("dame_palabra",
                           R"({"correcto":"true","palabra":"lobos","idioma":"es","idUsuario":12,"nombre":"bob"})");
    advance(0.1);
    // Event 2 went to bob; the board's own reply would have told bob "GANADO=lobos".
    Lineas oido = bob.tomar();
    ASSERT_EQ(oido.size(), 1u);
    EXPECT_EQ(oido[0].rfind("onEmpezar ", 0), 0u) << oido[0];
    ASSERT_NE(showing<PantallaPartidaLive>(), nullptr);
    EXPECT_EQ(std::string(showing<PantallaPartidaLive>()->getPartida()->getPalabra()), "lobos");
}

TEST_F(ReconexionTest, OnlyTheOtherMemberOfTheMastersOwnRoomIsHeardAndOnlyOnce) {
    // The app joined leo's room: it is no master there.
    abrirEnSala(2)->esperandoUnido = true;
    comoLeo([&] { leo->listener.mandarUnido(9, "leo", ""); });
    EXPECT_TRUE(http().requests().empty());

    ObjPhoton::resetForTests();
    Jugador& bob = sentarComoMaster("bob");
    TableroPrueba* tablero = abrirTablero("perro", 2, 2);
    tablero->esperandoUnido = true;
    // A name that is not the other member's.
    bob.como([&] { bob.listener.mandarUnido(12, "eva", ""); });
    advance(0.1);
    EXPECT_TRUE(http().requests().empty());
    // The member's, twice: one word request.
    bob.como([&] {
        bob.listener.mandarUnido(12, "bob", "");
        bob.listener.mandarUnido(12, "bob", "");
    });
    advance(0.1);
    EXPECT_EQ(http().requests().size(), 1u);
    EXPECT_TRUE(tablero->hayCargando);
}

TEST_F(ReconexionTest, AnAnnouncementDuringAGameInPlayStartsNothing) {
    // The other player's event 1 again, in the middle of round 2: heard, it would ask for a new
    // word and open a new game of round 1 on this side only, over the one both are playing.
    Jugador& bob = sentarComoMaster("bob");
    PantallaTableroLive* tablero = abrirTableroLive();
    ASSERT_NE(tablero, nullptr);
    advance(0.1);
    bob.tomar();
    bob.como([&] { bob.listener.mandarUnido(12, "bob", ""); });
    advance(0.5);
    EXPECT_TRUE(http().requests().empty());
    EXPECT_EQ(showing<PantallaTableroLive>(), tablero);
    EXPECT_FALSE(tablero->hayCargando);
    EXPECT_EQ(tablero->getPartida()->getRonda(), 2);

    // Once the rematch road is taken, the announcement is heard (the rematch tests above).
    tablero->esperandoUnido = true;
    bob.como([&] { bob.listener.mandarUnido(12, "bob", ""); });
    advance(0.1);
    EXPECT_EQ(http().requests().size(), 1u);
}

TEST_F(ReconexionTest, AFailedWordReplyOfTheMasterEndsSilently) {
    struct Caso {
        const char* nombre;
        long estado;
        const char* cuerpo;  // null: the transfer fails
    };
    for (const Caso& caso : {Caso{"lost", 0, nullptr}, Caso{"refused", 200, R"({"correcto":"false","mensaje":"no"})"},
                             Caso{"no game word", 200, R"({"correcto":"true","palabra":"x1","idioma":"es"})"}}) {
        SCOPED_TRACE(caso.nombre);
        ObjPhoton::resetForTests();
        Jugador& bob = sentarComoMaster("bob" + std::string(caso.nombre));
        TableroPrueba* tablero = abrirTablero("perro", 2, 2);
        tablero->esperandoUnido = true;
        const std::size_t antes = http().requests().size();
        bob.como([&] { bob.listener.mandarUnido(12, bob.nombre, ""); });
        advance(0.1);
        ASSERT_EQ(http().requests().size(), antes + 1);
        if (caso.cuerpo) {
            http().respond(caso.estado, caso.cuerpo);
        } else {
            http().fail();
        }
        advance(2);
        EXPECT_FALSE(tablero->hayCargando);
        EXPECT_FALSE(tablero->hayPopup);
        EXPECT_EQ(eventos(LoadBalancingListener::EVENTO_EMPEZAR), 0u);
        EXPECT_EQ(showing<TableroPrueba>(), tablero);
        EXPECT_EQ(http().requests().size(), antes + 1) << "nothing is sent again";
    }
}

TEST_F(ReconexionTest, TheRematchWordRequestLetsTheFinishedGameGo) {
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_UID, "dispositivo-1");
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_TOKEN, "ficha-1");
    TableroPrueba* tablero = abrirEnSala(2);
    tablero->getPartida()->setIdFb("fb9");
    tablero->partidaNueva();
    ASSERT_EQ(http().requests().size(), 1u);
    EXPECT_EQ(http().last().body,
              R"({"idUsuario":7,"idJugador2":9,"nombre":"leo","idFB":"fb9","idioma":"es","accion":"dame_palabra",)"
              R"("version":"1","deviceID":"dispositivo-1","token":"ficha-1"})");
    EXPECT_EQ(tablero->getPartida(), nullptr);
    EXPECT_TRUE(tablero->hayCargando);
    // Without a record the handlers that read it do nothing: leo going inactive and staying
    // away reports nothing, and a second rematch request is not made.
    cloud->dropConnection(leo->id());
    advance(16);
    tablero->partidaNueva();
    EXPECT_EQ(http().requests().size(), 1u);

    http().respondToAction("dame_palabra", R"({"correcto":"true","palabra":"barco","idioma":"es","idUsuario":9})");
    advance(0.1);
    ASSERT_NE(showing<PantallaPartidaLive>(), nullptr);
    EXPECT_EQ(showing<PantallaPartidaLive>()->getPartida()->getMiTurno(), 1);
}

}  // namespace
}  // namespace torvi_test
