/*
 * Sits between the screens and the real-time client. Operations only start something; their
 * results come back as client callbacks while service() runs, and go on to the bound slots or to
 * the installed matchmaking road. The client has to be handed over with init before any operation.
 * Game events leave through one sender that decides whether the room caches them, and arrive in
 * one switch that calls the matching slot and then clears the event from the cache.
 */
#include "play/session/LoadBalancingListener.h"

#include "core/bridge/JavaBridge.h"
#include "core/config/Constantes.h"
#include "core/records/PartidaLive.h"
#include "core/store/BDLocal.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/base/Random.h"
#include "platform/realtime/ErrorCode.h"

const Setting LoadBalancingListener::APP_ID("realtime.appId", "3f6c1a2e-8b4d-4c7a-9e21-5d0b7f4a9c13");
const Setting LoadBalancingListener::ENDPOINT("realtime.endpoint", "");

namespace {
constexpr int NIVEL_DEBUG = 2;
const char* const PREFIJO_ACTOR_DESCONOCIDO = "unknown actor";
}  // namespace

// The kinds do not follow the index, since 2 is taken by rooms sought by name: index 0 gives 1,
// index 1 gives 3 and index 2 gives 4.
int LoadBalancingListener::tipoAleatorio(int idioma) {
    if (idioma == 2) return TIPO_HOLANDES;
    if (idioma == 1) return TIPO_INGLES;
    return TIPO_ESPANOL;
}

// The previous road is destroyed by the assignment. Null leaves no road installed, a state the
// callbacks below allow for by testing the pointer.
void LoadBalancingListener::setListenerPartidas(std::unique_ptr<ListenerPartidas> listenerPartidas) {
    listenerPartidas_ = std::move(listenerPartidas);
}

void LoadBalancingListener::retirarListenerPartidas(const ListenerPartidas* instalado) {
    // Only the address is compared; nothing is read through the given pointer.
    if (instalado && listenerPartidas_.get() == instalado) listenerPartidas_.reset();
}

// --- Operations ------------------------------------------------------------------------------

void LoadBalancingListener::connect(const char* nombre) {
    // The name is set before connecting because the room bookkeeping works with player names: the
    // "names" property lists them and joinRoomEventAction compares them.
    client_->getLocalPlayer().setName(nombre ? nombre : "");
    client_->connect(realtime::AuthenticationValues{}, "", realtime::Client::NAME_SERVER,
                     realtime::Client::SERVER_TYPE_NAME_SERVER);
}

void LoadBalancingListener::createRoom(const char* nombre, bool aleatoria, bool nombreExacto, int idioma) {
    std::string dado = nombre ? nombre : "";
    // joinRoomEventAction recognises the local player by comparing with this stored name, so the
    // client must carry the same one.
    client_->getLocalPlayer().setName(BDLocal::getStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO));
    // The suffix, 0 to 999, lets rooms made from the same base name coexist: "ana" may become
    // "ana-417". With an exact name there is no suffix, so another client can join by that name
    // directly.
    std::string sala = nombreExacto ? dado : dado + "-" + std::to_string(engine::Random::next() % 1000);

    realtime::RoomOptions opciones;
    opciones.isVisible = true;
    opciones.isOpen = true;
    opciones.maxPlayers = MAX_JUGADORES;
    if (aleatoria) {
        opciones.customRoomProperties.put(PROP_TIPO, tipoAleatorio(idioma));
        opciones.customRoomProperties.put(PROP_NOMBRE, sala);
    } else {
        // The property holds the bare name, not the suffixed one: a player searching for "ana"
        // finds the room called "ana-417" through it.
        opciones.customRoomProperties.put(PROP_NOMBRE, dado);
        opciones.customRoomProperties.put(PROP_TIPO, TIPO_NOMBRE);
    }
    opciones.propsListedInLobby = {PROP_NOMBRE, PROP_TIPO};
    // The largest 32-bit int: a player who drops out keeps the place as inactive, which
    // leaveRoomEventAction tells apart from a real departure.
    opciones.playerTtl = PLAYER_TTL;
    opciones.emptyRoomTtl = EMPTY_ROOM_TTL;
    opciones.publishUserId = false;
    engine::log("crear sala %s", sala.c_str());
    client_->opCreateRoom(sala, opciones);
}

