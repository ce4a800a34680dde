/*
 * Hands Utilidades one function that turns a game id into the next scene. It owns both creators,
 * so they last as long as the installed route does.
 */
#include "frame/RutaNotificacion.h"

#include <utility>

#include "core/records/JugadaPendiente.h"
#include "core/util/Utilidades.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/scene/Director.h"

void RutaNotificacion::instalar(PantallaPartida partida, PantallaPrincipal principal) {
    Utilidades::instalarRutaNotificacion(
        [partida = std::move(partida), principal = std::move(principal)](const std::string& idPartida) {
            engine::Scene* escena = nullptr;
            bool idUtil = idPartida.empty() || JugadaPendiente::idValido(idPartida);
            if (!idUtil) engine::log("notificacion con un id de partida no valido: se abre la principal");
            if (idUtil && !idPartida.empty()) {
                // A valid id with no partida creator leaves the scene null; it does not fall back
                // to the main screen. Only an empty or invalid id goes to principal.
                if (partida) escena = partida(idPartida);
            } else if (principal) {
                escena = principal();
            }
            // The director ignores a null scene: the running one stays.
            engine::Director::getInstance().replaceScene(escena);
        });
}
