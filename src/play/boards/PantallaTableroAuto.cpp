/*
 * Plays one word against a bot that runs inside this same board: the end of the player's turn
 * schedules a delayed action, which picks a guess, scores it and hands the turn back. Control goes
 * round from turnoPasado through programarJugadaBot, ponerPalabraAuto and gestionarMovimiento to
 * empezarMiTurno, until one side solves or the word is replaced. From then on palabraCerrada makes
 * a late bot move return without effect. Who starts next travels in miTurnoSiguiente and in the
 * record's miTurno.
 */
#include "play/boards/PantallaTableroAuto.h"

#include "core/records/PartidaLive.h"
#include "core/util/PublicidadAdmob.h"
#include "frame/CreacionPantalla.h"
#include "platform/engine/2d/Label.h"
#include "platform/engine/actions/CallFunc.h"
#include "platform/engine/actions/CallFuncN.h"
#include "platform/engine/actions/DelayTime.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Layer.h"
#include "platform/engine/scene/Scene.h"
#include "play/boards/JugadorAuto.h"
#include "play/rounds/PantallaPartidaAuto.h"

namespace {

constexpr int kTagJugadaBot = 0x7AB2;

}  // namespace

engine::Scene* PantallaTableroAuto::createScene(PartidaLive* partida) {
    return CreacionPantalla::escenaConFisica(create(partida), TAG_ESCENA_TABLERO);
}

PantallaTableroAuto* PantallaTableroAuto::create(PartidaLive* partida) {
    PublicidadAdmob::quitarPublicidadBanner();
    return CreacionPantalla::crear<PantallaTableroAuto>(partida);
}

bool PantallaTableroAuto::init(PartidaLive* record) {
    if (!abrir(record, false)) {
        // The board is still being built and sits in no scene yet, so leaving is queued as an
        // action instead of being done inside init.
        runAction(engine::CallFunc::create([this] { irPantallaPrincipal(); }));
        return true;
    }
    ponerDatosPartida();
    miTurnoSiguiente = partida->getMiTurno();
    anunciarTurno();
    if (!esMiTurno()) gestionarMovimiento("", 0, false, true);
    return true;
}

// ---- the bot

void PantallaTableroAuto::turnoPasado(const std::string& /*jugada*/) {
    gestionarMovimiento("", 0, false, true);
}

void PantallaTableroAuto::programarJugadaBot() {
    // Stopping the earlier action first keeps at most one bot move waiting, even when the turn is
    // handed over twice.
    stopActionByTag(kTagJugadaBot);
    const int espera = JugadorAuto::retraso();
    engine::Action* jugada = runAction(
        engine::Sequence::create({engine::DelayTime::create(static_cast<float>(espera)),
                                  engine::CallFuncN::create([this](engine::Node* nodo) { ponerPalabraAuto(nodo); })}));
    jugada->setTag(kTagJugadaBot);
}

bool PantallaTableroAuto::jugadaBotPendiente() const {
    return getActionByTag(kTagJugadaBot) != nullptr;
}

void PantallaTableroAuto::gestionarMovimiento(const char* datos, int puntos, bool cambioTurno, bool turnoAuto) {
    if (palabraCerrada) return;
    if (turnoAuto) {
        programarJugadaBot();
        return;
    }
    // A guess that turns up when the turn is already the player's is dropped, so it adds no row
    // and starts no turn.
    if (esMiTurno()) return;
    aplicarIntentoRival(datos ? datos : "", puntos);
    if (cambioTurno) empezarMiTurno();
}

void PantallaTableroAuto::ponerPalabraAuto(engine::Node* /*nodo*/) {
    if (palabraCerrada || esMiTurno()) return;
    const std::string intento = JugadorAuto::elegir(*this, palabrasJugadas, partida->getIdioma());
    // The guess is scored before the dictionary is asked: a refused one keeps what it earned.
    puntosActuales2 += JugadorAuto::puntuar(*this, intento, puntosVerde);
    labelPuntos2->setString(std::to_string(puntosActuales2));
    if (intento == palabraBuena) {
        botResuelve();
        return;
    }
    // The points passed are the bot's running total, not what this guess earned: with 40 before
    // and 30 now, 70 is passed.
    gestionarMovimiento(intento.c_str(), puntosActuales2, true, false);
}

