// The game-screen base once the local client has connected (again): the rejoin of the room of
// an interrupted game, the rematch in a room named after the finished game, and the master's
// side of a new game (the other player announced itself, the word is asked for, the other
// player gets its record).
#include <string>

#include "core/config/Constantes.h"
#include "core/net/ExcepcionTexto.h"
#include "core/net/HacerPeticion.h"
#include "core/records/PartidaLive.h"
#include "core/records/Usuario.h"
#include "core/store/BDLocal.h"
#include "core/util/Utilidades.h"
#include "platform/engine/actions/CallFunc.h"
#include "platform/engine/actions/DelayTime.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/base/Liveness.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/scene/Director.h"
#include "platform/realtime/Client.h"
#include "play/boards/PantallaJuegoBase.h"
#include "play/rounds/PantallaPartidaLive.h"
#include "play/session/InicioPartidaLive.h"
#include "play/session/ListenerPartidas.h"
#include "play/session/LoadBalancingListener.h"

namespace {

const char* const kRecuperar = "RECUPERAR";
// Set when the room is joined again; no handler of a game screen acts on it, so closing a later
// popup does nothing special.
const char* const kPartidaTR = "PARTIDA_TR";
// The delayed join of the stored room: one at a time; and the look at its outcome.
constexpr int kTagConectarRoom = 0x52E1;
constexpr int kTagComprobarReunion = 0x52E2;

std::string nombrePropio() {
    return BDLocal::getStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO);
}

}  // namespace

// ---- after a connection

void PantallaJuegoBase::onConectado(bool /*enLobby*/, bool /*enSala*/) {
    if (!esTiempoReal) return;
    reconectado();
    if (!BDLocal::getStringForKey(BDLocal::BD_LOCAL_ID_ROOM).empty()) {
        caminoReconexion();
    } else {
        caminoRevancha();
    }
}

// ---- the rejoin road: the room of the interrupted game is stored

void PantallaJuegoBase::caminoReconexion() {
    engine::log("uniendose a partida activa");
    ListenerPartidas* road = instalarListenerPartidas();
    if (!road) return;
    road->onGameStart.bind(*this, [this](const char*) {
        // Only the answer to this screen's own join: the other player coming back into the room
        // says so with event 6, not here.
        if (!reuniendo_) {
            engine::log("empezar partida reconexion ignorada");
            return;
        }
        reuniendo_ = false;
        engine::log("empezar partida reconexion");
        if (popupDeConexion()) {
            engine::log("onGameStart haypopup");
            // The connection-lost popup goes at once, without a result.
            descartarAlerta();
        }
        // A popup of the game itself keeps its meaning: a question, or the end of the game
        // (the other player given up while this one was away), which must not go unseen.
        if (!hayPopup) accion = kPartidaTR;
        if (LoadBalancingListener* l = listener()) l->mandarRejoin();
        // The other player went inactive while this one was away: no one told this client, so
        // its wait starts now.
        if (!rivalDesconectado && rivalInactivoEnLaSala()) {
            engine::log("el contrario se fue mientras tanto");
            onDesconectado();
        }
    });
    road->onEsperando.bind(*this, [this] {
        // "unknown actor": the service has not yet seen this player's old connection break.
        reuniendo_ = false;
        engine::log("esperando reconexion %d", yoDesconectado ? 1 : 0);
        if (yoDesconectado) {
            rendirReconexion();
        } else {
            programarConectarRoom();
        }
    });
    road->onNoRandom.bind(*this, [this] {
        reuniendo_ = false;
        engine::log("no ramdom reconexion");
        ocultarCargando();
        if (yoDesconectado) {
            rendirReconexion();
        } else {
            // The join failed, so the client is in no room: leaving goes home at once.
            salirDeLaSala(false);
        }
    });
    programarConectarRoom();
}

void PantallaJuegoBase::programarConectarRoom() {
    tras(ESPERA_RECONEXION, kTagConectarRoom, [this] { conectarRoom(); });
}

void PantallaJuegoBase::conectarRoom() {
    LoadBalancingListener* l = listener();
    if (!l) return;
    reuniendo_ = true;
    l->joinRoom(BDLocal::getStringForKey(BDLocal::BD_LOCAL_ID_ROOM).c_str());
    programarComprobacionReunion();
}

void PantallaJuegoBase::programarComprobacionReunion() {
    tras(ESPERA_RECONEXION, kTagComprobarReunion, [this] { comprobarReunion(); });
}

void PantallaJuegoBase::tras(float segundos, int etiqueta, std::function<void()> paso) {
    stopActionByTag(etiqueta);
    engine::Action* accionTras =
        engine::Sequence::create({engine::DelayTime::create(segundos), engine::CallFunc::create(std::move(paso))});
    accionTras->setTag(etiqueta);
    runAction(accionTras);
}

void PantallaJuegoBase::comprobarReunion() {
    if (!reuniendo_) return;
    LoadBalancingListener* l = listener();
    realtime::Client* client = l ? l->getClient() : nullptr;
    if (!client) return;
    if (client->getState() == realtime::ClientState::Joining) {
        programarComprobacionReunion();
        return;
    }
    if (!client->getIsInGameRoom() || client->getCurrentlyJoinedRoom().getPlayerCount() != 1) return;
    reuniendo_ = false;
    engine::log("reunido solo: el contrario se ha ido");
    // As a rejoin that finds the other player: the connection-lost popup goes at once.
    if (hayPopup) descartarAlerta();
    onAbandonado();
}

void PantallaJuegoBase::rendirReconexion() {
    if (hayPopup) descartarAlerta();
    mostrarAlerta("usuario_desconexion", "alerta_sin_conexion.png", "", "");
    accion = kRecuperar;
    // The room is given up for good: no later game screen tries to join it again.
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_ID_ROOM, "");
}

