/*
 * Runs one word of a real-time game on this side. Own moves leave as texts through the
 * LoadBalancingListener together with the own points, and the rival's moves come in through
 * gestionarMovimiento, which applies them to this board. The turn changes hands by a flag sent
 * with the move, while the end of a word goes through the record: its next word and turn are set
 * first, and the following scene is built from it. Moves that arrive while palabraCerrada is set
 * are dropped.
 */
#include "play/boards/PantallaTableroLive.h"

#include "core/config/Constantes.h"
#include "core/net/HacerPeticion.h"
#include "core/records/PartidaLive.h"
#include "core/records/Usuario.h"
#include "core/store/BDLocal.h"
#include "core/util/PublicidadAdmob.h"
#include "core/util/Sonidos.h"
#include "core/util/Utilidades.h"
#include "frame/CreacionPantalla.h"
#include "platform/engine/2d/Label.h"
#include "platform/engine/2d/TextureCache.h"
#include "platform/engine/actions/CallFunc.h"
#include "platform/engine/base/Liveness.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Layer.h"
#include "platform/engine/scene/Scene.h"
#include "platform/realtime/Client.h"
#include "play/boards/MovimientoLive.h"
#include "play/rounds/PantallaPartidaLive.h"
#include "play/session/LoadBalancingListener.h"

using engine::Vec2;

engine::Scene* PantallaTableroLive::createScene(PartidaLive* partida) {
    return CreacionPantalla::escenaConFisica(create(partida), TAG_ESCENA_TABLERO);
}

PantallaTableroLive* PantallaTableroLive::create(PartidaLive* partida) {
    // Done here and not in createScene, so a board created directly drops the banner too.
    PublicidadAdmob::quitarPublicidadBanner();
    return CreacionPantalla::crear<PantallaTableroLive>(partida);
}

// The result is true even when abrir refuses the record: the leave is an action of this node, so
// the node has to exist and be shown for it to run.
bool PantallaTableroLive::init(PartidaLive* record) {
    if (!abrir(record, true)) {
        // Once the board shows: the room is left and the leave opens the main screen.
        runAction(engine::CallFunc::create([this] { salirDeLaSala(true); }));
        return true;
    }
    bool sinConexion = false;
    // With no listener or no client there is no state to ask for, and the board opens without the
    // connection alert.
    LoadBalancingListener* l = listener();
    if (realtime::Client* client = l ? l->getClient() : nullptr) {
        const realtime::ClientState estado = client->getState();
        // Only these three states count as being without a connection; a client in any other state
        // is left alone.
        if (estado == realtime::ClientState::Disconnected || estado == realtime::ClientState::Uninitialized ||
            estado == realtime::ClientState::PeerCreated) {
            sinConexion = true;
            yoDesconectado = true;
            mostrarAlertaConexion("yo_perdido_conexion");
            desconectado();
            // The request to connect goes out last, once the alert is up and desconectado has run,
            // under the user name kept in the local store.
            l->connect(BDLocal::getStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO).c_str());
        }
    }
    // Comes before the board is drawn; done after it, the cache would lose the pictures just
    // loaded for this board.
    engine::TextureCache::getInstance().removeAllTextures();
    ponerDatosPartida();
    // The clock the board has just started waits for the connection too.
    if (sinConexion) desconectado();
    anunciarTurno();
    return true;
}

void PantallaTableroLive::ponerDatosPartida() {
    PantallaTableroAlterno::ponerDatosPartida();
    LoadBalancingListener* l = listener();
    realtime::Client* client = l ? l->getClient() : nullptr;
    // The count includes this player, so 1 means that nobody else is in the room.
    if (client && client->getCurrentlyJoinedRoom().getPlayerCount() == 1) {
        // The other player has already left: dismissing the alert leaves the room.
        accion = "SALIR";
        mostrarAlerta("contrario_salido", "alerta_borrar_partida.png", "", "");
    }
}

// ---- moves

void PantallaTableroLive::mandarMovimiento(const std::string& texto, bool cambioTurno) {
    // The points sent are those of the moment of the call, so a move that changes the score has to
    // change it first. Without a listener nothing is sent.
    if (LoadBalancingListener* l = listener()) l->mandarMovimiento(texto, puntosActuales1, cambioTurno);
}

void PantallaTableroLive::turnoPasado(const std::string& jugada) {
    // The true flag is what makes the rival's gestionarMovimiento start a turn over there.
    mandarMovimiento(jugada, true);
}

