#pragma once

#include <functional>
#include <memory>
#include <string>

#include "frame/Alertas.h"

class LoadBalancingListener;
class PartidaLive;
class Usuario;
struct ListenerPartidas;

namespace engine::network {
class HttpClient;
class HttpResponse;
}  // namespace engine::network

// The base of every screen that shows a running game: the three boards, the screens between
// the rounds of real-time and bot games, and the screen of a turn-based game.
//
// It makes sure the real-time client exists and binds ten of the listener's slots to the screen
// being built (every slot but the start event's), each binding replacing the one before, so
// that real-time events always act on the screen that is showing; a screen that goes empties
// only the slots that still hold its own bindings. Every handler but onAbandonado acts only
// while esTiempoReal is set. The game events reach the screen through the virtual operations
// below; the other player leaving, going inactive and coming back, the end of the local leave
// and the report of an abandoned game are handled here for every screen alike.
//
// Each time the local client has connected (again) a real-time screen takes one of two roads,
// each with matchmaking callbacks of its own: with a room name stored (a game interrupted by a
// lost connection) it joins that room again after 1 s, retrying every second while the service
// does not know this player is gone, unless this very screen lost the connection, which gives
// up at the first refusal; with none stored (the finished game's room was left) it looks for the
// rematch room named after the finished game's id, or makes it. The creator of a room is the
// master: when the other player announces itself (event 1) it asks the game server for the
// word, sends the other player its record (event 2) and opens the screen of the new game.
//
// The record of a real-time or bot game (`partida`) is held by reference counting: the screen
// retains the record it is given and releases it when it goes.
class PantallaJuegoBase : public Alertas {
public:
    // The wait given to an inactive opponent before the game is given up.
    static constexpr float ESPERA_RIVAL_INACTIVO = 15;

    PantallaJuegoBase();
    ~PantallaJuegoBase() override;

    // ---- popup results
    // "SALIR" or "DESCONECTADO": the loading indicator and the leave of the room, whose end
    // opens the main screen; "RECUPERAR": the main screen at once; anything else: nothing.
    // Screens that redefine it call this one first.
    void onCancel() override;
    // "ABANDONAR": the leave of the room, without the loading indicator; anything else:
    // nothing. Screens that redefine it call this one first.
    void onConfirmar() override;

    // ---- the game, as the concrete screens see it (empty here)
    // A move text of event 4 (valid only during the call).
    virtual void gestionarMovimiento(const char* datos, int puntos, bool cambioTurno);
    // The other player pressed play for the next round (event 3).
    virtual void empezarPalabra();
    // The other player's rematch answer (event 5).
    virtual void llegaRevancha(bool respuesta);
    // The game must pause: the other player went inactive or the local connection was lost.
    virtual void desconectado();
    // The game may go on: the other player is back or the local client is connected again.
    virtual void reconectado();
    // The reply of the master's word request after the other player announced itself. The
    // boards that ask for a next word of their own redefine it for that reply; the master's
    // request is always answered by this base's version.
    virtual void recibirPalabra(engine::network::HttpClient* client, engine::network::HttpResponse* response);

    // When the screen shows: if the other player of the room is inactive already (it went under
    // an earlier screen of this game, whose wait went with that screen), this screen gives it a
    // wait of its own, as onDesconectado does.
    void onEnter() override;

    // ---- the slot handlers bound by the constructor
    // The other player left the room for good.
    void onAbandonado();
    // The local leave-room request finished, whatever its result.
    void onAbandonadoYo();
    // The other player left the room as inactive.
    void onDesconectado();
    // True: the other player is back (event 6); heard only while rivalDesconectado.
    void onRejoin(bool vuelve);
    // The local client was disconnected or its connection failed.
    void onPerdidoConexion();
    void onMovimiento(const char* datos, int puntos, bool cambioTurno);
    void onRevancha(bool respuesta);
    void onEmpezarPalabra();
    // The local client connected (again): the rejoin road or the rematch road.
    void onConectado(bool enLobby, bool enSala);
    // The joining player announced itself to the room's creator (event 1): the master's word
    // request. Only the other member of a room this client made is heard, once, and only while
    // esperandoUnido.
    void onUnido(int idUsuario, const char* nombre, const char* idFB);

    // ---- the end of a game that cannot go on
    // The end of the wait for an inactive opponent.
    void timeout();
    // Reports the abandoned game to the game server ("dame_palabra" with the game so far and
    // "abandono", or "abandonoAuto" on a bot screen); the reply arrives in recibirPalabraFin.
    void mandarPalabraFin();
    // Whatever the reply: on a real-time screen the alert that the game is over, on a bot
    // screen the main screen.
    void recibirPalabraFin(engine::network::HttpClient* client, engine::network::HttpResponse* response);

