/*
 * Builds turn-based games from server-style JSON, opens the board on them and reads back what the
 * app kept or posted. One fixed set of members serves both as a bare game object and inside a
 * reply, and a test changes a game by putting its own members ahead of that set.
 */
#include "play/boards/EntornoTurnos.h"

#include <rapidjson/document.h>

#include "core/records/DatosPartida.h"
#include "core/records/JugadaPendiente.h"
#include "core/records/Partidas.h"
#include "core/store/BDLocal.h"
#include "platform/engine/2d/Sprite.h"
#include "play/boards/PantallaTablero.h"

namespace torvi_test {

const char* const EntornoTurnos::kPartida =
    R"("idPartida":"77","estado":1,"ganador":-1,"tuturno":1,"ronda":2,"intentos":2,"idContrincante":9,)"
    R"("nombreContrincante":"leo","jugador2":"leo","palabra":"perro","idioma":"es",)"
    R"("puntosPartida1":["100","50","0","0"],"puntosPartida2":["80","30","0","0"],"palabrasPuestas":[],)"
    R"("puntosVerde":["0","0","0","0"],"puntosNaranja":"","posComodin":4,"comodinDescubierto":0,)"
    R"("numComodin0":0,"numComodin1":0,"numComodin2":0,"numComodin3":0,"mediaPalNaranja":"-----",)"
    R"("verdesComodin":[],"palabraResuelta":"")";

void EntornoTurnos::SetUp() {
    EntornoTablero::SetUp();
    // The base has signed in user 7; this later sign-in puts id 5 in its place, so it must come
    // after the base's SetUp.
    signIn(5, "ana");
    BDLocal::setTrueForKey(BDLocal::BD_LOCAL_SONIDO);
}

std::string EntornoTurnos::partida(const std::string& cambios) {
    // With cambios "ronda":3 the text starts {"ronda":3,"idPartida":"77" and still holds the later
    // "ronda":2, which readers pass over. An empty cambios gets no comma, which would break the
    // JSON.
    return "{" + cambios + (cambios.empty() ? "" : ",") + kPartida + "}";
}

DatosPartida* EntornoTurnos::leerPartida(const std::string& objeto) {
    Partidas respuesta;
    respuesta.deserialize(objeto.c_str());
    return respuesta.getDatosListas(respuesta.getDocumento());
}

PantallaTablero* EntornoTurnos::abrir(const std::string& cambios) {
    DatosPartida* datos = leerPartida(partida(cambios));
    PantallaTablero* tablero = open<PantallaTablero>(PantallaTablero::createScene(datos));
    datos->release();
    return tablero;
}

std::string EntornoTurnos::respuestaPartida(const std::string& cambios) {
    // The first member of a name wins, so with correcto ahead of cambios a test cannot override
    // it.
    return R"({"correcto":"true",)" + cambios + (cambios.empty() ? "" : ",") + kPartida + "}";
}

void EntornoTurnos::aceptarPopup() {
    tapPicture("bt_verde.png");
    advance(0.25);
}

void EntornoTurnos::usarComodin(PantallaTablero* tablero, int tipo) {
    engine::Sprite* boton = tablero->botonesComodin[static_cast<std::size_t>(tipo)];
    if (!boton) return;
    tap(boton);
    if (tablero->hayAlertaEnPantalla()) aceptarPopup();
}

std::string EntornoTurnos::pendiente(const std::string& idPartida) {
    JugadaPendiente jugada(idPartida);
    return jugada.datos;
}

std::string EntornoTurnos::conCredenciales(const std::string& texto) {
    if (texto.empty() || texto.back() != '}') return texto;
    // The closing brace is cut off and put back after the two members, so {"a":1} becomes
    // {"a":1,"deviceID":"...","token":"..."}.
    return texto.substr(0, texto.size() - 1) + R"(,"deviceID":")" + BDLocal::getStringForKey(BDLocal::BD_LOCAL_UID) +
           R"(","token":")" + BDLocal::getStringForKey(BDLocal::BD_LOCAL_TOKEN) + "\"}";
}

std::size_t EntornoTurnos::jugadasEnviadas() {
    return http().requestsWithAction("toma_jugada").size();
}

std::string EntornoTurnos::ultimaJugada() {
    const auto& peticiones = http().requests();
    // The search runs from the newest request back, since other actions may have been posted after
    // the move.
    for (auto it = peticiones.rbegin(); it != peticiones.rend(); ++it)
        if (it->accion() == "toma_jugada") return it->body;
    return "";
}

}  // namespace torvi_test
