#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/dictionary/Diccionario.h"
#include "platform/engine/base/Random.h"
#include "play/boards/JugadorAuto.h"
#include "play/boards/PalabraEnJuego.h"
#include "support/app/ScreenTest.h"

namespace torvi_test {
namespace {

// The bot over the real word data.
class JugadorAutoTest : public ScreenTest {
protected:
    static PalabraEnJuego palabra(const std::string& buena, const std::string& mediaPal, int posComodin = 2) {
        PalabraEnJuego saber;
        saber.palabraBuena = buena;
        saber.posComodin = posComodin;
        saber.reiniciarPalabra();
        saber.mediaPal = mediaPal;
        return saber;
    }
};

TEST_F(JugadorAutoTest, ThePrefixIsTheFirstLetterAndTheCurrentRowsLettersInPositionOrder) {
    struct Caso {
        const char* mediaPal;
        const char* prefijo;
    };
    // "b-c--": an orange joker's c in slot 2 goes into the prefix in that slot's order.
    for (const Caso& caso : {Caso{"-----", "b"}, Caso{"b----", "b"}, Caso{"ba---", "ba"}, Caso{"b-c--", "bc"},
                             Caso{"bar-a", "bara"}, Caso{"barca", "barca"}}) {
        EXPECT_EQ(JugadorAuto::prefijo(palabra("barca", caso.mediaPal)), caso.prefijo) << caso.mediaPal;
    }
}

TEST_F(JugadorAutoTest, GuessesFitWhatIsKnownAndNeverRepeat) {
    PalabraEnJuego saber = palabra("barca", "b----");
    saber.ponerVerde(1);
    engine::ValueVector jugadas;
    std::set<std::string> vistas;
    for (int vez = 0; vez < 12; ++vez) {
        const std::string intento = JugadorAuto::elegir(saber, jugadas, "es");
        ASSERT_NE(intento, JugadorAuto::NINGUNA);
        EXPECT_EQ(intento[0], 'b') << intento;
        EXPECT_EQ(intento[1], 'a') << intento << ": position 1 is known green";
        EXPECT_TRUE(vistas.insert(intento).second) << intento << " was played already";
        EXPECT_TRUE(Diccionario::getInstance()->existePalabra(intento, "es")) << intento;
        jugadas.emplace_back(intento);
    }
    // Every green known narrows the choice down to the word itself.
    for (int p = 2; p <= 4; ++p) saber.ponerVerde(p);
    EXPECT_EQ(JugadorAuto::elegir(saber, jugadas, "es"), "barca");
    // A language without bot words: none fits.
    EXPECT_EQ(JugadorAuto::elegir(saber, {}, "xx"), JugadorAuto::NINGUNA);
}

TEST_F(JugadorAutoTest, AGuessIsScoredForTheBotOverTheGuessItself) {
    // Word barca, nothing known, the bot's "aaaaa": the a's at 1 and 4 are green (300), the
    // others grey (the first a is not orange: the greens of the guess count).
    PalabraEnJuego saber = palabra("barca", "-----", 4);
    EXPECT_EQ(JugadorAuto::puntuar(saber, "aaaaa", {"0", "0", "0", "0"}), 300);
    EXPECT_TRUE(saber.verdePuesto(1));
    EXPECT_TRUE(saber.verdePuesto(4));
    EXPECT_FALSE(saber.verdePuesto(2));
    EXPECT_EQ(saber.letrasNaranjasVerdes, "a");
    EXPECT_TRUE(saber.miComodinDescubierto) << "the star at 4 is gone for the player";
    EXPECT_FALSE(saber.comodinConseguido) << "and won by nobody";
    // The same letters again earn nothing.
    EXPECT_EQ(JugadorAuto::puntuar(saber, "aaaaa", {"0", "0", "0", "0"}), 0);
    // An orange letter new to the set earns 100, once.
    EXPECT_EQ(JugadorAuto::puntuar(saber, "cesta", {"0", "0", "0", "0"}), 100);
}

TEST_F(JugadorAutoTest, TheWaitIsAWholeNumberOfSecondsFromFiveToFourteen) {
    std::set<int> vistas;
    for (int vez = 0; vez < 400; ++vez) {
        const int espera = JugadorAuto::retraso();
        ASSERT_GE(espera, 5);
        ASSERT_LE(espera, 14);
        vistas.insert(espera);
    }
    EXPECT_EQ(vistas.size(), 10u);
}

TEST_F(JugadorAutoTest, AReplacementWordIsNeitherPlayedNorTheOldOne) {
    const engine::ValueVector jugadas = {engine::Value("perla"), engine::Value("cesta")};
    for (unsigned int semilla = 1; semilla <= 5; ++semilla) {
        engine::Random::seed(semilla);
        const std::string nueva = JugadorAuto::palabraRenovada(jugadas, "perro", "es");
        EXPECT_TRUE(PalabraEnJuego::esPalabraDeJuego(nueva)) << nueva;
        EXPECT_NE(nueva, "perro");
        EXPECT_NE(nueva, "perla");
        EXPECT_NE(nueva, "cesta");
    }
    // No word at all: the draws end, and the old word is kept.
    EXPECT_EQ(JugadorAuto::palabraRenovada(jugadas, "perro", "xx"), "");
}

}  // namespace
}  // namespace torvi_test