// The two moves that end the word return at once; the others break out to the shared turn change
// at the end. A guess with cambioTurno set, for example, is first applied to the board and then
// starts the own turn.
void PantallaTableroLive::gestionarMovimiento(const char* datos, int puntos, bool cambioTurno) {
    // The rival can still send a move while this board is already counting down to the next
    // screen.
    if (palabraCerrada) {
        engine::log("movimiento con la palabra cerrada: %s", datos ? datos : "");
        return;
    }
    const MovimientoLive movimiento = MovimientoLive::leer(datos ? datos : "");
    const std::string nombre = partida->getNombre();
    switch (movimiento.tipo) {
        case MovimientoLive::Tipo::Ganado:
            // puntos matters only here and for a guess; the other moves leave it unread.
            perderPalabra(movimiento.palabra, puntos);
            return;
        case MovimientoLive::Tipo::Renovar:
            recibirRenovacion(movimiento.palabra);
            return;
        case MovimientoLive::Tipo::MasTiempo:
            // With 12 seconds left, the clock and its label go to 42.
            segundos += 30;
            pararPulsoTiempo();
            labelTiempo->setString(std::to_string(segundos));
            // A clock that had stopped at 0 counts the extra time.
            if (!tiempoEnMarcha()) programarTiempo();
            mostrarAviso(Utilidades::obtenerCadenaIdioma("contratrio_comodin_tiempo", nombre));
            break;
        case MovimientoLive::Tipo::Robo:
            // Added before it is cleared, or 0 would be added. With 30 own points against 20, the
            // board shows 0 and 50.
            puntosActuales2 += puntosActuales1;
            puntosActuales1 = 0;
            mostrarAviso(Utilidades::obtenerCadenaIdioma("otro_robado_puntos", nombre));
            labelPuntos1->setString(std::to_string(puntosActuales1));
            labelPuntos2->setString(std::to_string(puntosActuales2));
            lanzarFlor(Vec2(80, 760), Vec2(420, 760), 0.5f, 0.5f, 0.2f);
            Sonidos::sonarRobarPuntos();
            break;
        case MovimientoLive::Tipo::ComodinVerde:
            // The letter itself is not shown here: only that the position earns no more.
            ponerVerde(movimiento.posicion);
            mostrarAviso(Utilidades::obtenerCadenaIdioma("contratrio_comodin_verde", nombre));
            break;
        case MovimientoLive::Tipo::ComodinNaranja:
            // A move without a letter still gives the notice but adds nothing.
            if (movimiento.letra) agregarLetra(movimiento.letra);
            mostrarAviso(Utilidades::obtenerCadenaIdioma("contratrio_comodin_naranja", nombre));
            break;
        case MovimientoLive::Tipo::FinTiempo:
        case MovimientoLive::Tipo::Trampas:
            // The two kinds differ only in the notice; the turn itself passes below, by
            // cambioTurno.
            mostrarAviso(movimiento.tipo == MovimientoLive::Tipo::FinTiempo ? "fin_tiempo" : "te_toca_jugar");
            pararTiempo();
            reiniciarTiempo();
            break;
        case MovimientoLive::Tipo::Palabra:
            // A guess counts only on the other player's turn.
            if (!esMiTurno()) aplicarIntentoRival(movimiento.palabra, puntos);
            break;
    }
    // The esMiTurno test keeps a repeated turn change from starting a turn that is already
    // running.
    if (cambioTurno && !esMiTurno()) empezarMiTurno();
}

void PantallaTableroLive::perderPalabra(const std::string& siguiente, int puntos) {
    cerrarPalabra();
    partidaTerminada = true;
    mostrarPalabraAcertada(false, 0);
    // Set and not added: the rival sends its full points of the word, which replace the count kept
    // here.
    puntosActuales2 = puntos;
    ponerPalabra(engine::Value(palabraBuena), palabraBuena, false, true, puntosVerde, true);
    labelPuntos2->setString(std::to_string(puntosActuales2));
    // Read before setPalabra replaces it, or the list of played words would get the next word.
    const std::string resuelta = partida->getPalabra();
    partida->agregarPalabra(resuelta.c_str());
    // A next word that is no word of the game is kept as it came: the next board refuses it.
    if (!esPalabraDeJuego(siguiente)) engine::log("palabra siguiente no valida: %s", siguiente.c_str());
    partida->setPalabra(siguiente.c_str());
    partida->agregarPuntosPartida1(puntosActuales1);
    partida->agregarPuntosPartida2(puntosActuales2);
    // After the fourth word this becomes 5, which the screen between the rounds draws as the end
    // of the game.
    partida->setRonda(partida->getRonda() + 1);
    // The player who did not solve starts the next round.
    partida->setMiTurno(1);
    ocultarMensajeTeclado();
    capaTeclado->setVisible(true);
}

