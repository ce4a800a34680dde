// The main screen's real-time games on the simulated cloud, against scripted players: the
// random search both as master and as the player who joins, a friend's invitation both ways,
// the rematch of a finished real-time row, cancelling, reconnecting, and the bot game.
#include <gtest/gtest.h>

#include "EntornoPrincipal.h"
#include "core/bridge/JavaBridge.h"
#include "core/json/LectorJson.h"
#include "core/records/PartidaLive.h"
#include "core/records/Usuario.h"
#include "core/store/BDLocal.h"
#include "lobby/JugadoresBot.h"
#include "platform/engine/base/Clock.h"
#include "platform/engine/base/Random.h"
#include "play/rounds/PantallaPartidaAuto.h"
#include "play/rounds/PantallaPartidaLive.h"
#include "play/session/ObjPhoton.h"
#include "support/Shots.h"
#include "support/TextFit.h"

namespace torvi_test {
namespace {

using realtime::protocol::CreateRoom;
using realtime::protocol::JoinRandomRoom;
using realtime::protocol::LeaveRoom;
using realtime::protocol::RaiseEvent;

Usuario* conIdioma(const std::string& idioma) {
    auto* usuario = new Usuario();
    usuario->setIdioma(idioma.c_str());
    return usuario;
}

Usuario* amigo(const std::string& nombre, const std::string& idFB, const std::string& idioma) {
    auto* usuario = new Usuario();
    usuario->setNombre(nombre.c_str());
    usuario->setIdFb(idFB.c_str());
    usuario->setIdioma(idioma.c_str());
    return usuario;
}

// The text a master sends with event 2.
std::string inicio(const std::string& palabra, int posComodin, const std::string& idioma = "es") {
    return R"({"idUsuario":9,"nombre":"bob","idFB":"fb-bob","palabra":")" + palabra + R"(","idioma":")" + idioma +
           R"(","posComodin":)" + std::to_string(posComodin) + "}";
}

class PantallaPrincipalTiempoRealTest : public EntornoPrincipal {
protected:
    LoadBalancingListener& app() { return *ObjPhoton::getInstance()->getListener(); }
    realtime::Client& cliente() { return *app().getClient(); }
    realtime::PeerId idApp() { return cliente().getPeerId(); }

    template <class T>
    std::vector<T> delApp() {
        return cloud->requestsOf<T>(idApp());
    }
    // The events the app raised with that code (removals from the cache left out).
    std::vector<RaiseEvent> eventosDelApp(int codigo) {
        std::vector<RaiseEvent> vistos;
        for (const auto& r : delApp<RaiseEvent>())
            if (r.code == codigo && r.options.eventCaching != realtime::EventCaching::RemoveFromRoomCache)
                vistos.push_back(r);
        return vistos;
    }
    // A connected player with its own matchmaking road that announces itself when it joins.
    Jugador& jugador(const std::string& nombre, int id) {
        Jugador& otro = peer(nombre);
        otro.conectar();
        otro.instalarRoad(nullptr, nullptr,
                          [&otro, nombre, id](const char*) { otro.listener.mandarUnido(id, nombre, "fb-" + nombre); });
        return otro;
    }
    // The one room the app made waits for bob (kind 2, "nombre" bob, named after bob); bob's
    // own lookup finds it and bob announces itself; the master asks for the word and opens the
    // game.
    void bobEncuentraSuSala() {
        auto creadas = delApp<CreateRoom>();
        ASSERT_EQ(creadas.size(), 1u);
        EXPECT_EQ(creadas[0].roomName.rfind("bob-", 0), 0u);
        const auto* sala = cloud->findRoom(creadas[0].roomName);
        ASSERT_NE(sala, nullptr);
        EXPECT_EQ(sala->properties.getInt("tipo").value_or(0), 2);
        EXPECT_EQ(sala->properties.getString("nombre").value_or(""), "bob");

        Jugador& bob = jugador("bob", 9);
        bob.como([&] { bob.listener.joinRandomRoom(false, "bob", 0); });
        advance(0.3);
        ASSERT_EQ(peticiones("dame_palabra").size(), 1u);
        responderPalabra();
        EXPECT_NE(showing<PantallaPartidaLive>(), nullptr);
    }
    // bob's room that invites the player, made before the player's main screen opens normally.
    Jugador& bobInvita() {
        Jugador& bob = peer("bob");
        bob.conectar();
        bob.como([&] { bob.listener.createRoom("ana", false, false, 0); });
        return bob;
    }
    bool hayEspera() { return pantalla && pantalla->getChildByTag(Alertas::TAG_ALERTA_ESPERA) != nullptr; }
    // Answers the master's word request the way the game server does.
    void responderPalabra(const std::string& extra = "") {
        http().respondToAction(
            "dame_palabra",
            R"({"correcto":"true","palabra":"perro","idUsuario":9,"nombre":"bob","idFB":"fb-bob")" + extra + "}");
        advance(0.1);
    }
};

