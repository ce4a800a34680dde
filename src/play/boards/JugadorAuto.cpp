/*
 * Plays the bot's side of a board through static functions that hold no state between calls. A
 * guess is built from what PalabraEnJuego shows, looked up in Diccionario, then scored back into
 * that same object, so scoring changes what a later guess starts from. Replacing a word uses the
 * same lookup with no letters or greens to match.
 */
#include "play/boards/JugadorAuto.h"

#include "core/dictionary/Diccionario.h"
#include "platform/engine/base/Random.h"
#include "play/boards/PalabraEnJuego.h"

int JugadorAuto::retraso() {
    // The + 1 makes both ends reachable: for 5 and 14, a remainder of 0 to 9 gives 5 to 14.
    return engine::Random::next() % (RETRASO_MAXIMO - RETRASO_MINIMO + 1) + RETRASO_MINIMO;
}

std::string JugadorAuto::prefijo(const PalabraEnJuego& saber) {
    std::string letras;
    if (!saber.palabraBuena.empty()) letras += saber.palabraBuena[0];
    // Starts at 1 because the first letter comes from palabraBuena. Unknown positions leave no
    // gap: C with only S shown at position 2 gives "CS".
    for (std::size_t i = 1; i < saber.mediaPal.size() && i < PalabraEnJuego::LARGO_PALABRA; ++i)
        if (saber.mediaPal[i] != PalabraEnJuego::DESCONOCIDA) letras += saber.mediaPal[i];
    return letras;
}

std::string JugadorAuto::elegir(const PalabraEnJuego& saber, const engine::ValueVector& jugadas,
                                const std::string& idioma) {
    return Diccionario::getInstance()->buscarPalabra(prefijo(saber), saber.palabraBuena, saber.verdePuesto(1),
                                                     saber.verdePuesto(2), saber.verdePuesto(3), saber.verdePuesto(4),
                                                     jugadas, idioma);
}

int JugadorAuto::puntuar(PalabraEnJuego& saber, const std::string& intento, const engine::ValueVector& puntosVerde) {
    // The star uncovered by the bot is lost to the player; no joker is drawn for it.
    const bool conseguido = saber.comodinConseguido;
    int puntos = 0;
    for (const PalabraEnJuego::Casilla& casilla :
         saber.puntuarFila(intento, saber.palabraBuena, false, puntosVerde, true))
        puntos += casilla.puntos;
    // Only this flag is put back; anything else puntuarFila changes in saber stays.
    saber.comodinConseguido = conseguido;
    return puntos;
}

std::string JugadorAuto::palabraRenovada(const engine::ValueVector& jugadas, const std::string& vieja,
                                         const std::string& idioma) {
    Diccionario* diccionario = Diccionario::getInstance();
    engine::ValueVector excluidas = jugadas;
    // Added to a local copy, so the caller's list is untouched.
    excluidas.emplace_back(vieja);
    for (int sorteo = 0; sorteo < SORTEOS_RENOVACION; ++sorteo) {
        std::string palabra = diccionario->buscarPalabra("", "", false, false, false, false, excluidas, idioma);
        if (palabra != NINGUNA) return palabra;
    }
    // Excludes only vieja, so a word already played can come back here.
    std::string palabra = diccionario->buscarPalabra("", "", false, false, false, false,
                                                     engine::ValueVector{engine::Value(vieja)}, idioma);
    return palabra != NINGUNA ? palabra : std::string();
}