// The receiving side of a replaced word. Points and round stay as they are in the record; only the
// word and the turn change.
void PantallaTableroLive::recibirRenovacion(const std::string& nueva) {
    cerrarPalabra();
    const std::string vieja = partida->getPalabra();
    mostrarPalabraRenovada(vieja);
    if (!esPalabraDeJuego(nueva)) engine::log("palabra renovada no valida: %s", nueva.c_str());
    partida->setPalabra(nueva.c_str());
    partida->setMiTurno(1);
}

void PantallaTableroLive::mandarDatosTrampas() {
    // The cheat report must not end the rival's turn, nor a turn of a word already decided.
    if (palabraCerrada || !esMiTurno()) return;
    // A turn that ends like any other, on both boards: the turn count and the hints stay equal.
    terminarMiTurno(MovimientoLive::TRAMPAS, "trampas_live");
}

// ---- the next word and the replaced word

void PantallaTableroLive::palabraSiguiente(const std::string& siguiente) {
    // The other player starts the next round.
    partida->setMiTurno(0);
    // On the other side perderPalabra sets the turn to 1 where this side has 0: each record holds
    // the turn as its own player sees it.
    mandarMovimiento(MovimientoLive::ganado(siguiente), true);
}

bool PantallaTableroLive::renovarPalabra() {
    cerrarPalabra();
    // Reset here and not in pedirRenovacion, which the re-sends also call: there the count would
    // start over each time.
    reintentos = 0;
    mostrarCargando();
    pedirRenovacion();
    return true;
}

void PantallaTableroLive::pedirRenovacion() {
    Usuario peticion;
    peticion.setIdUsuario(BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO));
    // The id in the game record is the other player's; the own one comes from the local store.
    peticion.setIdJugador2(partida->getIdUsuario());
    peticion.setIdioma(partida->getIdioma());
    peticion.setAccion(Constantes::ACCION_DAME_PALABRA);
    HacerPeticion::peticion(peticion.serialize(), engine::bindAlive(this, [this](engine::network::HttpClient* client,
                                                                                 engine::network::HttpResponse* r) {
                                recibirRenovarPalabra(client, r);
                            }));
}

void PantallaTableroLive::recibirRenovarPalabra(engine::network::HttpClient* /*client*/,
                                                engine::network::HttpResponse* response) {
    // A re-send goes without the loading indicator.
    const std::string nueva = palabraDeRespuesta(response, [this] { pedirRenovacion(); });
    // No word came with this reply, so the record and the rival's board are left as they are.
    if (nueva.empty()) return;
    const std::string vieja = partida->getPalabra();
    mostrarPalabraRenovada(vieja);
    partida->setPalabra(nueva.c_str());
    // The other player starts on the new word.
    partida->setMiTurno(0);
    // The rival learns the new word only from this move, and its recibirRenovacion takes the turn
    // that was given up here.
    mandarMovimiento(MovimientoLive::renovar(nueva), true);
}

void PantallaTableroLive::renovarPantalla() {
    // The record already holds the new word, so a new board on the same record is enough.
    engine::Director::getInstance().replaceScene(PantallaTableroLive::createScene(partida));
}

engine::Scene* PantallaTableroLive::escenaEntreRondas() {
    return PantallaPartidaLive::createScene(partida);
}

void PantallaTableroLive::prepararSalidaTrasFallo() {
    // The game cannot go on: dismissing the alert leaves the room, whose end opens the main
    // screen.
    partidaTerminada = false;
    accion = "SALIR";
}

// ---- popup results

void PantallaTableroLive::onConfirmar() {
    PantallaJuegoBase::onConfirmar();
    const std::string jugada = usarComodinConfirmado();
    // The flag is false because using a joker does not end the turn.
    if (!jugada.empty()) mandarMovimiento(jugada, false);
    accion = "";
}

void PantallaTableroLive::onCancel() {
    PantallaJuegoBase::onCancel();
}
