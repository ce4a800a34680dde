/*
 * Runs a word board on which two sides take turns at the same five-letter word. The record's
 * getMiTurno flag decides whose turn it is. A guess, a timeout or a confirmed joker becomes a move
 * text, and terminarMiTurno passes the turn, which aplicarIntentoRival and empezarMiTurno carry
 * back. Both directions raise ronda, the count behind the hint letters, the solving bonus and the
 * word renewal. Solving closes the word, adds the points to the record, asks the server for the
 * next word with a limited number of re-sends, and leaves through a countdown popup. abrir must
 * return true before ponerDatosPartida reads the record.
 */
#include "play/boards/PantallaTableroAlterno.h"

#include <algorithm>

#include "core/dictionary/Diccionario.h"
#include "core/net/ExcepcionTexto.h"
#include "core/net/HacerPeticion.h"
#include "core/records/PartidaLive.h"
#include "core/util/Sonidos.h"
#include "core/util/Utilidades.h"
#include "frame/CapasPopup.h"
#include "frame/EtiquetasPopup.h"
#include "platform/engine/2d/Label.h"
#include "platform/engine/2d/Sprite.h"
#include "platform/engine/actions/ActionEase.h"
#include "platform/engine/actions/CallFunc.h"
#include "platform/engine/actions/DelayTime.h"
#include "platform/engine/actions/EaseBackOut.h"
#include "platform/engine/actions/Move.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/base/Random.h"
#include "platform/engine/input/EventDispatcher.h"
#include "platform/engine/input/EventListenerKeyboard.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Layer.h"
#include "platform/engine/scene/LayerColor.h"
#include "platform/engine/scene/Scene.h"
#include "play/boards/MovimientoLive.h"

using engine::Color4B;
using engine::Size;
using engine::Vec2;

namespace {

// The countdown is scheduled and unscheduled under this one key; with two different texts the tick
// would go on after the scene change was asked for.
const char* const kClaveCuentaAtras = "PantallaTableroAlterno::irPantallaPartida";
const Color4B kVerdePuntos(102, 204, 0, 255);

// The bonus of solving the word after that many turns on it.
int bonoAcierto(int ronda) {
    // Each turn spent on the word takes 50 off, so solving with ronda at 3 gives
    // PUNTOS_ACIERTO_EN_RONDA less 150. The floor at zero keeps a long word from costing points.
    return std::max(0, PantallaTableroBase::PUNTOS_ACIERTO_EN_RONDA - 50 * ronda);
}

// The pending action can also be something else, such as the "ABANDONAR" set by the back key, so
// the joker code has to tell its own four names apart before it consumes one.
bool esComodin(const std::string& accion) {
    return accion == "COMODIN_TIEMPO" || accion == "COMODIN_VERDE" || accion == "COMODIN_NARANJA" ||
           accion == "COMODIN_ROBO";
}

}  // namespace

// ---- opening

bool PantallaTableroAlterno::abrir(PartidaLive* record, bool tiempoReal) {
    // Returns false for a null or unplayable record. The fields are reset and the key listener is
    // added before that check, so both are in place in either case.
    PantallaBase::init();
    setPartida(record);
    capaTeclado = nullptr;
    labelMensajeTeclado = nullptr;
    fondoMensajeTeclado = nullptr;
    ronda = 0;
    esTiempoReal = tiempoReal;
    rivalDesconectado = false;
    visibleSize = engine::Director::getInstance().getVisibleSize();

    auto* teclas = engine::EventListenerKeyboard::create();
    teclas->onKeyReleased = [this](engine::EventKeyboard::KeyCode tecla, engine::Event*) {
        if (tecla == engine::EventKeyboard::KeyCode::KEY_BACK) alPulsarAtras();
    };
    engine::EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(teclas, this);

    // The null test comes first because motivoPartidaNoJugable takes the record by reference. An
    // empty reason means the record can be played.
    const std::string motivo = record ? motivoPartidaNoJugable(*record) : "no hay partida";
    if (!motivo.empty()) {
        engine::log("partida no jugable: %s", motivo.c_str());
        // With the word closed, tocar ignores every node and reconectado starts no clock on a
        // board that was never filled.
        palabraCerrada = true;
        return false;
    }
    return true;
}

