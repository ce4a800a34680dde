/*
 * Plays whole turns of a board against the bot on simulated time and checks what the player would
 * see, what goes to the server and which screen follows. abrirAuto builds the game record and
 * opens the board on it; from there enviarPalabra plays the player's turn and esperarBot runs
 * frames until the bot's turn is over. The word request that ends a round is answered by hand
 * through http(), or in the last test by an in-process server. The bot draws from the process-wide
 * generator, so a test whose outcome depends on those draws seeds it before opening the board.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "core/dictionary/Diccionario.h"
#include "core/records/PartidaLive.h"
#include "core/store/BDLocal.h"
#include "core/util/Utilidades.h"
#include "lobby/PantallaPrincipal.h"
#include "platform/engine/2d/Label.h"
#include "platform/engine/2d/Sprite.h"
#include "platform/engine/base/Random.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/ui/ListView.h"
#include "play/boards/EntornoTablero.h"
#include "play/boards/PantallaTableroAuto.h"
#include "play/boards/ServidorEnProceso.h"
#include "play/boards/TableroEnPantalla.h"
#include "play/rounds/PantallaPartidaAuto.h"
#include "support/Frames.h"
#include "support/SceneDriver.h"
#include "support/Shots.h"
#include "support/WidgetDriver.h"

namespace torvi_test {
namespace {

using Textos = std::vector<std::string>;

// A game against the bot "Lucia" (id 4) in Spanish, over the real word data.
class TableroAutoTest : public EntornoTablero {
protected:
    // The state a board opens in. The defaults are the plainest game: the player begins round 1 of
    // a Spanish game with no jokers, so a test sets just the fields it is about.
    struct Apertura {
        std::string palabra = "barca";
        // Index into the word with the first letter as 0, so 2 puts the star on the "r" of barca.
        int posComodin = 2;
        bool empiezoYo = true;
        int ronda = 1;
        // How many the player holds of each of the four kinds of joker, not the total.
        int comodines = 0;
        std::string idioma = "es";
    };

    // Opens a board on a fresh record and returns it. The pointer is good only while that board is
    // on screen: opening another board, or letting the game move on, replaces it.
    PantallaTableroAuto* abrirAuto(const Apertura& apertura) {
        auto* partida = new PartidaLive();
        // The text is joined without escaping, so palabra and idioma must be plain letters. The
        // idUsuario here is the opponent's; it comes back as idJugador2 in the requests.
        const std::string texto = R"({"idUsuario":4,"nombre":"Lucia","idFB":"","palabra":")" + apertura.palabra +
                                  R"(","idioma":")" + apertura.idioma + R"(","posComodin":)" +
                                  std::to_string(apertura.posComodin) + "}";
        partida->deserializeDeOtroJugador(texto.c_str());
        // The text above carries no round, turn or jokers, so they are set on the record itself,
        // and before createScene, because the board starts its first turn from them.
        partida->setRonda(apertura.ronda);
        partida->setMiTurno(apertura.empiezoYo ? 1 : 0);
        partida->numComodinTiempo = partida->numComodinVerde = partida->numComodinNaranja = partida->numComodinRobo =
            apertura.comodines;
        auto* tablero = open<PantallaTableroAuto>(PantallaTableroAuto::createScene(partida));
        // Gives up the reference from new. The board keeps the record alive from here on, which is
        // why the tests reach it through getPartida().
        partida->release();
        return tablero;
    }
    // An overload and not a default argument: GCC and Clang refuse Apertura{} as a default
    // argument here, since the nested struct's member initializers cannot be used until the
    // enclosing class is complete.
    PantallaTableroAuto* abrirAuto() { return abrirAuto(Apertura{}); }

    // The words of the guessed rows, in order (the current row left out).
    static Textos filasDe(PantallaTableroAuto* tablero) {
        Textos palabras;
        // A row reads as the word, a colon and the rest, and only the word is kept. A row without
        // a colon would be kept whole, as find then returns npos.
        for (const std::string& fila : filasJugadas(tablero)) palabras.push_back(fila.substr(0, fila.find(':')));
        return palabras;
    }
    // Runs frames until the bot has played (its turn is over), at most `segundos`.
    static double esperarBot(PantallaTableroAuto* tablero, double segundos = 15) {
        // Returns the simulated seconds spent, added up frame by frame. It is 0 if the turn is
        // already the player's or the word is closed. Running into the limit is not reported, so
        // callers check esMiTurno() or palabraCerrada themselves. The default of 15 lies just
        // above the longest wait expected of the bot, 14 s.
        double pasado = 0;
        while (!tablero->esMiTurno() && !tablero->palabraCerrada && pasado < segundos) {
            frames(1);
            pasado += kFrameStep;
        }
        return pasado;
    }
};

// Words of the dictionary the player tries, none of them the words played here.
const Textos kIntentos = {"cesta", "mundo", "piano", "silla", "verde", "poner", "mosca", "perro",
                          "error", "perla", "calle", "campo", "dulce", "fuego", "grito", "huevo",
                          "libro", "nieve", "noche", "playa", "queso", "torre"};

// Each pass of the loop is one turn of the bot and, unless it solved the word, one of the player.
// What the bot could know is noted before its turn and its guess is then held against that.
TEST_F(TableroAutoTest, TheBotGuessesWhatFitsInItsTimeUntilItSolvesTheWord) {
    engine::Random::seed(7);
    Apertura apertura;
    apertura.empiezoYo = false;
    PantallaTableroAuto* tablero = abrirAuto(apertura);
    ASSERT_NE(tablero, nullptr);
    EXPECT_TRUE(muestra("le_toca_jugar"));
    EXPECT_TRUE(findLabelByText(Utilidades::obtenerCadenaIdioma("pensando", "Lucia")));
    EXPECT_FALSE(tablero->capaTeclado->isVisible());

    // Holds the words of both sides, so the bot repeating one of the player's words fails just as
    // repeating its own does.
    std::set<std::string> jugadas;
    std::size_t intento = 0;
    int turnosBot = 0;
    while (!tablero->palabraCerrada && turnosBot < 15) {
        // The bot's turn: what the board knows as it begins.
        std::string prefijo(1, tablero->palabraBuena[0]);
        // Unknown letters are skipped, not kept as gaps: a row with nothing but the "r" of barca
        // filled in at 2 would give "br". The first letter is always known.
        for (std::size_t i = 1; i < 5; ++i)
            if (tablero->mediaPal[i] != '-') prefijo += tablero->mediaPal[i];
        bool verdes[5] = {};
        // Copied before the wait because the bot's own guess can turn more positions green, and it
        // must not be judged by those. Entry 0 stays unused.
        for (int p = 1; p <= 4; ++p) verdes[p] = tablero->verdePuesto(p);
        const int filas = tablero->numPalabrasPuestas;
        const double espera = esperarBot(tablero);
        ++turnosBot;
        // Whole seconds, from 5 to 14 (within a frame, as the frames fall).
        const double segundos = std::round(espera);
        EXPECT_NEAR(espera, segundos, 1.5 * kFrameStep);
        EXPECT_GE(segundos, 5);
        EXPECT_LE(segundos, 14);
        ASSERT_EQ(tablero->numPalabrasPuestas, filas + 1) << "every guess of the bot is a word here";
        const std::string palabra = filasDe(tablero).back();
        // rfind with position 0 can match only at the start, so this is a "begins with" check.
        EXPECT_EQ(palabra.rfind(prefijo, 0), 0u) << palabra << " does not begin with " << prefijo;
        for (std::size_t p = 1; p <= 4; ++p) {
            if (!verdes[p]) continue;
            EXPECT_EQ(palabra[p], tablero->palabraBuena[p]) << palabra << " at " << p;
        }
        EXPECT_TRUE(jugadas.insert(palabra).second) << palabra << " was played already";
        if (tablero->palabraCerrada) break;

        // The player's turn: the letters known by now are typed, and a word that is not the
        // solution goes back to the bot.
        EXPECT_TRUE(tablero->capaTeclado->isVisible());
        // One more letter is given every third turn, up to four: the bot began, so the player's
        // turns come at counts 1, 3, 5, 7 and 9, with 1, 2, 2, 3 and 4 letters typed. The fifth is
        // never given.
        EXPECT_EQ(tablero->letrasPuestas.size(), static_cast<std::size_t>(1 + std::min(3, tablero->ronda / 3)))
            << "turn " << tablero->ronda;
        // Stops the test before the next line could index past the end of the list.
        ASSERT_LT(intento, kIntentos.size());
        enviarPalabra(tablero, kIntentos[intento]);
        jugadas.insert(kIntentos[intento++]);
        EXPECT_FALSE(tablero->esMiTurno());
    }
    ASSERT_TRUE(tablero->palabraCerrada) << "the bot solves once every letter is known";
    EXPECT_EQ(filasDe(tablero).back(), "barca");
    EXPECT_EQ(tablero->miTurnoSiguiente, 1) << "the player starts the next round";
    EXPECT_FALSE(tablero->tiempoEnMarcha());
    EXPECT_FALSE(tablero->jugadaBotPendiente());
    PartidaLive* partida = tablero->getPartida();
    // Closing the word adds one entry for each player, the loser included, so the two lists stay
    // the same length.
    EXPECT_EQ(partida->getPuntosPartida2(), std::vector<int>{tablero->puntosActuales2});
    EXPECT_EQ(partida->getPuntosPartida1(), std::vector<int>{tablero->puntosActuales1});
    // The record has already moved on to round 2 while the request checked below still carries
    // round 1, the round just played.
    EXPECT_EQ(partida->getRonda(), 2);

    // A solved board takes no more turns: no cheat report, no keys.
    tablero->mandarDatosTrampas();
    tap(tablero->teclas[0]);
    EXPECT_FALSE(tablero->jugadaBotPendiente());
    EXPECT_TRUE(tablero->letrasPuestas.empty());

    ASSERT_EQ(http().requests().size(), 1u);
    EXPECT_NE(http().last().body.find(R"("accion":"dame_palabra","ronda":1,)"), std::string::npos);
    http().respondToAction("dame_palabra", R"({"correcto":"true","palabra":"cesta"})");
    advance(0.1);
    EXPECT_TRUE(findLabelByText("OUCH!!"));
    EXPECT_TRUE(findByPicture("pop_fail.png"));
    EXPECT_TRUE(findLabelByText(Utilidades::obtenerCadenaIdioma("contrincante_resuelto_palabra", "Lucia")));
    EXPECT_EQ(partida->getPalabras(), Textos{"barca"});
    EXPECT_EQ(partida->getPalabra(), std::string("cesta"));
    // With the 0.1 s above, 2.9 s have passed since the reply and the popup is still up; the next
    // 0.3 s take it past 3 s and the round screen opens.
    advance(2.8);
    EXPECT_EQ(showing<PantallaTableroAuto>(), tablero);
    advance(0.3);
    ASSERT_NE(showing<PantallaPartidaAuto>(), nullptr);
    // The same record object is handed on, not a new one. That also keeps partida usable here
    // after the board has gone.
    EXPECT_EQ(showing<PantallaPartidaAuto>()->getPartida(), partida);
    EXPECT_EQ(partida->getMiTurno(), 1);
}

TEST_F(TableroAutoTest, ASeededBotGameReplaysTheSame) {
    // Every draw of the bot (its wait, its word) comes from the process generator.
    auto partidaDelBot = [this] {
        // Seeding inside the lambda puts both runs at the same starting point; seeded once
        // outside, the second run would go on from wherever the first had left the generator.
        engine::Random::seed(21);
        Apertura apertura;
        apertura.empiezoYo = false;
        PantallaTableroAuto* tablero = abrirAuto(apertura);
        Textos jugadas;
        for (std::size_t turno = 0; turno < 15 && !tablero->palabraCerrada; ++turno) {
            const double espera = esperarBot(tablero);
            // One entry per turn of the bot, such as "7s barca", so a difference in either the
            // wait or the word shows up.
            jugadas.push_back(std::to_string(std::lround(espera)) + "s " + filasDe(tablero).back());
            if (!tablero->palabraCerrada) enviarPalabra(tablero, kIntentos[turno]);
        }
        return jugadas;
    };
    const Textos primera = partidaDelBot();
    // With a single turn the comparison would say little about the draws that follow the first.
    ASSERT_GE(primera.size(), 2u);
    EXPECT_EQ(partidaDelBot(), primera);
}

TEST_F(TableroAutoTest, TheBotSolvingItsFirstGuessOfAWordItBeganEarnsWhatThePlayerWould) {
    // Two words of the Dutch bot list begin with x: some seed makes the bot's first pick the
    // word itself.
    PantallaTableroAuto* tablero = nullptr;
    // Every seed gets a new board and a single guess of the bot. The loop stops at the first
    // solve, leaving tablero on that board; if no seed gives one, the assertion after the loop
    // fails.
    for (unsigned int semilla = 1; semilla <= 20; ++semilla) {
        engine::Random::seed(semilla);
        Apertura apertura;
        apertura.palabra = "xenon";
        apertura.idioma = "nl";
        apertura.empiezoYo = false;
        tablero = abrirAuto(apertura);
        esperarBot(tablero);
        if (tablero->palabraCerrada) break;
    }
    ASSERT_TRUE(tablero && tablero->palabraCerrada);
    // This makes 1350, the same as the player earns for barca at the first try in the next test.
    // The player never had a turn and gets a 0 entry.
    EXPECT_EQ(tablero->puntosActuales2, 150 + 600 + 4 * 150);
    EXPECT_EQ(tablero->getPartida()->getPuntosPartida2(), std::vector<int>{1350});
    EXPECT_EQ(tablero->getPartida()->getPuntosPartida1(), std::vector<int>{0});
    http().respondToAction("dame_palabra", R"({"correcto":"true","palabra":"fiets"})");
    advance(0.1);
    EXPECT_TRUE(findLabelByText("OUCH!!"));
    EXPECT_TRUE(findLabelByText("Lucia"));
    advance(3);
    ASSERT_NE(showing<PantallaPartidaAuto>(), nullptr);
    EXPECT_EQ(showing<PantallaPartidaAuto>()->getPartida()->getMiTurno(), 1);
}

// First the scoring and the exact request of a solve at the first try, then a server that never
// answers: the request is repeated until the board gives up and tells the player.
TEST_F(TableroAutoTest, ThePlayerSolvingAsksForTheNextWordAndIsToldAfterTheLastFailure) {
    engine::Random::seed(3);
    PantallaTableroAuto* tablero = abrirAuto();
    enviarPalabra(tablero, "barca");
    // 150 + 600 + 150 for each of positions 1 to 4; the star at 2 was uncovered.
    EXPECT_EQ(tablero->puntosActuales1, 1350);
    EXPECT_FALSE(tablero->tiempoEnMarcha());
    advance(0.7);
    ASSERT_EQ(http().requests().size(), 1u);
    EXPECT_EQ(http().last().body, R"({"idUsuario":7,"idJugador2":4,"idioma":"es","accion":"dame_palabra","ronda":1,)"
                                  R"("puntosPartida1":[1350],"puntosPartida2":[0],"palabras":["barca"],"version":"1",)"
                                  R"("deviceID":"dispositivo-1","token":"ficha-1"})");
    PartidaLive* partida = tablero->getPartida();
    // The four counters began at 0, so their sum shows that exactly one joker was won without
    // tying the test to its kind.
    EXPECT_EQ(
        partida->numComodinTiempo + partida->numComodinVerde + partida->numComodinNaranja + partida->numComodinRobo, 1)
        << "the joker the solving row won";

    // 20 re-sends, then the alert with the reply's message.
    for (int vez = 0; vez < 21; ++vez) {
        // The first request and its 20 repeats make 21 passes. Exactly one is open at a time, and
        // each repeat is out within 0.1 s of the failure before it.
        ASSERT_EQ(http().unanswered(), 1u) << vez;
        http().fail();
        advance(0.1);
    }
    EXPECT_EQ(http().requests().size(), 21u);
    // The 21st failure sends nothing more.
    EXPECT_EQ(http().unanswered(), 0u);
    EXPECT_TRUE(muestra("ERROR_CONEXION"));
    EXPECT_TRUE(findByPicture("alerta_sin_conexion.png"));
    // Dismissing it, here with the back key, opens the main screen.
    backKey();
    advance(0.3);
    EXPECT_NE(showing<PantallaPrincipal>(), nullptr);
}

// Ten turns each without a solve make the game swap the word. The swap is not a finished round:
// the points on the board start again at 0, while the round, the jokers and who begins stay as
// they were.
TEST_F(TableroAutoTest, AWordTheBotBeganIsReplacedAfterThePlayersTenthTurn) {
    engine::Random::seed(11);
    Apertura apertura;
    // A word the dictionary knows but the bot's list lacks: the bot never finds it.
    apertura.palabra = "bocon";
    apertura.empiezoYo = false;
    apertura.ronda = 3;
    apertura.comodines = 2;
    PantallaTableroAuto* tablero = abrirAuto(apertura);
    PartidaLive* partida = tablero->getPartida();
    for (std::size_t turno = 0; turno < 10; ++turno) {
        esperarBot(tablero);
        // Also catches esperarBot running into its limit, after which the player could not type.
        ASSERT_TRUE(tablero->esMiTurno()) << turno;
        enviarPalabra(tablero, kIntentos[turno]);
    }
    // The count goes up by one for each side's turn, so ten pairs make 20.
    EXPECT_EQ(tablero->ronda, 20);
    EXPECT_TRUE(tablero->palabraCerrada);
    EXPECT_FALSE(tablero->tiempoEnMarcha());
    // The popup shows the old word; the record already holds the new one, never one played.
    EXPECT_TRUE(muestra("renovado_palabra"));
    // Rows in the list may show green o's too, so those are taken off the total. The two left are
    // the popup's, from "bocon".
    EXPECT_EQ(findAllByPicture("letra_bien_o.png").size() -
                  findAllByPicture("letra_bien_o.png", tablero->listaPalabras).size(),
              2u);
    const std::string nueva = partida->getPalabra();
    EXPECT_NE(nueva, "bocon");
    for (const engine::Value& jugada : tablero->palabrasJugadas) EXPECT_NE(jugada.asString(), nueva);
    EXPECT_EQ(partida->getMiTurno(), 0);
    // Touches and the back key do nothing during the countdown.
    const engine::WeakRef<PantallaTableroAuto> anterior(tablero);
    backKey();
    advance(1);
    EXPECT_FALSE(muestra("salir_partida"));
    // Together with the second above this is just over 3 s, the length of the countdown.
    advance(2.1);
    auto* nuevo = showingInPlaceOf(anterior);
    ASSERT_NE(nuevo, nullptr);
    EXPECT_EQ(nuevo->palabraBuena, nueva);
    EXPECT_EQ(nuevo->puntosActuales1, 0);
    EXPECT_EQ(nuevo->puntosActuales2, 0);
    EXPECT_FALSE(nuevo->esMiTurno());
    EXPECT_TRUE(nuevo->jugadaBotPendiente());
    EXPECT_EQ(nuevo->getPartida()->getRonda(), 3);
    EXPECT_EQ(nuevo->getPartida()->numComodinRobo, 2);
}

TEST_F(TableroAutoTest, AWordThePlayerBeganIsNeverReplacedAndASolveAfterTheHintsEarnsOnly150) {
    engine::Random::seed(5);
    Apertura apertura;
    apertura.palabra = "bocon";
    PantallaTableroAuto* tablero = abrirAuto(apertura);
    // Eleven pairs of turns, one more than brings the swap in the test before, where the bot
    // began.
    for (std::size_t turno = 0; turno < 11; ++turno) {
        enviarPalabra(tablero, kIntentos[turno]);
        esperarBot(tablero);
        ASSERT_TRUE(tablero->esMiTurno()) << turno;
    }
    EXPECT_EQ(tablero->ronda, 22);
    EXPECT_FALSE(tablero->palabraCerrada) << "no renewal";
    EXPECT_EQ(tablero->letrasPuestas.size(), 4u);
    for (int p = 1; p <= 4; ++p) EXPECT_TRUE(tablero->verdePuesto(p));
    const int antes = tablero->puntosActuales1;
    // Four letters are already in the row, so "n" alone completes the word.
    teclear(tablero, "n");
    tap(tablero->botonEnviar);
    // With positions 1 to 4 green beforehand, the solve adds 150 where a first try earns 1350.
    EXPECT_EQ(tablero->puntosActuales1, antes + 150);
    advance(0.7);
    http().respondToAction("dame_palabra", R"({"correcto":"true","palabra":"cesta"})");
    advance(0.1);
    EXPECT_TRUE(findLabelByText("+0"));
    EXPECT_TRUE(muestra("tu_resuelto_palabra"));
    advance(3);
    ASSERT_NE(showing<PantallaPartidaAuto>(), nullptr);
    // The start alternates: the player began this word, so the next is the bot's. Where the bot
    // began, the tests above expect 1.
    EXPECT_EQ(showing<PantallaPartidaAuto>()->getPartida()->getMiTurno(), 0) << "the bot starts the next round";
}

TEST_F(TableroAutoTest, ABotGuessThatIsNoWordKeepsItsPointsAndShowsNoRow) {
    // No bot word of that language fits: the bot's guess is "aaaaa", scored before the
    // dictionary refuses it.
    Apertura apertura;
    // A language without bot words fixes the guess, so no seed is needed: whatever the wait turns
    // out to be, the result is the same.
    apertura.idioma = "xx";
    apertura.posComodin = 4;
    apertura.empiezoYo = false;
    PantallaTableroAuto* tablero = abrirAuto(apertura);
    esperarBot(tablero);
    // "aaaaa" against barca hits the a's at 1 and 4, at 150 each. The points stay although the
    // word is then refused and neither a row nor a played word is kept.
    EXPECT_EQ(tablero->puntosActuales2, 300);
    EXPECT_EQ(tablero->labelPuntos2->getString(), "300");
    EXPECT_TRUE(tablero->verdePuesto(1));
    EXPECT_TRUE(tablero->verdePuesto(4));
    EXPECT_FALSE(tablero->verdePuesto(2));
    EXPECT_TRUE(tablero->palabrasJugadas.empty());
    EXPECT_TRUE(filasDe(tablero).empty());
    EXPECT_TRUE(findLabelByText(Utilidades::obtenerCadenaIdioma("inventado_palabra", "Lucia")));
    // A refused guess still uses up the bot's turn.
    ASSERT_TRUE(tablero->esMiTurno());
    EXPECT_FALSE(findByPicture("estrella_comodin.png")) << "the star at 4 is gone for the player";
}

TEST_F(TableroAutoTest, AGreenJokerMarksItsPositionForTheBotToo) {
    // The bot's query holds every known green, the joker's included, so a row it plays holds
    // the joker's letter in its place. Its prefix runs the current row's letters together: a
    // joker's letter after a gap can leave it without a word, and its "aaaaa" shows no row.
    // Boards of both kinds, by the seed's draw.
    bool conFila = false;
    bool sinFila = false;
    // Tries seeds until both outcomes have been seen, one where the bot's guess shows as a row and
    // one where it does not. If 30 seeds do not give both, the last check fails.
    for (unsigned int semilla = 1; semilla <= 30 && !(conFila && sinFila); ++semilla) {
        engine::Random::seed(semilla);
        Apertura apertura;
        apertura.comodines = 1;
        PantallaTableroAuto* tablero = abrirAuto(apertura);
        tap(tablero->botonesComodin[PantallaTableroBase::COMODIN_VERDE]);
        // The green joker asks first; this tap confirms it.
        tap(findByPicture("bt_verde.png"));
        advance(0.3);
        int posicion = 0;
        for (int p = 1; p <= 4; ++p)
            if (tablero->verdePuesto(p)) posicion = p;
        // One joker on a fresh board uncovers one position, so the loop above finds that one. 0
        // would mean that the joker did nothing.
        ASSERT_GT(posicion, 0);
        SCOPED_TRACE(posicion);
        EXPECT_EQ(tablero->getPartida()->numComodinVerde, 0);
        EXPECT_FALSE(tablero->botonesComodin[PantallaTableroBase::COMODIN_VERDE]->isVisible());
        // The time joker asks nothing and adds 30 s; the turn goes on.
        tap(tablero->botonesComodin[PantallaTableroBase::COMODIN_TIEMPO]);
        EXPECT_FALSE(tablero->hayPopup);
        EXPECT_GE(tablero->segundos, 55);
        EXPECT_TRUE(tablero->esMiTurno());

        enviarPalabra(tablero, "cesta");
        esperarBot(tablero);
        const Textos filas = filasDe(tablero);
        // Two rows are the player's "cesta" and the bot's word; with one, the dictionary refused
        // the bot's guess.
        if (filas.size() == 2) {
            conFila = true;
            EXPECT_EQ(filas.back()[static_cast<std::size_t>(posicion)], "barca"[posicion]) << filas.back();
        } else {
            sinFila = true;
            EXPECT_EQ(filas, Textos{"cesta"});
            // A joker at 1 leaves no gap: "b" and "a" make "ba", a real beginning of barca, so
            // there is always a word to play. At 3 the letters would run together as "bc".
            EXPECT_GT(posicion, 1);
            EXPECT_TRUE(findLabelByText(Utilidades::obtenerCadenaIdioma("inventado_palabra", "Lucia")));
        }
    }
    EXPECT_TRUE(conFila && sinFila);
}

// The report takes the turn away from the player without a guess: the letters typed and the
// current row go, the bot's move is set up and the clock is left running.
TEST_F(TableroAutoTest, TheCheatReportHandsThePlayersTurnToTheBot) {
    engine::Random::seed(4);
    PantallaTableroAuto* tablero = abrirAuto();
    advance(3);
    const int segundos = tablero->segundos;
    tablero->mandarDatosTrampas();
    EXPECT_FALSE(tablero->esMiTurno());
    EXPECT_TRUE(tablero->jugadaBotPendiente());
    EXPECT_EQ(tablero->ronda, 0) << "the turn count does not move";
    EXPECT_TRUE(muestra("trampas_live"));
    EXPECT_TRUE(tablero->letrasPuestas.empty());
    EXPECT_FALSE(tablero->hayFilaActual());
    EXPECT_FALSE(tablero->capaTeclado->isVisible());
    advance(1);
    EXPECT_EQ(tablero->segundos, segundos - 1) << "the clock goes on";
    // On the bot's turn it does nothing.
    tablero->mandarDatosTrampas();
    EXPECT_TRUE(tablero->jugadaBotPendiente());
    esperarBot(tablero);
    EXPECT_TRUE(tablero->esMiTurno());
    // Only the bot's guess has been counted; the turn the player lost never was.
    EXPECT_EQ(tablero->ronda, 1);
}

// Leaving in round 2 opens the main screen with nothing sent. From round 3 the game is first
// reported, and the board stays until that request has been answered.
TEST_F(TableroAutoTest, LeavingBeforeTheThirdRoundGoesHomeAndFromItClosesTheGameAsGivenUp) {
    struct Caso {
        int ronda;
        bool informe;
    };
    for (const Caso& caso : {Caso{2, false}, Caso{3, true}}) {
        SCOPED_TRACE(caso.ronda);
        Apertura apertura;
        apertura.ronda = caso.ronda;
        PantallaTableroAuto* tablero = abrirAuto(apertura);
        // One finished round is put into the record so that the report has points and a word to
        // carry.
        tablero->getPartida()->agregarPuntosPartida1(450);
        tablero->getPartida()->agregarPuntosPartida2(300);
        tablero->getPartida()->agregarPalabra("cesta");
        backKey();
        advance(0.5);
        EXPECT_TRUE(muestra("salir_partida"));
        EXPECT_TRUE(findByPicture("alerta_borrar_partida.png"));
        tap(findByPicture("bt_verde.png"));
        advance(0.3);
        if (!caso.informe) {
            // A negative result means that no such request is waiting.
            EXPECT_LT(http().pendingWithAction("dame_palabra"), 0) << "nothing is sent";
            EXPECT_NE(showing<PantallaPrincipal>(), nullptr);
            continue;
        }
        ASSERT_GE(http().pendingWithAction("dame_palabra"), 0);
        // Opened in round 3, the game is reported as round 4 and the record ends at 5. The
        // unfinished word barca joins the list of words but brings no points, so that list is one
        // longer than the two of points.
        EXPECT_EQ(http().last().body,
                  R"({"idUsuario":7,"idJugador2":4,"idioma":"es","accion":"dame_palabra","ronda":4,"abandonoAuto":1,)"
                  R"("puntosPartida1":[450],"puntosPartida2":[300],"palabras":["cesta","barca"],"version":"1",)"
                  R"("deviceID":"dispositivo-1","token":"ficha-1"})");
        EXPECT_EQ(tablero->getPartida()->getRonda(), 5);
        EXPECT_EQ(showing<PantallaTableroAuto>(), tablero);
        // Neither an error status nor a body that is not JSON keeps the player on the board.
        http().respondToAction("dame_palabra", "no", 500);
        advance(0.1);
        EXPECT_NE(showing<PantallaPrincipal>(), nullptr);
    }
    // Nothing of a bot game goes to the real-time service.
    EXPECT_TRUE(java().names().find("vibrar") == std::string::npos);
}

// Two turns by each side bring the board to four rows before its picture is saved. The seed
// matters: a guess of the bot that the dictionary refused would leave a row missing.
TEST_F(TableroAutoTest, APictureOfABoardMidWord) {
    engine::Random::seed(9);
    Apertura apertura;
    apertura.comodines = 1;
    PantallaTableroAuto* tablero = abrirAuto(apertura);
    enviarPalabra(tablero, "cesta");
    esperarBot(tablero);
    enviarPalabra(tablero, "mundo");
    esperarBot(tablero);
    // The notices have faded.
    advance(2.5);
    EXPECT_EQ(tablero->numPalabrasPuestas, 4);
    EXPECT_FALSE(tablero->tapaLista) << "gone with the fourth row";
    saveShot();
}

TEST_F(TableroAutoTest, TheBoardsRequestsAreAnsweredByTheDevelopmentServer) {
    ServidorEnProceso servidor;
    // The next word after the player's solve, for a game against the server's bot of id 4.
    PantallaTableroAuto* tablero = abrirAuto();
    enviarPalabra(tablero, "barca");
    advance(0.7);
    // The server's own reply is handed to the board and also returned as text, so the test can
    // check that the request was accepted.
    const std::string siguiente = servidor.responder("dame_palabra");
    EXPECT_TRUE(ServidorEnProceso::aceptada(siguiente)) << siguiente;
    advance(0.1);
    EXPECT_TRUE(muestra("tu_resuelto_palabra"));
    const std::string palabra = tablero->getPartida()->getPalabra();
    // The server chooses the word, so the test checks what it must be like and not which one it
    // is.
    EXPECT_TRUE(PalabraEnJuego::esPalabraDeJuego(palabra)) << palabra;
    EXPECT_NE(palabra, "barca");

    // Given up in round 3: the server takes the report; the main screen opens.
    Apertura apertura;
    apertura.ronda = 3;
    abrirAuto(apertura);
    backKey();
    advance(0.5);
    tap(findByPicture("bt_verde.png"));
    advance(0.3);
    const std::string informe = servidor.responder("dame_palabra");
    EXPECT_TRUE(ServidorEnProceso::aceptada(informe)) << informe;
    advance(0.1);
    EXPECT_NE(showing<PantallaPrincipal>(), nullptr);
}

}  // namespace
}  // namespace torvi_test