// The filter must repeat the properties createRoom sets, key by key, or the rooms do not match. A
// random search uses only the language and ignores the name; a search by name does the opposite.
void LoadBalancingListener::joinRandomRoom(bool aleatoria, const std::string& nombre, int idioma) {
    realtime::Hashtable esperadas;
    if (aleatoria) {
        esperadas.put(PROP_TIPO, tipoAleatorio(idioma));
    } else {
        esperadas.put(PROP_NOMBRE, nombre);
        esperadas.put(PROP_TIPO, TIPO_NOMBRE);
    }
    constexpr int EMPAREJAMIENTO_SERIAL = 1;
    client_->opJoinRandomRoom(esperadas, MAX_JUGADORES, EMPAREJAMIENTO_SERIAL, "", 0, "", {});
}

void LoadBalancingListener::joinRoom(const char* nombre) {
    client_->opJoinRoom(nombre ? nombre : "", false, 1, {});
}

bool LoadBalancingListener::abandonRoom() {
    return client_->opLeaveRoom(false, false);
}

bool LoadBalancingListener::leave() {
    if (!client_->getIsInLobby()) return false;
    client_->disconnect();
    return true;
}

void LoadBalancingListener::service() {
    client_->service(true);
}

void LoadBalancingListener::afterRoomJoined(int localNr) {
    (void)localNr;
    realtime::Room& sala = client_->getCurrentlyJoinedRoom();
    // The creator finds one player and leaves the room open; the second to join finds two, then
    // hides and closes it so that no third player is matched into it.
    if (sala.getPlayerCount() == MAX_JUGADORES) {
        sala.setIsVisible(false);
        sala.setIsOpen(false);
    }
}

// --- Client callbacks --------------------------------------------------------------------------

void LoadBalancingListener::debugReturn(int level, const std::string& message) {
    if (level <= NIVEL_DEBUG) engine::log("%s", message.c_str());
}

void LoadBalancingListener::warningReturn(int warningCode) {
    engine::log("Warn: aviso %d", warningCode);
}

void LoadBalancingListener::clientErrorReturn(int errorCode) {
    engine::log("Error: cliente %d", errorCode);
}

void LoadBalancingListener::serverErrorReturn(int errorCode) {
    engine::log("Error: servidor %d", errorCode);
}

void LoadBalancingListener::connectReturn(int errorCode, const std::string& errorString, const std::string& region,
                                          const std::string& cluster) {
    (void)region;
    (void)cluster;
    if (errorCode != realtime::ErrorCode::OK) {
        engine::log("Warn: connect failed %d %s", errorCode, errorString.c_str());
        return;
    }
    engine::log("conectado");
    // Fires on success only. The two flags let the screen tell an arrival in the lobby from a
    // return straight into a game room.
    onConectado(client_->getIsInLobby(), client_->getIsInGameRoom());
}

// Also reached after the disconnection that leave() asks for, so a screen still bound to
// onPerdidoConexion hears of that one too.
void LoadBalancingListener::disconnectReturn() {
    engine::log("desconectado");
    onPerdidoConexion();
}

void LoadBalancingListener::connectionErrorReturn(int errorCode) {
    engine::log("error de conexion %d", errorCode);
    onPerdidoConexion();
}

void LoadBalancingListener::createRoomReturn(int localPlayerNr, const realtime::Hashtable&, const realtime::Hashtable&,
                                             int errorCode, const std::string& errorString) {
    engine::log("createRoomReturn %d %s", errorCode, errorString.c_str());
    // Called before the error code is looked at, so a failed creation keeps the road waiting as
    // well. The bookkeeping after it needs a joined room and therefore runs on success only.
    if (listenerPartidas_) listenerPartidas_->onEsperando();
    if (errorCode == realtime::ErrorCode::OK) afterRoomJoined(localPlayerNr);
}

void LoadBalancingListener::joinRandomRoomReturn(int localPlayerNr, const realtime::Hashtable&,
                                                 const realtime::Hashtable&, int errorCode,
                                                 const std::string& errorString) {
    engine::log("joinRandomRoomReturn %d %s", errorCode, errorString.c_str());
    if (errorCode == realtime::ErrorCode::OK) {
        afterRoomJoined(localPlayerNr);
    } else if (listenerPartidas_) {
        // Finding no matching room is an ordinary outcome here and takes the same way as any other
        // error; the road decides what to try next.
        listenerPartidas_->onNoRandom();
    }
}