// Needs a record that passed abrir: the word is indexed at its first letter without a length
// check. Clearing palabraCerrada here is what lets tocar take input.
void PantallaTableroAlterno::ponerDatosPartida() {
    PantallaTableroBase::ponerDatosPartida();
    palabraCerrada = false;

    const std::string idioma = partida->getIdioma();
    // A language other than "es" and "nl" gets the English flag.
    const char* bandera = idioma == "es" ? "bt_esp_on.png" : idioma == "nl" ? "bt_nl_on.png" : "bt_eng_on.png";
    engine::Sprite* dibujo = engine::Sprite::create(bandera);
    dibujo->setScale(0.8f);
    dibujo->setPosition(240, 40);
    addChild(dibujo);

    posComodin = partida->getPosComodin();
    // The current row starts with unknown letters only. On the player's own turn the first letter
    // is then written into it and typed on the input line, so four are left to type.
    mediaPal = std::string(LARGO_PALABRA, DESCONOCIDA);
    palabraBuena = partida->getPalabra();
    if (esMiTurno()) {
        ponerLetra(palabraBuena[0]);
        mediaPal[0] = palabraBuena[0];
        ponerPalabraQueTocaMasComodin(mediaPal, posComodin, "");
    }

    // A white cover lies over part of the list while it has three rows or fewer.
    // quitarTapaListaSiLlena takes it away at the fourth row, so both limits have to change
    // together.
    if (numPalabrasPuestas <= 3) {
        engine::LayerColor* tapa = engine::LayerColor::create(Color4B::WHITE, 30, 300);
        tapa->setPosition(430, 420);
        addChild(tapa);
        tapaLista = tapa;
    }
    comprobarComodines(partida->numComodinTiempo, partida->numComodinVerde, partida->numComodinNaranja,
                       partida->numComodinRobo);
    programarTiempo();

    for (const Vec2& punto : {Vec2(240.13383f, 377.71204f), Vec2(271.30087f, 377.97147f)}) {
        engine::Sprite* punto_ = engine::Sprite::create("pto_turno.png");
        punto_->setPosition(punto);
        addChild(punto_);
    }
    ponerListenerTablero([this](engine::Node* nodo) { return tocar(nodo); });
    puntosVerde = {engine::Value("0"), engine::Value("0"), engine::Value("0"), engine::Value("0")};
}

// The keyboard is shown only on the player's own turn; otherwise the "pensando" message stands in
// its place.
void PantallaTableroAlterno::anunciarTurno() {
    if (esMiTurno()) {
        mostrarAviso("te_toca_jugar");
        capaTeclado->setVisible(true);
    } else {
        mostrarAviso("le_toca_jugar");
        capaTeclado->setVisible(false);
        mostrarMensajeTeclado("pensando");
    }
}

// The flag lives in the record, not in the board: terminarMiTurno writes 0 and empezarMiTurno
// writes 1. Without a record the answer is false.
bool PantallaTableroAlterno::esMiTurno() const {
    return partida && partida->getMiTurno() != 0;
}

// ---- the clock

void PantallaTableroAlterno::bajarTiempo(float /*dt*/) {
    // Nothing more happens until restarSegundo reports that the time is up. On the other side's
    // turn the clock then just stops; on the player's own, FIN_TIEMPO goes out as the move and the
    // turn passes.
    if (!restarSegundo()) return;
    ++intentos;
    if (!esMiTurno()) {
        // The other side's move starts it again.
        pararTiempo();
        return;
    }
    pararTiempo();
    terminarMiTurno(MovimientoLive::FIN_TIEMPO, "le_toca_jugar");
}

