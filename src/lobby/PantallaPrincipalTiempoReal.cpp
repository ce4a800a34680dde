// The main screen's real-time side: the client and the seven slots the screen binds, the
// connection step after the list, the four matchmaking roads (random game, game with a friend,
// the lookup of an invitation, the rematch of a finished real-time game) and both roles of a
// start: the master who asks for the word and sends the game, and the player who joined second.
#include <memory>

#include "core/bridge/JavaBridge.h"
#include "core/config/Constantes.h"
#include "core/net/ExcepcionTexto.h"
#include "core/net/HacerPeticion.h"
#include "core/records/DatosPartida.h"
#include "core/records/PartidaLive.h"
#include "core/records/Usuario.h"
#include "core/store/BDLocal.h"
#include "core/util/Utilidades.h"
#include "lobby/PantallaPrincipal.h"
#include "platform/engine/actions/CallFuncN.h"
#include "platform/engine/actions/DelayTime.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/base/Liveness.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/base/Random.h"
#include "platform/engine/scene/Director.h"
#include "play/rounds/PantallaPartidaLive.h"
#include "play/session/InicioPartidaLive.h"
#include "play/session/ListenerPartidas.h"
#include "play/session/ObjPhoton.h"

using realtime::ClientState;

namespace {

// Looks the listener up without creating the client, and gives null while there is none. Callers
// test the result every time instead of keeping the pointer.
LoadBalancingListener* listenerTiempoReal() {
    ObjPhoton* photon = ObjPhoton::getInstance();
    return photon ? photon->getListener() : nullptr;
}

// The stored name is used for connecting as well as in the joined message. The receiving side
// compares the announced name with those of the players in the room.
std::string nombrePropio() {
    return BDLocal::getStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO);
}

// Sends the player's id, name and FB id. On the other device this arrives in onUnido, which asks
// for the word.
void mandarUnidoPropio(LoadBalancingListener& listener) {
    listener.mandarUnido(BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO), nombrePropio(),
                         BDLocal::getStringForKey(BDLocal::BD_LOCAL_ID_FB));
}

}  // namespace

// Number passed along with rooms and searches: "en" gives 1, "nl" gives 2 and every other text,
// the empty one included, gives 0.
int PantallaPrincipal::indiceIdioma(const std::string& idioma) {
    if (idioma == "en") return 1;
    if (idioma == "nl") return 2;
    return 0;
}

// ---- the client and the slots

void PantallaPrincipal::gestionPartidasReales() {
    // The client is created here if needed. The other methods look it up and return without doing
    // anything when it is missing, so this has to run first.
    LoadBalancingListener* listener = ObjPhoton::crearSiNoExiste()->getListener();
    listener->onConectado.bind(*this, [this](bool enLobby, bool enSala) { onConectado(enLobby, enSala); });
    listener->onDesconectado.bind(*this, [this] { onDesconectado(); });
    listener->onUnido.bind(*this, [this](int id, const char* nombre, const char* idFB) { onUnido(id, nombre, idFB); });
    listener->onEmpezar.bind(*this, [this](const char* json, int idPartida) { onEmpezar(json, idPartida); });
    listener->onAbandonado.bind(*this, [this] { onAbandonado(); });
    listener->onAbandonadoYo.bind(*this, [this] { onAbandonadoYo(); });
    listener->onPerdidoConexion.bind(*this, [this] { onPerdidoConexion(); });
}

void PantallaPrincipal::instalar(std::unique_ptr<ListenerPartidas> road) {
    LoadBalancingListener* listener = listenerTiempoReal();
    if (!listener) return;
    // The plain pointer is taken before the move, because road is empty afterwards. It does not
    // own the callbacks; the listener does.
    listenerPartidasInstalado_ = road.get();
    listener->setListenerPartidas(std::move(road));
}

// Decides what a fresh connection is used for: a waiting random or friend request goes first, and
// without one the screen looks for an invitation.
void PantallaPrincipal::onConectado(bool enLobby, bool enSala) {
    engine::log("PANTALLA PRINCIPAL CONECTADO PHOTON %d %d", enLobby ? 1 : 0, enSala ? 1 : 0);
    LoadBalancingListener* listener = listenerTiempoReal();
    if (!listener) return;
    // A road started before the client was connected makes its own first request now.
    if (peticionPendiente_ != Peticion::Ninguna) {
        // If the client is not in the lobby yet, the request stays stored and a later callback can
        // launch it.
        lanzarPeticionPendiente();
        return;
    }
    // The callbacks go in before the search, so that its result finds them installed.
    if (tipoPartida == 0) listenersBuscarInvitacio();
    listener->joinRandomRoom(false, nombrePropio(), 0);
}

