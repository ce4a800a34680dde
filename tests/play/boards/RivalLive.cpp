/*
 * Drives one side of a turn-based word game through text moves that carry the sender's point
 * total. Outgoing moves update points, rows and turn first and then leave through mandar; incoming
 * ones enter at recibir, which the constructor binds to the listener. Both directions share saber
 * and ronda: ronda grows by one when terminarTurno closes a turn and again when empezarTurno opens
 * the next. miTurno decides whether an incoming guess counts and whether a turn change opens a
 * turn.
 */
#include "play/boards/RivalLive.h"

#include <algorithm>

#include "core/dictionary/Diccionario.h"

namespace torvi_test {

namespace {

const engine::ValueVector kPuntosVerde = {engine::Value("0"), engine::Value("0"), engine::Value("0"),
                                          engine::Value("0")};

// Falls by 50 a turn to a floor of 150: ronda 0 gives 750, ronda 5 gives 500, and from ronda 12 on
// it stays at 150.
int bono(int ronda) {
    return 150 + std::max(0, 600 - 50 * ronda);
}

}  // namespace

RivalLive::RivalLive(Jugador& jugador, const std::string& palabra, int posComodin, bool empieza)
    : miTurno(empieza), jugador_(jugador) {
    saber.palabraBuena = palabra;
    saber.posComodin = posComodin;
    saber.reiniciarPalabra();
    if (empieza) {
        saber.mediaPal[0] = palabra[0];
        saber.filaActual(saber.mediaPal, "");
    }
    // The handler captures this, so the object must stay at the same address for as long as moves
    // can arrive.
    jugador_.listener.onMovimiento.bind(
        jugador_.pantalla, [this](const char* datos, int puntos, bool cambio) { recibir(datos, puntos, cambio); });
}

std::string RivalLive::fila(const std::string& intento, const std::vector<PalabraEnJuego::Casilla>& casillas) {
    std::string colores;
    for (const auto& casilla : casillas)
        colores += casilla.color == PalabraEnJuego::VERDE ? 'V' : casilla.color == PalabraEnJuego::NARANJA ? 'N' : 'G';
    return intento + ":" + colores;
}

void RivalLive::mandar(const std::string& texto, bool cambioTurno) {
    jugador_.como([&] { jugador_.listener.mandarMovimiento(texto, misPuntos, cambioTurno); });
}

void RivalLive::terminarTurno() {
    const int r = ronda++;
    // Looks ahead to the turn about to begin: ending ronda 5 gives (5 + 1) / 3 = 2, so positions 1
    // and 2 turn green.
    for (int p = 1; p <= std::min(4, (r + 1) / 3); ++p) saber.ponerVerde(p);
    miTurno = false;
}

void RivalLive::empezarTurno() {
    miTurno = true;
    ++ronda;
    const int n = ronda / 3;
    for (int i = 0; i <= std::min(n, 4); ++i) {
        if (i >= 1) saber.ponerVerde(i);
        saber.agregarLetra(saber.palabraBuena[static_cast<std::size_t>(i)]);
    }
    // At ronda 7, n is 2, so letters 0 to 2 are known and position 2 is filled in. From ronda 12
    // no more letters are filled in, which also keeps a growing n from indexing past the word.
    if (ronda < 12) saber.mediaPal[static_cast<std::size_t>(n)] = saber.palabraBuena[static_cast<std::size_t>(n)];
    saber.filaActual(saber.mediaPal, saber.mediaPalNaranja);
}

void RivalLive::jugar(const std::string& palabra) {
    if (Diccionario::getInstance()->existePalabra(palabra, "es")) {
        const auto casillas = saber.puntuarFila(palabra, saber.palabraBuena, false, kPuntosVerde, true);
        for (const auto& casilla : casillas) misPuntos += casilla.puntos;
        // Its own star is drawn on its own board; nothing of it reaches the app.
        saber.comodinConseguido = false;
        filas.push_back(fila(palabra, casillas));
    }
    // The turn is closed before sending, so a reply arriving during the send finds miTurno false
    // and can open the next turn.
    terminarTurno();
    mandar(palabra, true);
}

void RivalLive::resolver(const std::string& nueva) {
    misPuntos += bono(ronda);
    const auto casillas = saber.puntuarFila(saber.palabraBuena, saber.palabraBuena, false, kPuntosVerde, true);
    for (const auto& casilla : casillas) misPuntos += casilla.puntos;
    filas.push_back(fila(saber.palabraBuena, casillas));
    miTurno = false;
    mandar("GANADO=" + nueva, true);
}

void RivalLive::finTiempo() {
    terminarTurno();
    mandar("CTURNO", true);
}

void RivalLive::trampas() {
    terminarTurno();
    mandar("@@@@@", true);
}

void RivalLive::renovar(const std::string& nueva) {
    miTurno = false;
    mandar("RENOVAR=" + nueva, true);
}

void RivalLive::masTiempo() {
    mandar("MASTIEMPO", false);
}

void RivalLive::comodinVerde(int posicion) {
    saber.ponerVerde(posicion);
    saber.mediaPal[static_cast<std::size_t>(posicion)] = saber.palabraBuena[static_cast<std::size_t>(posicion)];
    saber.filaActual(saber.mediaPal, saber.mediaPalNaranja);
    mandar("COMODIN_VERDE_" + std::to_string(posicion), false);
}

void RivalLive::comodinNaranja(char letra) {
    saber.agregarLetra(letra);
    mandar(std::string("COMODIN_NARANJA_") + letra, false);
}

void RivalLive::robo() {
    // The transfer comes before the move, so the total sent already includes the points taken.
    misPuntos += susPuntos;
    susPuntos = 0;
    mandar("ROBO", false);
}

void RivalLive::recibir(const std::string& texto, int puntos, bool cambioTurno) {
    oidos.push_back(texto);
    // This move and RENOVAR return early: they hand over the turn without empezarTurno, so ronda
    // does not advance and the new word is only stored.
    if (texto.rfind("GANADO=", 0) == 0) {
        siguiente = texto.substr(7);
        susPuntos = puntos;
        filas.push_back(fila(saber.palabraBuena,
                             saber.puntuarFila(saber.palabraBuena, saber.palabraBuena, true, kPuntosVerde, true)));
        miTurno = true;
        return;
    }
    if (texto.rfind("RENOVAR=", 0) == 0) {
        renovada = texto.substr(8);
        miTurno = true;
        return;
    }
    // Totals move locally without reading puntos: 300 here and 200 there become 0 and 500.
    if (texto == "ROBO") {
        susPuntos += misPuntos;
        misPuntos = 0;
    } else if (texto.rfind("COMODIN_VERDE_", 0) == 0) {
        saber.ponerVerde(texto.back() - '0');
    } else if (texto.rfind("COMODIN_NARANJA_", 0) == 0) {
        saber.agregarLetra(texto.back());
    } else if (texto != "MASTIEMPO" && texto != "CTURNO" && texto != "@@@@@" && !miTurno) {
        // A text outside the dictionary adds no row and changes no points, but can still pass the
        // turn below.
        if (Diccionario::getInstance()->existePalabra(texto, "es")) {
            susPuntos = puntos;
            filas.push_back(fila(texto, saber.puntuarFila(texto, saber.palabraBuena, true, kPuntosVerde, true)));
            if (saber.miComodinDescubierto) saber.comodinConseguido = false;
        }
    }
    if (cambioTurno && !miTurno) empezarTurno();
}

}  // namespace torvi_test