// ---- the random search

// Each language searches and makes random rooms of its own kind; the search is the road's own
// first request, made once the client is connected (no invitation lookup before it).
TEST_F(PantallaPrincipalTiempoRealTest, TheLanguageGivesTheKindOfRandomRoom) {
    struct Caso {
        const char* idioma;
        int tipo;
    };
    for (const Caso& caso : {Caso{"en", 3}, Caso{"nl", 4}, Caso{"es", 1}, Caso{"xx", 1}, Caso{"", 1}}) {
        SCOPED_TRACE(caso.idioma);
        const auto busquedasAntes = cloud->requestsOf<JoinRandomRoom>().size();
        const auto creadasAntes = cloud->requestsOf<CreateRoom>().size();
        abrir(1, conIdioma(caso.idioma));
        advance(0.5);
        auto busquedas = delApp<JoinRandomRoom>();
        ASSERT_EQ(busquedas.size(), busquedasAntes + 1);
        EXPECT_EQ(busquedas.back().expectedProperties, (realtime::Hashtable{{"tipo", caso.tipo}}));
        auto creadas = delApp<CreateRoom>();
        ASSERT_EQ(creadas.size(), creadasAntes + 1);
        EXPECT_EQ(creadas.back().roomName.rfind("ana-", 0), 0u);
        const auto* sala = cloud->findRoom(creadas.back().roomName);
        ASSERT_NE(sala, nullptr);
        EXPECT_EQ(sala->properties.getInt("tipo").value_or(0), caso.tipo);
        EXPECT_EQ(sala->properties.getString("nombre").value_or(""), creadas.back().roomName);
    }
}

// The waiting popup as a player sees it: its white heading on the window's band, the black
// line under it on the white window, and the turning spinner standing out on that window.
TEST_F(PantallaPrincipalTiempoRealTest, TheWaitingPopupShowsItsHeadingOnItsBandAndItsSpinner) {
    abrir(1, conIdioma("es"));
    advance(0.5);
    ASSERT_TRUE(hayEspera());
    engine::Label* titulo = findLabelByText(texto("esperando_contrincante"));
    engine::Label* subtitulo = findLabelByText(texto("nueva_partida"));
    ASSERT_NE(titulo, nullptr);
    ASSERT_NE(subtitulo, nullptr);
    ShotPicture pantallazo(saveShot());
    const std::vector<int> blanco{255, 255, 255};
    const std::vector<int> negro{0, 0, 0};
    // Beside the letters, at the height of their middle and at their top and bottom.
    const engine::Rect letras = textOnScreen(titulo);
    for (float y : {letras.getMinY() + 2, letras.getMidY(), letras.getMaxY() - 2})
        EXPECT_GE(contrastRatio(pantallazo.colourAt(40, y), blanco), 3.0) << "the white heading at y " << y;
    const engine::Rect linea = textOnScreen(subtitulo);
    for (float y : {linea.getMinY() + 2, linea.getMidY(), linea.getMaxY() - 2})
        EXPECT_GE(contrastRatio(pantallazo.colourAt(40, y), negro), 3.0) << "the black line at y " << y;
    // The spinner's spokes, all round its middle, against the window beside it.
    const std::vector<int> ventana = pantallazo.colourAt(240, 470);
    double mejor = 1;
    for (int i = 0; i < 24; ++i) {
        double angulo = i * 3.14159265 / 12;
        mejor = std::max(
            mejor,
            contrastRatio(pantallazo.colourAt(240 + 30 * std::cos(angulo), 400 + 30 * std::sin(angulo)), ventana));
    }
    EXPECT_GE(mejor, 2.0) << "the spinner shows on the window";
}

