#pragma once

#include <functional>
#include <string>

namespace engine {
class Scene;
}

// The routing of a notification (Utilidades::irPantallaNotificacion): the running scene is
// replaced, without a transition, by the screen of the notified turn-based game when the game
// id is not empty, and by the main screen when it is empty. A game id that may not name a game
// (JugadaPendiente::idValido: it also names the game's pending-move file) opens the main screen,
// with a log line. Both screens stand above the frame, so whoever starts the app hands over how
// each is created.
class RutaNotificacion {
public:
    RutaNotificacion() = delete;

    using PantallaPartida = std::function<engine::Scene*(const std::string& idPartida)>;
    using PantallaPrincipal = std::function<engine::Scene*()>;

    // Installs the routing into Utilidades. A creator that gives no scene leaves the running
    // scene as it is.
    static void instalar(PantallaPartida partida, PantallaPrincipal principal);
};