// Gives a full turn again for either side. segundos is set before the timer is programmed, and the
// label is optional.
void PantallaTableroAlterno::reiniciarTiempo() {
    pararPulsoTiempo();
    segundos = SEGUNDOS_TURNO;
    if (labelTiempo) labelTiempo->setString(std::to_string(segundos));
    programarTiempo();
}

void PantallaTableroAlterno::desconectado() {
    // The count is read before pararTiempo and written back after it, so whatever that call leaves
    // in segundos, a turn cut off with 12 s left still has 12.
    const int quedan = segundos;
    pararTiempo();
    segundos = quedan;
}

void PantallaTableroAlterno::reconectado() {
    // A solved or unplayable word has no clock to resume. Otherwise only the timer is programmed
    // again, without the reset to SEGUNDOS_TURNO that reiniciarTiempo makes.
    if (palabraCerrada) return;
    programarTiempo();
}

// ---- turns

bool PantallaTableroAlterno::tocar(engine::Node* nodo) {
    // A negative joker kind means the node is no joker button; joker buttons are not animated
    // here.
    if (tipoComodin(nodo) < 0) Utilidades::animacionBoton(nodo);
    if (palabraCerrada) return true;
    // A guess needs time left, a full line and the player's own turn. This test stands before the
    // letter keys, and a closed word has already returned above it.
    if (nodo == botonEnviar && segundos > 0 && palabraActual.size() == LARGO_PALABRA && esMiTurno()) {
        enviarPalabra();
        return true;
    }
    if (!esMiTurno()) return true;
    Sonidos::sonarItemListaTocado();
    // A node that stands for no letter gives 0 and falls through to the delete key, then to the
    // jokers.
    if (char letra = letraDeTecla(nodo)) {
        ponerLetra(letra);
    } else if (nodo == teclaBorrar && !palabraActual.empty()) {
        quitarUltimaLetra();
    } else {
        comodinPulsado(nodo);
    }
    return true;
}

void PantallaTableroAlterno::enviarPalabra() {
    pararTiempo();
    ++intentos;
    // The guess is copied first because quitarLetrasPuestas empties the input line it is read
    // from.
    const std::string palabra = palabraActual;
    quitarLetrasPuestas();
    // The solution is compared before the dictionary is asked, so the right word wins even if the
    // dictionary does not hold it.
    if (palabra == partida->getPalabra()) {
        resolverPalabra();
        return;
    }
    if (esPalabraDeJuego(palabra) && Diccionario::getInstance()->existePalabra(palabra, partida->getIdioma())) {
        quitarFilaActual();
        filaAceptada(palabra);
        // The fourth argument is false for a row of this player; aplicarIntentoRival passes true
        // for the other side's. The label is written after this call so that it shows the points
        // as they stand once the row is placed.
        ponerPalabra(engine::Value(palabra), palabraBuena, false, false, puntosVerde, true);
        labelPuntos1->setString(std::to_string(puntosActuales1));
        quitarTapaListaSiLlena();
        terminarMiTurno(palabra, "le_toca_jugar");
    } else {
        quitarFilaActual();
        mostrarAviso("palabra_no_existe");
        // A word outside the dictionary adds no row but still costs the turn. No second notice is
        // passed, since "palabra_no_existe" has just been shown.
        terminarMiTurno(palabra, nullptr);
    }
}