// Nobody searching: the player makes the room and waits as its master; a player who joins it
// announces itself, the master asks for the word, sends the game and opens it, moving first.
TEST_F(PantallaPrincipalTiempoRealTest, ARandomSearchThatMakesTheRoomStartsTheGameAsMaster) {
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_ID_FB, "fb-ana");
    abrir(1, conIdioma("es"));
    EXPECT_TRUE(pantalla->hayPopupLobby);
    EXPECT_TRUE(hayEspera()) << "the waiting popup is up before the list reply";
    advance(0.3);
    ASSERT_EQ(delApp<CreateRoom>().size(), 1u);

    Jugador& bob = jugador("bob", 9);
    bob.como([&] { bob.listener.joinRandomRoom(true, "", 0); });
    advance(0.3);
    auto palabra = peticiones("dame_palabra");
    ASSERT_EQ(palabra.size(), 1u);
    EXPECT_EQ(miembros(palabra[0].body),
              (std::vector<std::string>{"idUsuario", "idJugador2", "nombre", "idFB", "idioma", "accion", "version",
                                        "deviceID", "token"}));
    EXPECT_EQ(palabra[0].member("idUsuario"), "42");
    EXPECT_EQ(palabra[0].member("idJugador2"), "9");
    EXPECT_EQ(palabra[0].member("nombre"), "bob");
    EXPECT_EQ(palabra[0].member("idFB"), "fb-bob");
    EXPECT_EQ(palabra[0].member("idioma"), "es");
    EXPECT_TRUE(pantalla->hayCargando || pantalla->hayPopupLobby);

    responderPalabra();
    auto* live = showing<PantallaPartidaLive>();
    ASSERT_NE(live, nullptr);
    PartidaLive* propia = live->getPartida();
    ASSERT_NE(propia, nullptr);
    EXPECT_EQ(propia->getMiTurno(), 1);
    EXPECT_EQ(propia->getRonda(), 1);
    EXPECT_STREQ(propia->getNombre(), "bob");

    // The other side got the game: the same word, starred position and game id.
    std::vector<std::string> oido = bob.tomar();
    ASSERT_FALSE(bob.ultimoJson.empty());
    rapidjson::Document suyo;
    ASSERT_EQ(LectorJson::parsear(suyo, bob.ultimoJson.data(), bob.ultimoJson.size()), 0);
    std::vector<std::string> claves;
    for (const auto& m : suyo.GetObject()) claves.emplace_back(m.name.GetString());
    EXPECT_EQ(claves, (std::vector<std::string>{"idUsuario", "nombre", "idFB", "palabra", "idioma", "posComodin",
                                                "puntosPartida1", "puntosPartida2", "palabras", "version"}));
    EXPECT_EQ(suyo["idUsuario"].GetInt(), 42);
    EXPECT_STREQ(suyo["nombre"].GetString(), "ana");
    EXPECT_STREQ(suyo["idFB"].GetString(), "fb-ana");
    EXPECT_STREQ(suyo["palabra"].GetString(), "perro");
    EXPECT_EQ(suyo["posComodin"].GetInt(), propia->getPosComodin());
    EXPECT_GE(propia->getPosComodin(), 2);
    EXPECT_LE(propia->getPosComodin(), 4);
    const std::string evento = "onEmpezar " + std::to_string(propia->getIdPartida());
    EXPECT_NE(std::find(oido.begin(), oido.end(), evento), oido.end()) << "the game id travels beside the record";
}

// A room of the language is open: the player joins it second, announces itself and opens the
// game the master sends, the master moving first.
TEST_F(PantallaPrincipalTiempoRealTest, ARandomSearchThatFindsARoomJoinsItAndWaitsForTheGame) {
    Jugador& bob = peer("bob");
    bob.conectar();
    bob.como([&] { bob.listener.createRoom("bob", true, false, 0); });
    advance(0.1);
    bob.tomar();

    abrir(1, conIdioma("es"));
    advance(0.3);
    EXPECT_TRUE(delApp<CreateRoom>().empty());
    auto oido = bob.tomar();
    ASSERT_NE(std::find(oido.begin(), oido.end(), "onUnido 42 ana "), oido.end());
    EXPECT_EQ(showing<PantallaPartidaLive>(), nullptr);

    bob.listener.mandarEmpezar(inicio("gatos", 3), 5150);
    advance(0.1);
    auto* live = showing<PantallaPartidaLive>();
    ASSERT_NE(live, nullptr);
    PartidaLive* partida = live->getPartida();
    EXPECT_EQ(partida->getMiTurno(), 0);
    EXPECT_EQ(partida->getRonda(), 1);
    EXPECT_EQ(partida->getIdPartida(), 5150);
    EXPECT_EQ(partida->getPosComodin(), 3);
    EXPECT_STREQ(partida->getPalabra(), "gatos");
    EXPECT_STREQ(partida->getNombre(), "bob");
}

