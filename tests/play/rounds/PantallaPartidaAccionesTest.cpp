// What the screen of a turn-based game does with the answers to its questions: the result
// question after a word popup, the end of the game on a refused rematch, a rematch or a new
// game through the game server, and the invitation to a real-time game on the simulated cloud.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "core/records/DatosPartida.h"
#include "core/store/BDLocal.h"
#include "core/util/ImagenFB.h"
#include "frame/Alertas.h"
#include "lobby/PantallaPrincipal.h"
#include "platform/engine/2d/Label.h"
#include "platform/realtime/Client.h"
#include "platform/realtime/Cloud.h"
#include "play/rounds/EntornoPartida.h"
#include "play/rounds/PantallaPartida.h"
#include "play/rounds/PantallaPartidaLive.h"
#include "play/session/LoadBalancingListener.h"
#include "play/session/ObjPhoton.h"
#include "support/WidgetDriver.h"

namespace torvi_test {
namespace {

using realtime::protocol::CreateRoom;
using realtime::protocol::LeaveRoom;

const std::vector<std::string> kListas = {"listaJugadasMias", "listaJugadasOtro", "listaJugadasPendientes",
                                          "listaJugadasTerminadas"};
const std::vector<std::string> kComunes = {"version", "deviceID", "token"};

std::vector<std::string> unir(std::vector<std::string> propios, const std::vector<std::string>& resto) {
    propios.insert(propios.end(), resto.begin(), resto.end());
    return propios;
}

class PantallaPartidaAccionesTest : public EntornoPartida {
protected:
    static bool enPopup(PantallaPartida* pantalla, const std::string& buscado) {
        return pantalla->hayAlertaEnPantalla() && findLabelByText(buscado, pantalla->capaAlerta.get());
    }
    static bool dibujoEnPopup(PantallaPartida* pantalla, const std::string& imagen) {
        return pantalla->hayAlertaEnPantalla() && findByPicture(imagen, pantalla->capaAlerta.get());
    }
    // Answers the popup on screen with its green (accept, or the alert's only button) or its
    // red button, and lets its result arrive.
    void aceptar() {
        tapText(texto("aceptar"));
        advance(0.3);
    }
    void rechazar() {
        tapText(texto("cancelar"));
        advance(0.3);
    }
    // A game in play with a winner brings a full-screen ad 0.2 s after its drawing; the Java side
    // answers that none could be shown.
    void sinAnuncio(PantallaPartida* pantalla) {
        advance(0.3);
        if (pantalla->hayCargando) javaAnswers("publicidadNoCargada");
        ASSERT_TRUE(pantalla->dejarPulsar);
    }
    // A finished game of leo's that was played in real time.
    static Juego enTiempoReal() {
        Juego juego;
        juego.estado = 2;
        juego.ganador = 9;
        juego.tipo = 2;
        juego.fb = "10099";
        return juego;
    }
    LoadBalancingListener& app() { return *ObjPhoton::getInstance()->getListener(); }
    realtime::PeerId idApp() { return app().getClient()->getPeerId(); }
    // The app's real-time client connects and reaches the lobby.
    void conectarApp() {
        app().connect("ana");
        advance(0.1);
        ASSERT_EQ(app().getClient()->getState(), realtime::ClientState::JoinedLobby);
    }
    // Opens the game, connects and accepts the question of the finished game: the invitation.
    PantallaPartida* invitar(const Juego& juego = enTiempoReal()) {
        PantallaPartida* pantalla = abrirJuego(juego);
        conectarApp();
        aceptar();
        return pantalla;
    }
    // A player who, having found the room the app made for leo, announces itself as given.
    Jugador& entraEnLaSala(const std::string& nombre, int idAnunciado) {
        Jugador& otro = peer(nombre);
        otro.conectar();
        otro.instalarRoad(nullptr, nullptr, [&otro, nombre, idAnunciado](const char*) {
            otro.listener.mandarUnido(idAnunciado, nombre, "fb-" + nombre);
        });
        otro.como([&otro] { otro.listener.joinRandomRoom(false, "leo", 0); });
        advance(0.3);
        return otro;
    }
    static engine::Node* popupEspera(PantallaPartida* pantalla) {
        for (engine::Node* hijo : pantalla->getChildren())
            if (hijo->getTag() == Alertas::TAG_ALERTA_ESPERA) return hijo;
        return nullptr;
    }
};

// ---- after a word popup

// The word popup of a game with a result leads to the rematch question with the score of all
// four rounds; without a winner it only brings the stolen-points alert it held back.
TEST_F(PantallaPartidaAccionesTest, DismissingTheWordPopupAsksForARematchByTheResult) {
    struct Caso {
        const char* nombre;
        int ganador;
        const char* imagen;  // of the question, or null when none is asked
        const char* titulo;
        const char* accion;
    };
    const Caso casos[] = {
        {"won", kIdPropio, "alerta_ganar_partida.png", "ganado", "PARTIDA_REVANCHA"},
        {"lost", 9, "alerta_perder_partida.png", "perdido", "PARTIDA_REVANCHA"},
        {"a draw", 0, "alerta_nueva_partida.png", "empatado_jugar_con", "PARTIDA_REVANCHA"},
        {"no winner yet", -1, nullptr, nullptr, "MOSTRAR_PALABRA"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Juego juego;
        juego.ganador = caso.ganador;
        juego.resuelta = "gatos";
        juego.ronda = 2;
        // The third round counts in the question, though the table stops at round 2.
        juego.mios = {"100", "50", "40", "0"};
        juego.suyos = {"20", "60", "0", "0"};
        PantallaPartida* pantalla = abrirJuego(juego);
        sinAnuncio(pantalla);
        ASSERT_EQ(pantalla->accion, "MOSTRAR_PALABRA");
        const std::size_t peticionesAntes = http().requests().size();
        aceptar();
        EXPECT_EQ(pantalla->accion, caso.accion);
        EXPECT_EQ(pantalla->hayAlertaEnPantalla(), caso.imagen != nullptr);
        if (caso.imagen) {
            EXPECT_TRUE(enPopup(pantalla, texto("volver_jugar")));
            EXPECT_TRUE(dibujoEnPopup(pantalla, caso.imagen));
            EXPECT_TRUE(enPopup(pantalla, texto(caso.titulo)));
            EXPECT_TRUE(enPopup(pantalla, "190 - 80"));
            EXPECT_TRUE(dibujoEnPopup(pantalla, "bt_rojo.png"));
        }
        EXPECT_EQ(http().requests().size(), peticionesAntes);
    }
}

TEST_F(PantallaPartidaAccionesTest, TheStolenPointsComeAfterTheWordPopupOnceAndThenNothingMore) {
    Juego juego;
    juego.resuelta = "gatos";
    juego.robo = 1;
    PantallaPartida* pantalla = abrirJuego(juego);
    aceptar();
    EXPECT_TRUE(enPopup(pantalla, texto("nos_han_robado_puntos")));
    EXPECT_TRUE(dibujoEnPopup(pantalla, "comodin_4.png"));
    EXPECT_EQ(pantalla->getDatosPartida()->hayRoboPuntos, 0);
    aceptar();
    EXPECT_FALSE(pantalla->hayPopup);
    EXPECT_EQ(pantalla->accion, "MOSTRAR_PALABRA");
    EXPECT_TRUE(http().requests().empty());
}

// A refused rematch ends the game for the player; a failure's alert, when dismissed, asks again.
TEST_F(PantallaPartidaAccionesTest, ARefusedRematchEndsTheGameOnTheServer) {
    Juego juego;
    juego.ganador = 9;
    juego.resuelta = "gatos";
    juego.idioma = "nl";
    PantallaPartida* pantalla = abrirJuego(juego);
    sinAnuncio(pantalla);
    aceptar();
    ASSERT_EQ(pantalla->accion, "PARTIDA_REVANCHA");
    rechazar();
    EXPECT_TRUE(pantalla->hayCargando);
    ASSERT_EQ(peticiones("partida_fin").size(), 1u);
    const FakeHttp::Request fin = peticiones("partida_fin")[0];
    EXPECT_EQ(fin.body, R"({"idioma":"nl","idUsuario":7,"idJugador2":9,"idPartida":"501","accion":"partida_fin",)"
                        R"("listaJugadasMias":[],"listaJugadasOtro":[],"listaJugadasPendientes":[],)"
                        R"("listaJugadasTerminadas":[],"version":"1","deviceID":"dispositivo-1","token":"ficha-1"})");

    http().failAction("partida_fin");
    advance(0.1);
    EXPECT_FALSE(pantalla->hayCargando);
    EXPECT_TRUE(enPopup(pantalla, texto("ERROR_CONEXION")));
    EXPECT_EQ(pantalla->accion, "PARTIDA_REVANCHA");
    aceptar();
    ASSERT_EQ(peticiones("partida_fin").size(), 2u);
    EXPECT_EQ(peticiones("partida_fin")[1].body, fin.body);

    http().respondToAction("partida_fin", R"({"correcto":"true"})");
    advance(0.1);
    EXPECT_NE(showing<PantallaPrincipal>(), nullptr);
}

// ---- a new game through the game server

TEST_F(PantallaPartidaAccionesTest, AcceptingPlaysAgainThroughTheGameServer) {
    struct Caso {
        const char* nombre;
        int estado;
        int idContrincante;
        const char* accion;  // the request, or null for none
        std::vector<std::string> miembros;
        const char* alerta;  // the alert instead of a request
    };
    const Caso casos[] = {
        {"no opponent", 2, 0, nullptr, {}, "error_buscar_usuario"},
        {"a game in play with a winner", 1, 9, "partida_revancha",
         unir(unir({"idioma", "idUsuario", "idJugador2", "idPartida", "accion"}, kListas), kComunes), nullptr},
        {"a finished game", 2, 9, "partida_usuario",
         unir({"idioma", "idUsuario", "nombre", "idJugador2", "accion"}, kComunes), nullptr},
        {"a cancelled game", 4, 9, "partida_usuario",
         unir({"idioma", "idUsuario", "nombre", "idJugador2", "accion"}, kComunes), nullptr},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Juego juego;
        juego.estado = caso.estado;
        juego.ganador = 9;
        juego.idContrincante = caso.idContrincante;
        juego.idioma = "en";
        PantallaPartida* pantalla = abrirJuego(juego);
        if (caso.estado == 1) {
            sinAnuncio(pantalla);
            // The play button of a game with a winner asks.
            ASSERT_FALSE(pantalla->hayPopup);
            tap(findByPicture("bt_verde.png"));
        }
        ASSERT_EQ(pantalla->accion, "PARTIDA_NUEVA");
        const std::size_t antes = http().requests().size();
        const std::size_t analitica = java().messagesNamed("trackGoogleAnalytics").size();
        aceptar();
        EXPECT_EQ(pantalla->accion, "");
        if (!caso.accion) {
            EXPECT_EQ(http().requests().size(), antes);
            EXPECT_TRUE(enPopup(pantalla, texto(caso.alerta)));
            continue;
        }
        ASSERT_EQ(http().requests().size(), antes + 1);
        const FakeHttp::Request& peticion = http().last();
        EXPECT_EQ(peticion.accion(), caso.accion);
        EXPECT_EQ(miembros(peticion.body), caso.miembros);
        EXPECT_EQ(peticion.member("idioma"), "en");
        EXPECT_EQ(peticion.member("idUsuario"), "7");
        EXPECT_EQ(peticion.member("idJugador2"), "9");
        if (caso.estado < 2) {
            EXPECT_EQ(peticion.member("idPartida"), "501");
        }
        if (caso.estado >= 2) {
            EXPECT_EQ(peticion.member("nombre"), "ana");
        }
        EXPECT_TRUE(pantalla->hayCargando);
        ASSERT_EQ(java().messagesNamed("trackGoogleAnalytics").size(), analitica + 1);
        EXPECT_EQ(
            javaSent("trackGoogleAnalytics")->json,
            R"({"calling_method_name":"trackGoogleAnalytics","calling_method_params":{"myId":"PARTIDA TURNOS"}})");
        http().respondToAction(caso.accion, R"({"correcto":"true","mensaje":"otra_cosa"})");
        advance(0.1);
        EXPECT_NE(showing<PantallaPrincipal>(), nullptr) << "an accepted reply that makes no game";
    }
}

TEST_F(PantallaPartidaAccionesTest, ANewGamesReplyOpensItsScreen) {
    Juego terminada;
    terminada.estado = 2;
    terminada.ganador = 9;
    PantallaPartida* pantalla = abrirJuego(terminada);
    const engine::WeakRef<PantallaPartida> anterior(pantalla);
    aceptar();
    Juego nueva;
    nueva.id = "777";
    nueva.nombre = "leo";
    nueva.ronda = 1;
    http().respondToAction("partida_usuario", nueva.respuesta(R"("mensaje":"crear_partida")"));
    advance(0.1);
    PantallaPartida* siguiente = showingInPlaceOf(anterior);
    ASSERT_NE(siguiente, nullptr);
    ASSERT_NE(siguiente->getDatosPartida(), nullptr);
    EXPECT_EQ(siguiente->getDatosPartida()->idPartida, "777");
    EXPECT_EQ(siguiente->getDatosPartida()->getReferenceCount(), 1u) << "the new screen's one reference";
    EXPECT_TRUE(runningScene()->isPhysicsEnabled());

    // A refusal shows its message and asks nothing again.
    pantalla = abrirJuego(terminada);
    aceptar();
    http().respondToAction("partida_usuario", R"({"correcto":"false","mensaje":"error_buscar_usuario"})");
    advance(0.1);
    EXPECT_TRUE(enPopup(pantalla, texto("error_buscar_usuario")));
    aceptar();
    advance(2);
    EXPECT_EQ(peticiones("partida_usuario").size(), 2u);
    EXPECT_EQ(showing<PantallaPartida>(), pantalla);
}

// ---- the invitation to a real-time game

TEST_F(PantallaPartidaAccionesTest, AGamePlayedInRealTimeInvitesTheFriendToARoom) {
    BDLocal::setStringForKey(BDLocal::IDIOMA_PANEL, "nl");
    PantallaPartida* pantalla = invitar();
    EXPECT_TRUE(pantalla->esTiempoReal);
    EXPECT_EQ(pantalla->accion, "");

    // A named room for two, listed under the friend's name.
    const auto creadas = cloud->requestsOf<CreateRoom>(idApp());
    ASSERT_EQ(creadas.size(), 1u);
    EXPECT_TRUE(std::regex_match(creadas[0].roomName, std::regex("leo-[0-9]{1,3}"))) << creadas[0].roomName;
    const realtime::RoomOptions& opciones = creadas[0].options;
    EXPECT_EQ(opciones.customRoomProperties.getString("nombre").value_or(""), "leo");
    EXPECT_EQ(opciones.customRoomProperties.getInt("tipo").value_or(0), 2);
    EXPECT_EQ(opciones.maxPlayers, 2);
    EXPECT_EQ(opciones.propsListedInLobby, (std::vector<std::string>{"nombre", "tipo"}));
    EXPECT_NE(cloud->findRoom(creadas[0].roomName), nullptr);

    // The waiting popup with the friend's name and picture.
    EXPECT_TRUE(pantalla->hayPopupLobby);
    EXPECT_FALSE(pantalla->hayPopup);
    engine::Node* espera = popupEspera(pantalla);
    ASSERT_NE(espera, nullptr);
    EXPECT_NE(findLabelByText(texto("esperando_contrincante"), espera), nullptr);
    EXPECT_NE(findOfType<ImagenFB>(espera), nullptr);
    EXPECT_GE(http().pendingWithUrl("/10099/picture"), 0);

    // The game server tells the friend, in the language of new games, not the game's.
    ASSERT_EQ(peticiones("aviso_partida_tiempo_real").size(), 1u);
    const FakeHttp::Request aviso = peticiones("aviso_partida_tiempo_real")[0];
    EXPECT_EQ(aviso.body, R"({"idUsuario":7,"nombre":"ana","idJugador2":9,"idioma":"nl",)"
                          R"("accion":"aviso_partida_tiempo_real","version":"1","deviceID":"dispositivo-1",)"
                          R"("token":"ficha-1"})");
    EXPECT_EQ(javaSent("trackGoogleAnalytics")->json,
              R"({"calling_method_name":"trackGoogleAnalytics","calling_method_params":{"myId":"PARTIDA REAL"}})");

    // The friend finds the room and announces itself: the master's word request.
    Jugador* leoEnLaSala = &entraEnLaSala("leo", 9);
    ASSERT_EQ(peticiones("dame_palabra").size(), 1u);
    EXPECT_EQ(peticiones("dame_palabra")[0].body,
              R"({"idUsuario":7,"idJugador2":9,"nombre":"leo","idFB":"fb-leo","idioma":"nl","accion":"dame_palabra",)"
              R"("version":"1","deviceID":"dispositivo-1","token":"ficha-1"})");
    EXPECT_FALSE(pantalla->hayCargando) << "no indicator over the waiting popup";
    saveShot();

    // The word: this player is the master of the new real-time game, and leo gets its record.
    Jugador& leo = *leoEnLaSala;
    leo.tomar();
    http().respondToAction("dame_palabra",
                           R"({"correcto":"true","palabra":"gatos","idUsuario":9,"nombre":"leo","idFB":"fb-leo"})");
    advance(0.2);
    EXPECT_NE(showing<PantallaPartidaLive>(), nullptr);
    const std::vector<std::string> oido = leo.tomar();
    EXPECT_TRUE(std::any_of(oido.begin(), oido.end(), [](const std::string& l) {
        return l.rfind("onEmpezar", 0) == 0;
    })) << "event 2 with leo's record";
    EXPECT_NE(leo.ultimoJson.find("\"palabra\":\"gatos\""), std::string::npos) << leo.ultimoJson;
}

// Whoever finds the room could announce itself; only the invited friend starts the game.
TEST_F(PantallaPartidaAccionesTest, AnAnnouncementFromAnyoneButTheInvitedFriendIsIgnored) {
    PantallaPartida* pantalla = invitar();
    Jugador& otro = entraEnLaSala("mal", 66);
    EXPECT_EQ(otro.sala().getPlayerCount(), 2) << "the stranger is in the room";
    EXPECT_TRUE(peticiones("dame_palabra").empty());
    EXPECT_TRUE(pantalla->hayPopupLobby) << "the wait goes on";
    EXPECT_EQ(showing<PantallaPartida>(), pantalla);
}

TEST_F(PantallaPartidaAccionesTest, WithTheClientNotConnectedNoInvitationIsMade) {
    PantallaPartida* pantalla = abrirJuego(enTiempoReal());
    aceptar();
    EXPECT_TRUE(enPopup(pantalla, texto("error_conexion_appwrap")));
    EXPECT_TRUE(dibujoEnPopup(pantalla, "alerta_sin_conexion.png"));
    EXPECT_TRUE(cloud->requestsOf<CreateRoom>().empty());
    EXPECT_TRUE(peticiones("aviso_partida_tiempo_real").empty());
    EXPECT_FALSE(pantalla->hayPopupLobby);
    EXPECT_FALSE(pantalla->esTiempoReal);
    EXPECT_EQ(pantalla->accion, "");
}

TEST_F(PantallaPartidaAccionesTest, CancellingTheWaitLeavesTheRoomThenOpensTheMainScreen) {
    PantallaPartida* pantalla = invitar();
    engine::Node* espera = popupEspera(pantalla);
    ASSERT_NE(espera, nullptr);
    ASSERT_TRUE(tap(findByPicture("bt_verde.png", espera)));
    EXPECT_FALSE(pantalla->hayPopupLobby) << "at once";
    advance(0.1);
    EXPECT_TRUE(cloud->requestsOf<LeaveRoom>(idApp()).empty()) << "the cancel acts 0.2 s after the touch";
    advance(0.2);
    EXPECT_EQ(cloud->requestsOf<LeaveRoom>(idApp()).size(), 1u);
    advance(0.2);
    EXPECT_NE(showing<PantallaPrincipal>(), nullptr);
    EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_ID_ROOM), "");
}

// The drawing a game-state reply makes in the 0.2 s of a cancelled wait keeps the waiting popup
// to the end of its cancel: the room is still left.
TEST_F(PantallaPartidaAccionesTest, AGameStateReplyDuringTheCancelOfTheWaitStillLeavesTheRoom) {
    PantallaPartida* pantalla = invitar();
    tapAt({295, 27});
    engine::Node* espera = popupEspera(pantalla);
    ASSERT_NE(espera, nullptr);
    ASSERT_TRUE(tap(findByPicture("bt_verde.png", espera)));
    http().respondToAction("info_partida", enTiempoReal().respuesta());
    advance(0.1);
    EXPECT_EQ(popupEspera(pantalla), espera);
    advance(0.5);
    EXPECT_EQ(cloud->requestsOf<LeaveRoom>(idApp()).size(), 1u);
    EXPECT_NE(showing<PantallaPrincipal>(), nullptr);
}

TEST_F(PantallaPartidaAccionesTest, AFriendWhoLeavesTheRoomRefusesTheInvitation) {
    PantallaPartida* pantalla = invitar();
    Jugador& leo = entraEnLaSala("leo", 9);
    leo.como([&leo] { leo.listener.abandonRoom(); });
    // The leave reaches the app within a frame; the end of the app's own leave one frame later.
    bool rechazo = false;
    for (int i = 0; i < 10 && showing<PantallaPartida>() == pantalla; ++i) {
        frames(1);
        if (showing<PantallaPartida>() != pantalla || !enPopup(pantalla, texto("rechazo_partida"))) continue;
        rechazo = true;
        EXPECT_EQ(popupEspera(pantalla), nullptr);
        EXPECT_FALSE(pantalla->hayPopupLobby);
    }
    EXPECT_TRUE(rechazo);
    advance(0.1);
    EXPECT_EQ(cloud->requestsOf<LeaveRoom>(idApp()).size(), 1u);
    EXPECT_NE(showing<PantallaPrincipal>(), nullptr);
}

// A game-state reply that arrives under the waiting popup draws the screen anew: the popup up
// goes without a result, the waiting popup stays over the new drawing, and the invitation goes
// on.
TEST_F(PantallaPartidaAccionesTest, ARefreshUnderTheWaitingPopupKeepsTheInvitation) {
    PantallaPartida* pantalla = invitar();
    engine::Node* espera = popupEspera(pantalla);
    ASSERT_NE(espera, nullptr);
    // The buttons stay live under the waiting popup, and no indicator shows.
    tap(pantalla->btNuevoAmigo.get());
    tapAt({295, 27});
    ASSERT_EQ(peticiones("info_partida").size(), 1u);
    EXPECT_FALSE(pantalla->hayCargando);
    http().respondToAction("nuevo_amigo", R"({"correcto":"true"})");
    advance(0.1);
    ASSERT_TRUE(pantalla->hayAlertaEnPantalla());
    Juego despues = enTiempoReal();
    despues.mios = {"300", "0", "0", "0"};
    despues.ronda = 1;
    despues.estado = 1;
    despues.ganador = -1;
    http().respondToAction("info_partida", despues.respuesta());
    advance(0.1);

    EXPECT_FALSE(pantalla->hayPopup) << "the friend alert went without a result";
    EXPECT_EQ(pantalla->fondoAlerta.get(), nullptr);
    EXPECT_EQ(popupEspera(pantalla), espera);
    EXPECT_TRUE(pantalla->hayPopupLobby);
    ASSERT_NE(etiquetaEn({90, 530}), nullptr);
    EXPECT_EQ(etiquetaEn({90, 530})->getString(), "300") << "drawn from the reply";
    EXPECT_EQ(findAllByPicture("fondo_partida.jpg").size(), 1u);
    EXPECT_GT(espera->getLocalZOrder(), pantalla->btSonido.get()->getLocalZOrder()) << "still over the drawing";

    entraEnLaSala("leo", 9);
    EXPECT_EQ(peticiones("dame_palabra").size(), 1u);
}

}  // namespace
}  // namespace torvi_test
