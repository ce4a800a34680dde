/*
 * Plays one turn of the word board through its widgets. A test opens a board on a game record with
 * some fields changed, types guesses or uses jokers, moves the clock by hand, then checks the
 * board's state against what it shows and against the pending move saved for that game. The saved
 * move outlives a board, so tests that open several boards mostly give each its own game id.
 * Delays are checked from both sides, with one step that stops just short of the moment and one
 * that passes it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/records/DatosPartida.h"
#include "core/records/JugadaPendiente.h"
#include "core/util/Particulas.h"
#include "platform/engine/2d/Label.h"
#include "platform/engine/2d/Sprite.h"
#include "platform/engine/base/Random.h"
#include "platform/engine/scene/LayerColor.h"
#include "platform/engine/ui/ListView.h"
#include "play/boards/EntornoTurnos.h"
#include "play/boards/PantallaTablero.h"
#include "play/boards/TableroEnPantalla.h"
#include "play/rounds/PantallaPartida.h"
#include "support/Frames.h"
#include "support/LogCapture.h"
#include "support/SceneDriver.h"
#include "support/Shots.h"
#include "support/WidgetDriver.h"

namespace torvi_test {
namespace {

using Nombres = std::vector<std::string>;

// The row helpers index the board's list from the top: earlier turns' words first, then this
// turn's, then the current row while there is one.
class PantallaTableroTest : public EntornoTurnos {
protected:
    static engine::ui::Widget* fila(PantallaTablero* tablero, long indice) {
        return tablero->listaPalabras->getItem(indice);
    }
    // The size is cast to long before the subtraction, so an empty list asks for index -1 and not
    // for a huge unsigned number.
    static engine::ui::Widget* ultimaFila(PantallaTablero* tablero) {
        return fila(tablero, static_cast<long>(tablero->listaPalabras->getItems().size()) - 1);
    }
    // Counts the marks of spent attempts, one for each. The search takes no board, so the count
    // belongs to the board under test only while no other one is on show.
    static std::size_t marcas() { return findAllByPicture("pto_turno.png").size(); }
};

TEST_F(PantallaTableroTest, TheOpeningShowsTheWordAsEarlierTurnsLeftIt) {
    // Four sources meet in one row of perro. Two turns give the hints "pe", the green joker at
    // index 4 gives the last o, the orange joker puts an o at index 2, and the star stands at
    // index 3, the only place left unknown.
    PantallaTablero* tablero =
        abrir(R"("intentos":2,"ronda":2,"puntosPartida1":["0","120","0","0"],"puntosPartida2":["0","90","0","0"],)"
              R"("verdesComodin":["4"],"mediaPalNaranja":"--o--","posComodin":3,"palabrasPuestas":["arbol"])");
    ASSERT_NE(tablero, nullptr);
    EXPECT_EQ(runningScene()->getTag(), PantallaBase::TAG_ESCENA_TABLERO);
    EXPECT_EQ(tablero->getTag(), PantallaBase::TAG_PANTALLA);
    EXPECT_FALSE(tablero->esTiempoReal);
    EXPECT_TRUE(javaSent("quitarPublicidad"));

    // The two hint letters are typed; the green joker's letter and the orange joker's letter
    // join them in the current row, under the star.
    EXPECT_EQ(tablero->palabraActual, "pe");
    EXPECT_EQ(letrasTecleadas(tablero), (Nombres{"P", "E"}));
    // Index 2 holds the orange joker's o, which is in the word but not at that place, so this text
    // is not always a prefix of the solution.
    EXPECT_EQ(tablero->mediaPal, "peo-o");
    ASSERT_EQ(tablero->listaPalabras->getItems().size(), 2u);
    // Against perro, the r and the o of arbol are in the word but elsewhere, and a, b and l are
    // not in it. No letter is in its place, so the row has no green tile.
    EXPECT_EQ(fichas(fila(tablero, 0)), (Nombres{"letra_mal_a.png", "letra_posicion_r.png", "letra_mal_b.png",
                                                 "letra_posicion_o.png", "letra_mal_l.png"}));
    // The star comes first in the tile list. Index 3 has no letter yet and so adds no tile, which
    // is why five pictures cover four letters and the star.
    EXPECT_EQ(fichas(fila(tablero, 1)), (Nombres{"estrella_comodin.png", "letra_bien_p.png", "letra_bien_e.png",
                                                 "letra_posicion_o.png", "letra_bien_o.png"}));
    EXPECT_TRUE(tablero->datosPartida->palabrasPuestas.empty()) << "the record keeps this turn's words only";

    // The score arrays have one entry per round, so round 2 reads index 1: 120 for the player and
    // 90 for the opponent.
    EXPECT_EQ(tablero->labelPuntos1->getString(), "120");
    EXPECT_EQ(tablero->labelPuntos2->getString(), "90");
    EXPECT_EQ(tablero->puntosActuales1, 120);
    EXPECT_EQ(tablero->labelTiempo->getString(), "31");
    EXPECT_TRUE(tablero->tiempoEnMarcha());
    EXPECT_TRUE(findByPicture("bt_esp_on.png", tablero));
    EXPECT_FLOAT_EQ(findByPicture("bt_esp_on.png", tablero)->getScale(), 0.8f);
    EXPECT_TRUE(tablero->tapaLista) << "the strip stands while three rows or fewer are up";
    EXPECT_FALSE(tablero->botonMandarJugada->isVisible());
    EXPECT_EQ(marcas(), 0u);

    // The turn as it stands is the pending move: the hint and joker greens count as found.
    EXPECT_EQ(pendiente(),
              R"({"idPartida":"77","idUsuario":5,"ronda":2,"numComodin0":0,"numComodin1":0,"numComodin2":0,)"
              R"("numComodin3":0,"acertada":0,"puntosVerde":[1,0,0,1],"puntosNaranja":"proe","verdesComodin":[4],)"
              R"("mediaPalNaranja":"--o--","comodinDescubierto":0,"puntosPartida1":[0,120,0,0],)"
              R"("accion":"toma_jugada","palabrasPuestas":[],"version":"1"})");
    // Opening saves the turn but posts nothing; the post waits for the send button, or for a board
    // that finds a saved turn of the same game.
    EXPECT_EQ(jugadasEnviadas(), 0u);
}

// The number of hint letters is the record's intentos, capped at four: 3 gives "per", and 9 gives
// the same "perr" as 4. The last letter is never given as a hint.
TEST_F(PantallaTableroTest, EachTurnOnTheWordShowsOneMoreHintLetterUpToFour) {
    struct Caso {
        int turnos;
        const char* escrito;
        const char* conocido;
    };
    // A new id for each case keeps the turn saved by one board from being taken as an unfinished
    // turn of the next.
    int juego = 0;
    for (const Caso& caso : {Caso{0, "", "-----"}, Caso{1, "p", "p----"}, Caso{3, "per", "per--"},
                             Caso{4, "perr", "perr-"}, Caso{9, "perr", "perr-"}}) {
        SCOPED_TRACE(caso.turnos);
        PantallaTablero* tablero =
            abrir(R"("idPartida":"h)" + std::to_string(++juego) + R"(","intentos":)" + std::to_string(caso.turnos));
        EXPECT_EQ(tablero->palabraActual, caso.escrito);
        EXPECT_EQ(tablero->mediaPal, caso.conocido);
    }
}

// The board opens with three rows: pinta, pista and the current one. The strip has to outlast the
// first guess and go with the second.
TEST_F(PantallaTableroTest, TheStripOverTheListGoesWithTheFourthRow) {
    PantallaTablero* tablero = abrir(R"("palabrasPuestas":["pinta","pista"])");
    ASSERT_TRUE(tablero->tapaLista);
    EXPECT_FLOAT_EQ(tablero->tapaLista->getPositionX(), 430);
    EXPECT_FLOAT_EQ(tablero->tapaLista->getPositionY(), 420);
    EXPECT_FLOAT_EQ(tablero->tapaLista->getContentSize().width, 30);
    EXPECT_FLOAT_EQ(tablero->tapaLista->getContentSize().height, 300);
    enviarPalabra(tablero, "pecho");
    // Still three rows: the guess takes the place of the current row, which comes back only after
    // a delay.
    EXPECT_TRUE(tablero->tapaLista);
    enviarPalabra(tablero, "pelea");
    EXPECT_FALSE(tablero->tapaLista);
    // Looks for the layer itself among the board's children, since an empty tapaLista alone would
    // not show that it had left the screen.
    EXPECT_TRUE(findAllOfType<engine::LayerColor>(tablero).empty());

    // Four rows already: no strip at all.
    PantallaTablero* lleno = abrir(R"("idPartida":"lleno","palabrasPuestas":["pinta","pista","plaza","pared"])");
    EXPECT_FALSE(lleno->tapaLista);
}

TEST_F(PantallaTableroTest, SolvingEarnsTheBonusOfTheTurnsAndAttemptsSpentAndShowsItAfterAMoment) {
    struct Caso {
        int turnos;    // the record's intentos: turns spent on the word, this one included
        int intentos;  // the attempt of this turn that solves
        int suma;      // what the solve adds besides its letters
        const char* numero;
    };
    // Earlier turns scored every green and uncovered the star, so the solving row earns no
    // letter points and no joker. Each case is a game of its own.
    int juego = 0;
    // Solving adds a fixed 150 plus a bonus that shrinks with use. It is 450 on the first attempt
    // of the first turn and 400 on the second; by the second attempt of the sixth turn nothing is
    // left of it, so only the 150 is added.
    for (const Caso& caso : {Caso{1, 1, 150 + 450, "+450"}, Caso{1, 2, 150 + 400, "+400"}, Caso{6, 2, 150, ""}}) {
        SCOPED_TRACE(std::to_string(caso.turnos) + " " + std::to_string(caso.intentos));
        PantallaTablero* tablero =
            abrir(R"("idPartida":"g)" + std::to_string(++juego) + R"(","intentos":)" + std::to_string(caso.turnos) +
                  R"(,"puntosVerde":["1","1","1","1"],"comodinDescubierto":1)");
        if (caso.intentos == 2) enviarPalabra(tablero, "pelea");
        // Read after the wrong guess, if there is one, so that the difference below holds the
        // solve's points alone.
        const int antes = tablero->puntosActuales1;
        const std::size_t sonidos = playedSounds().size();
        enviarPalabra(tablero, "perro");
        EXPECT_TRUE(tablero->acertada);
        EXPECT_EQ(tablero->puntosActuales1, antes + caso.suma);
        EXPECT_EQ(tablero->labelPuntos1->getString(), std::to_string(antes + caso.suma));
        const Nombres oidos = playedSounds();
        // The sound list keeps growing over the boards, so only the part added by this guess is
        // compared. Exactly one sound is expected: the star was uncovered earlier, and no joker
        // sound may follow.
        EXPECT_EQ(Nombres(oidos.begin() + static_cast<long>(sonidos), oidos.end()), Nombres{"sonido/panel_ganado.mp3"});
        // The solving attempt is marked as well, so a solve on the second attempt shows two marks.
        EXPECT_EQ(marcas(), static_cast<std::size_t>(caso.intentos));

        advance(0.65);
        EXPECT_FALSE(tablero->hayPopup) << "not before 0.7 s";
        advance(0.1);
        ASSERT_TRUE(tablero->hayAlertaEnPantalla());
        EXPECT_TRUE(muestra("tu_resuelto_palabra"));
        // The search is limited to the alert's layer because the solved row on the board uses the
        // same picture.
        EXPECT_TRUE(findByPicture("letra_bien_p.png", tablero->capaAlerta.get()));
        if (*caso.numero) {
            EXPECT_TRUE(findLabelByText(caso.numero));
        } else {
            EXPECT_TRUE(findLabelsContaining("+").empty()) << "no number for a bonus below 1";
        }
        // Closing it ends the turn: the move can be sent.
        aceptarPopup();
        EXPECT_TRUE(tablero->botonMandarJugada->isVisible());
    }
}

TEST_F(PantallaTableroTest, AWrongWordOnTheFirstAttemptStartsTheSecondAndOnTheSecondEndsTheTurn) {
    PantallaTablero* tablero =
        abrir(R"("posComodin":3,"numComodin0":1,"numComodin1":1,"numComodin2":1,"numComodin3":1)");
    // The extra 0.05 s puts the clock safely past the fifth tick: 31 - 5 = 26.
    advance(5.05);
    EXPECT_EQ(tablero->labelTiempo->getString(), "26");
    enviarPalabra(tablero, "pecho");

    // The row is in, the current row comes back 0.6 s later, the hints are typed again and a
    // new attempt of 31 s runs; the pending move holds the word.
    ASSERT_EQ(tablero->listaPalabras->getItems().size(), 1u);
    // pecho shares p, e and the final o with perro, each in its place; c and h are not in the
    // word.
    EXPECT_EQ(fichas(fila(tablero, 0)), (Nombres{"letra_bien_p.png", "letra_bien_e.png", "letra_mal_c.png",
                                                 "letra_mal_h.png", "letra_bien_o.png"}));
    EXPECT_FALSE(tablero->hayFilaActual());
    EXPECT_EQ(tablero->palabraActual, "pe");
    // The new attempt starts from the full 31, not from the 26 that were left.
    EXPECT_EQ(tablero->labelTiempo->getString(), "31");
    EXPECT_TRUE(tablero->tiempoEnMarcha());
    EXPECT_EQ(marcas(), 1u);
    EXPECT_FLOAT_EQ(findByPicture("pto_turno.png")->getPositionX(), 240.13f);
    EXPECT_NE(pendiente().find(R"("palabrasPuestas":["pecho"])"), std::string::npos);
    // The round stood at 50, and one newly found green is worth 150. A letter already given as a
    // hint earns nothing when a guess repeats it.
    EXPECT_EQ(tablero->puntosActuales1, 50 + 150) << "o at 4 is new; e at 1 is a hint";
    advance(0.55);
    EXPECT_FALSE(tablero->hayFilaActual());
    advance(0.1);
    ASSERT_TRUE(tablero->hayFilaActual());
    // The o that pecho found at the end is not carried into the new row. Hints are typed again,
    // but a green found by guessing stays only in its own row.
    EXPECT_EQ(fichas(ultimaFila(tablero)), (Nombres{"estrella_comodin.png", "letra_bien_p.png", "letra_bien_e.png"}));
    // The clock started with the guess and not with the row's return, so 0.65 s have passed
    // already; one more second makes 1.65 s, which is a single tick.
    advance(1);
    EXPECT_EQ(tablero->labelTiempo->getString(), "30");

    enviarPalabra(tablero, "pelea");
    // The end of the turn: the send button in place of the keyboard and the timer.
    EXPECT_EQ(marcas(), 2u);
    EXPECT_TRUE(tablero->botonMandarJugada->isVisible());
    EXPECT_FALSE(tablero->capaTeclado->isVisible());
    EXPECT_FALSE(tablero->labelTiempo->isVisible());
    EXPECT_FALSE(tablero->tiempoEnMarcha());
    EXPECT_EQ(tablero->palabraActual, "") << "no hint is typed after the second attempt";
    EXPECT_NE(pendiente().find(R"("palabrasPuestas":["pecho","pelea"])"), std::string::npos);
    // Longer than the 0.6 s after which the row came back on the first attempt, so a row that was
    // still scheduled would show by now.
    advance(1);
    EXPECT_FALSE(tablero->hayFilaActual()) << "no current row once the turn is over";
    saveShot("fin-del-turno");

    // Keys, the delete key and the check button take nothing; of the jokers only the steal acts.
    EXPECT_FALSE(tap(tablero->teclas['a' - 'a']));
    EXPECT_FALSE(tap(tablero->teclaBorrar));
    EXPECT_EQ(tablero->palabraActual, "");
    // These three jokers lose their buttons at the end of the turn. A question opened before that
    // could still be confirmed late, so the loop sets the action and calls onConfirmar directly,
    // and no joker may be spent.
    for (int tipo : {PantallaTableroBase::COMODIN_TIEMPO, PantallaTableroBase::COMODIN_VERDE,
                     PantallaTableroBase::COMODIN_NARANJA}) {
        EXPECT_EQ(tablero->botonesComodin[static_cast<std::size_t>(tipo)], nullptr) << tipo;
        tablero->accion = tipo == 0 ? "COMODIN_TIEMPO" : tipo == 1 ? "COMODIN_VERDE" : "COMODIN_NARANJA";
        tablero->onConfirmar();
    }
    EXPECT_EQ(
        tablero->datosPartida->numComodin0 + tablero->datosPartida->numComodin1 + tablero->datosPartida->numComodin2, 3)
        << "a late confirmation spends nothing";
    // The steal acts on scores and not on the guess, so it stays usable between the end of the
    // turn and the send.
    usarComodin(tablero, PantallaTableroBase::COMODIN_ROBO);
    EXPECT_EQ(tablero->datosPartida->numComodin3, 0);
    EXPECT_TRUE(tablero->hayRoboPuntos);
}

TEST_F(PantallaTableroTest, AGuessThatIsNoWordCostsTheAttemptAndTheNextBeginsWhenTheAlertCloses) {
    PantallaTablero* tablero = abrir();
    // Kept to compare with the save made after the bad guess. A guess that is no word is not added
    // to palabrasPuestas, so the two texts must be equal.
    const std::string alAbrir = pendiente();
    enviarPalabra(tablero, "pezzx");
    ASSERT_TRUE(tablero->hayAlertaEnPantalla());
    EXPECT_TRUE(muestra("palabra_no_existe"));
    EXPECT_TRUE(findByPicture("pop_no_existe.png"));
    EXPECT_EQ(tablero->accion, "PALABRA_NO_EXISTE");
    EXPECT_EQ(tablero->palabraActual, "pezzx") << "the typed word stays";
    // The one row is the current row, still showing the typed letters.
    EXPECT_EQ(tablero->listaPalabras->getItems().size(), 1u) << "no row";
    EXPECT_EQ(marcas(), 1u);
    EXPECT_EQ(tablero->intentos, 1);
    EXPECT_EQ(pendiente(), alAbrir) << "saved again as it stands";
    // The attempt is over but the next has not begun: the timer stands at 0 however long the alert
    // stays up.
    advance(5);
    EXPECT_FALSE(tablero->tiempoEnMarcha());
    EXPECT_EQ(tablero->segundos, 0);

    aceptarPopup();
    EXPECT_EQ(tablero->segundos, 31);
    EXPECT_TRUE(tablero->tiempoEnMarcha());
    EXPECT_EQ(tablero->accion, "");

    // On the second attempt, closing the alert ends the turn.
    enviarPalabra(tablero, "pezzy");
    // The second attempt is spent, yet the turn ends only when the alert closes, so the send
    // button must still be hidden here.
    EXPECT_FALSE(tablero->botonMandarJugada->isVisible());
    aceptarPopup();
    EXPECT_TRUE(tablero->botonMandarJugada->isVisible());
    EXPECT_FALSE(tablero->tiempoEnMarcha());
}

TEST_F(PantallaTableroTest, TheTimerPulsesFromTenTheTimeJokerAddsThirtyAndTheEndOfTheTimeClosesAQuestion) {
    PantallaTablero* tablero = abrir(R"("numComodin0":1,"numComodin1":1)");
    // 21 ticks bring 31 down to 10, the first value at which the label pulses.
    advance(21.05);
    EXPECT_EQ(tablero->labelTiempo->getString(), "10");
    EXPECT_GT(tablero->labelTiempo->getNumberOfRunningActions(), 0u) << "pulsing";
    advance(2);
    EXPECT_EQ(tablero->segundos, 8);
    usarComodin(tablero, PantallaTableroBase::COMODIN_TIEMPO);
    // The joker adds to what is left, 8 + 30 = 38, and does not restart the attempt.
    EXPECT_EQ(tablero->segundos, 38);
    EXPECT_EQ(tablero->labelTiempo->getString(), "38");
    EXPECT_EQ(tablero->labelTiempo->getNumberOfRunningActions(), 0u);
    // Stopping the pulse midway could leave the label enlarged, so its scale must be back at 1.
    EXPECT_FLOAT_EQ(tablero->labelTiempo->getScale(), 1);
    EXPECT_EQ(tablero->datosPartida->numComodin0, 0);
    EXPECT_FALSE(tablero->botonesComodin[PantallaTableroBase::COMODIN_TIEMPO]->isVisible());
    // 28 more ticks, 38 - 28 = 10, bring the label back to the value where the pulse starts.
    advance(28);
    EXPECT_EQ(tablero->labelTiempo->getString(), "10");
    EXPECT_GT(tablero->labelTiempo->getNumberOfRunningActions(), 0u) << "pulsing again";

    // The green joker's question is up when the time runs out: it closes as refused.
    tap(tablero->botonesComodin[PantallaTableroBase::COMODIN_VERDE]);
    ASSERT_TRUE(muestra("quieres_usar_comodin_verde"));
    // An open question does not stop the clock. These 9.9 s end just before the last tick and the
    // next 0.1 s passes it.
    advance(9.9);
    EXPECT_TRUE(muestra("quieres_usar_comodin_verde"));
    advance(0.1);
    EXPECT_FALSE(muestra("quieres_usar_comodin_verde"));
    EXPECT_EQ(tablero->datosPartida->numComodin1, 1) << "refused: nothing spent";
    EXPECT_TRUE(muestra("fin_tiempo"));
    EXPECT_TRUE(findByPicture("pop_time.png"));
    EXPECT_EQ(tablero->accion, "FIN_TIEMPO");
    EXPECT_EQ(marcas(), 1u);
    EXPECT_FALSE(tablero->tiempoEnMarcha());
    aceptarPopup();
    EXPECT_EQ(tablero->labelTiempo->getString(), "31");
    EXPECT_TRUE(tablero->tiempoEnMarcha());

    // The second attempt runs out too: closing its alert ends the turn.
    advance(30.9);
    EXPECT_FALSE(tablero->hayPopup);
    advance(0.2);
    EXPECT_TRUE(muestra("fin_tiempo"));
    EXPECT_EQ(marcas(), 2u);
    aceptarPopup();
    EXPECT_TRUE(tablero->botonMandarJugada->isVisible());
    EXPECT_FALSE(tablero->tiempoEnMarcha());
}

TEST_F(PantallaTableroTest, TheStarGivesOneJokerOfFourKindsOnAWrongWordAndOfEightChancesOnTheSolve) {
    // All four counts are compared at once, so a joker of a wrong kind or a second joker fails the
    // test. The record opened here starts with none.
    auto cuentas = [](PantallaTablero* t) {
        const DatosPartida& d = *t->datosPartida;
        return std::vector<int>{d.numComodin0, d.numComodin1, d.numComodin2, d.numComodin3};
    };
    auto soloUno = [](int tipo) {
        std::vector<int> esperadas(4, 0);
        esperadas[static_cast<std::size_t>(tipo)] = 1;
        return esperadas;
    };
    // The value the generator gives next after that seed.
    auto siguiente = [](unsigned semilla) {
        // Seeds, reads one value and seeds again, so that the board's next draw repeats the value
        // returned. This holds only if nothing else draws in between.
        engine::Random::seed(semilla);
        const int valor = engine::Random::next();
        engine::Random::seed(semilla);
        return valor;
    };

    // A wrong word shows the star's letter green: a joker of kind r % 4, without the joker sound.
    PantallaTablero* tablero = abrir(R"("idPartida":"estrella")");
    const int valor = siguiente(1);
    enviarPalabra(tablero, "pecho");
    // The two draws divide differently. A value of 13 would give kind 13 % 4 = 1, green, on a
    // wrong word, but 13 % 8 = 5, orange, on the solve.
    EXPECT_EQ(cuentas(tablero), soloUno(valor % 4));
    EXPECT_TRUE(tablero->miComodinDescubierto);
    // miComodinDescubierto says that the star is uncovered, whichever word did it;
    // comodinConseguido stays false when a wrong word did.
    EXPECT_FALSE(tablero->comodinConseguido);
    EXPECT_EQ(findAllOfType<Particulas>(tablero).size(), 1u);
    const Nombres oidos = playedSounds();
    EXPECT_EQ(std::count(oidos.begin(), oidos.end(), "sonido/comodin_conseguido.mp3"), 0);
    EXPECT_NE(pendiente("estrella").find(R"("comodinDescubierto":1)"), std::string::npos);
    // The next row finds no star.
    advance(0.7);
    EXPECT_FALSE(findByPicture("estrella_comodin.png", ultimaFila(tablero)));

    // The solving word shows it: 0-1 time, 2-3 green, 4-6 orange, 7 steal, with the joker sound.
    const int tipoDe[8] = {0, 0, 1, 1, 2, 2, 2, 3};
    for (int tipo = 0; tipo < 4; ++tipo) {
        // Tries seeds from 1 upwards until the first value falls on the wanted kind, so the test
        // depends on no particular seed.
        unsigned semilla = 1;
        while (tipoDe[siguiente(semilla) % 8] != tipo) ++semilla;
        SCOPED_TRACE("kind " + std::to_string(tipo) + ", seed " + std::to_string(semilla));
        PantallaTablero* otro = abrir(R"("idPartida":"solucion)" + std::to_string(tipo) + R"(","intentos":1)");
        // Seeds again once the board is open, so that a draw made while opening cannot shift the
        // one made by the solve.
        siguiente(semilla);
        const std::size_t sonidos = playedSounds().size();
        enviarPalabra(otro, "perro");
        EXPECT_EQ(cuentas(otro), soloUno(tipo));
        const Nombres todos = playedSounds();
        const Nombres nuevos(todos.begin() + static_cast<long>(sonidos), todos.end());
        // Guards front() and back() below, which must not be called on an empty list. The two
        // sounds also have to be different entries.
        ASSERT_GE(nuevos.size(), 2u);
        EXPECT_EQ(nuevos.front(), "sonido/panel_ganado.mp3");
        EXPECT_EQ(nuevos.back(), "sonido/comodin_conseguido.mp3");
        // Its button shows the joker won, even for a kind a solved word can no longer use.
        EXPECT_EQ(otro->labelsComodin[static_cast<std::size_t>(tipo)]->getString(), "1");
        // Of the four kinds, only the steal keeps a button on a solved board.
        EXPECT_EQ(otro->botonesComodin[static_cast<std::size_t>(tipo)] != nullptr, tipo == 3);
        EXPECT_NE(pendiente("solucion" + std::to_string(tipo)).find(R"("numComodin)" + std::to_string(tipo) + R"(":1)"),
                  std::string::npos);
    }
}

TEST_F(PantallaTableroTest, TheStealTakesTheOpponentsRoundPointsAndItsFlowerGoesWhenItEnds) {
    // With 0 to take, the steal still spends the joker, sets its flag, plays its sound and shows
    // the flower.
    for (const char* otros : {"0", "80"}) {
        SCOPED_TRACE(otros);
        PantallaTablero* tablero = abrir(std::string(R"("idPartida":"robo)") + otros +
                                         R"(","numComodin3":1,"puntosPartida2":["80",")" + otros + R"(","0","0"])");
        usarComodin(tablero, PantallaTableroBase::COMODIN_ROBO);
        const int robados = std::stoi(otros);
        EXPECT_EQ(tablero->datosPartida->numComodin3, 0);
        EXPECT_FALSE(tablero->botonesComodin[PantallaTableroBase::COMODIN_ROBO]->isVisible());
        EXPECT_TRUE(tablero->hayRoboPuntos);
        // The record is in round 2, so the second entry is taken; the 80 of the first round must
        // not be added. With "80" the player goes from 50 to 130.
        EXPECT_EQ(tablero->puntosActuales1, 50 + robados);
        EXPECT_EQ(tablero->labelPuntos1->getString(), std::to_string(50 + robados));
        EXPECT_EQ(tablero->labelPuntos2->getString(), "0");
        EXPECT_EQ(playedSounds().back(), "sonido/yeah.mp3");
        auto flores = findAllOfType<Particulas>(tablero);
        ASSERT_EQ(flores.size(), 1u);
        EXPECT_EQ(flores[0]->getLocalZOrder(), 10);
        // By 0.25 s the flower has reached its place; the following second covers the rest of its
        // life.
        advance(0.25);
        EXPECT_NEAR(flores[0]->getPositionX(), 80, 0.01);
        EXPECT_NEAR(flores[0]->getPositionY(), 760, 0.01);
        advance(1);
        EXPECT_TRUE(findAllOfType<Particulas>(tablero).empty()) << "the flower removes itself";
        EXPECT_NE(tablero->textoJugada().find(R"("hayRoboPuntos":1,)"), std::string::npos);
    }
}

TEST_F(PantallaTableroTest, TheBackKeyNeverLeavesTheBoardAndClosesAPopupAsItsCancelButton) {
    PantallaTablero* tablero = abrir();
    LogCapture registro;
    backKey();
    advance(0.5);
    EXPECT_EQ(showing<PantallaTablero>(), tablero);
    EXPECT_TRUE(registro.contains("ATRAS"));

    // The delete key takes hint letters too, but nothing from an empty line.
    tap(tablero->teclaBorrar);
    EXPECT_EQ(tablero->palabraActual, "p");
    tap(tablero->teclaBorrar);
    EXPECT_TRUE(tap(tablero->teclaBorrar));
    EXPECT_EQ(tablero->palabraActual, "");
    EXPECT_TRUE(tablero->letrasPuestas.empty());

    enviarPalabra(tablero, "pezzx");
    ASSERT_TRUE(muestra("palabra_no_existe"));
    // With the loading indicator up the key does nothing.
    tablero->mostrarCargando();
    backKey();
    advance(0.3);
    EXPECT_TRUE(muestra("palabra_no_existe"));
    tablero->ocultarCargando();
    // Clears the log so that CANCEL can only come from the key press that follows.
    registro.clear();
    backKey();
    EXPECT_TRUE(registro.contains("CANCEL"));
    advance(0.15);
    EXPECT_TRUE(muestra("palabra_no_existe")) << "closed 0.2 s later";
    advance(0.1);
    EXPECT_FALSE(muestra("palabra_no_existe"));
    EXPECT_TRUE(tablero->tiempoEnMarcha()) << "through onCancel: the second attempt runs";
    EXPECT_EQ(showing<PantallaTablero>(), tablero);
}

TEST_F(PantallaTableroTest, ASolvedBoardTakesNoMoreGuessesWhileTheStealStillActsUntilTheSend) {
    // The star is marked as uncovered, so the solve wins no joker and the counts checked below
    // change only through the steal.
    PantallaTablero* tablero = abrir(R"("intentos":1,"numComodin0":1,"numComodin3":1,"comodinDescubierto":1)");
    advance(3);
    enviarPalabra(tablero, "perro");
    ASSERT_TRUE(tablero->acertada);
    EXPECT_FALSE(tablero->tiempoEnMarcha());
    const int puntos = tablero->puntosActuales1;
    // The keyboard and the check button, hidden or not, take nothing: no second submit.
    EXPECT_FALSE(tap(tablero->teclas['p' - 'a']));
    EXPECT_FALSE(tap(tablero->botonEnviar));
    EXPECT_EQ(tablero->palabraActual, "perro");
    // A second submit would raise this count.
    EXPECT_EQ(tablero->intentos, 1);
    EXPECT_EQ(tablero->botonesComodin[PantallaTableroBase::COMODIN_TIEMPO], nullptr);
    // Stands for a time joker confirmed after the solve: it must neither be spent nor start the
    // stopped clock again.
    tablero->accion = "COMODIN_TIEMPO";
    tablero->onConfirmar();
    EXPECT_EQ(tablero->datosPartida->numComodin0, 1);
    EXPECT_FALSE(tablero->tiempoEnMarcha());

    // A steal question still up when the solved popup comes goes without a result.
    advance(0.3);
    // Opened 0.3 s after the solve; the next 0.45 s pass the 0.7 s at which the solved popup comes
    // and takes its place.
    tap(tablero->botonesComodin[PantallaTableroBase::COMODIN_ROBO]);
    ASSERT_TRUE(muestra("quieres_usar_comodin_robo"));
    advance(0.45);
    EXPECT_FALSE(muestra("quieres_usar_comodin_robo"));
    EXPECT_TRUE(muestra("tu_resuelto_palabra"));
    // The question was dropped, not accepted, so the joker is still there to be used after the
    // popup closes.
    EXPECT_EQ(tablero->datosPartida->numComodin3, 1);
    aceptarPopup();
    ASSERT_TRUE(tablero->botonMandarJugada->isVisible());

    // The solved move is kept until the server takes it; a steal on the solved board keeps it
    // current.
    EXPECT_NE(pendiente().find(R"("acertada":1)"), std::string::npos);
    usarComodin(tablero, PantallaTableroBase::COMODIN_ROBO);
    // 30 is what the opponent has in this round.
    EXPECT_EQ(tablero->puntosActuales1, puntos + 30);
    // The steal saves the move again. Without that, the saved text would still hold the score from
    // before the steal.
    EXPECT_EQ(pendiente(), tablero->textoJugada());
    EXPECT_NE(pendiente().find(R"("hayRoboPuntos":1)"), std::string::npos);
}

TEST_F(PantallaTableroTest, ARecordThatCannotBePlayedOpensTheGamesScreen) {
    // Each entry breaks one rule: a word of four letters, a capital letter, a round below 1 or
    // above 4, a star on index 0, and a green joker at index 5 when the last letter is index 4.
    for (const char* cambios : {R"("palabra":"perr")", R"("palabra":"Perro")", R"("ronda":0)", R"("ronda":5)",
                                R"("posComodin":0)", R"("verdesComodin":["5"])"}) {
        SCOPED_TRACE(cambios);
        // A new capture for each record, so that the message logged for an earlier one cannot
        // satisfy the check.
        LogCapture registro;
        // Creating the board still succeeds; it is the board that then moves on to the game's
        // screen.
        PantallaTablero* tablero = abrir(cambios);
        ASSERT_NE(tablero, nullptr);
        advance(0.1);
        ASSERT_NE(showing<PantallaPartida>(), nullptr);
        EXPECT_EQ(showing<PantallaPartida>()->getDatosPartida()->idPartida, "77");
        EXPECT_TRUE(registro.contains("partida no jugable"));
        // All these records share the id 77, so a save made by one of them would show here.
        EXPECT_EQ(pendiente(), "") << "nothing saved";
        EXPECT_EQ(jugadasEnviadas(), 0u);
    }
}

TEST_F(PantallaTableroTest, TheBoardHoldsItsRecordWhileItShows) {
    DatosPartida* datos = leerPartida(partida());
    PantallaTablero* tablero = open<PantallaTablero>(PantallaTablero::createScene(datos));
    EXPECT_EQ(tablero->datosPartida, datos);
    // One reference belongs to the test and one to the board: createScene adds its own and does
    // not take over the caller's.
    EXPECT_EQ(datos->getReferenceCount(), 2u);
    engine::Director::getInstance().replaceScene(PantallaPartida::createScene(datos));
    // Gives the director time to drop the replaced scene, and with it the board's reference.
    advance(0.1);
    EXPECT_EQ(datos->getReferenceCount(), 2u) << "the game's screen holds it now";
    engine::Director::getInstance().replaceScene(engine::Scene::create());
    advance(0.1);
    EXPECT_EQ(datos->getReferenceCount(), 1u);
    // Gives back the test's own reference, the last one.
    datos->release();
}

TEST_F(PantallaTableroTest, APictureOfTheBoardMidTurn) {
    // With pinta, pecho and the current row the list has three rows, so the strip is still up for
    // the picture.
    PantallaTablero* tablero =
        abrir(R"("posComodin":3,"numComodin1":2,"numComodin3":1,"palabrasPuestas":["pinta"],"intentos":2)");
    enviarPalabra(tablero, "pecho");
    advance(0.7);
    teclear(tablero, "r");
    // The attempt began with the guess, so 0.7 + 4.05 = 4.75 s have passed: four ticks, and 31 - 4
    // = 27 on the label.
    advance(4.05);
    const ShotPicture imagen(saveShot());
    ASSERT_EQ(imagen.width(), 480);
    ASSERT_EQ(imagen.height(), 800);
    const std::vector<int> verde = {0x5c, 0xb8, 0x2e}, gris = {0x8c, 0x8c, 0x8c}, blanco = {255, 255, 255},
                           amarillo = {0xf5, 0xc5, 0x18};
    // Rows from the top of the list (y 720), 74 high; tiles at x 100 + 70 i, sampled off their
    // letter.
    auto casilla = [&](int filaN, int i) {
        // The point is 20 left of and 20 above the tile's centre. Row 1, tile 4 gives x = 100 +
        // 280 - 20 = 360 and y = 720 - 74 - 37 + 20 = 629.
        return imagen.colourAt(100 + 70 * static_cast<float>(i) - 20, 720 - 74 * static_cast<float>(filaN) - 37 + 20);
    };
    EXPECT_TRUE(similarColour(casilla(0, 0), verde));                 // p of pinta, an earlier turn's row
    EXPECT_TRUE(similarColour(casilla(0, 1), gris));                  // i
    EXPECT_TRUE(similarColour(casilla(1, 4), verde));                 // o of pecho
    EXPECT_TRUE(similarColour(casilla(2, 1), verde));                 // e, a hint, in the current row
    // x is 100 + 70 * 3 = 310. No letter has been typed at index 3 yet, so the star is not
    // covered.
    EXPECT_TRUE(similarColour(imagen.colourAt(310, 540), amarillo));  // the star at position 3 of the current row
    EXPECT_TRUE(similarColour(imagen.colourAt(444, 430), blanco)) << "the strip over the list's edge";
    EXPECT_EQ(tablero->labelTiempo->getString(), "27");
    EXPECT_EQ(marcas(), 1u);
}

}  // namespace
}  // namespace torvi_test
