// What the screen of a turn-based game does with the answers to its questions: the result
// question after a word popup, the end of the game when a rematch is refused, and a rematch or a
// new game with the same opponent, through the game server or, for a game played in real time,
// as an invitation to a real-time game.
#include "core/config/Constantes.h"
#include "core/net/HacerPeticion.h"
#include "core/records/DatosPartida.h"
#include "core/records/Partidas.h"
#include "core/records/Usuario.h"
#include "core/store/BDLocal.h"
#include "core/util/Utilidades.h"
#include "lobby/PantallaPrincipal.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/scene/Scene.h"
#include "platform/realtime/Client.h"
#include "play/rounds/PantallaPartida.h"
#include "play/session/ListenerPartidas.h"
#include "play/session/LoadBalancingListener.h"

namespace {

// The client states in which a room can be created.
bool puedeCrearSala(realtime::ClientState estado) {
    return estado == realtime::ClientState::Connected || estado == realtime::ClientState::JoinedLobby;
}

}  // namespace

std::string PantallaPartida::marcadorCompleto() const {
    int propio = 0;
    int rival = 0;
    if (datosPartida) {
        // All four rounds, whatever the record's round says.
        for (std::size_t i = 0; i < 4; ++i) {
            if (i < datosPartida->puntosPartida1.size()) propio += datosPartida->puntosPartida1[i].asInt();
            if (i < datosPartida->puntosPartida2.size()) rival += datosPartida->puntosPartida2[i].asInt();
        }
    }
    return marcador(propio, rival);
}

std::string PantallaPartida::textoSobreLaPartida(const char* accionServidor) const {
    Partidas peticion;
    peticion.setIdioma(idioma.c_str());
    peticion.setIdUsuario(BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO));
    peticion.agregarEntero("idJugador2", datosPartida ? datosPartida->idContrincante : 0);
    peticion.setIdPartida(datosPartida ? datosPartida->idPartida.c_str() : "");
    peticion.setAccion(accionServidor);
    return peticion.serialize();
}

// ---- popup results

void PantallaPartida::onCancel() {
    engine::log("onCancel ACCION  %s idJugadorContrin %d", accion.c_str(), idJugadorContrin);
    // After the last failed game-state request the alert is dismissed on a screen with no game.
    engine::log("datosPartida->hayRoboPuntos %d", datosPartida ? datosPartida->hayRoboPuntos : 0);
    if (!datosPartida) return;
    DatosPartida& d = *datosPartida;
    if (accion == MOSTRAR_PALABRA) {
        const std::string puntos = marcadorCompleto();
        if (d.ganador == BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO)) {
            accion = PARTIDA_REVANCHA;
            mostrarAlertaConfirmacion("volver_jugar", "alerta_ganar_partida.png", "ganado", puntos.c_str());
        } else if (d.ganador == d.idContrincante) {
            accion = PARTIDA_REVANCHA;
            mostrarAlertaConfirmacion("volver_jugar", "alerta_perder_partida.png", "perdido", puntos.c_str());
        } else if (d.ganador == -1) {
            // No winner yet: the word popup may have held back the stolen-points alert.
            if (d.hayRoboPuntos == 1) {
                mostrarAlerta("nos_han_robado_puntos", "comodin_4.png", "", "");
                d.hayRoboPuntos = 0;
            }
        } else {
            accion = PARTIDA_REVANCHA;
            mostrarAlertaConfirmacion("volver_jugar", "alerta_nueva_partida.png", "empatado_jugar_con", puntos.c_str());
        }
    } else if (accion == PARTIDA_REVANCHA) {
        // The rematch was refused: the game is over for this player. The flow stays, so that
        // dismissing the alert of a failure sends it again.
        mostrarCargando();
        HacerPeticion::peticion(textoSobreLaPartida(Constantes::ACCION_PARTIDA_FIN),
                                engine::bindAlive(this, [this](engine::network::HttpClient* client,
                                                               engine::network::HttpResponse* response) {
                                    recibirFinPartida(client, response);
                                }));
    }
}

