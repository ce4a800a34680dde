/*
 * Checks how the text of a real-time move is read into a kind with its word, position or letter,
 * and how such texts are written. One table drives the reading cases, including near misses that
 * fall back to a plain guess; the second test pins the written texts and reads some of them back.
 */
#include <gtest/gtest.h>

#include <string>

#include "play/boards/MovimientoLive.h"

namespace {

using Tipo = MovimientoLive::Tipo;

// One text and the reading expected of it; what the text does not carry is expected empty or 0.
struct Caso {
    std::string texto;
    Tipo tipo;
    std::string palabra;
    int posicion;
    char letra;
};

// Every kind, and the texts that only look like one: read in order, first match wins, never
// past the end of the text.
TEST(MovimientoLive, EveryTextReadsAsItsKindWithWhatItCarries) {
    // GANADO and RENOVAR still count when other characters follow the name, but the word is taken
    // only from after the name with its equals sign, so "RENOVARx RENOVAR=cesta" gives cesta. An
    // orange joker carries one plain letter in lower case: Rx gives r, and a two-byte UTF-8 letter
    // gives 0.
    const Caso casos[] = {
        {"GANADO=barco", Tipo::Ganado, "barco", 0, 0},
        {"GANADO=", Tipo::Ganado, "", 0, 0},
        {"GANADO", Tipo::Ganado, "", 0, 0},
        {"GANADOxbarco", Tipo::Ganado, "", 0, 0},
        {"GANADO=barcos", Tipo::Ganado, "barcos", 0, 0},
        {"RENOVAR=cesta", Tipo::Renovar, "cesta", 0, 0},
        {"RENOVAR", Tipo::Renovar, "", 0, 0},
        {"RENOVARx RENOVAR=cesta", Tipo::Renovar, "cesta", 0, 0},
        {"MASTIEMPO", Tipo::MasTiempo, "", 0, 0},
        {"ROBO", Tipo::Robo, "", 0, 0},
        {"COMODIN_VERDE_1", Tipo::ComodinVerde, "", 1, 0},
        {"COMODIN_VERDE_4", Tipo::ComodinVerde, "", 4, 0},
        {"COMODIN_NARANJA_a", Tipo::ComodinNaranja, "", 0, 'a'},
        {"COMODIN_NARANJA_Rx", Tipo::ComodinNaranja, "", 0, 'r'},
        {"COMODIN_NARANJA_", Tipo::ComodinNaranja, "", 0, 0},
        {"COMODIN_NARANJA_\xc3\xb1", Tipo::ComodinNaranja, "", 0, 0},
        {"CTURNO", Tipo::FinTiempo, "", 0, 0},
        {"@@@@@", Tipo::Trampas, "", 0, 0},
        // Only the exact texts are jokers and time-outs; the rest are guesses.
        {"COMODIN_VERDE_0", Tipo::Palabra, "COMODIN_VERDE_0", 0, 0},
        {"COMODIN_VERDE_5", Tipo::Palabra, "COMODIN_VERDE_5", 0, 0},
        {"COMODIN_VERDE_12", Tipo::Palabra, "COMODIN_VERDE_12", 0, 0},
        {"MASTIEMPOS", Tipo::Palabra, "MASTIEMPOS", 0, 0},
        {"ctruno", Tipo::Palabra, "ctruno", 0, 0},
        {"ganado=barco", Tipo::Palabra, "ganado=barco", 0, 0},
        {"casas", Tipo::Palabra, "casas", 0, 0},
        {"", Tipo::Palabra, "", 0, 0},
    };
    for (const Caso& caso : casos) {
        // Puts the text in the failure message, since the checks go on to the next case after a
        // failure.
        SCOPED_TRACE(caso.texto);
        const MovimientoLive leido = MovimientoLive::leer(caso.texto);
        EXPECT_EQ(leido.tipo, caso.tipo);
        EXPECT_EQ(leido.palabra, caso.palabra);
        EXPECT_EQ(leido.posicion, caso.posicion);
        EXPECT_EQ(leido.letra, caso.letra);
    }
}

TEST(MovimientoLive, TheTextsWrittenReadBack) {
    // The literals matter: a round trip alone would still pass if writer and reader changed
    // together.
    EXPECT_EQ(MovimientoLive::ganado("barco"), "GANADO=barco");
    EXPECT_EQ(MovimientoLive::renovar("cesta"), "RENOVAR=cesta");
    EXPECT_EQ(MovimientoLive::comodinVerde(3), "COMODIN_VERDE_3");
    EXPECT_EQ(MovimientoLive::comodinNaranja('r'), "COMODIN_NARANJA_r");
    EXPECT_EQ(MovimientoLive::leer(MovimientoLive::ganado("barco")).palabra, "barco");
    EXPECT_EQ(MovimientoLive::leer(MovimientoLive::comodinVerde(2)).posicion, 2);
    EXPECT_EQ(MovimientoLive::leer(MovimientoLive::comodinNaranja('q')).letra, 'q');
}

}  // namespace