// Event 2 opens a game only as the answer to this player's event 1, and only when it holds a
// start record; event 1 counts only from the other member of the room this player made.
TEST_F(PantallaPrincipalTiempoRealTest, StartEventsOutOfTurnOrMalformedAreIgnored) {
    abrir(1, conIdioma("es"));
    advance(0.3);
    Jugador& bob = jugador("bob", 9);
    // bob sits in the room without the game's road announcing it.
    bob.instalarRoad();
    bob.como([&] { bob.listener.joinRandomRoom(true, "", 0); });
    advance(0.2);
    bob.listener.mandarEmpezar(inicio("gatos", 3), 1);
    advance(0.1);
    EXPECT_EQ(showing<PantallaPartidaLive>(), nullptr) << "no event 1 was sent, so no start is awaited";

    bob.listener.mandarUnido(77, "mallory", "");
    advance(0.1);
    EXPECT_TRUE(peticiones("dame_palabra").empty()) << "the name is not the room member's";
    bob.listener.mandarUnido(9, "bob", "");
    bob.listener.mandarUnido(9, "bob", "");
    advance(0.1);
    EXPECT_EQ(peticiones("dame_palabra").size(), 1u) << "one word request per start";
}

TEST_F(PantallaPrincipalTiempoRealTest, AJoinerIgnoresAStartEventThatIsNoGame) {
    Jugador& bob = peer("bob");
    bob.conectar();
    bob.como([&] { bob.listener.createRoom("bob", true, false, 0); });
    abrir(1, conIdioma("es"));
    advance(0.3);
    for (const std::string& malo : {std::string("nada"), inicio("gato", 3), inicio("gatos", 7)}) {
        bob.listener.mandarEmpezar(malo, 3);
        advance(0.1);
        EXPECT_EQ(showing<PantallaPartidaLive>(), nullptr) << malo;
    }
    bob.listener.mandarEmpezar(inicio("gatos", 2), 3);
    advance(0.1);
    EXPECT_NE(showing<PantallaPartidaLive>(), nullptr);
}

// ---- a friend's game

// The player invites a friend: a room for the friend's name, the waiting popup with the friend,
// no bot game; the friend's own main screen finds the room and announces itself.
TEST_F(PantallaPrincipalTiempoRealTest, AnInvitationToAFriendWaitsInARoomNamedForTheFriend) {
    abrir(2, amigo("bob", "100200", "nl"));
    EXPECT_TRUE(pantalla->hayPopupLobby);
    EXPECT_GE(http().pendingWithUrl("/100200/picture"), 0) << "the waiting popup shows the friend's picture";
    advance(0.3);
    EXPECT_TRUE(delApp<JoinRandomRoom>().empty()) << "the road's own request, no invitation lookup";
    responderLista(respuestaLista(juegos("m", 3)));
    advance(0.5);
    saveShot();
    bobEncuentraSuSala();

    // No bot game ever follows a friend's invitation.
    advance(30);
    EXPECT_EQ(showing<PantallaPartidaAuto>(), nullptr);
}

// A friend invited the player: the normal opening finds the room after the list, asks, and on
// the player's yes announces itself and opens the game the friend sends.
TEST_F(PantallaPrincipalTiempoRealTest, AFriendsInvitationIsFoundAskedAndAccepted) {
    Jugador& bob = bobInvita();
    abrirConLista(respuestaLista(juegos("m", 2)));
    advance(0.3);
    EXPECT_EQ(pantalla->accion, PantallaPrincipal::PARTIDA_TR);
    ASSERT_TRUE(pantalla->hayPopup);
    EXPECT_NE(findLabelByText("bob"), nullptr) << "the question names who invites";
    EXPECT_NE(findLabelByText(texto("invitado_partida_tr")), nullptr);
    advance(0.4);
    tapText(texto("aceptar"));
    advance(0.3);
    EXPECT_TRUE(pantalla->hayCargando);
    EXPECT_EQ(eventosDelApp(LoadBalancingListener::EVENTO_UNIDO).size(), 1u);
    bob.listener.mandarEmpezar(inicio("gatos", 4), 60);
    advance(0.1);
    auto* live = showing<PantallaPartidaLive>();
    ASSERT_NE(live, nullptr);
    EXPECT_EQ(live->getPartida()->getMiTurno(), 0);
}

TEST_F(PantallaPrincipalTiempoRealTest, AFriendsInvitationRefusedLeavesTheRoom) {
    Jugador& bob = bobInvita();
    abrirConLista(respuestaLista(juegos("m", 2)));
    advance(0.7);
    ASSERT_EQ(pantalla->accion, PantallaPrincipal::PARTIDA_TR);
    bob.tomar();
    backKey();
    advance(0.3);
    EXPECT_EQ(pantalla->accion, "");
    EXPECT_EQ(delApp<LeaveRoom>().size(), 1u);
    auto oido = bob.tomar();
    EXPECT_NE(std::find(oido.begin(), oido.end(), "onAbandonado"), oido.end());
    EXPECT_TRUE(eventosDelApp(LoadBalancingListener::EVENTO_UNIDO).empty());
}