// ---- the rematch road: no room is stored (the finished game's room was left)

void PantallaJuegoBase::caminoRevancha() {
    if (!partida) {
        engine::log("revancha sin partida");
        return;
    }
    Utilidades::trackGoogleAnalytics("PARTIDA REAL");
    ListenerPartidas* road = instalarListenerPartidas();
    if (!road) return;
    esperandoUnido = true;
    // The room is found by its lobby-listed "nombre", the finished game's id, and "tipo" 2.
    const std::string sala = std::to_string(partida->getIdPartida());
    road->onGameStart.bind(*this, [this](const char*) {
        engine::log("empezar partida revancha");
        partidaTerminada = false;
        esperandoInicio = true;
        if (LoadBalancingListener* l = listener())
            l->mandarUnido(BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO), nombrePropio(),
                           BDLocal::getStringForKey(BDLocal::BD_LOCAL_ID_FB));
    });
    road->onNoRandom.bind(*this, [this, sala] {
        engine::log("no ramdom revancha");
        engine::log("CREAR PARTIDA A %s", sala.c_str());
        if (LoadBalancingListener* l = listener()) l->createRoom(sala.c_str(), false, true, 0);
    });
    road->onEsperando.bind(*this, [this, sala] {
        engine::log("esperando revancha");
        partidaTerminada = false;
        // After a creation that failed because the other player's room came first, this finds
        // that room; after a good one the client is in its own room and does not start it.
        if (LoadBalancingListener* l = listener()) l->joinRandomRoom(false, sala, 0);
    });
    engine::log("UNIRSE A %d", partida->getIdPartida());
    if (LoadBalancingListener* l = listener()) l->joinRandomRoom(false, sala, 0);
}

// ---- the master: event 1, the word, event 2

bool PantallaJuegoBase::esDelOtroJugador(const char* nombre) const {
    LoadBalancingListener* l = listener();
    if (!l || !l->getClient()) return false;
    realtime::Client& cliente = *l->getClient();
    if (!cliente.getIsInGameRoom() || cliente.getLocalPlayer().getNumber() != 1) return false;
    for (const realtime::Player& jugador : cliente.getCurrentlyJoinedRoom().getPlayers())
        if (jugador.getNumber() != 1 && jugador.getName() == nombre) return true;
    return false;
}

void PantallaJuegoBase::onUnido(int idUsuario, const char* nombre, const char* idFB) {
    if (!esTiempoReal) return;
    const char* elNombre = nombre ? nombre : "";
    const char* suIdFB = idFB ? idFB : "";
    engine::log("me llega unido %d %s %s", idUsuario, elNombre, suIdFB);
    // Only the other member of a room this player made announces itself, and one word request
    // at a time starts a game.
    if (!esperandoUnido || pidiendoPalabra_ || !esDelOtroJugador(elNombre)) {
        engine::log("unido ignorado");
        return;
    }
    partidaTerminada = false;
    Usuario peticion;
    peticion.setIdUsuario(BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO));
    peticion.setIdJugador2(idUsuario);
    peticion.setNombre(elNombre);
    peticion.setIdFb(suIdFB);
    peticion.setIdioma(BDLocal::getStringForKey(BDLocal::IDIOMA_PANEL).c_str());
    peticion.setAccion(Constantes::ACCION_DAME_PALABRA);
    pedirPalabraMaster(peticion);
}

void PantallaJuegoBase::partidaNueva() {
    if (!partida) return;
    Usuario peticion;
    peticion.setIdUsuario(BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO));
    peticion.setIdJugador2(partida->getIdUsuario());
    peticion.setNombre(partida->getNombre());
    peticion.setIdFb(partida->getIdFb());
    peticion.setIdioma(BDLocal::getStringForKey(BDLocal::IDIOMA_PANEL).c_str());
    peticion.setAccion(Constantes::ACCION_DAME_PALABRA);
    pedirPalabraMaster(peticion);
    // The finished game is let go; its reply brings the new one.
    setPartida(nullptr);
}

void PantallaJuegoBase::pedirPalabraMaster(Usuario& peticion) {
    mostrarCargando();
    pidiendoPalabra_ = true;
    // The base's own reply, also on a board whose recibirPalabra answers its next-word request.
    HacerPeticion::peticion(
        peticion.serialize(),
        engine::bindAlive(this, [this](engine::network::HttpClient* client, engine::network::HttpResponse* response) {
            PantallaJuegoBase::recibirPalabra(client, response);
        }));
}

void PantallaJuegoBase::recibirPalabra(engine::network::HttpClient* /*client*/,
                                       engine::network::HttpResponse* response) {
    ocultarCargando();
    if (!pidiendoPalabra_) return;
    pidiendoPalabra_ = false;
    // A failed or refused reply ends here, silently: the other player keeps waiting, and its
    // own waiting popup decides what comes next.
    auto* propia = new PartidaLive();
    try {
        Utilidades::recibirDatos(response, propia, true);
    } catch (const ExcepcionTexto& fallo) {
        engine::log("palabra del master: %s", fallo.what());
        propia->release();
        return;
    }
    engine::log("Soy master");
    esperandoUnido = false;
    LoadBalancingListener* l = listener();
    // The other player's record goes with event 2; the reply becomes the master's own record,
    // both with the same word, starred position, game id and language.
    if (!l || !InicioPartidaLive::empezarComoMaster(*propia, *l)) {
        propia->release();
        return;
    }
    engine::Director::getInstance().replaceScene(PantallaPartidaLive::createScene(propia));
    propia->release();
}