void PantallaPartida::onConfirmar() {
    engine::log("onConfirmar ACCION  %s idJugadorContrin %d", accion.c_str(), idJugadorContrin);
    if (datosPartida && (accion == PARTIDA_NUEVA || accion == PARTIDA_REVANCHA)) {
        const DatosPartida& d = *datosPartida;
        engine::log("PARTIDA_NUEVA TIPO %d", d.tipo);
        if (d.tipo == 2) {
            LoadBalancingListener* l = listener();
            realtime::Client* client = l ? l->getClient() : nullptr;
            const realtime::ClientState estado = client ? client->getState() : realtime::ClientState::Uninitialized;
            engine::log("Estaod conexion %d %d", static_cast<int>(estado), 3);
            if (puedeCrearSala(estado)) {
                invitarTiempoReal();
            } else {
                mostrarAlerta("error_conexion_appwrap", "alerta_sin_conexion.png", "", "");
            }
        } else if (idJugadorContrin < 1) {
            mostrarAlerta("error_buscar_usuario", "", "", "");
        } else {
            mostrarCargando();
            std::string texto;
            if (d.estado < Constantes::ESTADO_PARTIDA_TERMINADA) {
                texto = textoSobreLaPartida(Constantes::ACCION_PARTIDA_REVANCHA);
            } else {
                Usuario peticion;
                peticion.setIdioma(idioma.c_str());
                peticion.setIdUsuario(BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO));
                peticion.setNombre(BDLocal::getStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO).c_str());
                peticion.setIdJugador2(idJugadorContrin);
                peticion.setAccion(Constantes::ACCION_PARTIDA_USUARIO);
                texto = peticion.serialize();
            }
            HacerPeticion::peticion(texto, engine::bindAlive(this, [this](engine::network::HttpClient* client,
                                                                          engine::network::HttpResponse* response) {
                                        recibirNuevaPartida(client, response);
                                    }));
            Utilidades::trackGoogleAnalytics("PARTIDA TURNOS");
        }
    }
    accion = "";
}

void PantallaPartida::onCancelPartidaTR() {
    hayPopupLobby = false;
    // The end of the leave opens the main screen; with no room to leave it opens at once.
    salirDeLaSala(false);
}

// ---- the replies

void PantallaPartida::recibirFinPartida(engine::network::HttpClient* /*client*/,
                                        engine::network::HttpResponse* response) {
    Partidas respuesta;
    if (respuestaAceptada(response, respuesta)) irA(PantallaPrincipal::createScene(0, nullptr));
}

void PantallaPartida::recibirNuevaPartida(engine::network::HttpClient* /*client*/,
                                          engine::network::HttpResponse* response) {
    Partidas respuesta;
    if (!respuestaAceptada(response, respuesta)) return;
    if (std::string(respuesta.getMensaje()) != "crear_partida") {
        irA(PantallaPrincipal::createScene(0, nullptr));
        return;
    }
    // The reply's root object is the new game; its screen keeps its own reference.
    DatosPartida* nueva = respuesta.getDatosListas(respuesta.getDocumento());
    engine::Scene* escena = createScene(nueva);
    nueva->release();
    irA(escena);
}

// ---- the invitation to a real-time game

void PantallaPartida::invitarTiempoReal() {
    const DatosPartida& d = *datosPartida;
    // From now on the real-time handlers of the game-screen base act on this screen.
    esTiempoReal = true;
    Utilidades::trackGoogleAnalytics("PARTIDA REAL");
    if (ListenerPartidas* road = instalarListenerPartidas()) {
        road->onGameStart.bind(
            *this, [](const char* nombre) { engine::log("empezar partida amigo %s", nombre ? nombre : ""); });
        road->onNoRandom.bind(*this, [] { engine::log("no ramdom amigo"); });
        road->onEsperando.bind(*this, [] { engine::log("Esperando amigo..."); });
    }
    esperandoUnido = true;
    if (LoadBalancingListener* l = listener()) {
        l->onUnido.bind(*this, [this](int idUsuario, const char* nombre, const char* idFB) {
            onUnidoInvitado(idUsuario, nombre, idFB);
        });
        // A named room for two: the invited player's main screen looks for rooms of its name.
        l->createRoom(d.nombreContrincante.c_str(), false, false, 0);
    }
    mostrarAlertaLobby(d.nombreContrincante, d.fbContrincante);

    Usuario aviso;
    aviso.setIdUsuario(BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO));
    aviso.setNombre(BDLocal::getStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO).c_str());
    aviso.setIdJugador2(d.idContrincante);
    aviso.setIdioma(BDLocal::getStringForKey(BDLocal::IDIOMA_PANEL).c_str());
    aviso.setAccion(Constantes::ACCION_NOTIFICACION_TR);
    // The game server tells the invited player; its reply is not read.
    HacerPeticion::peticion(aviso.serialize(), nullptr);
}

void PantallaPartida::onUnidoInvitado(int idUsuario, const char* nombre, const char* idFB) {
    // Whoever finds the room could announce itself: only the invited friend starts the game.
    if (!datosPartida || idUsuario != datosPartida->idContrincante) {
        engine::log("me llega unido de otro jugador %d %s", idUsuario, nombre ? nombre : "");
        return;
    }
    // The master's word request, whose reply starts the real-time game (the game-screen base's).
    onUnido(idUsuario, nombre, idFB);
}