// The one who invites gives up while the player is still asked: the question goes with the
// invitation and the player hears of it.
TEST_F(PantallaPrincipalTiempoRealTest, AnInvitationWithdrawnWhileAskedTakesItsQuestionAlong) {
    Jugador& bob = bobInvita();
    abrirConLista(respuestaLista(juegos("m", 2)));
    advance(0.7);
    ASSERT_EQ(pantalla->accion, PantallaPrincipal::PARTIDA_TR);
    bob.como([&] { bob.listener.abandonRoom(); });
    advance(0.3);
    EXPECT_EQ(pantalla->accion, "");
    EXPECT_EQ(findLabelByText(texto("invitado_partida_tr")), nullptr);
    EXPECT_NE(findLabelByText(texto("rechazo_partida")), nullptr);
    advance(0.4);
    tapText(texto("aceptar"));
    advance(0.3);
    EXPECT_TRUE(eventosDelApp(LoadBalancingListener::EVENTO_UNIDO).empty());
    EXPECT_FALSE(pantalla->hayCargando);
}

// The invitation arrives while another question is up: it is refused at once and the question
// keeps its meaning (accepting it still resigns the game).
TEST_F(PantallaPrincipalTiempoRealTest, AnInvitationWhileAQuestionIsUpIsRefusedAndTheQuestionKept) {
    abrirConLista(respuestaLista(juegos("m", 2)));
    advance(0.3);
    tocarEnFila("m1", "bt_cancel.png");
    advance(0.4);
    ASSERT_EQ(pantalla->accion, PantallaPrincipal::TERMINAR_PARTIDA);

    Jugador& bob = bobInvita();
    advance(0.1);
    // A new lookup, as every good list reply makes.
    pantalla->conectarPhoton();
    advance(0.3);
    EXPECT_EQ(pantalla->accion, PantallaPrincipal::TERMINAR_PARTIDA);
    EXPECT_EQ(delApp<LeaveRoom>().size(), 1u) << "refused at once";
    auto oido = bob.tomar();
    EXPECT_NE(std::find(oido.begin(), oido.end(), "onAbandonado"), oido.end()) << "the inviter sees the refusal";
    EXPECT_EQ(findLabelByText(texto("invitado_partida_tr")), nullptr);

    tapText(texto("aceptar"));
    advance(0.3);
    ASSERT_EQ(peticiones("terminar_partida").size(), 1u);
    EXPECT_TRUE(eventosDelApp(LoadBalancingListener::EVENTO_UNIDO).empty());
}

// ---- the rematch of a finished real-time game

TEST_F(PantallaPrincipalTiempoRealTest, TheRematchOfAFinishedRealTimeRowWaitsForTheFormerOpponent) {
    std::vector<Juego> terminadas = juegos("t", 1);
    terminadas[0].tipo = 2;
    terminadas[0].nombre = "bob";
    terminadas[0].idContrincante = 9;
    terminadas[0].idioma = "en";
    terminadas[0].fb = "100300";
    abrirConLista(respuestaLista({}, {}, {}, terminadas));
    advance(0.3);
    tocarEnFila("t1", "bt_rejugar.png");
    advance(0.1);
    EXPECT_TRUE(pantalla->hayPopupLobby);
    EXPECT_FALSE(pantalla->hayCargando);
    EXPECT_TRUE(peticiones("partida_usuario").empty());
    auto aviso = peticiones("aviso_partida_tiempo_real");
    ASSERT_EQ(aviso.size(), 1u);
    EXPECT_EQ(miembros(aviso[0].body), (std::vector<std::string>{"idUsuario", "nombre", "idJugador2", "idioma",
                                                                 "accion", "version", "deviceID", "token"}));
    EXPECT_EQ(aviso[0].member("nombre"), "ana");
    EXPECT_EQ(aviso[0].member("idJugador2"), "9");
    EXPECT_NE(javaSent("trackGoogleAnalytics"), nullptr);
    EXPECT_EQ(javaSent("trackGoogleAnalytics")->params.asValueMap().at("myId").asString(), "PARTIDA REAL");
    // The server tells bob, whose main screen finds the room.
    bobEncuentraSuSala();
}

// ---- cancelling, losing, reconnecting