void PantallaPrincipal::onDesconectado() {
    // The room is given up, and with it the start under way in it.
    esperandoInicio_ = false;
    // A word that still arrives is then discarded by recibirPalabra, and a start by onEmpezar.
    pidiendoPalabra_ = false;
    if (LoadBalancingListener* listener = listenerTiempoReal()) listener->abandonRoom();
}

// The other player has gone. The waiting alert and any open invitation are cleared first, then the
// search state, and after that the player is told and the room is left.
void PantallaPrincipal::onAbandonado() {
    ocultarCargando();
    if (engine::Node* espera = getChildByTag(TAG_ALERTA_ESPERA)) {
        hayPopupLobby = false;
        removeChild(espera, true);
    }
    // An invitation still being asked about has gone with the one who made it.
    if (accion == PARTIDA_TR) {
        accion = "";
        if (hayPopup) descartarAlerta();
    }
    // Clearing the pending request before abandonRoom matters: onAbandonadoYo would otherwise
    // launch it again.
    terminarBusqueda();
    mostrarAlerta("rechazo_partida", "alerta_borrar_partida.png", "", "");
    if (LoadBalancingListener* listener = listenerTiempoReal()) listener->abandonRoom();
}

void PantallaPrincipal::onAbandonadoYo() {
    // The bot game leaves the room while its word is on the way: its indicator stays.
    if (!pidiendoPalabraAuto_) ocultarCargando();
    // A road kept back while the client was still in a room goes on once it is out.
    if (peticionPendiente_ != Peticion::Ninguna) lanzarPeticionPendiente();
}

void PantallaPrincipal::onPerdidoConexion() {
    JavaBridge::send("quitarNotificaciones");
    // The indicator of the connection step waits for a connection that did not come; the
    // player keeps the list. The bot game's word does not need the connection.
    if (!pidiendoPalabraAuto_) ocultarCargando();
    // A pending request is not touched here, so onConectado picks it up once the client is back.
    if (LoadBalancingListener* listener = listenerTiempoReal()) listener->connect(nombrePropio().c_str());
}

// ---- the connection step after the list

void PantallaPrincipal::conectarPhoton() {
    LoadBalancingListener* listener = listenerTiempoReal();
    // Returns before the indicator is shown, as without a client no callback would come to hide
    // it.
    if (!listener || !listener->getClient()) return;
    const ClientState estado = listener->getClient()->getState();
    engine::log("ESTADO %d", static_cast<int>(estado));
    mostrarCargando();
    // A room left over from earlier is given up first. The step ends there, and onAbandonadoYo
    // hides the indicator.
    if (estado == ClientState::Joined && tipoPartida == 0) {
        listener->abandonRoom();
        return;
    }
    switch (estado) {
        case ClientState::Disconnected:
        case ClientState::Uninitialized:
        case ClientState::PeerCreated:
            // The search is not made here: onConectado does it when the connection is up.
            listener->connect(nombrePropio().c_str());
            return;
        case ClientState::Joining:
        case ClientState::Joined:
        case ClientState::Leaving:
            // The client is busy with a room, so nothing new is asked of it.
            return;
        default:
            // The remaining states, JoinedLobby among them, take the same two steps as
            // onConectado.
            if (tipoPartida == 0) listenersBuscarInvitacio();
            listener->joinRandomRoom(false, nombrePropio(), 0);
            return;
    }
}

// ---- the matchmaking callbacks of the roads

