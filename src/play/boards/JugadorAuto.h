#pragma once

#include <string>

#include "platform/engine/base/Value.h"

class PalabraEnJuego;

// The bot of a game against the bot, as its board plays it: when it moves, the word it guesses
// from what the board shows, what that guess earns it, and the word that replaces one nobody
// solved. It keeps nothing of its own: what it knows is the board's PalabraEnJuego (the first
// letter, the current row, the positions known green), and every draw comes from the process
// generator, so that a game replays the same from the same seed.
class JugadorAuto {
public:
    // The bot moves this many whole seconds after its turn begins, from the first to the last.
    static constexpr int RETRASO_MINIMO = 5;
    static constexpr int RETRASO_MAXIMO = 14;
    // The dictionary's word when none fits.
    static constexpr const char* NINGUNA = "aaaaa";
    // Draws of a replacement word among the words not played yet, before any word will do.
    static constexpr int SORTEOS_RENOVACION = 50;

    // The seconds from the start of the bot's turn to its move.
    static int retraso();
    // The letters the bot's guess begins with: the word's first letter, then each letter the
    // current row shows at positions 1 to 4, in the order of the positions (a letter an orange
    // joker placed out of its own position included).
    static std::string prefijo(const PalabraEnJuego& saber);
    // The bot's guess: a word of the language's bot list drawn among those that begin with the
    // prefix, hold the word's letter at every position known green and are none of `jugadas`;
    // NINGUNA when none is.
    static std::string elegir(const PalabraEnJuego& saber, const engine::ValueVector& jugadas,
                              const std::string& idioma);
    // What the guess earns the bot, scored by the rules of a guessed row against the word
    // (the colours counted over the guess itself): its new letters join the set, its greens
    // are flagged, and a guess that uncovers the star takes it from the player without a joker
    // for anyone.
    static int puntuar(PalabraEnJuego& saber, const std::string& intento, const engine::ValueVector& puntosVerde);
    // A word of the language's bot list to replace `vieja` with: none of `jugadas`, nor `vieja`
    // itself, when SORTEOS_RENOVACION draws find one; otherwise any word but `vieja` in one last
    // draw; "" when even that finds none (the word is then kept).
    static std::string palabraRenovada(const engine::ValueVector& jugadas, const std::string& vieja,
                                       const std::string& idioma);
};