// A cancelled search leaves its room and never comes back: after a reconnection the screen only
// looks for an invitation, makes no room, and no bot game comes.
TEST_F(PantallaPrincipalTiempoRealTest, ACancelledSearchStaysCancelledAfterAReconnection) {
    abrir(1, conIdioma("es"));
    advance(0.3);
    ASSERT_EQ(delApp<CreateRoom>().size(), 1u);
    tapPicture("bt_verde.png");
    advance(0.3);
    EXPECT_FALSE(pantalla->hayPopupLobby);
    EXPECT_FALSE(hayEspera());
    EXPECT_EQ(delApp<LeaveRoom>().size(), 1u);

    cloud->dropConnection(idApp());
    advance(0.5);
    EXPECT_GE(cuantosJava("quitarNotificaciones"), 2);
    EXPECT_EQ(cliente().getState(), realtime::ClientState::JoinedLobby);
    auto busquedas = delApp<JoinRandomRoom>();
    ASSERT_GE(busquedas.size(), 2u);
    EXPECT_EQ(busquedas.back().expectedProperties, (realtime::Hashtable{{"nombre", "ana"}, {"tipo", 2}}))
        << "the reconnection looks for an invitation only";
    EXPECT_EQ(delApp<CreateRoom>().size(), 1u) << "no new room";
    advance(30);
    EXPECT_TRUE(peticiones("dame_palabra").empty());
    EXPECT_EQ(showing<PantallaPartidaAuto>(), nullptr);
}

TEST_F(PantallaPrincipalTiempoRealTest, TheOtherPlayerLeavingClosesTheWaitWithANotice) {
    abrir(1, conIdioma("es"));
    advance(0.3);
    Jugador& bob = jugador("bob", 9);
    bob.como([&] { bob.listener.joinRandomRoom(true, "", 0); });
    advance(0.3);
    ASSERT_EQ(peticiones("dame_palabra").size(), 1u);
    bob.como([&] { bob.listener.abandonRoom(); });
    advance(0.3);
    EXPECT_FALSE(pantalla->hayPopupLobby);
    EXPECT_FALSE(hayEspera());
    EXPECT_NE(findLabelByText(texto("rechazo_partida")), nullptr);
    EXPECT_EQ(delApp<LeaveRoom>().size(), 1u) << "the room it was left alone in is left too";
    // The word that arrives for the game that was not to be opens nothing.
    responderPalabra();
    EXPECT_EQ(showing<PantallaPartidaLive>(), nullptr);
    // The search is over: a reconnection only looks for an invitation.
    const auto creadas = delApp<CreateRoom>().size();
    cloud->dropConnection(idApp());
    advance(0.5);
    EXPECT_EQ(delApp<JoinRandomRoom>().back().expectedProperties,
              (realtime::Hashtable{{"nombre", "ana"}, {"tipo", 2}}));
    EXPECT_EQ(delApp<CreateRoom>().size(), creadas);
}

TEST_F(PantallaPrincipalTiempoRealTest, EveryConnectionErrorClearsNotificationsAndConnectsAgain) {
    abrirConLista(respuestaLista(juegos("m", 1)));
    advance(0.5);
    ASSERT_EQ(cliente().getState(), realtime::ClientState::JoinedLobby);
    const int antes = cuantosJava("quitarNotificaciones");
    const auto conexiones = cloud->requestsOf<realtime::protocol::Connect>(idApp()).size();
    cloud->dropConnection(idApp());
    frames(3);
    EXPECT_EQ(cuantosJava("quitarNotificaciones"), antes + 1);
    EXPECT_EQ(cloud->requestsOf<realtime::protocol::Connect>(idApp()).size(), conexiones + 1);
    EXPECT_FALSE(pantalla->hayCargando);
}

// ---- the step after the list, by the client's state

TEST_F(PantallaPrincipalTiempoRealTest, TheStepAfterTheListFollowsTheClientsState) {
    // Disconnected: it connects, then looks for an invitation of the player's name.
    abrirConLista(respuestaLista(juegos("m", 1)));
    ASSERT_EQ(cloud->requestsOf<realtime::protocol::Connect>(idApp()).size(), 1u);
    advance(0.3);
    auto busquedas = delApp<JoinRandomRoom>();
    ASSERT_EQ(busquedas.size(), 1u);
    EXPECT_EQ(busquedas[0].expectedProperties, (realtime::Hashtable{{"nombre", "ana"}, {"tipo", 2}}));
    EXPECT_FALSE(pantalla->hayCargando) << "no invitation: the indicator goes";

    // In the lobby: the lookup at once.
    pantalla->conectarPhoton();
    EXPECT_EQ(delApp<JoinRandomRoom>().size(), 2u);
    EXPECT_EQ(cloud->requestsOf<realtime::protocol::Connect>(idApp()).size(), 1u);
}