void PantallaPrincipal::listenersBuscarInvitacio() {
    // The three callbacks are the possible outcomes of the search: someone is inviting, nobody is,
    // or the client sits waiting in a room. All of them hide the indicator, and the last two also
    // leave the room.
    auto road = std::make_unique<ListenerPartidas>();
    road->onGameStart.bind(*this, [this](const char* quienInvita) {
        engine::log("empezar partida invitacion");
        ocultarCargando();
        // An invitation found while another popup is up is refused at once, and the pending
        // question keeps its meaning.
        if (hayPopup) {
            engine::log("invitacion rechazada: hay un popup");
            if (LoadBalancingListener* listener = listenerTiempoReal()) listener->abandonRoom();
            return;
        }
        // Marks the open question as an invitation. onAbandonado checks this value to withdraw the
        // question if the inviter leaves.
        accion = PARTIDA_TR;
        mostrarAlertaConfirmacion("invitado_partida_tr", "alerta_nueva_partida.png", quienInvita, "");
    });
    road->onNoRandom.bind(*this, [this] {
        engine::log("no ramdom invitacion");
        ocultarCargando();
        if (LoadBalancingListener* listener = listenerTiempoReal()) listener->abandonRoom();
        // The offer to invite friends needs a stored FB id, and it is skipped once
        // guardarPedirInvitacion has noted it.
        if (!BDLocal::getStringForKey(BDLocal::BD_LOCAL_ID_FB).empty() && !BDLocal::isPedidoInvitacion()) {
            engine::log("INVITAR");
            mostrarAlertaInvitarAmigos();
            BDLocal::guardarPedirInvitacion();
        }
    });
    road->onEsperando.bind(*this, [this] {
        engine::log("esperando invitacion");
        ocultarCargando();
        if (LoadBalancingListener* listener = listenerTiempoReal()) listener->abandonRoom();
    });
    instalar(std::move(road));
}

// The language is captured by value, because the callbacks run after the caller's string may be
// gone.
void PantallaPrincipal::listenersPartidaAleatoria(const std::string& idioma) {
    auto road = std::make_unique<ListenerPartidas>();
    road->onGameStart.bind(*this, [this](const char*) {
        engine::log("empezar partida aleatoria");
        if (LoadBalancingListener* listener = listenerTiempoReal()) {
            // Set before the message goes out, because the answer to it is the start, and
            // onEmpezar ignores a start that is not expected.
            esperandoInicio_ = true;
            mandarUnidoPropio(*listener);
        }
    });
    // With no room to join, the player opens one and takes the other role: being number 1 there,
    // this side waits for onUnido and asks for the word.
    road->onNoRandom.bind(*this, [this, idioma] {
        engine::log("no ramdom aleatoria idioma = %s", idioma.c_str());
        if (LoadBalancingListener* listener = listenerTiempoReal())
            listener->createRoom(nombrePropio().c_str(), true, false, indiceIdioma(idioma));
    });
    road->onEsperando.bind(*this, [] { engine::log("Esperando aleatoria..."); });
    instalar(std::move(road));
}

// Here the start callback just logs. The room is this player's own, so the game moves on through
// onUnido when the friend announces himself.
void PantallaPrincipal::listenersPartidaAmigo(const std::string& idioma) {
    auto road = std::make_unique<ListenerPartidas>();
    road->onGameStart.bind(*this, [](const char* primero) { engine::log("empezar partida amigo %s", primero); });
    road->onNoRandom.bind(*this, [this, idioma] {
        engine::log("no ramdom amigo");
        if (LoadBalancingListener* listener = listenerTiempoReal())
            listener->createRoom(nombrePropio().c_str(), true, false, indiceIdioma(idioma));
    });
    road->onEsperando.bind(*this, [] { engine::log("Esperando amigo..."); });
    instalar(std::move(road));
}

// ---- the roads

void PantallaPrincipal::empezarPartidaAleatoria(const std::string& idioma) {
    ocultarCargando();
    mostrarAlertaLobby("", "");
    idiomaPartida_ = idioma;
    // The callbacks must be installed before the request, which goes out at once if the client is
    // already in the lobby.
    listenersPartidaAleatoria(idioma);
    pedirCuandoConectado(Peticion::Aleatoria);
    // The wait is a whole number of seconds. For a non-negative random number, a minimum of 10 and
    // a variable part of 5 would give 10 to 14.
    const int espera = ESPERA_BOT_MINIMA + engine::Random::next() % ESPERA_BOT_VARIABLE;
    engine::log("partida auto en %d s", espera);
    runAction(
        engine::Sequence::create({engine::DelayTime::create(static_cast<float>(espera)),
                                  engine::CallFuncN::create([this](engine::Node* nodo) { crearPartidaAuto(nodo); })}));
}

