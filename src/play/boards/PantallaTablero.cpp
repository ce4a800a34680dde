/*
 * Runs one player's turn on the board of a turn-based game: at most two timed attempts at the
 * hidden word, with jokers to help. init takes the record and ponerDatosPartida rebuilds the
 * earlier rows, hints and points from it before the clock starts. A typed word goes from tocar to
 * comprobarPalabra, which scores it, shows its row or raises an alert; bajarTiempo uses up an
 * attempt when time runs out. Popups carry their meaning in accion, and onCancel and onConfirmar
 * read it to start the next attempt, end the turn or use a joker. Finished steps are stored
 * through guardarJugada, which works only once the board is built and until the move is closed.
 */
#include "play/boards/PantallaTablero.h"

#include <algorithm>

#include "core/dictionary/Diccionario.h"
#include "core/records/DatosPartida.h"
#include "core/records/JugadaPendiente.h"
#include "core/util/PublicidadAdmob.h"
#include "core/util/Sonidos.h"
#include "core/util/Utilidades.h"
#include "frame/CreacionPantalla.h"
#include "platform/engine/2d/Label.h"
#include "platform/engine/2d/Sprite.h"
#include "platform/engine/2d/TextureCache.h"
#include "platform/engine/actions/CallFunc.h"
#include "platform/engine/actions/DelayTime.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/base/Random.h"
#include "platform/engine/input/EventDispatcher.h"
#include "platform/engine/input/EventKeyboard.h"
#include "platform/engine/input/EventListenerKeyboard.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Layer.h"
#include "platform/engine/scene/LayerColor.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/ui/ListView.h"
#include "play/rounds/PantallaPartida.h"

using engine::Vec2;

namespace {

// Values of accion. The first two mark an attempt that was used up without a row, so closing their
// alert starts the second attempt or ends the turn; closing the alert of the third leaves for the
// game's screen.
const char* const kPalabraNoExiste = "PALABRA_NO_EXISTE";
const char* const kFinTiempo = "FIN_TIEMPO";
const char* const kTrampas = "TRAMPAS";
// The alert of a game that takes no move of this board: closing it opens the game's screen.
const char* const kRivalRendido = "RIVAL_RENDIDO";
// The popup texts of the joker questions, by kind.
const char* const kAccionesComodin[4] = {"COMODIN_TIEMPO", "COMODIN_VERDE", "COMODIN_NARANJA", "COMODIN_ROBO"};
// The dots of the first and second attempt.
const Vec2 kMarcasIntento[2] = {Vec2(240.13f, 377.71f), Vec2(271.30f, 377.97f)};
// What the solving word and a wrong word give when they uncover the star: rand() % 8 and % 4.
constexpr int kComodinDeAcierto[8] = {0, 0, 1, 1, 2, 2, 2, 3};
constexpr float kEsperaPopupResuelta = 0.7f;
constexpr float kEsperaFilaActual = 0.6f;
// Added to the seconds left, not put in their place: with 12 left the clock goes to 42.
constexpr int kSegundosComodinTiempo = 30;

// onCancel uses this to tell a refused joker question, which changes nothing, from an alert whose
// closing moves the turn on.
bool esAccionComodin(const std::string& accion) {
    return std::find(std::begin(kAccionesComodin), std::end(kAccionesComodin), accion) != std::end(kAccionesComodin);
}

}  // namespace

engine::Scene* PantallaTablero::createScene(DatosPartida* partida) {
    PublicidadAdmob::quitarPublicidadBanner();
    return CreacionPantalla::escenaConFisica(CreacionPantalla::crear<PantallaTablero>(partida), TAG_ESCENA_TABLERO);
}

PantallaTablero::PantallaTablero() = default;

// Gives back the reference taken in cambiarPartida.
PantallaTablero::~PantallaTablero() {
    if (datosPartida) datosPartida->release();
}

// ---- opening

