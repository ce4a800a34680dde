// What the player does with the listed games: open one, accept an invitation, resign, refuse,
// delete one or all finished games, a rematch, the chat; the confirmations and their results.
#include <cstring>

#include "core/bridge/JavaBridge.h"
#include "core/config/Constantes.h"
#include "core/net/ExcepcionTexto.h"
#include "core/net/HacerPeticion.h"
#include "core/records/DatosPartida.h"
#include "core/records/Partidas.h"
#include "core/records/Usuario.h"
#include "core/store/BDLocal.h"
#include "core/util/Sonidos.h"
#include "core/util/Utilidades.h"
#include "lobby/PantallaPrincipal.h"
#include "platform/engine/2d/Sprite.h"
#include "platform/engine/base/Liveness.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/scene/Director.h"
#include "play/rounds/PantallaPartida.h"
#include "play/session/ObjPhoton.h"

namespace {

// Handles touches on the list's buttons and rows and the answer to the confirmations they raise. A
// confirmed action takes two steps: the touch stores what was asked in accion, plus the game in
// idPartidaSeleccionada when one game is meant, and shows the alert; the alert's result then reads
// both and clears accion. The server actions end in a fresh list request, while the turn-based
// rematch gets its new list in its own reply. Opening a game replaces the scene, and a real-time
// rematch leaves for the matchmaking code.
const char* siNo(bool valor) {
    return valor ? "SI" : "NO";
}

// The server action of each pending confirmation that sends one, and its log line (if any).
struct AccionServidor {
    const char* accion;
    const char* servidor;
    const char* registro;
};
constexpr AccionServidor kAccionesServidor[] = {
    {PantallaPrincipal::TERMINAR_PARTIDA, Constantes::ACCION_TERMINAR_PARTIDA, "borramos la partida %s"},
    {PantallaPrincipal::RECHAZAR_PARTIDA, Constantes::ACCION_RECHAZAR_PARTIDA, "borramos la partida tablero %s"},
    {PantallaPrincipal::ELIMINAR_PARTIDA_ALEATORIA, Constantes::ACCION_ELIMINAR_PARTIDA_ALEATORIA,
     "eliminamos la partida tablero %s"},
    {PantallaPrincipal::ELIMINAR_PARTIDA, Constantes::ACCION_ELIMINAR_PARTIDA, "eliminamos la partida tablero %s"},
    {PantallaPrincipal::ELIMINAR_PARTIDAS_TERMINADAS, Constantes::ACCION_ELIMINAR_PARTIDAS_TERMINADAS, nullptr},
    {PantallaPrincipal::ACEPTAR_PARTIDA, Constantes::ACCION_ACEPTAR_PARTIDA, nullptr},
};

// Compares the text, not the pointers. Null means that accion has no request of its own, as with
// PARTIDA_TR or the empty string left once a confirmation is settled.
const AccionServidor* accionServidor(const std::string& accion) {
    for (const AccionServidor& a : kAccionesServidor)
        if (accion == a.accion) return &a;
    return nullptr;
}

}  // namespace

// ---- row buttons

