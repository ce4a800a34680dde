#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/base/Value.h"

// What a board knows of the word being played, and the rules that make that knowledge grow:
// the colour of every guessed letter, the points a guessed row earns, the current row with its
// known letters, the joker star, and the checks and draws of the green and orange jokers. It
// holds no nodes, so the rules can be checked on their own; the board draws what it answers.
//
// Positions in a word are counted from 0. Position 0 (the first letter) is always given and
// never earns points; the green flags, the star and the jokers concern positions 1 to 4.
class PalabraEnJuego {
public:
    static constexpr int LARGO_PALABRA = 5;
    // The colours of a letter.
    static constexpr int GRIS = 0;
    static constexpr int NARANJA = 1;
    static constexpr int VERDE = 2;
    // What a letter newly seen orange, and a position newly seen green, earn.
    static constexpr int PUNTOS_NARANJA = 100;
    static constexpr int PUNTOS_VERDE = 150;
    // The current row's text for a position with nothing known yet.
    static constexpr char DESCONOCIDA = '-';

    // One tile of a guessed row: the letter (lower case), its colour and what it earned.
    struct Casilla {
        char letra;
        int color;
        int puntos;
    };
    // One tile of the current row: its position, letter and colour (green or orange).
    struct CasillaActual {
        int posicion;
        char letra;
        int color;
    };
    // What an orange joker shows: the letter, the position it belongs at, the slot it is shown in.
    struct ComodinNaranja {
        char letra;
        int origen;
        int hueco;
    };

    // ---- the colour of a letter, counted over exactly the five positions of a word

    // How often `palabra` holds the letter.
    static int obtenerNumLetrasPalabra(const std::string& palabra, char letra);
    // How often `palabra` holds the letter where `actual` holds the same letter as `palabra`.
    static int obtenerNumLetrasPalabraBienPuestas(const std::string& palabra, char letra, const std::string& actual);
    // How often `palabra` holds the letter before the position.
    static int letraYaPuesta(const std::string& palabra, char letra, int posicion);
    // The colour of the guessed `letra` at `posicion` of the guess `palabra` against the word
    // to guess: VERDE when the word has it there; otherwise NARANJA while the word has more of
    // it than `actual` has in their right places and than the guess has before this position;
    // else GRIS. `actual` is the word on the input line, which the board sets to the guess
    // before it colours a row. Bytes are compared as they are.
    static int colorLetra(const std::string& palabra, const std::string& palabraBuena, char letra, int posicion,
                          const std::string& actual);
    // Whether the letter is in the text; A to Z count as lower case on both sides, any other
    // byte must match exactly. An empty text holds nothing.
    static bool existeLetraEnString(char letra, const std::string& texto);
    // A to Z made lower case; any other byte unchanged.
    static char minuscula(char c);
    // Exactly five letters a to z: the only words a board plays, shows or takes as a target.
    static bool esPalabraDeJuego(const std::string& palabra);
    // A pattern of exactly five characters: a shorter one is filled with DESCONOCIDA, a longer
    // one cut.
    static std::string normalizarPatron(const std::string& patron);

    // ---- the state of the word

    PalabraEnJuego() = default;
    virtual ~PalabraEnJuego() = default;

    // The word to guess, five lower-case letters (each board sets it).
    std::string palabraBuena;
    // The letters of the word already scored on this word (green or orange), or shown by a
    // hint or a joker: a set, each letter at most once.
    std::string letrasNaranjasVerdes;
    // The starred position has been uncovered, by either player or by a hint: no joker can be
    // won on this word any more.
    bool miComodinDescubierto = false;
    // The starred position, 1 to 4.
    int posComodin = 2;
    // The local player uncovered the starred position and the joker is still to be drawn.
    bool comodinConseguido = false;
    // The current row: at each position the letter known to be there, or shown there by a
    // joker, else DESCONOCIDA.
    std::string mediaPal;
    // The letters the orange joker placed in the current row, at the slot they are shown in.
    std::string mediaPalNaranja;

    // Whether position 1 to 4 is known to be green (found, hinted, given by a green joker, or
    // given to the opponent by theirs). False for any other position.
    bool verdePuesto(int posicion) const;
    // Marks position 1 to 4 as known green; any other position is ignored.
    void ponerVerde(int posicion);
    // How many of positions 1 to 4 are known green.
    int numVerdesPuestos() const;
    // Adds the letter to the set when it is not there yet; whether it was added.
    bool agregarLetra(char letra);

    // The start of a word: no position known green, both patterns DESCONOCIDA everywhere.
    void reiniciarPalabra();

    // ---- rows

    // Colours and scores a guessed row (an opponent's, the bot's or the player's own) against
    // `objetivo`: a letter newly seen orange joins the set and earns PUNTOS_NARANJA, a position
    // 1 to 4 newly seen green earns PUNTOS_VERDE and its letter joins the set, unless the
    // row earns nothing (`sinPuntos`), green points are off (`usarPuntosVerde` false), or
    // `puntosVerde` (one value per position 1 to 4, not 0 when an earlier turn already gave
    // them) says so. Every green then flags its position and may uncover the star. A guess that
    // is not five bytes, or a target that is not, gives no tiles and changes nothing.
    std::vector<Casilla> puntuarFila(const std::string& palabra, const std::string& objetivo, bool sinPuntos,
                                     const engine::ValueVector& puntosVerde, bool usarPuntosVerde);
    // The tiles of the current row for the patterns (letters join the set; a green tile flags
    // its position, and at the starred position the star is lost: nobody wins it). A letter of
    // the orange pattern shows orange unless the word has that very letter at its slot.
    std::vector<CasillaActual> filaActual(const std::string& mediaPal, const std::string& mediaPalNaranja);
    // Restores the set of a game in progress: the saved letters, the word's first letter, and
    // every letter of an earlier guess that stood at its right place at positions 1 to 4.
    void rellenarLetrasNaranjasVerdes(const std::string& guardadas, const std::string& palabra,
                                      const engine::ValueVector& palabrasPuestas);

    // ---- jokers

    // The green joker shows a letter in its place: refused when positions 1 to 4 are all known.
    bool comodinVerdePermitido() const;
    // The orange joker shows a letter of the word elsewhere: refused when the current row holds
    // four or more letters, when every letter at positions 1 to 4 of the word is in the set
    // already, or when three or more positions are known green.
    bool comodinNaranjaPermitido() const;
    // Uses the green joker: one of the positions not yet known green, drawn from the process
    // generator, becomes known and shows its letter in the current row. The position, or -1
    // (nothing changes) when none is left.
    int usarComodinVerde();
    // Uses the orange joker: a position whose letter is not in the set yet is drawn from the
    // process generator, and its letter is shown in the first free slot of positions 1 to 4
    // that is not its own, and joins the set. Nothing, and no change, when no letter or no
    // slot is left.
    std::optional<ComodinNaranja> usarComodinNaranja();

private:
    // Positions 1 to 4.
    std::array<bool, 4> verdesPuestos_{};
};