bool PantallaTablero::init(DatosPartida* partida) {
    PantallaBase::init();
    esTiempoReal = false;
    visibleSize = engine::Director::getInstance().getVisibleSize();
    auto* teclado = engine::EventListenerKeyboard::create();
    teclado->onKeyReleased = [this](engine::EventKeyboard::KeyCode tecla, engine::Event*) { alSoltarTecla(tecla); };
    engine::EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(teclado, this);
    engine::TextureCache::getInstance().removeUnusedTextures();
    // The record is held before it is checked, so that irPantallaPartida can pass it to the game's
    // screen even when this board refuses it. With a null record that method opens the main screen
    // instead.
    cambiarPartida(partida);

    const std::string motivo = partida ? motivoPartidaNoJugable(*partida) : "sin partida";
    if (!motivo.empty()) {
        engine::log("partida no jugable: %s", motivo.c_str());
        // Once the board shows, the game's screen takes its place.
        runAction(engine::Sequence::create(
            {engine::DelayTime::create(0), engine::CallFunc::create([this] { irPantallaPartida(); })}));
        // Nothing of the board has been laid out on this path and montado_ is not set, which keeps
        // guardarJugada and comodinUsable from acting on it.
        return true;
    }
    ponerDatosPartida();
    return true;
}

// Lays out the turn from the record. The order matters: earlier rows are drawn before their list
// is emptied, the known letters are gathered before they are shown, and the clock and the touches
// start once everything they use is in place.
void PantallaTablero::ponerDatosPartida() {
    PantallaTableroBase::ponerDatosPartida();
    DatosPartida& partida = *datosPartida;

    // Any language other than "es" and "nl" gets the last badge.
    const char* insignia = partida.idioma == "es"   ? "bt_esp_on.png"
                           : partida.idioma == "nl" ? "bt_nl_on.png"
                                                    : "bt_eng_on.png";
    engine::Sprite* idioma = engine::Sprite::create(insignia);
    idioma->setScale(0.8f);
    idioma->setPosition(240, 40);
    addChild(idioma);

    // The rows of the earlier turns on this word; from here on the record holds this turn's.
    rellenarLetrasNaranjasVerdes(partida.puntosNaranja, partida.palabra, partida.palabrasPuestas);
    for (const engine::Value& palabra : partida.palabrasPuestas)
        ponerPalabra(palabra, partida.palabra, true, false, partida.puntosVerde, false);
    partida.palabrasPuestas.clear();

    // Rounds count from 1 and the points lists from 0, so round 3 reads index 2. The round must be
    // at least 1 and both lists must reach that index.
    const auto ronda = static_cast<std::size_t>(partida.ronda - 1);
    puntosActuales1 = partida.puntosPartida1[ronda].asInt();
    miComodinDescubierto = partida.comodinDescubierto != 0;
    posComodin = partida.posComodin;
    comodinConseguido = false;
    palabraBuena = partida.palabra;
    comprobarComodines(partida.numComodin0, partida.numComodin1, partida.numComodin2, partida.numComodin3);
    listaPalabras->scrollToBottom(1.0f, true);
    quitarLetrasPuestas();

    // The hint letters, then the letters of the green jokers, then those of the orange ones.
    const int pistas = std::min(partida.intentos, 4);
    // The record's intentos, not the member of the same name that counts this turn's attempts,
    // sets how many leading letters are given: 2 reveals the first two, and 6 still reveals only
    // four.
    for (int i = 0; i < pistas; ++i) mediaPal[static_cast<std::size_t>(i)] = palabraBuena[static_cast<std::size_t>(i)];
    ponerPistas();
    // Each entry is an index into the word, kept as text by usarComodin: "2" fills in the third
    // letter.
    for (const engine::Value& posicion : partida.verdesComodin) {
        const auto p = static_cast<std::size_t>(posicion.asInt());
        mediaPal[p] = palabraBuena[p];
    }
    mediaPalNaranja = normalizarPatron(partida.mediaPalNaranja);
    // An orange letter replaces whatever a hint or a green joker put in the same position; a
    // DESCONOCIDA position leaves mediaPal as it is.
    for (std::size_t i = 0; i < mediaPalNaranja.size(); ++i)
        if (mediaPalNaranja[i] != DESCONOCIDA) mediaPal[i] = mediaPalNaranja[i];
    ponerPalabraQueTocaMasComodin(mediaPal, posComodin, mediaPalNaranja);

    labelPuntos1->setString(partida.puntosPartida1[ronda].asString());
    labelPuntos2->setString(partida.puntosPartida2[ronda].asString());

    // With three rows or fewer a white strip covers part of the list's side; palabraValida takes
    // it away once there are four.
    if (numPalabrasPuestas <= 3) {
        engine::LayerColor* tapa = engine::LayerColor::create(engine::Color4B(255, 255, 255, 255), 30, 300);
        tapa->setPosition(430, 420);
        addChild(tapa);
        tapaLista = tapa;
    }

    botonMandarJugada = engine::Sprite::create("bt_enviar.png");
    botonMandarJugada->setPosition(240, 150);
    // Stays hidden until finDeTurno; tocar refuses it while it is invisible.
    botonMandarJugada->setVisible(false);
    addChild(botonMandarJugada);
    engine::Label* enviar =
        engine::Label::createWithTTF(Utilidades::obtenerCadenaIdioma("enviar"), "RobotoCondensed-Regular.ttf", 40);
    enviar->setTextColor(engine::Color4B::WHITE);
    enviar->enableShadow(engine::Color4B::BLACK, engine::Size(2, -2), 0);
    enviar->setPosition(botonMandarJugada->getContentSize().width / 2 - 20, 65);
    botonMandarJugada->addChild(enviar);

    programarTiempo();
    ponerListenerTablero([this](engine::Node* nodo) { return tocar(nodo); }, {botonMandarJugada});
    // Set once everything that guardarJugada and comodinUsable read is in place, since both stop
    // while it is false.
    montado_ = true;
    mandarDatosTrampas();
}