// Ends the player's turn with jugada as its move: a guess or FIN_TIEMPO. A null aviso means the
// caller has already told the player why.
void PantallaTableroAlterno::terminarMiTurno(const std::string& jugada, const char* aviso) {
    // A joker question still up would apply to a turn that is over.
    cerrarPreguntaComodin(false);
    intentos = 0;
    const int r = ronda;
    ronda = r + 1;
    // One more green letter is due every third turn. With r at 5, ronda becomes 6 and 6 / 3 = 2,
    // so positions 1 and 2 are shown. Position 0 is known from the start, and 4 is the last index
    // of the word.
    for (int p = 1; p <= std::min(4, (r + 1) / 3); ++p) ponerVerde(p);
    if (comodinConseguido) sortearComodin();
    // renovarPalabra is called only when ronda has just reached TURNOS_RENOVACION. If it returns
    // true the turn is not passed: no move goes to turnoPasado and the clock is not restarted. If
    // it returns false the turn passes as usual.
    if (r == TURNOS_RENOVACION - 1 && renovarPalabra()) {
        quitarLetrasPuestas();
        return;
    }
    partida->setMiTurno(0);
    capaTeclado->setVisible(false);
    mostrarMensajeTeclado("pensando");
    if (aviso) mostrarAviso(aviso);
    // The move is handed on after the record's flag is 0, so code reached from here already sees
    // the other side's turn.
    turnoPasado(jugada);
    quitarLetrasPuestas();
    quitarFilaActual();
    // The new count is the other side's time; bajarTiempo only stops it when it runs out.
    reiniciarTiempo();
}

// Takes the turn back after the other side's move. ronda rises here as well as in terminarMiTurno,
// so one full exchange counts as two.
void PantallaTableroAlterno::empezarMiTurno() {
    partida->setMiTurno(1);
    capaTeclado->setVisible(true);
    ocultarMensajeTeclado();
    quitarLetrasPuestas();
    intentos = 0;
    ++ronda;
    // ronda was raised just above, so at 7 this gives 2: letters 0, 1 and 2 are typed and two are
    // left for the player.
    const int n = ronda / 3;
    // The letters known by now: typed on the input line (the last one never is) and shown.
    for (int i = 0; i <= std::min(n, 4); ++i) {
        const char letra = palabraBuena[static_cast<std::size_t>(i)];
        if (i >= 1) ponerVerde(i);
        if (i <= 3) ponerLetra(letra);
        agregarLetra(letra);
    }
    // Only the newest hint is written, since mediaPal keeps the earlier ones. At ronda 15 the
    // index would be 5, past the last letter, so TURNOS_PISTAS must not be greater than 15.
    if (ronda < TURNOS_PISTAS) mediaPal[static_cast<std::size_t>(n)] = palabraBuena[static_cast<std::size_t>(n)];
    ponerPalabraQueTocaMasComodin(mediaPal, posComodin, mediaPalNaranja);
}

// Puts the other side's attempt on the board but does not hand over the turn: the flag and ronda
// change in empezarMiTurno. An empty or unknown word only brings a notice, yet it still counts as
// an attempt and restarts the clock.
void PantallaTableroAlterno::aplicarIntentoRival(const std::string& texto, int puntos) {
    if (texto.empty()) {
        mostrarAviso("Llega palabra vacia");
    } else if (esPalabraDeJuego(texto) && Diccionario::getInstance()->existePalabra(texto, partida->getIdioma())) {
        // puntos is the other side's total for this word and replaces the old value; adding it
        // would count earlier rows twice.
        puntosActuales2 = puntos;
        filaAceptada(texto);
        ponerPalabra(engine::Value(texto), palabraBuena, false, true, puntosVerde, true);
        labelPuntos2->setString(std::to_string(puntosActuales2));
        mostrarAviso("te_toca_jugar");
        // The star the other side uncovered is no joker for this board.
        if (miComodinDescubierto) comodinConseguido = false;
        quitarTapaListaSiLlena();
    } else {
        mostrarAviso(Utilidades::obtenerCadenaIdioma("inventado_palabra", partida->getNombre()));
    }
    // The keyboard message stays up until empezarMiTurno hides it.
    mostrarMensajeTeclado("pensando");
    ++intentos;
    reiniciarTiempo();
}

void PantallaTableroAlterno::quitarTapaListaSiLlena() {
    if (numPalabrasPuestas < 4) return;
    // The cover may already be gone, so this can be called after every accepted row.
    if (engine::LayerColor* tapa = tapaLista.get()) tapa->removeFromParentAndCleanup(true);
    tapaLista = nullptr;
}

