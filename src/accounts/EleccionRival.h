#pragma once

#include <functional>
#include <string>

class Alertas;
class Amigo;

namespace engine::network {
class HttpResponse;
}

// How a screen that offers opponents starts a game with the one the player picked: the
// turn-based game is asked of the game server and shown on the main screen; the real-time game
// is arranged by the main screen (type 2) once the other player has been told by the game
// server ("aviso_partida_tiempo_real"). The friend and enemy lists, the user search, the social
// friends and the new-game menu's random row start their games through it.
//
// A request that starts a game is guarded: while one of this screen is in flight, a tap that
// would start another is ignored (enCurso), since a second tap would make a second game.
class EleccionRival {
public:
    // How long after a real-time pick without a connection the alert comes.
    static constexpr float kEsperaSinConexion = 0.4f;

    explicit EleccionRival(Alertas* pantalla) : pantalla_(pantalla) {}

    // Whether a new game is turn-based: always while real-time games are not offered
    // (Constantes::tiempoReal false), otherwise as the new-game menu stored it
    // (BDLocal::BD_LOCAL_JUEGO_TURNOS), read now.
    static bool porTurnos();
    // Whether a real-time game can be arranged now: the real-time client exists and is connected
    // to the service (Connected or JoinedLobby). Logs "Estaod conexion %d %d" with the state.
    static bool tiempoRealListo();

    // The picked user of a list: a turn-based game ("partida_usuario", behind the loading
    // indicator) or, in real time and connected, the notice and the main screen that arranges
    // the game; not connected, the delayed alert. Nothing while a game request is in flight.
    void elegir(const Amigo& rival);

    // Posts a turn-based game request (its whole text), with the loading indicator when asked,
    // and reports "PARTIDA TURNOS". Its accepted reply opens the main screen, where the new game
    // is listed; a failure shows the reply's message and nothing is sent again.
    void pedirPartida(const std::string& peticion, bool conCargando);
    // The notice to idJugador2, the analytics event and the main screen that arranges the
    // real-time game with the player named `nombre` (social id `idFB`), in the stored language.
    void partidaTiempoReal(const std::string& nombre, const std::string& idFB, int idJugador2, const char* evento);
    // The alert that the real-time service cannot be reached, kEsperaSinConexion later; it
    // runs on the screen, so it dies with it.
    void sinConexion();

    // A request of this screen that starts a game is in flight. Screens that send such a
    // request of their own (the social friends' lookup) mark it too.
    bool enCurso() const { return enCurso_; }
    void marcarEnCurso(bool enCurso) { enCurso_ = enCurso; }

    // Shows a one-button alert of this road on the screen, after antesDeAlerta when it will show.
    void alerta(const char* texto, const char* imagen);
    // Runs before every alert of this road that will show: a screen with an edit box hides it.
    std::function<void()> antesDeAlerta;

    // The text of the turn-based game with a chosen user: own id and name, the user, the stored
    // language, "partida_usuario".
    static std::string peticionPartidaUsuario(int idJugador2);

private:
    void recibirPartida(engine::network::HttpResponse* response);

    Alertas* pantalla_;
    bool enCurso_ = false;
};