void PantallaPrincipal::empezarPartidaAmigo(const std::string& nombre, const std::string& idFB,
                                            const std::string& idioma) {
    ocultarCargando();
    // Language and name are stored before pedirCuandoConectado, because lanzarPeticionPendiente
    // reads them, possibly within the same call.
    idiomaPartida_ = idioma;
    nombreAmigo_ = nombre;
    listenersPartidaAmigo(idioma);
    pedirCuandoConectado(Peticion::Amigo);
    mostrarAlertaLobby(nombre, idFB);
}

// Opens a room for the old opponent just as a game with a friend does, then sends a request that
// carries the opponent's id. No bot timer is started on this road.
void PantallaPrincipal::empezarRevanchaTiempoReal(DatosPartida* partida) {
    idiomaPartida_ = partida->idioma;
    nombreAmigo_ = partida->nombreContrincante;
    listenersPartidaAmigo(partida->idioma);
    pedirCuandoConectado(Peticion::Amigo);
    mostrarAlertaLobby(partida->nombreContrincante, partida->fbContrincante);
    Utilidades::trackGoogleAnalytics("PARTIDA REAL");
    Usuario aviso;
    aviso.setIdUsuario(BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO));
    aviso.setNombre(nombrePropio().c_str());
    aviso.setIdJugador2(partida->idContrincante);
    // The request carries the stored panel language, while the room uses the language of the
    // finished game.
    aviso.setIdioma(BDLocal::getStringForKey(BDLocal::IDIOMA_PANEL).c_str());
    aviso.setAccion(Constantes::ACCION_NOTIFICACION_TR);
    // No callback is given, so the outcome of this request does not affect the search.
    HacerPeticion::peticion(aviso.serialize(), nullptr);
}

// Stores the request and brings the client one step closer to the lobby, depending on its state.
// Without a client nothing is stored.
void PantallaPrincipal::pedirCuandoConectado(Peticion peticion) {
    LoadBalancingListener* listener = listenerTiempoReal();
    if (!listener || !listener->getClient()) return;
    // Has to come before the switch: the direct launch reads it, and so do onConectado and
    // onAbandonadoYo later.
    peticionPendiente_ = peticion;
    switch (listener->getClient()->getState()) {
        case ClientState::JoinedLobby:
            lanzarPeticionPendiente();
            return;
        case ClientState::Disconnected:
        case ClientState::Uninitialized:
        case ClientState::PeerCreated:
            listener->connect(nombrePropio().c_str());
            return;
        case ClientState::Joined:
            // Leaving the room leads to onAbandonadoYo, which launches the stored request.
            listener->abandonRoom();
            return;
        default:
            // Connecting, or leaving a room: the end of it brings the request.
            return;
    }
}

// Sends the stored request if the client is in the lobby. In any other state it returns without
// clearing it, so it can be called too early without losing the request.
void PantallaPrincipal::lanzarPeticionPendiente() {
    LoadBalancingListener* listener = listenerTiempoReal();
    if (!listener || !listener->getClient() || listener->getClient()->getState() != ClientState::JoinedLobby) return;
    const Peticion peticion = peticionPendiente_;
    // Cleared before sending, so that a later callback does not launch the same request twice.
    peticionPendiente_ = Peticion::Ninguna;
    if (peticion == Peticion::Aleatoria) {
        listener->joinRandomRoom(true, "", indiceIdioma(idiomaPartida_));
    } else if (peticion == Peticion::Amigo) {
        // A room for a named player is of kind 2 whatever the language.
        listener->createRoom(nombreAmigo_.c_str(), false, false, indiceIdioma(idiomaPartida_));
    }
}

// Returns the screen to its resting state: no request, start or word is awaited, and results of a
// later search go to the invitation callbacks.
void PantallaPrincipal::terminarBusqueda() {
    peticionPendiente_ = Peticion::Ninguna;
    esperandoInicio_ = false;
    pidiendoPalabra_ = false;
    listenersBuscarInvitacio();
}

// ---- the master: event 1, the word, event 2