// Stops play on the word. palabraCerrada blocks touches and a clock restart on reconnection,
// tableroActivo blocks the back key, and an open joker question is closed with false so that it
// spends nothing.
void PantallaTableroAlterno::cerrarPalabra() {
    palabraCerrada = true;
    tableroActivo = false;
    pararTiempo();
    cerrarPreguntaComodin(false);
}

// ---- solving

void PantallaTableroAlterno::resolverPalabra() {
    partidaTerminada = true;
    cerrarPalabra();
    // ronda is not raised on this path, so recibirPalabra can work out the same bonus again for
    // the popup.
    puntosActuales1 += PUNTOS_ACIERTO + bonoAcierto(ronda);
    quitarFilaActual();
    ponerPalabra(engine::Value(palabraBuena), palabraBuena, false, false, puntosVerde, true);
    // The word's points of both sides reach the record's game totals only now, after the bonus is
    // in.
    partida->agregarPuntosPartida1(puntosActuales1);
    partida->agregarPuntosPartida2(puntosActuales2);
    labelPuntos1->setString(std::to_string(puntosActuales1));
    // This is the record's own round number, not the board's ronda, which counts turns on one
    // word.
    partida->setRonda(partida->getRonda() + 1);
    // Each solved word starts with the full number of re-sends. mandarPalabra must not reset this
    // itself, because it is also what a re-send calls.
    reintentos = 0;
    palabraResuelta();
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(ESPERA_PEDIR_PALABRA), engine::CallFunc::create([this] { mandarPalabra(); })}));
}

void PantallaTableroAlterno::mandarPalabra() {
    mostrarCargando();
    const std::string texto = textoPeticionDamePalabra(*partida, nullptr);
    // A joker won on the solving row is drawn here because terminarMiTurno is not reached.
    // sortearComodin clears the flag, so a re-send draws no second one.
    if (comodinConseguido) sortearComodin();
    HacerPeticion::peticion(texto, engine::bindAlive(this, [this](engine::network::HttpClient* client,
                                                                  engine::network::HttpResponse* response) {
                                recibirPalabra(client, response);
                            }));
}

void PantallaTableroAlterno::recibirPalabra(engine::network::HttpClient* /*client*/,
                                            engine::network::HttpResponse* response) {
    const std::string siguiente = palabraDeRespuesta(response, [this] { mandarPalabra(); });
    // Empty means that the request went out again or that the failure alert is up; in both cases
    // the record must stay as it is.
    if (siguiente.empty()) return;
    // The popup spells the word it reads from the record, so it has to be built before setPalabra
    // puts the next word there.
    mostrarPalabraAcertada(yoAcerte(), bonoAcierto(ronda));
    const std::string resuelta = partida->getPalabra();
    partida->agregarPalabra(resuelta.c_str());
    partida->setPalabra(siguiente.c_str());
    capaTeclado->setVisible(false);
    palabraSiguiente(siguiente);
}

// Returns the next word, or an empty string once it has dealt with a failure: it calls reenviar
// while re-sends are left and shows the server's message after that. The caller must set
// reintentos to 0 before the first request.
std::string PantallaTableroAlterno::palabraDeRespuesta(engine::network::HttpResponse* response,
                                                       const std::function<void()>& reenviar) {
    ocultarCargando();
    // Declared outside the try block because its message is still needed for the alert after a
    // failure.
    PartidaLive respuesta;
    try {
        Utilidades::recibirDatos(response, &respuesta, true);
        const std::string palabra = respuesta.getPalabra();
        // The boards play only words of five letters a to z.
        if (esPalabraDeJuego(palabra)) return palabra;
        // A reply that was read but holds no playable word takes the same path as an
        // ExcepcionTexto from recibirDatos.
        throw ExcepcionTexto(respuesta.getMensaje());
    } catch (const ExcepcionTexto& fallo) {
        engine::log("sin palabra: %s", fallo.what());
    }
    // The old value is compared, so exactly REENVIOS re-sends are made before the alert.
    if (reintentos++ < REENVIOS) {
        reenviar();
        return "";
    }
    mostrarAlerta(respuesta.getMensaje(), "", "", "");
    prepararSalidaTrasFallo();
    // The back key closes the alert as its button does.
    tableroActivo = true;
    return "";
}