// A failure is read in two steps. OPERATION_FAILED depends on the road: with none installed it
// counts as a disconnection, with one it means either keep waiting or no room. Any other error
// code is reported as a failed rejoin, whether a road is installed or not.
void LoadBalancingListener::joinRoomReturn(int localPlayerNr, const realtime::Hashtable&, const realtime::Hashtable&,
                                           int errorCode, const std::string& errorString) {
    engine::log("joinRoomReturn %d %s", errorCode, errorString.c_str());
    if (errorCode == realtime::ErrorCode::OK) {
        afterRoomJoined(localPlayerNr);
    } else if (errorCode == realtime::ErrorCode::OPERATION_FAILED) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test: "unknown actor 2" matches, "error: unknown actor" does not.
        bool actorDesconocido = errorString.rfind(PREFIJO_ACTOR_DESCONOCIDO, 0) == 0;
        if (!listenerPartidas_) {
            onDesconectado();
        } else if (actorDesconocido) {
            listenerPartidas_->onEsperando();
        } else {
            listenerPartidas_->onNoRandom();
        }
    } else {
        onRejoin(false);
    }
}

void LoadBalancingListener::leaveRoomReturn(int errorCode, const std::string& errorString) {
    engine::log("leaveRoomReturn %d %s", errorCode, errorString.c_str());
    // Called whatever the code, so a screen waiting for the end of the leave is released even when
    // it failed. It runs before the stored room name is cleared, so its handler still finds the
    // old name; after a failure that name stays.
    onAbandonadoYo();
    if (errorCode == realtime::ErrorCode::OK) {
        BDLocal::setStringForKey(BDLocal::BD_LOCAL_ID_ROOM, "");
    }
}

void LoadBalancingListener::joinRoomEventAction(int playerNr, const std::vector<int>& playerNrs,
                                                const realtime::Player& player) {
    (void)playerNrs;
    realtime::Room& sala = client_->getCurrentlyJoinedRoom();
    std::string nombres;
    // The list is rebuilt whole at each entry, in the client's player order, for example
    // "ana;luis"; the test for an empty string keeps a separator from leading it.
    for (const auto& jugador : sala.getPlayers()) {
        if (!nombres.empty()) nombres += ";";
        nombres += jugador.getName();
    }
    sala.addCustomProperty(PROP_NAMES, nombres);
    // Stored at each entry, until leaveRoomReturn clears it after a successful leave.
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_ID_ROOM, sala.getName());
    engine::log("se une %d %s", playerNr, player.getName().c_str());

    // Until the second player is in, an entry only updates the bookkeeping above.
    if (sala.getPlayerCount() != MAX_JUGADORES) return;
    bool soyYo = player.getName() == BDLocal::getStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO);
    // The start is for the player who joined second. With "ana" as number 1 and "luis" as number
    // 2, the entry of luis calls onGameStart on his client with "ana", and on hers it does not.
    if ((soyYo || client_->getLocalPlayer().getNumber() == 2) && listenerPartidas_) {
        const realtime::Player* primero = sala.getPlayerForNumber(1);
        // A local copy keeps the text alive during the call; it is empty when the room has no
        // player number 1.
        std::string nombrePrimero = primero ? primero->getName() : "";
        listenerPartidas_->onGameStart(nombrePrimero.c_str());
    }
}

void LoadBalancingListener::leaveRoomEventAction(int playerNr, bool isInactive) {
    engine::log("se va %d %s", playerNr, isInactive ? "inactivo" : "del todo");
    // An inactive player still holds the place and may come back; otherwise the departure is
    // final. The screens get a separate slot for each case.
    if (isInactive) {
        onDesconectado();
    } else {
        onAbandonado();
    }
}

// --- Game events -------------------------------------------------------------------------------

void LoadBalancingListener::mandar(int codigo, const realtime::Hashtable& contenido, bool enCache) {
    realtime::RaiseEventOptions opciones;
    opciones.channelId = 0;
    // Cached events wait in the room for a player who is away: the play press, the moves and the
    // rematch answer. The others matter only to a player who is present now.
    opciones.eventCaching = enCache ? realtime::EventCaching::AddToRoomCache : realtime::EventCaching::DoNotCache;
    // The sender does not receive its own event, so a screen has to apply its own move or press
    // itself.
    opciones.receiverGroup = realtime::ReceiverGroup::Others;
    opciones.interestGroup = 0;
    opciones.cacheSliceIndex = 0;
    client_->opRaiseEvent(true, contenido, codigo, opciones);
}

void LoadBalancingListener::quitarDeCache(int codigo, int remitente) {
    realtime::RaiseEventOptions opciones;
    opciones.channelId = 0;
    opciones.eventCaching = realtime::EventCaching::RemoveFromRoomCache;
    opciones.receiverGroup = realtime::ReceiverGroup::Others;
    // A removal's target players are the senders whose cached events go: only what this
    // client has received leaves the cache, never its own events that the other player (gone
    // inactive, say) has still to receive.
    opciones.targetPlayers = {remitente};
    client_->opRaiseEvent(true, realtime::Hashtable{}, codigo, opciones);
}