// Swaps the held record, taking the new reference before the old one is released. The same pointer
// changes no count, and null just lets the old record go.
void PantallaTablero::cambiarPartida(DatosPartida* partida) {
    if (partida == datosPartida) return;
    if (partida) partida->retain();
    if (datosPartida) datosPartida->release();
    datosPartida = partida;
}

// Enters the hint letters through the same ponerLetra as a pressed key, so the player types on
// after them. The letters of an earlier word must have been removed first, as both callers do.
void PantallaTablero::ponerPistas() {
    const int pistas = std::min(datosPartida->intentos, 4);
    for (int i = 0; i < pistas; ++i) ponerLetra(palabraBuena[static_cast<std::size_t>(i)]);
}

// ---- touches and the back key

bool PantallaTablero::tocar(engine::Node* nodo) {
    if (nodo == botonMandarJugada) {
        if (!botonMandarJugada->isVisible()) return false;
        Utilidades::animacionBoton(nodo);
        mandarJugada();
        return true;
    }
    const char letra = letraDeTecla(nodo);
    // The keyboard stays touchable while hidden: from the solve on it takes nothing.
    if (turnoTerminado_ && (letra || nodo == botonEnviar || nodo == teclaBorrar)) return false;
    // Jokers are looked at after the end-of-turn test but are not stopped by it, because the steal
    // may still be used then; comodinUsable decides for each kind.
    if (tipoComodin(nodo) >= 0) {
        // The joker buttons give their own press feedback.
        comodinPulsado(nodo);
        return true;
    }
    Utilidades::animacionBoton(nodo);
    // A short word or a clock at zero makes the enter key do nothing, and no attempt is spent.
    if (nodo == botonEnviar && segundos > 0 && palabraActual.size() == LARGO_PALABRA) {
        comprobarPalabra();
    } else if (letra) {
        ponerLetra(letra);
    } else if (nodo == teclaBorrar && !palabraActual.empty() && intentos <= 1) {
        quitarUltimaLetra();
    }
    return true;
}

void PantallaTablero::alSoltarTecla(engine::EventKeyboard::KeyCode tecla) {
    if (tecla != engine::EventKeyboard::KeyCode::KEY_BACK && tecla != engine::EventKeyboard::KeyCode::KEY_ESCAPE)
        return;
    if (hayPopup || hayCargando) {
        engine::log("CANCEL");
        // With the loading indicator up nothing happens; a popup closes as its cancel button
        // closes it.
        atrasEnPopup();
        return;
    }
    // The board is never left by the back key.
    if (tableroActivo) engine::log("ATRAS");
}

// ---- the attempts

void PantallaTablero::bajarTiempo(float /*dt*/) {
    // Only a true result, the end of the time, goes further; on the other ticks there is nothing
    // more to do.
    if (!restarSegundo()) return;
    guardarJugada();
    pararTiempo();
    ++intentos;
    // A question still up closes as refused, so that its onCancel runs with its accion.
    if (hayAlertaEnPantalla()) ocultarAlerta(nullptr, RESULTADO_CANCELAR);
    // Set only after an open question has been closed, because onCancel empties accion on its way
    // out and would wipe this value.
    accion = kFinTiempo;
    mostrarAlerta("fin_tiempo", "pop_time.png", "", "");
    ponerMarcaIntento();
}