void PantallaTableroAuto::botResuelve() {
    palabraActual = palabraBuena;
    partidaTerminada = true;
    // The side that did not solve starts next, so 1 gives the player the next round and also makes
    // yoAcerte() false.
    miTurnoSiguiente = 1;
    cerrarPalabra();
    // Each turn played takes 50 off the bonus and std::max stops it at zero: at ronda 3 it is 150
    // below its full value. PUNTOS_ACIERTO is paid whatever the turn.
    puntosActuales2 += PUNTOS_ACIERTO + std::max(0, PUNTOS_ACIERTO_EN_RONDA - 50 * ronda);
    // Its row earns nothing more: the bot's move has flagged every position.
    ponerPalabra(engine::Value(palabraBuena), palabraBuena, false, true, puntosVerde, true);
    partida->agregarPuntosPartida1(puntosActuales1);
    partida->agregarPuntosPartida2(puntosActuales2);
    labelPuntos2->setString(std::to_string(puntosActuales2));
    partida->setMiTurno(1);
    partida->setRonda(partida->getRonda() + 1);
    comodinConseguido = false;
    reintentos = 0;
    mandarPalabra();
}

void PantallaTableroAuto::filaAceptada(const std::string& palabra) {
    palabrasJugadas.emplace_back(palabra);
}

// ---- the player's side

void PantallaTableroAuto::palabraResuelta() {
    miTurnoSiguiente = 0;
    partida->setMiTurno(0);
}

void PantallaTableroAuto::mandarDatosTrampas() {
    if (palabraCerrada || !esMiTurno()) return;
    // An open joker question is closed before the turn changes hands, since confirming it later
    // would fall in the bot's turn.
    cerrarPreguntaComodin(false);
    programarJugadaBot();
    intentos = 0;
    partida->setMiTurno(0);
    mostrarAviso("trampas_live");
    mostrarMensajeTeclado("pensando");
    capaTeclado->setVisible(false);
    quitarLetrasPuestas();
    quitarFilaActual();
}

bool PantallaTableroAuto::renovarPalabra() {
    const std::string vieja = partida->getPalabra();
    const std::string nueva = JugadorAuto::palabraRenovada(palabrasJugadas, vieja, partida->getIdioma());
    // Nothing has been changed at this point, so returning false lets play go on with the old
    // word.
    if (nueva.empty()) {
        engine::log("sin palabra para renovar %s", vieja.c_str());
        return false;
    }
    cerrarPalabra();
    mostrarPalabraRenovada(vieja);
    partida->setPalabra(nueva.c_str());
    // The bot starts on the new word.
    partida->setMiTurno(0);
    return true;
}

void PantallaTableroAuto::renovarPantalla() {
    engine::Director::getInstance().replaceScene(PantallaTableroAuto::createScene(partida));
}

void PantallaTableroAuto::palabraSiguiente(const std::string& /*siguiente*/) {}

engine::Scene* PantallaTableroAuto::escenaEntreRondas() {
    return PantallaPartidaAuto::createScene(partida);
}

void PantallaTableroAuto::antesDeEntreRondas() {
    partida->setMiTurno(miTurnoSiguiente);
}

void PantallaTableroAuto::prepararSalidaTrasFallo() {
    // Dismissing the alert opens the main screen.
    accion = "RECUPERAR";
}

// ---- popup results

void PantallaTableroAuto::onConfirmar() {
    // Read before the base handler runs, so that the choice survives whatever that does to accion.
    const bool abandonar = accion == "ABANDONAR";
    PantallaJuegoBase::onConfirmar();
    if (abandonar) {
        accion = "";
        if (partida->getRonda() < 3) {
            irPantallaPrincipal();
        } else {
            // Given up from the third round on: the game is closed on the server, whose reply
            // opens the main screen.
            partida->setRonda(5);
            mandarPalabraFin();
        }
        return;
    }
    // The returned move text is dropped, as there is no remote player to tell about the joker.
    usarComodinConfirmado();
    accion = "";
}

void PantallaTableroAuto::onCancel() {
    PantallaJuegoBase::onCancel();
}