// ---- jokers

int& PantallaTableroAlterno::cuentaComodin(int tipo) {
    switch (tipo) {
        case COMODIN_VERDE:
            return partida->numComodinVerde;
        case COMODIN_NARANJA:
            return partida->numComodinNaranja;
        case COMODIN_ROBO:
            return partida->numComodinRobo;
        default:
            return partida->numComodinTiempo;
    }
}

void PantallaTableroAlterno::sortearComodin() {
    Sonidos::sonarComodinConseguido();
    // Cleared at once, so that one star gives one joker however many callers test the flag.
    comodinConseguido = false;
    const int tipo = engine::Random::next() % 4;
    const int cantidad = ++cuentaComodin(tipo);
    animarComodinConseguido(tipo, cantidad, partida->getPosComodin(), numPalabrasPuestas);
}

// Applies the joker the player confirmed and returns its move text, or an empty string if nothing
// was used. An action that is no joker is left in accion for other code; a joker name is cleared,
// so one confirmation cannot act twice.
std::string PantallaTableroAlterno::usarComodinConfirmado() {
    const std::string cual = accion;
    if (!esComodin(cual)) return "";
    accion = "";
    // esComodin has passed, so the last branch can only be the steal joker.
    const int tipo = cual == "COMODIN_TIEMPO"    ? COMODIN_TIEMPO
                     : cual == "COMODIN_VERDE"   ? COMODIN_VERDE
                     : cual == "COMODIN_NARANJA" ? COMODIN_NARANJA
                                                 : COMODIN_ROBO;
    // The question may have been answered after the turn passed or the row changed.
    if (palabraCerrada || !esMiTurno() || cuentaComodin(tipo) < 1 || !comodinPermitido(tipo)) {
        engine::log("comodin %s sin efecto", cual.c_str());
        return "";
    }
    std::string jugada;
    switch (tipo) {
        case COMODIN_TIEMPO:
            // Added to what is left: 8 s become 38.
            segundos += 30;
            pararPulsoTiempo();
            jugada = MovimientoLive::MAS_TIEMPO;
            break;
        case COMODIN_VERDE: {
            const int posicion = usarComodinVerde();
            // A negative position means no letter was uncovered. Returning here skips the
            // decrement below, so the joker is kept.
            if (posicion < 0) return "";
            ponerPalabraQueTocaMasComodin(mediaPal, posComodin, mediaPalNaranja);
            jugada = MovimientoLive::comodinVerde(posicion);
            break;
        }
        case COMODIN_NARANJA: {
            // The hints are written into the current row again before the letter takes a slot.
            for (int j = 0; j <= std::min(ronda / 3, 4); ++j)
                mediaPal[static_cast<std::size_t>(j)] = palabraBuena[static_cast<std::size_t>(j)];
            const auto naranja = usarComodinNaranja();
            if (!naranja) return "";
            ponerPalabraQueTocaMasComodin(mediaPal, posComodin, mediaPalNaranja);
            jugada = MovimientoLive::comodinNaranja(naranja->letra);
            break;
        }
        default:
            // With 120 against 80 this gives 200 against 0. The sum has to come before the other
            // side's points are cleared.
            puntosActuales1 += puntosActuales2;
            puntosActuales2 = 0;
            hayRoboPuntos = true;
            labelPuntos1->setString(std::to_string(puntosActuales1));
            labelPuntos2->setString(std::to_string(puntosActuales2));
            lanzarFlor(Vec2(420, 760), Vec2(80, 760), 0.5f, 0.5f, 0.2f);
            Sonidos::sonarRobarPuntos();
            jugada = MovimientoLive::ROBO;
            break;
    }
    // The joker is paid for only after it took effect, and the buttons are then refreshed from the
    // new counts.
    --cuentaComodin(tipo);
    comprobarComodines(partida->numComodinTiempo, partida->numComodinVerde, partida->numComodinNaranja,
                       partida->numComodinRobo);
    return jugada;
}