void PantallaPrincipal::accionBotonFila(engine::Node* boton) {
    // This is a single button, so its pointer is enough to recognise it; the row buttons are
    // recognised by the vector that ponerDatosPartida filed them in.
    if (boton == btEliminarTerminadas.get()) {
        accion = ELIMINAR_PARTIDAS_TERMINADAS;
        mostrarAlertaConfirmacion("desea_eliminar_todas_partidas_terminadas", "alerta_borrar_partida.png", "", "");
        return;
    }
    struct Borrado {
        const std::vector<engine::Sprite*>& botones;
        const char* accion;
        const char* pregunta;
    };
    // The vector holding the button decides the action, so a button filed in another vector sends
    // another request. The entries refer to the member vectors and live only for this call.
    const Borrado borrados[] = {
        {botonesTerminar, TERMINAR_PARTIDA, "desea_terminar_la_partida"},
        {botonesEliminar, ELIMINAR_PARTIDA, "desea_eliminar_la_partida"},
        {botonesEliminarAleatoria, ELIMINAR_PARTIDA_ALEATORIA, "desea_eliminar_la_partida"},
        {botonesRechazar, RECHAZAR_PARTIDA, "desea_terminar_la_partida"},
    };
    for (const Borrado& borrado : borrados) {
        if (!contiene(borrado.botones, boton)) continue;
        // ponerDatosPartida stored the game id in the button, and onConfirmar reads it from here
        // once the player agrees.
        idPartidaSeleccionada = boton->getUserData();
        accion = borrado.accion;
        mostrarAlertaConfirmacion(borrado.pregunta, "alerta_borrar_partida.png", "", "");
        return;
    }
    if (contiene(botonesRevancha, boton)) {
        auto* partida = dynamic_cast<DatosPartida*>(boton->getUserObject());
        if (!partida) return;
        // Type 2 is a real-time game: its rematch goes through matchmaking instead of the request
        // below.
        if (partida->tipo == 2) {
            empezarRevanchaTiempoReal(partida);
            return;
        }
        mostrarCargando();
        Usuario peticion;
        peticion.setIdUsuario(BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO));
        peticion.setNombre(BDLocal::getStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO).c_str());
        // The tag carries the opponent's id, set when the row was built. The new game takes the
        // language chosen in the panel, which may differ from that of the finished game.
        peticion.setIdJugador2(boton->getTag());
        peticion.setIdioma(BDLocal::getStringForKey(BDLocal::IDIOMA_PANEL).c_str());
        peticion.setAccion(Constantes::ACCION_PARTIDA_USUARIO);
        HacerPeticion::peticion(peticion.serialize(), engine::bindAlive(this, [this](auto* client, auto* response) {
                                    recibirNuevaPartida(client, response);
                                }));
        Utilidades::trackGoogleAnalytics("PARTIDA TURNOS");
        return;
    }
    if (contiene(botonesChat, boton)) {
        // The icon goes back to its "off" picture at once, without waiting for the list to be
        // loaded again.
        if (auto* sprite = dynamic_cast<engine::Sprite*>(boton)) sprite->setTexture("bt_chat_off.png");
        mostrarChat(boton->getTag());
    }
}

// ---- a row touched

void PantallaPrincipal::selectedPartida(engine::Ref* emisor, engine::ui::ListView::EventType tipo) {
    engine::log("selectedPartida hayPopup %s hayCargando %s !dejamosPulsarPartida %s ", siNo(hayPopup),
                siNo(hayCargando), siNo(!dejamosPulsarPartida));
    // Rows stay inert under an alert, the loading indicator or the waiting popup, so a touch
    // cannot change accion while a confirmation is open.
    if (hayPopup || hayCargando || hayPopupLobby) return;
    engine::log("dejamospulsarpartida %s", siNo(dejamosPulsarPartida));
    // Acts on the end of a selection, not its start, and not before dejamosPulsarPartida is set,
    // which a list reply does even when it failed.
    if (tipo != engine::ui::ListView::EventType::ON_SELECTED_ITEM_END || !dejamosPulsarPartida) return;
    auto* lista = dynamic_cast<engine::ui::ListView*>(emisor);
    engine::ui::Widget* elemento = lista ? lista->getItem(lista->getCurSelectedIndex()) : nullptr;
    // Section headers and the new-game item get no game object in mostrarPagina, so the cast gives
    // null and the touch ends here.
    auto* partida = elemento ? dynamic_cast<DatosPartida*>(elemento->getUserObject()) : nullptr;
    if (!partida) return;
    engine::log("id partida %s", partida->idPartida.c_str());
    if (partida->idPartida.empty() || entrandoPartida) return;

    Sonidos::sonarItemListaTocado();
    JavaBridge::send("quitarNotificacionesPartida",
                     engine::Value(engine::ValueMap{{"idPartida", engine::Value(partida->idPartida)}}));
    // 2 is an invitation to be answered, so it asks first; -1 is a running game and opens
    // directly. With 0 or 1 the game still waits for somebody else, and the touch does no more
    // than play the sound and clear the game's notifications.
    if (partida->tipoPendiente == 2) {
        idPartidaSeleccionada = partida->idPartida;
        accion = ACEPTAR_PARTIDA;
        mostrarAlertaConfirmacion("desea_jugar_con", "alerta_nueva_partida.png", partida->nombreContrincante.c_str(),
                                  "");
    } else if (partida->tipoPendiente == -1) {
        // Set before the scene changes, so that a second touch during the change stops at the
        // check above and does not open the game twice.
        entrandoPartida = true;
        partida->ordenPublicidad = partidas ? partidas->getOrdenPublicidad() : "";
        // Drops the refresh entry that mostrarPagina registered, before this screen is replaced.
        JavaBridge::removeSelectorsInGroup("RefrescarSelector");
        engine::Director::getInstance().replaceScene(PantallaPartida::createScene(partida));
    }
}

