/*
 * Plays a minimal game on the common board with its own word list, and logs what happens to it.
 * Touches go through tocar, which types, deletes, passes a node on as a joker or submits; enviar
 * then checks the word, draws its row and prepares the next guess. Refused words and callbacks go
 * into llamadas in order, and tomar empties that log.
 */
#include "play/boards/TableroPrueba.h"

#include <utility>

#include "core/records/PartidaLive.h"
#include "core/util/Utilidades.h"
#include "platform/engine/2d/Label.h"
#include "platform/engine/2d/Sprite.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scene.h"

namespace torvi_test {

engine::Scene* TableroPrueba::createScene(PartidaLive* partida, bool tiempoReal) {
    engine::Scene* escena = engine::Scene::createWithPhysics();
    escena->setTag(TAG_ESCENA_TABLERO);
    auto* tablero = new TableroPrueba();
    // Once set up, the board is left to the autorelease pool and the scene. A failed one is in no
    // pool yet, so it is deleted directly and the scene comes back without a board.
    if (tablero->init(partida, tiempoReal)) {
        tablero->autorelease();
        escena->addChild(tablero);
    } else {
        delete tablero;
    }
    return escena;
}

bool TableroPrueba::init(PartidaLive* partida, bool tiempoReal) {
    PantallaBase::init();
    esTiempoReal = tiempoReal;
    setPartida(partida);
    visibleSize = engine::Director::getInstance().getVisibleSize();
    ponerDatosPartida();
    // Without a record the board still opens, but with no letters, joker buttons or touch
    // listener.
    if (!partida) return true;
    palabraBuena = partida->getPalabra();
    posComodin = partida->getPosComodin();
    if (!palabraBuena.empty()) {
        ponerLetra(palabraBuena[0]);
        mediaPal[0] = palabraBuena[0];
        ponerPalabraQueTocaMasComodin(mediaPal, posComodin, "");
    }
    comprobarComodines(partida->numComodinTiempo, partida->numComodinVerde, partida->numComodinNaranja,
                       partida->numComodinRobo);
    ponerListenerTablero([this](engine::Node* nodo) { return tocar(nodo); });
    return true;
}

bool TableroPrueba::tocar(engine::Node* nodo) {
    Utilidades::animacionBoton(nodo);
    // With fewer than five letters the check button fails this test and falls through to the later
    // branches, so no short word is submitted.
    if (nodo == botonEnviar && palabraActual.size() == 5) {
        enviar();
    } else if (char letra = letraDeTecla(nodo)) {
        ponerLetra(letra);
    } else if (nodo == teclaBorrar) {
        quitarUltimaLetra();
    } else {
        comodinPulsado(nodo);
    }
    return true;
}

void TableroPrueba::enviar() {
    // Copied before the letters are taken off, so the check and the log use the word as typed.
    const std::string palabra = palabraActual;
    quitarLetrasPuestas();
    // The solution passes even when conocidas lacks it, so a record may carry any word. A refused
    // word draws no row.
    if (!conocidas.count(palabra) && palabra != palabraBuena) {
        mostrarAviso("palabra_no_existe");
        llamadas.push_back("desconocida " + palabra);
        return;
    }
    ponerPalabra(engine::Value(palabra), palabraBuena, false, false, {"0", "0", "0", "0"}, true);
    labelPuntos1->setString(std::to_string(puntosActuales1));
    // Emptied before the first letter is typed again: the next guess starts at one letter, and
    // four more reach the five tocar asks for.
    palabraActual.clear();
    ponerLetra(palabraBuena[0]);
    ponerPalabraQueTocaMasComodin(mediaPal, posComodin, mediaPalNaranja);
}

std::vector<std::string> TableroPrueba::tomar() {
    return std::exchange(llamadas, {});
}

void TableroPrueba::onCancel() {
    // Logged before the base handler runs, so the line keeps the accion being answered even if the
    // handler changes it.
    llamadas.push_back("onCancel " + accion);
    PantallaJuegoBase::onCancel();
}

void TableroPrueba::onConfirmar() {
    llamadas.push_back("onConfirmar " + accion);
    PantallaJuegoBase::onConfirmar();
}

// From here on the callbacks are only logged, and no base handler runs. datos must not be null,
// since a string is built from it.
void TableroPrueba::gestionarMovimiento(const char* datos, int puntos, bool cambioTurno) {
    llamadas.push_back("gestionarMovimiento " + std::string(datos) + " " + std::to_string(puntos) + " " +
                       std::to_string(cambioTurno ? 1 : 0));
}

void TableroPrueba::empezarPalabra() {
    llamadas.push_back("empezarPalabra");
}

void TableroPrueba::llegaRevancha(bool respuesta) {
    llamadas.push_back(std::string("llegaRevancha ") + (respuesta ? "1" : "0"));
}

void TableroPrueba::desconectado() {
    llamadas.push_back("desconectado");
}

void TableroPrueba::reconectado() {
    llamadas.push_back("reconectado");
}

}  // namespace torvi_test