// The main screen opened normally while the client is still in a room: the room is left and
// nothing is looked up until the next good list.
TEST_F(PantallaPrincipalTiempoRealTest, AClientStillInARoomLeavesItAfterTheList) {
    LoadBalancingListener& listener = *ObjPhoton::crearSiNoExiste()->getListener();
    listener.connect("ana");
    listener.service();
    listener.createRoom("otra", false, true, 0);
    listener.service();
    ASSERT_EQ(listener.getClient()->getState(), realtime::ClientState::Joined);

    abrirConLista(respuestaLista(juegos("m", 1)));
    advance(0.2);
    EXPECT_EQ(delApp<LeaveRoom>().size(), 1u);
    EXPECT_TRUE(delApp<JoinRandomRoom>().empty());
    EXPECT_FALSE(pantalla->hayCargando) << "the end of the leave hides the indicator";
    EXPECT_EQ(cliente().getState(), realtime::ClientState::JoinedLobby);
}

TEST_F(PantallaPrincipalTiempoRealTest, NoInvitationAsksForInvitableFriendsOnceInTwoDaysWithASocialId) {
    engine::Clock::setNow(1781000000);  // mid-June
    const int hoy = engine::Clock::localNow().tm_yday;
    BDLocal::setIntForKey("BD_LOCAL_PEDIDO_INVITAR", hoy - 3);
    abrirConLista(respuestaLista(juegos("m", 1)));
    advance(0.3);
    EXPECT_EQ(cuantosJava("invitablesFB"), 0) << "no social id: nothing is asked";
    EXPECT_EQ(BDLocal::getIntForKey("BD_LOCAL_PEDIDO_INVITAR"), hoy - 3);

    BDLocal::setStringForKey(BDLocal::BD_LOCAL_ID_FB, "fb-ana");
    pantalla->conectarPhoton();
    advance(0.3);
    EXPECT_EQ(cuantosJava("invitablesFB"), 1);
    EXPECT_EQ(BDLocal::getIntForKey("BD_LOCAL_PEDIDO_INVITAR"), hoy);
    pantalla->conectarPhoton();
    advance(0.3);
    EXPECT_EQ(cuantosJava("invitablesFB"), 1) << "asked today already";
    engine::Clock::useSystemTime();
}

// ---- the bot game

// Nobody came: 20 + (the generator's draw mod 10) seconds after the search began the waiting
// popup goes, the room is left, and the word of a game against an account of the bot table is
// asked for; its reply opens the bot game with the player to move.
TEST_F(PantallaPrincipalTiempoRealTest, ASearchWithNobodyBecomesABotGameAfterTheDrawnDelay) {
    for (unsigned int semilla : {3u, 11u}) {
        SCOPED_TRACE(semilla);
        // The draws of a search, in order: the delay, the room's number, the bot's entry.
        engine::Random::seed(semilla);
        const int espera = PantallaPrincipal::ESPERA_BOT_MINIMA + engine::Random::next() % 10;
        engine::Random::next();
        const JugadorBot& bot = JugadoresBot::entrada(engine::Random::next() % JugadoresBot::CUANTOS);
        engine::Random::seed(semilla);
        engine::Director::getInstance().resetForTests();
        FakeHttp::install();
        abrir(1, conIdioma("es"));
        advance(espera - 0.2);
        ASSERT_TRUE(pantalla->hayPopupLobby);
        EXPECT_TRUE(peticiones("dame_palabra").empty());
        const auto salidas = delApp<LeaveRoom>().size();
        advance(0.4);
        EXPECT_FALSE(pantalla->hayPopupLobby);
        EXPECT_FALSE(pantalla->hayPopup);
        EXPECT_FALSE(hayEspera());
        EXPECT_TRUE(pantalla->hayCargando);
        EXPECT_EQ(delApp<LeaveRoom>().size(), salidas + 1);
        EXPECT_EQ(javaSent("trackGoogleAnalytics")->params.asValueMap().at("myId").asString(), "PARTIDA AUTO");
        auto palabra = peticiones("dame_palabra");
        ASSERT_EQ(palabra.size(), 1u);
        EXPECT_EQ(miembros(palabra[0].body), (std::vector<std::string>{"idUsuario", "idJugador2", "nombre", "idioma",
                                                                       "accion", "version", "deviceID", "token"}));
        EXPECT_EQ(palabra[0].member("idJugador2"), std::to_string(bot.idUsuario));
        EXPECT_EQ(palabra[0].member("nombre"), bot.nombre);
        EXPECT_EQ(palabra[0].member("idioma"), "es");
        EXPECT_EQ(espera >= 20 && espera <= 29, true);

        http().respondToAction("dame_palabra", std::string(R"({"correcto":"true","palabra":"casas","idioma":"en",)") +
                                                   R"("idUsuario":)" + std::to_string(bot.idUsuario) +
                                                   R"(,"nombre":")" + bot.nombre + R"(","idFB":"x"})");
        advance(0.1);
        auto* auto_ = showing<PantallaPartidaAuto>();
        ASSERT_NE(auto_, nullptr);
        PartidaLive* partida = auto_->getPartida();
        EXPECT_EQ(partida->getMiTurno(), 1);
        EXPECT_EQ(partida->getRonda(), 1);
        EXPECT_STREQ(partida->getIdioma(), "en") << "the reply's language wins over the stored one";
        EXPECT_STREQ(partida->getNombre(), bot.nombre);
        EXPECT_EQ(partida->getIdUsuario(), bot.idUsuario);
        EXPECT_EQ(LectorJson::texto(partida->getDocumento(), "idFB"), "");
    }
}