void PantallaTablero::comprobarPalabra() {
    const std::string palabra = palabraActual;
    // Counted before the word is judged: the mark, the bonus and the choice between a second
    // attempt and the end of the turn all read intentos as including this one.
    ++intentos;
    pararTiempo();
    ponerMarcaIntento();
    if (palabra == palabraBuena) {
        palabraResuelta(palabra);
    } else if (Diccionario::getInstance()->existePalabra(palabra, datosPartida->idioma)) {
        palabraValida(palabra);
    } else {
        // The attempt is used; the typed word stays.
        accion = kPalabraNoExiste;
        // No row is added for such a word. Closing the alert reaches onCancel, which restarts the
        // clock after the first attempt and calls finDeTurno after the second.
        mostrarAlerta("palabra_no_existe", "pop_no_existe.png", "", "");
        guardarJugada();
    }
}

void PantallaTablero::palabraResuelta(const std::string& palabra) {
    turnoTerminado_ = true;
    cancelarFilaActualTras();
    Sonidos::sonarPanelGanado();
    puntosActuales1 += PUNTOS_ACIERTO;
    // The bonus shrinks by 100 for each of the record's intentos and by 50 for each attempt of
    // this turn. With 2 on the record and the word solved at the first attempt, 2 * 100 + 1 * 50 =
    // 250 is taken off; a result of zero or less adds nothing.
    const int bono = PUNTOS_ACIERTO_EN_RONDA - 100 * datosPartida->intentos - 50 * intentos;
    if (bono > 0) puntosActuales1 += bono;
    // Comes after the points are added, since it also writes the new total on the label.
    ponerFilaIntento(palabra);
    if (comodinConseguido) {
        Sonidos::sonarComodinConseguido();
        comodinConseguido = false;
        // Picks by the table, so the kinds are not equally likely: of the eight slots the time and
        // green jokers have two each, the orange one three and the steal one.
        ganarComodin(kComodinDeAcierto[engine::Random::next() % 8]);
    }
    // The jokers a solved word no longer needs stop acting at once; the steal still acts.
    olvidarComodinesDeTurno();
    miComodinDescubierto = false;
    acertada = true;
    // The solved move stays saved until the server has it.
    guardarJugada();
    // Copied into the delayed step together with the word and the bonus, so the alert does not
    // read the record again later.
    const std::string rival = datosPartida->nombreContrincante;
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(kEsperaPopupResuelta), engine::CallFunc::create([this, palabra, rival, bono] {
             // A popup still up (the steal question) goes without a result.
             if (hayAlertaEnPantalla()) {
                 descartarAlerta();
                 // If the steal question's text stayed here, closing the solved alert would look
                 // like a refused joker in onCancel and finDeTurno would not run.
                 accion = "";
             }
             // Closing this alert reaches onCancel with acertada set, and that leads to finDeTurno
             // and the send button.
             mostrarAlertaPalabra(palabra, rival, "atencion", "tu_resuelto_palabra", bono);
         })}));
}

// Handles a real word that is not the answer: its row is shown, then the second attempt starts or
// the turn ends. The save comes last so that it includes the row, a joker won and the uncovered
// star.
void PantallaTablero::palabraValida(const std::string& palabra) {
    ponerFilaIntento(palabra);
    // The row of the next attempt appears after a short wait; a turn that ends sooner cancels it
    // with cancelarFilaActualTras.
    if (intentos == 1) ponerFilaActualTras(kEsperaFilaActual);
    if (numPalabrasPuestas >= 4) {
        if (engine::LayerColor* tapa = tapaLista.get()) tapa->removeFromParentAndCleanup(true);
        tapaLista = nullptr;
    }
    if (comodinConseguido) {
        comodinConseguido = false;
        // Saved with the move, so the star counts as uncovered from now on; ponerDatosPartida
        // reads the matching value back from the record.
        miComodinDescubierto = true;
        ganarComodin(engine::Random::next() % 4);
    }
    if (intentos >= 2) {
        finDeTurno();
    } else {
        empezarIntento();
    }
    quitarLetrasPuestas();
    ponerPistas();
    guardarJugada();
}

