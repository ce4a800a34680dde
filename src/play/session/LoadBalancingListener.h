#pragma once

#include <memory>
#include <string>

#include "core/config/Setting.h"
#include "platform/realtime/Client.h"
#include "platform/realtime/Listener.h"
#include "play/session/ListenerPartidas.h"
#include "play/session/Slot.h"

// The game's listener of the real-time client. It wraps the few operations the game uses, turns
// the client's callbacks into the slots the showing screen binds and the matchmaking results
// into the installed ListenerPartidas, keeps the room bookkeeping (the stored room name, the
// "names" property, closing a full room), and sends and receives the seven game events.
class PartidaLive;

class LoadBalancingListener : public realtime::Listener {
public:
    // The application id of the service (a 36-character GUID) and the application version.
    static const Setting APP_ID;
    // Where the service is: empty for the one simulated in this process (the process default
    // transport), "host:port" for a torvi-cloud program reached over a socket.
    static const Setting ENDPOINT;
    static constexpr const char* APP_VERSION = "1.0";

    // Room property keys: the first two are listed in the lobby.
    static constexpr const char* PROP_NOMBRE = "nombre";
    static constexpr const char* PROP_TIPO = "tipo";
    static constexpr const char* PROP_NAMES = "names";

    // Room kinds ("tipo"), and the size and time-outs of every room.
    static constexpr int TIPO_ESPANOL = 1;
    static constexpr int TIPO_NOMBRE = 2;
    static constexpr int TIPO_INGLES = 3;
    static constexpr int TIPO_HOLANDES = 4;
    static constexpr int MAX_JUGADORES = 2;
    static constexpr int PLAYER_TTL = 2147483647;
    static constexpr int EMPTY_ROOM_TTL = 5000;

    // The game events.
    static constexpr int EVENTO_UNIDO = 1;
    static constexpr int EVENTO_EMPEZAR = 2;
    static constexpr int EVENTO_EMPEZAR_PALABRA = 3;
    static constexpr int EVENTO_MOVIMIENTO = 4;
    static constexpr int EVENTO_REVANCHA = 5;
    static constexpr int EVENTO_REJOIN = 6;
    static constexpr int EVENTO_PING = 7;

    // The keys of the events' contents (int keys; each event uses the ones named with it).
    static constexpr int CLAVE_ID_USUARIO = 1;    // event 1: the sender's user id (int)
    static constexpr int CLAVE_NOMBRE = 2;        // event 1: the sender's name
    static constexpr int CLAVE_ID_FB = 3;         // event 1: the sender's social-network id
    static constexpr int CLAVE_DATOS = 4;         // event 2: the game record (JSON); event 4: the move
    static constexpr int CLAVE_CAMBIO_TURNO = 5;  // event 4: whether the turn changes (bool)
    static constexpr int CLAVE_RESPUESTA = 6;     // event 5: the rematch answer (bool)
    static constexpr int CLAVE_PUNTOS = 8;        // event 4: the points (int)
    static constexpr int CLAVE_ID_PARTIDA = 9;    // event 2: the game id (int)

    LoadBalancingListener() = default;
    LoadBalancingListener(const LoadBalancingListener&) = delete;
    LoadBalancingListener& operator=(const LoadBalancingListener&) = delete;

    void init(realtime::Client* client) { client_ = client; }
    realtime::Client* getClient() const { return client_; }

    // Installs the callbacks of a new matchmaking road; the ones installed before are destroyed.
    void setListenerPartidas(std::unique_ptr<ListenerPartidas> listenerPartidas);
    ListenerPartidas* getListenerPartidas() const { return listenerPartidas_.get(); }
    // Removes the installed callbacks when they are the given ones (a screen that goes takes
    // back the road it installed, not a newer one).
    void retirarListenerPartidas(const ListenerPartidas* instalado);

    // Operations (their outcomes arrive as callbacks from inside service()).
    void connect(const char* nombre);
    void createRoom(const char* nombre, bool aleatoria, bool nombreExacto, int idioma);
    void joinRandomRoom(bool aleatoria, const std::string& nombre, int idioma);
    void joinRoom(const char* nombre);
    // Leaves the room for good. Outside a room the client refuses it: the answer is false and
    // no onAbandonadoYo follows, so the caller must not wait for one.
    bool abandonRoom();
    // Disconnects when the client is in the lobby; otherwise does nothing and answers false.
    bool leave();
    void service();
    void afterRoomJoined(int localNr);

    // The game events (sent to the other player of the room; lost outside a room).
    void mandarUnido(int idUsuario, const std::string& nombre, const std::string& idFB);
    void mandarEmpezar(const std::string& json, int idPartida);
    // Event 2 with the record prepared for the other player, whose text goes without the
    // device id and the session token.
    void mandarEmpezar(PartidaLive& paraElOtro, int idPartida);
    void mandarEmpezarPalabra();
    void mandarMovimiento(const std::string& datos, int puntos, bool cambioTurno);
    void mandarRevancha(bool respuesta);
    void mandarRejoin();
    void mandarPing();

    // The "tipo" of a random room for a language index (1 English, 2 Dutch, any other Spanish).
    static int tipoAleatorio(int idioma);

    // The slots a screen binds. Texts are valid only during the call.
    Slot<bool, bool> onConectado;                 // in lobby, in a game room
    Slot<int, const char*, const char*> onUnido;  // user id, name, social-network id
    Slot<const char*, int> onEmpezar;             // game record (JSON), game id
    Slot<> onEmpezarPalabra;
    Slot<const char*, int, bool> onMovimiento;  // move, points, turn change
    Slot<bool> onRevancha;
    Slot<> onDesconectado;
    Slot<> onAbandonado;
    Slot<> onAbandonadoYo;
    Slot<bool> onRejoin;
    Slot<> onPerdidoConexion;

    // Client callbacks.
    void debugReturn(int level, const std::string& message) override;
    void warningReturn(int warningCode) override;
    void clientErrorReturn(int errorCode) override;
    void serverErrorReturn(int errorCode) override;
    void connectReturn(int errorCode, const std::string& errorString, const std::string& region,
                       const std::string& cluster) override;
    void disconnectReturn() override;
    void connectionErrorReturn(int errorCode) override;
    void createRoomReturn(int localPlayerNr, const realtime::Hashtable& roomProperties,
                          const realtime::Hashtable& playerProperties, int errorCode,
                          const std::string& errorString) override;
    void joinRoomReturn(int localPlayerNr, const realtime::Hashtable& roomProperties,
                        const realtime::Hashtable& playerProperties, int errorCode,
                        const std::string& errorString) override;
    void joinRandomRoomReturn(int localPlayerNr, const realtime::Hashtable& roomProperties,
                              const realtime::Hashtable& playerProperties, int errorCode,
                              const std::string& errorString) override;
    void leaveRoomReturn(int errorCode, const std::string& errorString) override;
    void joinRoomEventAction(int playerNr, const std::vector<int>& playerNrs, const realtime::Player& player) override;
    void leaveRoomEventAction(int playerNr, bool isInactive) override;
    void customEventAction(int playerNr, int eventCode, const realtime::Payload& content) override;

private:
    void mandar(int codigo, const realtime::Hashtable& contenido, bool enCache);
    // Removes from the room's cache the events of that code raised by the given sender.
    void quitarDeCache(int codigo, int remitente);

    realtime::Client* client_ = nullptr;
    std::unique_ptr<ListenerPartidas> listenerPartidas_;
};
