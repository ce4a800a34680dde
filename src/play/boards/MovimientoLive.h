#pragma once

#include <string>

// A move of a real-time game, as event 4 carries it from one board to the other: its texts,
// written and read. A text is read byte by byte and matched against the kinds in the order
// below, the first match deciding; any other text is the other player's guess. Reading never
// looks past the end of the text: a move that lacks its word or letter is read with an empty
// one, which the board then refuses.
struct MovimientoLive {
    enum class Tipo {
        Ganado,          // "GANADO=" and the next word: the sender solved the word
        Renovar,         // "RENOVAR=" and the new word: the word was replaced after 20 turns
        MasTiempo,       // "MASTIEMPO": 30 s more on the running turn
        Robo,            // "ROBO": the receiver's points of the word go to the sender
        ComodinVerde,    // "COMODIN_VERDE_1" to "COMODIN_VERDE_4": that position is known green
        ComodinNaranja,  // "COMODIN_NARANJA_" and the letter the joker showed
        FinTiempo,       // "CTURNO": the sender's time ran out
        Trampas,         // "@@@@@": the sender's app went to the background during its turn
        Palabra,         // anything else: the sender's guess, as typed
    };

    static constexpr const char* GANADO = "GANADO";
    static constexpr const char* RENOVAR = "RENOVAR";
    static constexpr const char* MAS_TIEMPO = "MASTIEMPO";
    static constexpr const char* ROBO = "ROBO";
    static constexpr const char* COMODIN_VERDE = "COMODIN_VERDE_";
    static constexpr const char* COMODIN_NARANJA = "COMODIN_NARANJA_";
    static constexpr const char* FIN_TIEMPO = "CTURNO";
    static constexpr const char* TRAMPAS = "@@@@@";

    Tipo tipo = Tipo::Palabra;
    // Ganado and Renovar: the word after the first "GANADO=" or "RENOVAR=" ("" when there is
    // none); Palabra: the whole text.
    std::string palabra;
    // ComodinVerde: the position, 1 to 4.
    int posicion = 0;
    // ComodinNaranja: the letter, a to z (A to Z lowered); 0 when the text holds none.
    char letra = 0;

    static MovimientoLive leer(const std::string& texto);

    static std::string ganado(const std::string& siguiente);
    static std::string renovar(const std::string& nueva);
    static std::string comodinVerde(int posicion);
    static std::string comodinNaranja(char letra);
};