// ---- confirmation results

void PantallaPrincipal::onConfirmar() {
    if (const AccionServidor* servidor = accionServidor(accion)) {
        mostrarCargando();
        Partidas peticion;
        peticion.setIdUsuario(BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO));
        // Deleting all finished games concerns no single game, so that request carries no game id.
        if (accion != ELIMINAR_PARTIDAS_TERMINADAS) peticion.setIdPartida(idPartidaSeleccionada.c_str());
        peticion.setAccion(servidor->servidor);
        if (servidor->registro) engine::log(servidor->registro, idPartidaSeleccionada.c_str());
        // Gives the list request that follows its full number of retries, whatever earlier
        // failures had used up.
        reintentos = 0;
        // Whatever the reply, the list is asked for again and shows the server's state.
        HacerPeticion::peticion(peticion.serialize(), engine::bindAlive(this, [this](auto* client, auto* response) {
                                    obtenerListaPartidas(client, response);
                                }));
    } else if (accion == PARTIDA_TR) {
        mostrarCargando();
        if (ObjPhoton* photon = ObjPhoton::getInstance()) {
            // Raised before the message goes out, so that an answer finds the start already
            // awaited.
            esperandoInicio_ = true;
            photon->getListener()->mandarUnido(BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO),
                                               BDLocal::getStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO),
                                               BDLocal::getStringForKey(BDLocal::BD_LOCAL_ID_FB));
        }
    }
    // Cleared last, because the branches above still compare it; a further confirmation without a
    // new question then matches nothing.
    accion = "";
}

// Refusing a server action needs no request, since nothing was sent yet. The real-time question is
// different: the player is already in a room and has to leave it.
void PantallaPrincipal::onCancel() {
    engine::log("onCancel %s", accion.c_str());
    if (accion == PARTIDA_TR) {
        if (ObjPhoton* photon = ObjPhoton::getInstance()) photon->getListener()->abandonRoom();
    }
    accion = "";
}

// The popup flag falls first: crearPartidaAuto returns at once when it is false, so a bot game
// already scheduled does not start after the cancel.
void PantallaPrincipal::onCancelPartidaTR() {
    hayPopupLobby = false;
    terminarBusqueda();
    if (ObjPhoton* photon = ObjPhoton::getInstance()) photon->getListener()->abandonRoom();
}

// ---- turn-based rematch reply

void PantallaPrincipal::recibirNuevaPartida(engine::network::HttpClient*, engine::network::HttpResponse* response) {
    ocultarCargando();
    // The reply is read into a separate record, so a failure leaves the current list and its pages
    // as they were. The message is read before the release because it belongs to that record.
    auto* nuevas = new Partidas();
    try {
        Utilidades::recibirDatos(response, nuevas, true);
    } catch (const ExcepcionTexto&) {
        mostrarAlerta(nuevas->getMensaje(), "", "", "");
        nuevas->release();
        return;
    }
    engine::log("creada bien");
    // The page starts must be zero and the recorded pages empty before page 0 is built, or it
    // would begin where the old list had stopped. cambiarPartidas takes over the reference made by
    // new, so there is no release on this path.
    reiniciarPaginas();
    cambiarPartidas(nuevas);
    mostrarPartidas();
}
