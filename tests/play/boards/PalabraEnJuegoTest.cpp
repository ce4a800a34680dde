#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/base/Random.h"
#include "play/boards/PalabraEnJuego.h"

namespace {

using Colores = std::vector<int>;
constexpr int G = PalabraEnJuego::GRIS;
constexpr int N = PalabraEnJuego::NARANJA;
constexpr int V = PalabraEnJuego::VERDE;

// A word as a board starts it: the first letter is given, so it is in the set from the start.
PalabraEnJuego palabraNueva(const std::string& objetivo, int posComodin = 2) {
    PalabraEnJuego palabra;
    palabra.palabraBuena = objetivo;
    palabra.posComodin = posComodin;
    palabra.reiniciarPalabra();
    palabra.agregarLetra(objetivo[0]);
    return palabra;
}

Colores colores(const std::vector<PalabraEnJuego::Casilla>& fila) {
    Colores salida;
    for (const auto& casilla : fila) salida.push_back(casilla.color);
    return salida;
}

int total(const std::vector<PalabraEnJuego::Casilla>& fila) {
    int suma = 0;
    for (const auto& casilla : fila) suma += casilla.puntos;
    return suma;
}

const engine::ValueVector kSinVerdesDados = {"0", "0", "0", "0"};

struct CasoColor {
    const char* palabra;
    const char* intento;
    Colores esperado;
};

TEST(PalabraEnJuego, ColoursOfGuessesWithRepeatedLetters) {
    const std::vector<CasoColor> casos = {
        {"perro", "error", {N, N, V, N, G}},
        // Greens later in the guess count against the copies, earlier letters count whatever
        // their colour: both a's before the green one are orange.
        {"barra", "arara", {N, N, N, V, V}},
        {"casas", "sacas", {N, V, N, V, V}},
        // Every copy placed green: the others are grey.
        {"perro", "rrrrr", {G, G, V, V, G}},
        {"tacos", "aaaaa", {G, V, G, G, G}},
        // Two copies in the word, two before: the third r is grey unless it is green.
        {"perro", "rrxxx", {N, N, G, G, G}},
        {"perro", "rrrxx", {N, N, V, G, G}},
        {"sacos", "oasis", {N, V, N, G, V}},
        {"perro", "perro", {V, V, V, V, V}},
        {"perro", "mundi", {G, G, G, G, G}},
    };
    for (const CasoColor& caso : casos) {
        PalabraEnJuego palabra = palabraNueva(caso.palabra);
        EXPECT_EQ(colores(palabra.puntuarFila(caso.intento, caso.palabra, true, kSinVerdesDados, true)), caso.esperado)
            << caso.palabra << " / " << caso.intento;
        Colores porLetra;
        for (int i = 0; i < 5; ++i)
            porLetra.push_back(
                PalabraEnJuego::colorLetra(caso.intento, caso.palabra, caso.intento[i], i, caso.intento));
        EXPECT_EQ(porLetra, caso.esperado) << caso.palabra << " / " << caso.intento;
    }
}

TEST(PalabraEnJuego, TheGreenCountComesFromTheWordOnTheInputLine) {
    // Against an input line that does not hold the guess, its greens are not counted.
    EXPECT_EQ(PalabraEnJuego::colorLetra("rrrxx", "perro", 'r', 0, "rrrxx"), N);
    EXPECT_EQ(PalabraEnJuego::colorLetra("rrrrr", "perro", 'r', 0, "rrrrr"), G);
    EXPECT_EQ(PalabraEnJuego::colorLetra("rrrrr", "perro", 'r', 0, ""), N);
}

struct CasoPuntos {
    const char* palabra;
    const char* intento;
    int puntos;
    const char* conjunto;  // the set afterwards
};

TEST(PalabraEnJuego, ARowFromAFreshWordEarnsItsNewLetters) {
    const std::vector<CasoPuntos> casos = {
        // +100 a, +100 r, nothing for the second orange a, +150 r at 3, +150 a at 4.
        {"barra", "arara", 500, "bar"},
        {"perro", "error", 450, "pero"},
        // The orange c earns nothing: the first letter is in the set already.
        {"casas", "sacas", 550, "csa"},
        // The right first letter is green but earns nothing.
        {"perro", "perla", 300, "per"},
        {"perro", "perro", 600, "pero"},
        {"perro", "mundi", 0, "p"},
    };
    for (const CasoPuntos& caso : casos) {
        PalabraEnJuego palabra = palabraNueva(caso.palabra);
        auto fila = palabra.puntuarFila(caso.intento, caso.palabra, false, kSinVerdesDados, true);
        EXPECT_EQ(total(fila), caso.puntos) << caso.palabra << " / " << caso.intento;
        EXPECT_EQ(palabra.letrasNaranjasVerdes, caso.conjunto) << caso.palabra << " / " << caso.intento;
    }
}

TEST(PalabraEnJuego, PointsPerLetterAreWhatTheRowShows) {
    PalabraEnJuego palabra = palabraNueva("barra");
    auto fila = palabra.puntuarFila("arara", "barra", false, kSinVerdesDados, true);
    std::vector<int> puntos;
    for (const auto& casilla : fila) puntos.push_back(casilla.puntos);
    EXPECT_EQ(puntos, (std::vector<int>{100, 100, 0, 150, 150}));
    EXPECT_EQ(fila[3].letra, 'r');
}

TEST(PalabraEnJuego, AGreenEarnsOnlyAtAPositionNotKnownYet) {
    // Flagged by a hint or a joker.
    PalabraEnJuego flagged = palabraNueva("perro");
    flagged.ponerVerde(2);
    EXPECT_EQ(total(flagged.puntuarFila("perla", "perro", false, kSinVerdesDados, true)), 150);

    // Given by an earlier turn (the turn-based record's puntosVerde, position 2 = element 1).
    PalabraEnJuego dado = palabraNueva("perro");
    EXPECT_EQ(total(dado.puntuarFila("perla", "perro", false, {"0", "1", "0", "0"}, true)), 150);
    EXPECT_TRUE(dado.verdePuesto(2)) << "a green flags its position even when it earns nothing";

    // Green points off: oranges still earn.
    PalabraEnJuego apagado = palabraNueva("perro");
    EXPECT_EQ(total(apagado.puntuarFila("perla", "perro", false, kSinVerdesDados, false)), 0);
    EXPECT_EQ(total(apagado.puntuarFila("error", "perro", false, kSinVerdesDados, false)), 300);

    // An earlier row of the same word.
    PalabraEnJuego repetida = palabraNueva("perro");
    repetida.puntuarFila("perla", "perro", false, kSinVerdesDados, true);
    EXPECT_EQ(total(repetida.puntuarFila("perla", "perro", false, kSinVerdesDados, true)), 0);
}

TEST(PalabraEnJuego, AnOrangeLetterEarnsOnceAndItsGreenLater) {
    PalabraEnJuego palabra = palabraNueva("perro");
    EXPECT_EQ(total(palabra.puntuarFila("mosca", "perro", false, kSinVerdesDados, true)), 100);
    // o orange again, in another row: nothing.
    EXPECT_EQ(total(palabra.puntuarFila("lobos", "perro", false, kSinVerdesDados, true)), 0);
    // The same letter now green at a position not flagged yet: its 150.
    EXPECT_EQ(total(palabra.puntuarFila("tacho", "perro", false, kSinVerdesDados, true)), 150);
}

TEST(PalabraEnJuego, TheOpponentsRowsEarnNothingButTeachEverything) {
    PalabraEnJuego palabra = palabraNueva("perro", 2);
    auto fila = palabra.puntuarFila("error", "perro", true, kSinVerdesDados, true);
    EXPECT_EQ(total(fila), 0);
    EXPECT_EQ(palabra.letrasNaranjasVerdes, "pero");
    EXPECT_TRUE(palabra.verdePuesto(2));
    EXPECT_TRUE(palabra.miComodinDescubierto);
    // Then my own guess of those letters earns nothing more.
    EXPECT_EQ(total(palabra.puntuarFila("error", "perro", false, kSinVerdesDados, true)), 0);
}

TEST(PalabraEnJuego, TheStarIsWonOnceByTheFirstGreenAtItsPosition) {
    PalabraEnJuego palabra = palabraNueva("perro", 3);
    palabra.puntuarFila("error", "perro", false, kSinVerdesDados, true);
    EXPECT_FALSE(palabra.miComodinDescubierto) << "green at 2 only";
    palabra.puntuarFila("carro", "perro", false, kSinVerdesDados, true);
    EXPECT_TRUE(palabra.miComodinDescubierto);
    EXPECT_TRUE(palabra.comodinConseguido);
    palabra.comodinConseguido = false;  // the board drew the joker
    palabra.puntuarFila("perro", "perro", false, kSinVerdesDados, true);
    EXPECT_FALSE(palabra.comodinConseguido) << "a later green at the star wins nothing again";
}

TEST(PalabraEnJuego, TheCurrentRowShowsWhatIsKnownAndLosesTheStar) {
    PalabraEnJuego palabra = palabraNueva("perro", 2);
    auto fila = palabra.filaActual("pe---", "");
    ASSERT_EQ(fila.size(), 2u);
    EXPECT_EQ(fila[1].posicion, 1);
    EXPECT_EQ(fila[1].color, V);
    EXPECT_TRUE(palabra.verdePuesto(1));
    EXPECT_FALSE(palabra.miComodinDescubierto);
    EXPECT_EQ(palabra.letrasNaranjasVerdes, "pe");

    // A letter of the orange joker stands orange at a slot that is not its own, and flags
    // nothing; where the word has that very letter it is green.
    PalabraEnJuego naranja = palabraNueva("perro", 2);
    auto tiles = naranja.filaActual("po-r-", "-o-r-");
    ASSERT_EQ(tiles.size(), 3u);
    EXPECT_EQ(tiles[1].color, N);
    EXPECT_EQ(tiles[2].color, V);
    EXPECT_FALSE(naranja.verdePuesto(1));
    EXPECT_TRUE(naranja.verdePuesto(3));

    // The starred position shown by a hint or a joker: the star is lost and nobody wins it.
    PalabraEnJuego estrella = palabraNueva("perro", 2);
    estrella.comodinConseguido = true;
    estrella.filaActual("per--", "");
    EXPECT_TRUE(estrella.miComodinDescubierto);
    EXPECT_FALSE(estrella.comodinConseguido);
}

TEST(PalabraEnJuego, TheSetOfAGameInProgressIsRebuiltFromTheRecord) {
    PalabraEnJuego palabra;
    palabra.rellenarLetrasNaranjasVerdes("xo", "perro", {"parra", "puros", 7});
    // The saved letters, the first letter, then the letters of earlier guesses at their own
    // place at positions 1 to 4 (r at 2 of parra); nothing twice.
    EXPECT_EQ(palabra.letrasNaranjasVerdes, "xopr");
}

TEST(PalabraEnJuego, LettersAreFoldedOnlyFromAToZ) {
    EXPECT_TRUE(PalabraEnJuego::existeLetraEnString('A', "xa"));
    EXPECT_TRUE(PalabraEnJuego::existeLetraEnString('a', "XA"));
    EXPECT_TRUE(PalabraEnJuego::existeLetraEnString('\xC3', "n\xC3\xB1"));
    EXPECT_FALSE(PalabraEnJuego::existeLetraEnString('a', ""));
    EXPECT_FALSE(PalabraEnJuego::existeLetraEnString('\xE3', "\xC3"));

    EXPECT_TRUE(PalabraEnJuego::esPalabraDeJuego("perro"));
    for (const char* mala : {"Perro", "perr", "perros", "", "per-o", "per\xC3\xB1"})
        EXPECT_FALSE(PalabraEnJuego::esPalabraDeJuego(mala)) << mala;

    EXPECT_EQ(PalabraEnJuego::normalizarPatron(""), "-----");
    EXPECT_EQ(PalabraEnJuego::normalizarPatron("ab"), "ab---");
    EXPECT_EQ(PalabraEnJuego::normalizarPatron("abcdefg"), "abcde");
}

TEST(PalabraEnJuego, RowsOfTheWrongLengthChangeNothing) {
    PalabraEnJuego palabra = palabraNueva("perro");
    EXPECT_TRUE(palabra.puntuarFila("perr", "perro", false, kSinVerdesDados, true).empty());
    EXPECT_TRUE(palabra.puntuarFila("perros", "perro", false, kSinVerdesDados, true).empty());
    EXPECT_TRUE(palabra.puntuarFila("perro", "per", false, kSinVerdesDados, true).empty());
    EXPECT_EQ(palabra.letrasNaranjasVerdes, "p");
    EXPECT_EQ(palabra.numVerdesPuestos(), 0);
    // A short current row shows what it holds, and the counts never read past a short word.
    EXPECT_EQ(palabra.filaActual("p", "").size(), 1u);
    EXPECT_EQ(PalabraEnJuego::colorLetra("pe", "pe", 'e', 4, "pe"), G);
}

TEST(PalabraEnJuego, TheJokerChecks) {
    PalabraEnJuego verde = palabraNueva("perro");
    EXPECT_TRUE(verde.comodinVerdePermitido());
    for (int p = 1; p <= 4; ++p) verde.ponerVerde(p);
    EXPECT_FALSE(verde.comodinVerdePermitido());

    struct Caso {
        const char* mediaPal;
        const char* conjunto;
        std::vector<int> verdes;
        bool permitido;
    };
    const std::vector<Caso> casos = {
        {"p----", "p", {}, true},
        {"perr-", "per", {1, 2}, false},    // four letters in the current row
        {"p----", "pero", {}, false},       // every letter at positions 1 to 4 is scored
        {"p----", "pe", {1, 2, 3}, false},  // three positions green
        {"p-r--", "pr", {2}, true},
        // Only the first letter is unscored: it is never shown by the joker, so refused.
        {"-----", "ero", {}, false},
    };
    for (const Caso& caso : casos) {
        PalabraEnJuego palabra = palabraNueva("perro");
        palabra.mediaPal = caso.mediaPal;
        palabra.letrasNaranjasVerdes = caso.conjunto;
        for (int p : caso.verdes) palabra.ponerVerde(p);
        EXPECT_EQ(palabra.comodinNaranjaPermitido(), caso.permitido) << caso.mediaPal << " " << caso.conjunto;
    }
}

TEST(PalabraEnJuego, TheGreenJokerDrawsOnlyAmongUnknownPositions) {
    for (unsigned int semilla = 1; semilla <= 40; ++semilla) {
        engine::Random::seed(semilla);
        PalabraEnJuego palabra = palabraNueva("perro");
        palabra.mediaPal = "p----";
        for (int p : {1, 2, 4}) palabra.ponerVerde(p);
        ASSERT_EQ(palabra.usarComodinVerde(), 3);
        EXPECT_TRUE(palabra.verdePuesto(3));
        EXPECT_EQ(palabra.mediaPal, "p--r-");
    }
    PalabraEnJuego llena = palabraNueva("perro");
    for (int p = 1; p <= 4; ++p) llena.ponerVerde(p);
    llena.mediaPal = "p----";
    EXPECT_EQ(llena.usarComodinVerde(), -1);
    EXPECT_EQ(llena.mediaPal, "p----");
}

TEST(PalabraEnJuego, TheOrangeJokerShowsAnUnscoredLetterInAFreeSlot) {
    for (unsigned int semilla = 1; semilla <= 40; ++semilla) {
        engine::Random::seed(semilla);
        PalabraEnJuego palabra = palabraNueva("perro");
        palabra.letrasNaranjasVerdes = "per";
        palabra.mediaPal = "p----";
        auto comodin = palabra.usarComodinNaranja();
        ASSERT_TRUE(comodin);
        EXPECT_EQ(comodin->letra, 'o');
        EXPECT_EQ(comodin->origen, 4);
        EXPECT_EQ(comodin->hueco, 1);
        EXPECT_EQ(palabra.mediaPal, "po---");
        EXPECT_EQ(palabra.mediaPalNaranja, "-o---");
        EXPECT_EQ(palabra.letrasNaranjasVerdes, "pero");
    }
}

TEST(PalabraEnJuego, TheOrangeJokerIsRefusedWhenNoLetterCanBeShown) {
    // Nothing left unscored at positions 1 to 4.
    PalabraEnJuego nada = palabraNueva("perro");
    nada.letrasNaranjasVerdes = "pero";
    nada.mediaPal = "p----";
    EXPECT_FALSE(nada.usarComodinNaranja());
    EXPECT_EQ(nada.mediaPal, "p----");

    // The only unscored letter (o, at 4) has no free slot but its own place.
    PalabraEnJuego sinHueco = palabraNueva("perro");
    sinHueco.letrasNaranjasVerdes = "per";
    sinHueco.mediaPal = "-err-";
    sinHueco.mediaPalNaranja = "-----";
    EXPECT_FALSE(sinHueco.usarComodinNaranja());
    EXPECT_EQ(sinHueco.mediaPal, "-err-");
    EXPECT_EQ(sinHueco.letrasNaranjasVerdes, "per");

    // A pattern too short for the slots is read as unknown there.
    PalabraEnJuego corto = palabraNueva("perro");
    corto.letrasNaranjasVerdes = "per";
    corto.mediaPal = "p";
    auto comodin = corto.usarComodinNaranja();
    ASSERT_TRUE(comodin);
    EXPECT_EQ(corto.mediaPal, "po---");
}

}  // namespace