TEST_F(PantallaPrincipalTiempoRealTest, ACancelledSearchGetsNoBotGame) {
    abrir(1, conIdioma("es"));
    advance(1);
    tapPicture("bt_verde.png");
    advance(0.3);
    const auto salidas = delApp<LeaveRoom>().size();
    const int analiticas = cuantosJava("trackGoogleAnalytics");
    advance(30);
    EXPECT_TRUE(peticiones("dame_palabra").empty());
    EXPECT_EQ(delApp<LeaveRoom>().size(), salidas);
    EXPECT_EQ(cuantosJava("trackGoogleAnalytics"), analiticas);
}

// The word replies of the bot game and of the master count on the list's failure counter and
// show the message only from the 21st counted failure on, without sending again.
TEST_F(PantallaPrincipalTiempoRealTest, FailedWordRepliesCountAndAlertOnlyFromTheTwentyFirst) {
    struct Caso {
        int reintentos;
        bool alerta;
    };
    for (const Caso& caso : {Caso{0, false}, Caso{19, false}, Caso{20, true}}) {
        SCOPED_TRACE(caso.reintentos);
        engine::Director::getInstance().resetForTests();
        FakeHttp::install();
        abrir(1, conIdioma("es"));
        advance(29.5);
        ASSERT_EQ(peticiones("dame_palabra").size(), 1u);
        pantalla->reintentos = caso.reintentos;
        http().respondToAction("dame_palabra", R"({"correcto":"false","mensaje":"Sin palabras"})");
        advance(0.1);
        EXPECT_FALSE(pantalla->hayCargando);
        EXPECT_EQ(pantalla->reintentos, caso.reintentos + 1);
        EXPECT_EQ(findLabelByText("Sin palabras") != nullptr, caso.alerta);
        EXPECT_EQ(peticiones("dame_palabra").size(), 1u) << "never sent again";
        EXPECT_NE(showing<PantallaPrincipal>(), nullptr);
    }
}

// ---- the screen that goes

TEST_F(PantallaPrincipalTiempoRealTest, AReplacedScreenGetsNoCallbackAndLeavesTheNewOnesBindings) {
    abrirConLista(respuestaLista(juegos("m", 1)));
    advance(0.3);
    LoadBalancingListener& listener = app();
    EXPECT_TRUE(listener.onUnido.isBoundBy(*pantalla));
    const engine::WeakRef<PantallaPrincipal> anterior(pantalla);
    engine::Director::getInstance().replaceScene(PantallaPrincipal::createScene(0, nullptr));
    advance(0.1);
    auto* nueva = showingInPlaceOf(anterior);
    ASSERT_NE(nueva, nullptr);
    pantalla = nueva;
    EXPECT_TRUE(listener.onUnido.isBoundBy(*nueva));
    EXPECT_TRUE(listener.onConectado.isBoundBy(*nueva));
    EXPECT_TRUE(listener.onPerdidoConexion.isBoundBy(*nueva));

    // The old screen's late answers find nobody; the bridge entries are the new screen's.
    responderLista(respuestaLista(juegos("m", 1)));
    java().answer("RefrescarSelector", engine::Value(engine::ValueMap{{"datosPartida", engine::Value("{}")}}));
    java().answer("resetearPubliCompleta", engine::Value());
    advance(0.2);
    for (const auto& entrada : JavaBridge::entries()) EXPECT_EQ(entrada.target, nueva) << entrada.group;
    cloud->dropConnection(idApp());
    advance(0.2);
    EXPECT_EQ(showing<PantallaPrincipal>(), nueva);
}

}  // namespace
}  // namespace torvi_test