// ---- the back key

void PantallaTableroAlterno::alPulsarAtras() {
    // With no popup up, the key asks whether to leave and notes "ABANDONAR" as the action to
    // confirm. With one up, it closes it as cancelled. While loading, or with the board inactive,
    // it does nothing.
    if (!hayPopup && !hayCargando && tableroActivo) {
        accion = "ABANDONAR";
        mostrarAlertaConfirmacion("salir_partida", "alerta_borrar_partida.png", "", "");
    } else if (!hayCargando && tableroActivo) {
        cerrarAlerta(RESULTADO_CANCELAR);
    }
}

// ---- the word popups

engine::Layer* PantallaTableroAlterno::contenidoPopupPalabra(engine::Layer* capa, const std::string& palabra,
                                                             const std::string& titulo, const char* dibujo) {
    EtiquetasPopup::imagen(capa, "pop_ventana.png", Vec2(240, 400));
    EtiquetasPopup::imagen(capa, dibujo, Vec2(240, 540));
    EtiquetasPopup::imagen(capa, "pop_letras.png", Vec2(240, 380));
    EtiquetasPopup::poner(capa, EtiquetasPopup::textoConSombra(titulo, EtiquetasPopup::FUENTE, 42), Vec2(240, 675));
    // The five letters stand 64 apart from x = 112 to 368, centred on the popup's 240. A character
    // outside a to z leaves its place empty, since picture names are built from letters.
    for (std::size_t i = 0; i < palabra.size() && i < LARGO_PALABRA; ++i) {
        const char letra = palabra[i];
        if (letra < 'a' || letra > 'z') continue;
        EtiquetasPopup::imagen(capa, std::string("letra_bien_") + letra + ".png",
                               Vec2(112 + 64 * static_cast<float>(i), 385));
    }
    return capa;
}

// Shows the solved word to either side and starts the countdown to the next scene. The record must
// still hold the solved word. The points are drawn only for the player who solved it; the other
// sees the solver's name.
void PantallaTableroAlterno::mostrarPalabraAcertada(bool yo, int puntos) {
    // The countdown is the only way on: a popup still up goes first, without a result.
    if (hayPopup) descartarAlerta();
    cuentaAcertada = CUENTA_ATRAS;
    engine::Layer* capa = prepararPopup(CapasPopup::ALPHA_ALERTA, true);
    const std::string nombre = partida->getNombre();
    contenidoPopupPalabra(capa, partida->getPalabra(), yo ? EtiquetasPopup::traducir("atencion") : "OUCH!!",
                          yo ? "alerta_acertar_palabra.png" : "pop_fail.png");
    const std::string texto = yo ? Utilidades::obtenerCadenaIdioma("tu_resuelto_palabra")
                                 : Utilidades::obtenerCadenaIdioma("contrincante_resuelto_palabra", nombre);
    EtiquetasPopup::poner(
        capa, EtiquetasPopup::texto(texto, EtiquetasPopup::FUENTE, 26, Size(400, 200), Color4B::BLACK), Vec2(240, 150));
    if (yo) {
        EtiquetasPopup::poner(capa,
                              EtiquetasPopup::texto("+" + std::to_string(puntos), EtiquetasPopup::FUENTE_NEGRITA, 36,
                                                    Size(400, 200), kVerdePuntos),
                              Vec2(240, 210));
    } else {
        EtiquetasPopup::poner(
            capa, EtiquetasPopup::texto(nombre, EtiquetasPopup::FUENTE_NEGRITA, 26, Size(400, 200), Color4B::BLACK),
            Vec2(240, 190));
    }
    EtiquetasPopup::imagen(capa, "cuenta_atras.png", Vec2(240, 160));
    labelCuentaAtras =
        EtiquetasPopup::poner(capa,
                              EtiquetasPopup::texto(std::to_string(cuentaAcertada), EtiquetasPopup::FUENTE, 50,
                                                    Size(420, 200), Color4B::BLACK),
                              Vec2(240, 95));
    mostrarPopup(true);
    schedule([this](float dt) { irPantallaPartida(dt); }, 1.0f, kClaveCuentaAtras);
}