// Adds the attempt to the record's list as well as to the screen. ponerDatosPartida emptied that
// list, so it holds just this turn's words when the move is saved.
void PantallaTablero::ponerFilaIntento(const std::string& palabra) {
    quitarFilaActual();
    datosPartida->palabrasPuestas.emplace_back(palabra);
    ponerPalabra(engine::Value(palabra), palabraBuena, false, false, datosPartida->puntosVerde, true);
    labelPuntos1->setString(std::to_string(puntosActuales1));
}

void PantallaTablero::ganarComodin(int tipo) {
    // A reference into the record itself: the raised count goes along with the next save without
    // being copied back.
    int& cuenta = *cuentaComodin(tipo);
    ++cuenta;
    animarComodinConseguido(tipo, cuenta, posComodin, numPalabrasPuestas);
}

// The pointer leads into the held record, so it must not be kept across cambiarPartida, and a
// record must be held. Any kind other than the first three falls to the steal's count.
int* PantallaTablero::cuentaComodin(int tipo) const {
    switch (tipo) {
        case COMODIN_TIEMPO:
            return &datosPartida->numComodin0;
        case COMODIN_VERDE:
            return &datosPartida->numComodin1;
        case COMODIN_NARANJA:
            return &datosPartida->numComodin2;
        default:
            return &datosPartida->numComodin3;
    }
}

void PantallaTablero::ponerMarcaIntento() {
    // Keeps the index within the two positions: attempt 1 uses index 0 and attempt 2 index 1.
    if (intentos < 1 || intentos > 2) return;
    engine::Sprite* marca = engine::Sprite::create("pto_turno.png");
    marca->setPosition(kMarcasIntento[intentos - 1]);
    addChild(marca);
}

// The clock starts again from the full time; seconds left over from the first attempt, a time
// joker's included, are not carried on.
void PantallaTablero::empezarIntento() {
    segundos = SEGUNDOS_TURNO;
    labelTiempo->setString(std::to_string(segundos));
    programarTiempo();
}

// Swaps the keyboard for the send button. It is reached from palabraValida after a second wrong
// word, and from onCancel after a solved word or a second attempt lost to the clock or to an
// unknown word. The move itself leaves only when the button is pressed.
void PantallaTablero::finDeTurno() {
    turnoTerminado_ = true;
    cancelarFilaActualTras();
    botonEnviar->setVisible(false);
    capaTeclado->setVisible(false);
    botonMandarJugada->setVisible(true);
    labelTiempo->setVisible(false);
    olvidarComodinesDeTurno();
}

// Drops the pointers so that these buttons are no longer recognised as jokers. The steal is left
// out because comodinUsable allows it until the move is closed.
void PantallaTablero::olvidarComodinesDeTurno() {
    for (int tipo : {COMODIN_TIEMPO, COMODIN_VERDE, COMODIN_NARANJA})
        botonesComodin[static_cast<std::size_t>(tipo)] = nullptr;
}

void PantallaTablero::guardarJugada() {
    if (jugadaCerrada_ || !montado_) return;
    JugadaPendiente::guardarDatos(datosPartida, acertada, verdePuesto(1), verdePuesto(2), verdePuesto(3),
                                  verdePuesto(4), letrasNaranjasVerdes, hayRoboPuntos, miComodinDescubierto,
                                  puntosActuales1);
}

// Takes the same values in the same order as guardarJugada; a value added to one belongs in the
// other too, or the saved move and its text would differ.
std::string PantallaTablero::textoJugada() const {
    return JugadaPendiente::textoJugada(*datosPartida, acertada, verdePuesto(1), verdePuesto(2), verdePuesto(3),
                                        verdePuesto(4), letrasNaranjasVerdes, hayRoboPuntos, miComodinDescubierto,
                                        puntosActuales1);
}

// ---- popup results

void PantallaTablero::onCancel() {
    // Must run while accion still holds its text, because the base decides from it whether to
    // leave the game.
    PantallaJuegoBase::onCancel();
    const bool finIntento = accion == kPalabraNoExiste || accion == kFinTiempo;
    // A first attempt lost to the clock arrives with intentos at 1 and gets a new clock; a second
    // one arrives with 2 and falls through to finDeTurno below.
    if (finIntento && intentos <= 1 && !turnoTerminado_ && !jugadaCerrada_) {
        // The second attempt begins.
        empezarIntento();
    } else if (esAccionComodin(accion)) {
        // A joker question refused: nothing.
    } else if (accion == kTrampas || accion == kRivalRendido) {
        irPantallaPartida();
    } else if (!jugadaCerrada_ && (acertada || finIntento)) {
        finDeTurno();
    }
    // Emptied so that a later popup that sets no text of its own is not judged by this one.
    accion = "";
}