bool PantallaPrincipal::esDelOtroJugador(const char* nombre) const {
    LoadBalancingListener* listener = listenerTiempoReal();
    if (!listener || !listener->getClient() || !nombre) return false;
    realtime::Client& cliente = *listener->getClient();
    // Photon numbers players from 1 as they enter a room, so number 1 is the one who created it. A
    // player who joined second stops here.
    if (!cliente.getIsInGameRoom() || cliente.getLocalPlayer().getNumber() != 1) return false;
    // The announced name must belong to a member other than number 1. In a room with 1 = A and 2 =
    // B, "B" is accepted while "A" and "C" are not.
    for (const realtime::Player& jugador : cliente.getCurrentlyJoinedRoom().getPlayers())
        if (jugador.getNumber() != 1 && jugador.getName() == nombre) return true;
    return false;
}

void PantallaPrincipal::onUnido(int idUsuario, const char* nombre, const char* idFB) {
    engine::log("me llega unido %d %s %s", idUsuario, nombre ? nombre : "", idFB ? idFB : "");
    // Only the other member of a room this player created announces itself, once.
    if (!esDelOtroJugador(nombre) || pidiendoPalabra_) {
        engine::log("unido ignorado");
        return;
    }
    // Raised before the request, so a repeated announcement is ignored while the word is on its
    // way.
    pidiendoPalabra_ = true;
    Usuario peticion;
    peticion.setIdUsuario(BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO));
    peticion.setIdJugador2(idUsuario);
    // The name cannot be null here, since esDelOtroJugador has already refused that case, whereas
    // idFB still needs its own check.
    peticion.setNombre(nombre);
    peticion.setIdFb(idFB ? idFB : "");
    peticion.setIdioma(BDLocal::getStringForKey(BDLocal::IDIOMA_PANEL).c_str());
    peticion.setAccion(Constantes::ACCION_DAME_PALABRA);
    mostrarCargando();
    HacerPeticion::peticion(peticion.serialize(), engine::bindAlive(this, [this](auto* client, auto* response) {
                                recibirPalabra(client, response);
                            }));
}

// Counts a failed start and stays silent until the limit is reached. With a limit of 3 and a count
// starting at 0, the first three failures show nothing and the fourth shows the alert.
void PantallaPrincipal::contarFalloPalabra(const char* mensaje) {
    const int fallos = reintentos;
    reintentos = fallos + 1;
    if (fallos >= MAX_REINTENTOS) mostrarAlerta(mensaje, "", "", "");
}

// Turns the answer into a game and opens it. The indicator goes first, so it also disappears when
// the answer is discarded.
void PantallaPrincipal::recibirPalabra(engine::network::HttpClient*, engine::network::HttpResponse* response) {
    ocultarCargando();
    // The other player left (or the search was cancelled) while the word was on its way.
    if (!pidiendoPalabra_) return;
    // Lowered before the answer is read, so that after a failure a new announcement can ask for a
    // word again.
    pidiendoPalabra_ = false;
    auto* propia = new PartidaLive();
    LoadBalancingListener* listener = listenerTiempoReal();
    try {
        Utilidades::recibirDatos(response, propia, true);
    } catch (const ExcepcionTexto&) {
        // The message belongs to the record, so it is used before the release. Every path from
        // here on releases the record exactly once.
        contarFalloPalabra(propia->getMensaje());
        propia->release();
        return;
    }
    engine::log("Soy master");
    // A missing listener counts as a failed start, like a false from empezarComoMaster. The scene
    // changes after the start has succeeded.
    if (!listener || !InicioPartidaLive::empezarComoMaster(*propia, *listener)) {
        contarFalloPalabra(propia->getMensaje());
        propia->release();
        return;
    }
    engine::Director::getInstance().replaceScene(PantallaPartidaLive::createScene(propia));
    propia->release();
}

// ---- the player who joined second: event 2

void PantallaPrincipal::onEmpezar(const char* json, int idPartida) {
    engine::log("Soy segundo JSON = %s", json ? json : "");
    // The flag is raised when the random road finds a game, and lowered by a disconnection or the
    // end of the search, so a late start cannot pull the player out of the list.
    if (!esperandoInicio_) {
        engine::log("inicio no esperado");
        return;
    }
    PartidaLive* partida = InicioPartidaLive::leerInicio(json, idPartida);
    // An unreadable start leaves the flag raised, so a following one can still be accepted.
    if (!partida) return;
    // From here a repeated start is ignored while the scene is being replaced.
    esperandoInicio_ = false;
    engine::Director::getInstance().replaceScene(PantallaPartidaLive::createScene(partida));
    partida->release();
}