// Runs once a second under kClaveCuentaAtras. Until the count reaches 0 it only rewrites the
// label, which may be gone.
void PantallaTableroAlterno::irPantallaPartida(float /*dt*/) {
    --cuentaAcertada;
    if (engine::Label* cuenta = labelCuentaAtras.get()) cuenta->setString(std::to_string(cuentaAcertada));
    if (cuentaAcertada > 0) return;
    cuentaAcertada = CUENTA_ATRAS;
    // The tick is removed before the scene is replaced, so it cannot ask for a second change.
    unschedule(kClaveCuentaAtras);
    // This call comes before escenaEntreRondas builds the next scene, so what it changes is in
    // place by then.
    antesDeEntreRondas();
    engine::Director::getInstance().replaceScene(escenaEntreRondas());
}

// The old word comes as an argument, so the popup is right even if the record already holds the
// new one.
void PantallaTableroAlterno::mostrarPalabraRenovada(const std::string& palabraVieja) {
    if (hayPopup) descartarAlerta();
    cuentaRenovada = CUENTA_ATRAS;
    // The frame of the popups, but no popup of the result protocol: nothing closes it but its
    // countdown (the board takes no touches meanwhile).
    visibleSize = engine::Director::getInstance().getVisibleSize();
    CapasPopup capas = CapasPopup::crear(CapasPopup::ALPHA_ALERTA, visibleSize, visibleSize.height);
    contenidoPopupPalabra(capas.capa, palabraVieja, EtiquetasPopup::traducir("atencion"), "alerta_acertar_palabra.png");
    EtiquetasPopup::poner(capas.capa,
                          EtiquetasPopup::texto(EtiquetasPopup::traducir("renovado_palabra"), EtiquetasPopup::FUENTE,
                                                26, Size(420, 200), Color4B::BLACK),
                          Vec2(240, 190));
    labelCuentaAtras =
        EtiquetasPopup::poner(capas.capa,
                              EtiquetasPopup::texto(std::to_string(cuentaRenovada), EtiquetasPopup::FUENTE, 56,
                                                    Size(420, 200), Color4B::BLACK),
                              Vec2(240, 100));
    capas.capa->runAction(
        engine::EaseBackOut::create(engine::MoveTo::create(CapasPopup::DURACION_ENTRADA, Vec2(0, 0))));
    addChild(capas.fondo, Z_ALERTA);
    // The label drops by one after the first and second seconds, and the third brings the new
    // screen. The number of steps is fixed here, so it has to be changed together with
    // CUENTA_ATRAS.
    capas.fondo->runAction(engine::Sequence::create(
        {engine::DelayTime::create(1), engine::CallFunc::create([this] { cuentaAtrasRenovada(); }),
         engine::DelayTime::create(1), engine::CallFunc::create([this] { cuentaAtrasRenovada(); }),
         engine::DelayTime::create(1), engine::CallFunc::create([this] { renovarPantalla(); })}));
}

// Only counts and redraws; unlike irPantallaPartida it never leaves the screen, which is the last
// step of the sequence above.
void PantallaTableroAlterno::cuentaAtrasRenovada() {
    --cuentaRenovada;
    if (engine::Label* cuenta = labelCuentaAtras.get()) cuenta->setString(std::to_string(cuentaRenovada));
}