    // ---- rejoin and rematch
    // The wait between the connection and the join of the stored room, and between the
    // rejoin's attempts.
    static constexpr float ESPERA_RECONEXION = 1;

    // Joins the room whose name is stored under BD_LOCAL_ID_ROOM.
    void conectarRoom();
    // The word request of a rematch both players agreed to; the game record is let go (the
    // reply brings the new one).
    void partidaNueva();

    // The text of a "dame_palabra" request that carries the game so far: the own id, the other
    // player's (or the bot's) id, the language, the round just played (the record's round - 1),
    // `marcaAbandono` set to 1 when one is given ("abandono", "abandonoAuto"), both players'
    // points per round as integers and the words of the rounds followed by the current word;
    // then the members every request carries.
    static std::string textoPeticionDamePalabra(PartidaLive& partida, const char* marcaAbandono);

    // The situation of the popup that is showing, so that onCancel and onConfirmar know what
    // closing it means. Empty when built; this base never clears it.
    std::string accion;
    // The screen belongs to a real-time game; each concrete initialiser sets it.
    bool esTiempoReal = false;
    // The other player is inactive and the wait runs.
    bool rivalDesconectado = false;
    // The local client lost its connection while this screen was showing (never cleared).
    bool yoDesconectado = false;
    // The game shown is over.
    bool partidaTerminada = false;
    // The screen arranges a new game in a room of its own (the rematch road, the game screen's
    // invitation) and waits for the other player to announce itself (event 1). Only then is an
    // announcement heard: at any other time it is a repeat, and its word request would start a
    // new game over the one in play.
    bool esperandoUnido = false;

    // The record of the running real-time or bot game; null on the turn-based screens.
    PartidaLive* getPartida() const { return partida; }
    // Takes the record (retained) in place of the one held (released).
    void setPartida(PartidaLive* nueva);

protected:
    // The process's real-time listener (null only if it was taken away).
    static LoadBalancingListener* listener();
    // Installs the callbacks of a matchmaking road, created empty, in the listener in place of
    // the ones installed before. Bind them with this screen as their owner: the screen takes
    // them back when it goes if the listener still holds them.
    ListenerPartidas* instalarListenerPartidas();
    // Replaces the running scene with the main screen.
    void irPantallaPrincipal();
    // Leaves the room for good. A client in no room refuses the leave and no end of it will
    // come: then the loading indicator (when shown here) goes, and a real-time screen opens the
    // main screen at once, as the end of the leave would.
    void salirDeLaSala(bool conCargando);
    // The waiting popup of Alertas::mostrarAlertaLobby when it is up, else null.
    engine::Node* popupEspera() const;
    // Whether the client is in a room whose other member is inactive.
    static bool rivalInactivoEnLaSala();
    // The game is over and its alert is about to show: the popup up (a question whether to
    // leave, a joker's question, the connection-lost popup) goes without a result. It has lost
    // its meaning, and the alert would not show over it: the player would stay with nobody,
    // never told, and the question's "yes" would act on the alert's "SALIR", which only a close
    // applies.
    void quitarPreguntaPorFinDePartida();
    // Whether the popup up is the connection-lost one (its overlay carries TAG_ALERTA_ESPERA).
    bool popupDeConexion() const;

    PartidaLive* partida = nullptr;
    // The rematch road has joined the other player's room and announced this player (event 1):
    // the other player's game record (event 2) is due.
    bool esperandoInicio = false;

private:
    // The end of the local leave, as onAbandonadoYo acts on it.
    void trasSalirDeLaSala();

    // The two roads after a connection (PantallaJuegoBaseReconexion.cpp).
    void caminoReconexion();
    void caminoRevancha();
    // The next join of the stored room, ESPERA_RECONEXION from now (one at a time).
    void programarConectarRoom();
    // The rejoin gives up on the screen that lost the connection.
    void rendirReconexion();
    // A while after a join of the stored room: a join that succeeded into a room this player
    // is alone in (the other one left for good meanwhile) brings no onGameStart, so it is told
    // here that the other player has left; a join still under way is looked at again later.
    void comprobarReunion();
    void programarComprobacionReunion();
    // Runs the step that many seconds from now, as an action of the screen with that tag, in
    // place of an earlier one with the tag.
    void tras(float segundos, int etiqueta, std::function<void()> paso);
    // Whether the player who announced itself is the other member of a room this client made.
    bool esDelOtroJugador(const char* nombre) const;
    // Posts the master's word request; the reply goes to this base's recibirPalabra.
    void pedirPalabraMaster(Usuario& peticion);

    // The master's word request is on its way (one at a time).
    bool pidiendoPalabra_ = false;
    // A join of the stored room was asked for and its answer has not come yet.
    bool reuniendo_ = false;
};