void PantallaTablero::onConfirmar() {
    PantallaJuegoBase::onConfirmar();
    for (int tipo = COMODIN_TIEMPO; tipo <= COMODIN_ROBO; ++tipo) {
        if (accion != kAccionesComodin[tipo]) continue;
        // Decided again at the moment of the answer, since the turn may have moved on while the
        // question was up.
        if (comodinUsable(tipo)) {
            usarComodin(tipo);
        } else {
            engine::log("comodin %s no usable ahora", accion.c_str());
        }
    }
    accion = "";
}

void PantallaTablero::gestionarMovimiento(const char* /*datos*/, int /*puntos*/, bool /*cambioTurno*/) {}

bool PantallaTablero::comodinUsable(int tipo) const {
    // montado_ is tested before the count is read, because cuentaComodin needs a held record.
    if (!montado_ || jugadaCerrada_ || peticionEnCurso_) return false;
    if (*cuentaComodin(tipo) < 1) return false;
    // The steal acts until the move is sent; the others only while an attempt runs.
    if (tipo == COMODIN_ROBO) return true;
    if (turnoTerminado_) return false;
    // Extra seconds make sense only on a running clock; the green and orange jokers depend on
    // comodinPermitido instead.
    if (tipo == COMODIN_TIEMPO) return tiempoEnMarcha();
    return comodinPermitido(tipo);
}

// Expects comodinUsable to have agreed. The green and orange jokers can still find nothing to
// reveal, and then they return before the count is lowered, so the joker is not spent.
void PantallaTablero::usarComodin(int tipo) {
    DatosPartida& partida = *datosPartida;
    auto mostrarCuentas = [&] {
        comprobarComodines(partida.numComodin0, partida.numComodin1, partida.numComodin2, partida.numComodin3);
    };
    switch (tipo) {
        case COMODIN_TIEMPO:
            segundos += kSegundosComodinTiempo;
            labelTiempo->setString(std::to_string(segundos));
            pararPulsoTiempo();
            --partida.numComodin0;
            mostrarCuentas();
            break;
        case COMODIN_VERDE: {
            const int posicion = usarComodinVerde();
            if (posicion < 0) return;
            --partida.numComodin1;
            mostrarCuentas();
            ponerPalabraQueTocaMasComodin(mediaPal, posComodin, mediaPalNaranja);
            // Kept as text in the record, where ponerDatosPartida finds it and shows the letter
            // again when the board is reopened.
            partida.verdesComodin.emplace_back(std::to_string(posicion));
            break;
        }
        case COMODIN_NARANJA: {
            if (!usarComodinNaranja()) return;
            --partida.numComodin2;
            mostrarCuentas();
            ponerPalabraQueTocaMasComodin(mediaPal, posComodin, mediaPalNaranja);
            // The whole pattern is stored, not just the new letter, because ponerDatosPartida
            // rebuilds the orange letters from it.
            partida.mediaPalNaranja = mediaPalNaranja;
            break;
        }
        default: {
            --partida.numComodin3;
            mostrarCuentas();
            hayRoboPuntos = true;
            // The amount is read from the other player's label, which is then set to "0". With 400
            // against 150 the totals become 550 and 0, and a second steal on this board finds
            // nothing to add.
            const int robados = engine::Value(labelPuntos2->getString()).asInt();
            if (robados > 0) {
                puntosActuales1 += robados;
                labelPuntos1->setString(std::to_string(puntosActuales1));
                labelPuntos2->setString("0");
            }
            lanzarFlor(Vec2(420, 760), Vec2(80, 760), 0.5f, 0.5f, 0.2f);
            Sonidos::sonarRobarPuntos();
            // A solved word's saved move is the one its send button sends: it keeps the steal.
            if (acertada) guardarJugada();
            break;
        }
    }
}

void PantallaTablero::irPantallaPartida() {
    if (datosPartida) {
        engine::Director::getInstance().replaceScene(PantallaPartida::createScene(datosPartida));
    } else {
        irPantallaPrincipal();
    }
}