void LoadBalancingListener::mandarUnido(int idUsuario, const std::string& nombre, const std::string& idFB) {
    mandar(EVENTO_UNIDO, {{CLAVE_ID_USUARIO, idUsuario}, {CLAVE_NOMBRE, nombre}, {CLAVE_ID_FB, idFB}}, false);
}

void LoadBalancingListener::mandarEmpezar(const std::string& json, int idPartida) {
    mandar(EVENTO_EMPEZAR, {{CLAVE_DATOS, json}, {CLAVE_ID_PARTIDA, idPartida}}, false);
}

void LoadBalancingListener::mandarEmpezar(PartidaLive& paraElOtro, int idPartida) {
    mandarEmpezar(paraElOtro.serializeSinCredenciales(), idPartida);
}

// Carries no contents: the event code alone is the message.
void LoadBalancingListener::mandarEmpezarPalabra() {
    mandar(EVENTO_EMPEZAR_PALABRA, {}, true);
}

void LoadBalancingListener::mandarMovimiento(const std::string& datos, int puntos, bool cambioTurno) {
    mandar(EVENTO_MOVIMIENTO, {{CLAVE_DATOS, datos}, {CLAVE_PUNTOS, puntos}, {CLAVE_CAMBIO_TURNO, cambioTurno}}, true);
}

void LoadBalancingListener::mandarRevancha(bool respuesta) {
    mandar(EVENTO_REVANCHA, {{CLAVE_RESPUESTA, respuesta}}, true);
}

void LoadBalancingListener::mandarRejoin() {
    mandar(EVENTO_REJOIN, {}, false);
}

// The other client answers event 7 with event 6, which arrives here as onRejoin(true); that answer
// is the sign that the other player is there.
void LoadBalancingListener::mandarPing() {
    mandar(EVENTO_PING, {}, false);
}

void LoadBalancingListener::customEventAction(int playerNr, int eventCode, const realtime::Payload& content) {
    const realtime::Hashtable& tabla = content.table();
    // An absent value becomes 0, an empty text or false, so an incomplete event still reaches its
    // slot and the receiver has to judge the values. An event 2 without its record, for one,
    // arrives as an empty text.
    auto entero = [&](int clave) { return tabla.getInt(clave).value_or(0); };
    auto texto = [&](int clave) { return tabla.getString(clave).value_or(""); };
    auto logico = [&](int clave) { return tabla.getBool(clave).value_or(false); };
    engine::log("llega evento %d de %d", eventCode, playerNr);

    switch (eventCode) {
        case EVENTO_UNIDO: {
            // Named locals, because the slot receives bare pointers that must stay valid until it
            // returns.
            std::string nombre = texto(CLAVE_NOMBRE), idFB = texto(CLAVE_ID_FB);
            onUnido(entero(CLAVE_ID_USUARIO), nombre.c_str(), idFB.c_str());
            break;
        }
        case EVENTO_EMPEZAR: {
            std::string json = texto(CLAVE_DATOS);
            onEmpezar(json.c_str(), entero(CLAVE_ID_PARTIDA));
            break;
        }
        case EVENTO_EMPEZAR_PALABRA:
            onEmpezarPalabra();
            break;
        case EVENTO_MOVIMIENTO: {
            std::string datos = texto(CLAVE_DATOS);
            // Points no move can earn count as none; the game server takes no others either.
            const int puntos = entero(CLAVE_PUNTOS);
            // Only the points are dropped: a move that claims -5 is still delivered, with 0 points
            // and its turn change.
            onMovimiento(datos.c_str(), puntos >= 0 && puntos <= Constantes::PUNTOS_MAXIMOS ? puntos : 0,
                         logico(CLAVE_CAMBIO_TURNO));
            // Of all the events, only a move also asks the platform side to vibrate.
            JavaBridge::send("vibrar", engine::Value::Null);
            break;
        }
        case EVENTO_REVANCHA:
            onRevancha(logico(CLAVE_RESPUESTA));
            break;
        case EVENTO_REJOIN:
            onRejoin(true);
            break;
        case EVENTO_PING:
            mandarRejoin();
            break;
        default:
            break;
    }
    // Every case breaks out of the switch to here, unknown codes included. The removal comes after
    // the slot has run; a cached event left in the room would be delivered again when this player
    // rejoins.
    quitarDeCache(eventCode, playerNr);
}
