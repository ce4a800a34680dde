// The turn-based board's move and cheat report: the "toma_jugada" request of a finished turn,
// the pending move sent in place of a turn left unfinished, their re-sends and their replies.
#include <string>

#include "core/net/ExcepcionTexto.h"
#include "core/net/HacerPeticion.h"
#include "core/records/DatosPartida.h"
#include "core/records/JugadaPendiente.h"
#include "core/records/Partidas.h"
#include "core/store/BDLocal.h"
#include "core/util/Utilidades.h"
#include "platform/engine/2d/Sprite.h"
#include "platform/engine/base/Liveness.h"
#include "platform/engine/base/Log.h"
#include "play/boards/PantallaTablero.h"

namespace {

// The server's message for a game that takes no move of this player now (over, given up, not
// the player's turn or not this turn on the word): compared, never shown.
const char* const kErrorInfoPartida = "error_info_partida";
const char* const kTrampas = "TRAMPAS";
const char* const kRivalRendido = "RIVAL_RENDIDO";

}  // namespace

void PantallaTablero::mandarJugada() {
    if (!montado_ || peticionEnCurso_) return;
    botonMandarJugada->setVisible(false);
    mostrarCargando();
    const std::string texto = textoJugada();
    reintentos = 0;
    BDLocal::setStringForKey(HAY_PETICION, texto);
    enviarGuardada(texto, false);
}

void PantallaTablero::mandarDatosTrampas() {
    if (!montado_ || peticionEnCurso_) return;
    // A solved word's saved move is this board's own: it goes with the send button.
    if (acertada && !jugadaCerrada_) {
        guardarJugada();
        return;
    }
    JugadaPendiente pendiente(datosPartida->idPartida);
    if (!pendiente.hayJugada) {
        guardarJugada();
        return;
    }
    // The turn ends with the saved move: the board takes no more input and saves nothing.
    cerrarJugada();
    if (hayPopup) descartarAlerta();
    accion = "";
    mostrarCargando();
    reintentos = 0;
    BDLocal::setStringForKey(HAY_PETICION, pendiente.datos);
    enviarGuardada(pendiente.datos, true);
}

void PantallaTablero::recibirMandarRespuesta(engine::network::HttpClient* /*client*/,
                                             engine::network::HttpResponse* response) {
    recibirRespuesta(response, false);
}

void PantallaTablero::recibirMandarRespuestaTrampas(engine::network::HttpClient* /*client*/,
                                                    engine::network::HttpResponse* response) {
    recibirRespuesta(response, true);
}

void PantallaTablero::enviarGuardada(const std::string& texto, bool trampas) {
    peticionEnCurso_ = true;
    // The kept text goes with the current device id and session token.
    HacerPeticion::peticionGuardada(
        texto, engine::bindAlive(
                   this, [this, trampas](engine::network::HttpClient* client, engine::network::HttpResponse* response) {
                       if (trampas) {
                           recibirMandarRespuestaTrampas(client, response);
                       } else {
                           recibirMandarRespuesta(client, response);
                       }
                   }));
}

void PantallaTablero::recibirRespuesta(engine::network::HttpResponse* response, bool trampas) {
    ocultarCargando();
    Partidas respuesta;
    try {
        Utilidades::recibirDatos(response, &respuesta, true);
    } catch (const ExcepcionTexto&) {
        jugadaFallida(respuesta, trampas);
        return;
    }
    jugadaAceptada(respuesta, trampas);
}

void PantallaTablero::jugadaAceptada(Partidas& respuesta, bool trampas) {
    peticionEnCurso_ = false;
    BDLocal::setStringForKey(HAY_PETICION, "");
    JugadaPendiente::eliminarDatos(datosPartida->idPartida);
    cerrarJugada();
    DatosPartida* nueva = respuesta.getDatosListas(respuesta.getDocumento());
    // The game's screen announces no solved word for the player's own move.
    if (!trampas) nueva->palabraResuelta = "";
    cambiarPartida(nueva);
    nueva->release();
    if (!trampas || intentos >= 2) {
        irPantallaPartida();
        return;
    }
    accion = kTrampas;
    mostrarAlerta("trampas", "pop_trampas.png", "", "");
}

void PantallaTablero::jugadaFallida(Partidas& respuesta, bool trampas) {
    const std::string mensaje = respuesta.getMensaje();
    if (mensaje == kErrorInfoPartida) {
        // The game takes no move of this turn any more: nothing of it is kept or sent again.
        peticionEnCurso_ = false;
        BDLocal::setStringForKey(HAY_PETICION, "");
        JugadaPendiente::eliminarDatos(datosPartida->idPartida);
        cerrarJugada();
        accion = kRivalRendido;
        mostrarAlerta("RIVAL_RENDIDO_ERROR", "", "", "");
        return;
    }
    if (reintentos < MAX_REINTENTOS) {
        ++reintentos;
        mostrarCargando();
        enviarGuardada(BDLocal::getStringForKey(HAY_PETICION), trampas);
        return;
    }
    engine::log("jugada no enviada tras %d reintentos", reintentos);
    peticionEnCurso_ = false;
    mostrarAlerta(mensaje.c_str(), "", "", "");
}

void PantallaTablero::cerrarJugada() {
    jugadaCerrada_ = true;
    tableroActivo = false;
    pararTiempo();
}
