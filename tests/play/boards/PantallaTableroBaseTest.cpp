/*
 * Plays a word board through simulated taps and a stepped clock, then checks what it shows, scores
 * and records. Apart from the check of records, each test opens a board over a five-letter word,
 * acts on it through its keys, its joker buttons or direct calls on TableroPrueba, and reads back
 * its fields, labels and pictures. Animations and delayed steps are brought on by advance, so the
 * checks on either side of it pin down when a thing happens. The rows of listaPalabras run from
 * the oldest guess to the current row, which comes last and is rebuilt after an accepted guess.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/records/DatosPartida.h"
#include "core/records/PartidaLive.h"
#include "core/store/BDLocal.h"
#include "core/util/Particulas.h"
#include "core/util/Utilidades.h"
#include "platform/engine/2d/Label.h"
#include "platform/engine/2d/Sprite.h"
#include "platform/engine/base/Random.h"
#include "platform/engine/io/Image.h"
#include "platform/engine/scene/LayerColor.h"
#include "platform/engine/ui/ListView.h"
#include "play/boards/EntornoTablero.h"
#include "play/boards/TableroEnPantalla.h"
#include "play/boards/TableroPrueba.h"
#include "support/Frames.h"
#include "support/SceneDriver.h"
#include "support/Shots.h"
#include "support/WidgetDriver.h"

namespace torvi_test {
namespace {

using Nombres = std::vector<std::string>;

class TableroTest : public EntornoTablero {
protected:
    // Sound has to be on at the start because the scoring test counts the sounds played; that test
    // switches it off again half way through.
    void SetUp() override {
        EntornoTablero::SetUp();
        BDLocal::setTrueForKey(BDLocal::BD_LOCAL_SONIDO);
    }

    // Index 0 is the oldest guess, so after n accepted guesses the current row is fila(n). Check
    // the size of the list first when a row may be absent.
    static engine::ui::Widget* fila(TableroPrueba* tablero, long indice) {
        return tablero->listaPalabras->getItem(indice);
    }
    // Reads the labels rather than palabraActual, so a test can tell whether the typed word and
    // the letters on screen have drifted apart. The word is kept in lower case and the labels in
    // capitals.
    static std::vector<std::string> letrasEnPantalla(TableroPrueba* tablero) {
        std::vector<std::string> letras;
        for (engine::Label* label : tablero->letrasPuestas) letras.push_back(label->getString());
        return letras;
    }
};

// With the p already in place, "erroa" sends five keys for four free places, so the final a has to
// be dropped from both the word and the labels.
TEST_F(TableroTest, KeysTypeOnTheInputLineAndTheDeleteKeyTakesTheLastLetterBack) {
    TableroPrueba* tablero = abrirTablero("perro");
    // The first letter is typed for the player.
    EXPECT_EQ(tablero->palabraActual, "p");
    teclear(tablero, "erroa");
    EXPECT_EQ(tablero->palabraActual, "perro") << "a sixth letter is not typed";
    ASSERT_EQ(tablero->letrasPuestas.size(), 5u);
    EXPECT_EQ(letrasEnPantalla(tablero), (Nombres{"P", "E", "R", "R", "O"}));
    // The five places are 60.5 apart and centred on the third: 118 + 2 * 60.5 = 239.
    const float xs[5] = {118, 178.5f, 239, 299.5f, 360};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(tablero->letrasPuestas[i]->getPositionX(), xs[i]);
        EXPECT_FLOAT_EQ(tablero->letrasPuestas[i]->getPositionY(), 331);
    }

    tap(tablero->teclaBorrar);
    tap(tablero->teclaBorrar);
    EXPECT_EQ(tablero->palabraActual, "per");
    EXPECT_EQ(letrasEnPantalla(tablero), (Nombres{"P", "E", "R"}));
    EXPECT_FALSE(findLabelByText("O", tablero)) << "the deleted letter leaves the screen";
    // Three letters are left and four taps follow, so the last tap meets an empty line and must
    // leave it empty. The p typed for the player can be deleted like the others.
    for (int i = 0; i < 4; ++i) tap(tablero->teclaBorrar);
    EXPECT_EQ(tablero->palabraActual, "");
    EXPECT_TRUE(tablero->letrasPuestas.empty());

    // After the second attempt of a turn nothing is typed.
    tablero->intentos = 2;
    teclear(tablero, "ab");
    EXPECT_EQ(tablero->palabraActual, "");
}

TEST_F(TableroTest, TheBoardTakesNoTouchUnderAPopupOrTheLoadingIndicatorOrWhenInactive) {
    TableroPrueba* tablero = abrirTablero("perro");
    // Each entry sets one block on its own, so a failure reported with its case number points to
    // the block that let the touch through.
    const std::vector<std::function<void()>> bloqueos = {
        [&] { tablero->mostrarAlerta("atencion", "", "", ""); },
        [&] { tablero->mostrarCargando(); },
        [&] { tablero->tableroActivo = false; },
    };
    for (std::size_t i = 0; i < bloqueos.size(); ++i) {
        bloqueos[i]();
        EXPECT_FALSE(tap(tablero->teclas['e' - 'a'])) << "case " << i;
        EXPECT_EQ(tablero->palabraActual, "p") << "case " << i;
        // All three blocks are lifted whichever one was set, so the next case starts from an open
        // board. Two of these calls find nothing to undo in each round and must do no harm.
        tablero->descartarAlerta();
        tablero->ocultarCargando();
        tablero->tableroActivo = true;
    }
    // A touch between two keys belongs to no key.
    EXPECT_FALSE(tapAt(tablero->teclas['e' - 'a']->getPosition() + engine::Vec2(23, 0)));
    // The same key answers once nothing blocks it, which shows that the refusals above came from
    // the blocks and not from a tap that missed.
    EXPECT_TRUE(tap(tablero->teclas['e' - 'a']));
    EXPECT_EQ(tablero->palabraActual, "pe");
}

TEST_F(TableroTest, AFullRowGoesThroughTheBoardsCheckAndIsColouredAndScored) {
    TableroPrueba* tablero = abrirTablero("perro");
    ASSERT_EQ(tablero->listaPalabras->getItems().size(), 1u) << "the current row";
    // Against perro, the r at index 2 of error is in its place and is green. That leaves p, e, r
    // and o to be matched: e, the first r and o turn orange, and the last r stays grey because
    // both r of perro are used up.
    enviarPalabra(tablero, "error");

    ASSERT_EQ(tablero->listaPalabras->getItems().size(), 2u);
    EXPECT_EQ(fichas(fila(tablero, 0)), (Nombres{"letra_posicion_e.png", "letra_posicion_r.png", "letra_bien_r.png",
                                                 "letra_posicion_o.png", "letra_mal_r.png"}));
    EXPECT_TRUE(findLabelByText("1\xC2\xBA", fila(tablero, 0)));
    EXPECT_TRUE(findLabelByText("2\xC2\xBA", fila(tablero, 1))) << "the new current row is the second";
    // Three orange letters at 100 and one green at 150 make 3 * 100 + 150 = 450.
    EXPECT_EQ(tablero->puntosActuales1, 450);
    EXPECT_EQ(tablero->labelPuntos1->getString(), "450");
    // One sound for each scoring letter; the grey r is silent.
    EXPECT_EQ(playedSounds(), (Nombres(4, "sonido/puntos.mp3")));
    // The floating numbers of the scoring letters rise and go.
    EXPECT_EQ(findLabelsByText("100", fila(tablero, 0)).size(), 3u);
    EXPECT_EQ(findLabelsByText("150", fila(tablero, 0)).size(), 1u);
    advance(1.3);
    EXPECT_TRUE(findLabelsByText("100", fila(tablero, 0)).empty());

    // A row the check refuses adds nothing and costs nothing.
    enviarPalabra(tablero, "zzzzz");
    EXPECT_EQ(tablero->listaPalabras->getItems().size(), 2u);
    EXPECT_TRUE(muestra("palabra_no_existe"));
    EXPECT_EQ(tablero->puntosActuales1, 450);
    // A row without the sound setting plays nothing.
    BDLocal::setFalseForKey(BDLocal::BD_LOCAL_SONIDO);
    // The o of mosca is in perro but out of place, so it would be worth 100 had error not already
    // scored that letter.
    enviarPalabra(tablero, "mosca");
    EXPECT_EQ(tablero->puntosActuales1, 450) << "the o was scored already";
    EXPECT_EQ(playedSounds().size(), 4u);
}

TEST_F(TableroTest, TheStarStandsAtItsPositionUntilItIsUncovered) {
    // The second argument is the star's place in the word, counted from 0, so 3 is the second r of
    // perro.
    TableroPrueba* tablero = abrirTablero("perro", 3);
    engine::Node* estrella = findByPicture("estrella_comodin.png", fila(tablero, 0));
    ASSERT_TRUE(estrella);
    // Tiles stand at 100 + 70 * index, so the star at place 3 is at 100 + 210 = 310.
    EXPECT_FLOAT_EQ(estrella->getPositionX(), 310);
    EXPECT_FLOAT_EQ(estrella->getPositionY(), 37);

    enviarPalabra(tablero, "error");
    EXPECT_TRUE(findByPicture("estrella_comodin.png", fila(tablero, 1))) << "a green at 2 is not the star";
    // The r at index 3 of carro matches perro at the star's place, so this guess both uncovers the
    // star and wins it. The next current row, fila 2, is then built without it.
    enviarPalabra(tablero, "carro");
    EXPECT_TRUE(tablero->miComodinDescubierto);
    EXPECT_TRUE(tablero->comodinConseguido);
    EXPECT_FALSE(findByPicture("estrella_comodin.png", fila(tablero, 2)));

    // Shown in the current row by a hint or a joker, the star is lost for both.
    TableroPrueba* otro = abrirTablero("perro", 1);
    otro->mediaPal = "pe---";
    // mediaPal already shows the e at place 1, where the star is. Building the row marks the star
    // as uncovered but not as won, since no guess of the player found it.
    otro->ponerPalabraQueTocaMasComodin(otro->mediaPal, otro->posComodin, "");
    EXPECT_TRUE(otro->miComodinDescubierto);
    EXPECT_FALSE(otro->comodinConseguido);
    // Builds the row once more now that the star counts as uncovered: only the tiles of p and e
    // may remain, and no second row may appear.
    otro->ponerPalabraQueTocaMasComodin(otro->mediaPal, otro->posComodin, "");
    EXPECT_FALSE(findByPicture("estrella_comodin.png", fila(otro, 0)));
    EXPECT_EQ(fichas(fila(otro, 0)), (Nombres{"letra_bien_p.png", "letra_bien_e.png"}));
}

TEST_F(TableroTest, TheCurrentRowIsOneRowWhicheverRebuildsIt) {
    TableroPrueba* tablero = abrirTablero("perro", 4);
    // The green joker picks its place at random, so a fixed seed makes the run repeatable. The
    // checks still allow for whichever place comes out.
    engine::Random::seed(3);
    // The re-add of the current row is waiting when a green joker rebuilds it first.
    tablero->quitarFilaActual();
    tablero->ponerFilaActualTras(0.6f);
    advance(0.3);
    // p is the place the joker uncovered; the test needs it below to know whether the star was
    // hit.
    const int p = tablero->usarComodinVerde();
    tablero->ponerPalabraQueTocaMasComodin(tablero->mediaPal, tablero->posComodin, tablero->mediaPalNaranja);
    EXPECT_EQ(tablero->listaPalabras->getItems().size(), 1u);
    // 0.3 + 0.4 = 0.7 s, past the 0.6 s delay, so the waiting re-add has run by now. It must
    // replace the row the joker built rather than add a second one.
    advance(0.4);
    ASSERT_EQ(tablero->listaPalabras->getItems().size(), 1u) << "the late re-add takes the place of the row";
    // The p and the joker's letter give two pictures. The star at place 4 adds a third unless the
    // joker uncovered that very place: p == 4 gives 2, any other place gives 3.
    EXPECT_EQ(fichas(fila(tablero, 0)).size(), 2u + (p == 4 ? 0u : 1u)) << "built from the joker's state";

    // With no current row, removing it leaves the guessed rows alone.
    enviarPalabra(tablero, "error");
    tablero->quitarFilaActual();
    // The first call takes the current row away. The second finds none and must not take the last
    // row of the list instead, which is now the guess error.
    tablero->quitarFilaActual();
    EXPECT_EQ(tablero->listaPalabras->getItems().size(), 1u);
    EXPECT_FALSE(tablero->hayFilaActual());
}

TEST_F(TableroTest, AWaitingReAddOfTheCurrentRowCanBeCalledOff) {
    TableroPrueba* tablero = abrirTablero("perro");
    tablero->quitarFilaActual();
    tablero->ponerFilaActualTras(0.6f);
    advance(0.3);
    tablero->cancelarFilaActualTras();
    // 0.3 + 0.5 = 0.8 s in all, well past the 0.6 s at which the row would have come back.
    advance(0.5);
    EXPECT_FALSE(tablero->hayFilaActual());
    EXPECT_TRUE(tablero->listaPalabras->getItems().empty());
    // A later one is not affected.
    tablero->ponerFilaActualTras(0.6f);
    advance(0.7);
    EXPECT_TRUE(tablero->hayFilaActual());
}

TEST_F(TableroTest, JokerButtonsShowOnlyTheKindsTheRecordHolds) {
    TableroPrueba* tablero = abrirTablero();
    // The counts are given in the order of the joker types, the same order in which botonesComodin
    // and labelsComodin are indexed.
    tablero->comprobarComodines(0, 2, 0, 1);
    const bool visibles[4] = {false, true, false, true};
    const char* cuentas[4] = {"", "2", "", "1"};
    const float xs[4] = {50, 160, 320, 430};
    for (std::size_t tipo = 0; tipo < 4; ++tipo) {
        engine::Sprite* boton = tablero->botonesComodin[tipo];
        EXPECT_EQ(boton->isVisible(), visibles[tipo]) << tipo;
        EXPECT_FLOAT_EQ(boton->getPositionX(), xs[tipo]);
        // A kind with no jokers is hidden and also moved below the screen, to y -300, while its x
        // stays the same.
        EXPECT_FLOAT_EQ(boton->getPositionY(), visibles[tipo] ? 40 : -300) << tipo;
        EXPECT_EQ(tablero->labelsComodin[tipo]->getString(), cuentas[tipo]) << tipo;
    }
}

// A joker that can be used raises a question and stores its name in accion; one that would be of
// no use raises an alert and leaves accion alone. The time joker asks nothing and is confirmed at
// once.
TEST_F(TableroTest, EachJokerButtonChecksBeforeItAsks) {
    struct Caso {
        const char* nombre;
        int tipo;
        std::function<void(TableroPrueba*)> preparar;
        const char* clave;   // the text of the popup that comes up ("" none)
        const char* imagen;  // its picture
        const char* accion;  // accion afterwards
    };
    const std::vector<Caso> casos = {
        {"time", PantallaTableroBase::COMODIN_TIEMPO, nullptr, "", "", "COMODIN_TIEMPO"},
        {"green", PantallaTableroBase::COMODIN_VERDE, nullptr, "quieres_usar_comodin_verde", "comodin_2.png",
         "COMODIN_VERDE"},
        {"green, all known", PantallaTableroBase::COMODIN_VERDE,
         [](TableroPrueba* t) {
             // Places 1 to 4 together with the first letter, which is shown from the start, make
             // the whole word known, so a green joker has nothing left to uncover.
             for (int p = 1; p <= 4; ++p) t->ponerVerde(p);
         },
         "comodin_no_verde", "comodin_letra_naranja_no.png", "ANTES"},
        {"orange", PantallaTableroBase::COMODIN_NARANJA, nullptr, "quieres_usar_comodin_naranja", "comodin_3.png",
         "COMODIN_NARANJA"},
        {"orange, four letters shown", PantallaTableroBase::COMODIN_NARANJA,
         [](TableroPrueba* t) { t->mediaPal = "pe-ro"; }, "comodin_no_naranja", "comodin_letra_naranja_no.png",
         "ANTES"},
        {"orange, every letter scored", PantallaTableroBase::COMODIN_NARANJA,
         [](TableroPrueba* t) { t->letrasNaranjasVerdes = "pero"; }, "comodin_no_naranja",
         "comodin_letra_naranja_no.png", "ANTES"},
        {"orange, three known", PantallaTableroBase::COMODIN_NARANJA,
         [](TableroPrueba* t) {
             // Three greens and the first letter leave a single unknown place, the same situation
             // as "pe-ro" above, but reached through the greens instead of mediaPal.
             for (int p = 1; p <= 3; ++p) t->ponerVerde(p);
         },
         "comodin_no_naranja", "comodin_letra_naranja_no.png", "ANTES"},
        {"steal", PantallaTableroBase::COMODIN_ROBO, nullptr, "quieres_usar_comodin_robo", "comodin_4.png",
         "COMODIN_ROBO"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        PartidaLive* partida = nuevaPartida("perro");
        // One joker of each kind puts all four buttons on screen, so any case can tap its own.
        partida->numComodinTiempo = partida->numComodinVerde = partida->numComodinNaranja = partida->numComodinRobo = 1;
        auto* tablero = open<TableroPrueba>(TableroPrueba::createScene(partida));
        // Gives up the test's own reference once the scene has been made from the record; without
        // it each case would leave a record behind.
        partida->release();
        tablero->accion = "ANTES";
        // The cases with nothing to prepare hold an empty std::function, and calling an empty one
        // throws.
        if (caso.preparar) caso.preparar(tablero);
        EXPECT_TRUE(tap(tablero->botonesComodin[static_cast<std::size_t>(caso.tipo)]));
        EXPECT_EQ(tablero->accion, caso.accion);
        if (std::string(caso.clave).empty()) {
            EXPECT_FALSE(tablero->hayPopup);
            // No popup came up, so the confirmation must already have been recorded by the tap
            // itself.
            EXPECT_EQ(tablero->tomar(), (Nombres{"onConfirmar COMODIN_TIEMPO"}));
            continue;
        }
        EXPECT_TRUE(tablero->hayAlertaEnPantalla());
        EXPECT_TRUE(muestra(caso.clave));
        EXPECT_TRUE(findByPicture(caso.imagen));
        // The question's green button confirms; an alert's only button cancels.
        tap(findByPicture("bt_verde.png"));
        advance(0.25);
        // accion still at "ANTES" means the joker was refused and the popup is an alert. The call
        // recorded then is onCancel ANTES, where the green joker's question gives onConfirmar
        // COMODIN_VERDE.
        const bool pregunta = std::string(caso.accion) != "ANTES";
        EXPECT_EQ(tablero->tomar(), (Nombres{std::string(pregunta ? "onConfirmar " : "onCancel ") + caso.accion}));
    }
}

// Closing as cancelled runs onCancel and leaves accion at the joker's name. Closing the other way
// runs no callback and empties accion.
TEST_F(TableroTest, AJokerQuestionStillUpWhenTheTurnEndsIsClosed) {
    for (bool comoCancelada : {true, false}) {
        TableroPrueba* tablero = abrirTablero();
        tablero->comprobarComodines(0, 1, 0, 0);
        tap(tablero->botonesComodin[PantallaTableroBase::COMODIN_VERDE]);
        ASSERT_TRUE(tablero->hayAlertaEnPantalla());
        EXPECT_TRUE(tablero->cerrarPreguntaComodin(comoCancelada));
        EXPECT_FALSE(tablero->hayPopup);
        EXPECT_EQ(tablero->tomar(), comoCancelada ? Nombres{"onCancel COMODIN_VERDE"} : Nombres{});
        EXPECT_EQ(tablero->accion, comoCancelada ? "COMODIN_VERDE" : "");
        // Another popup is not a joker question.
        tablero->accion = "FIN_TIEMPO";
        tablero->mostrarAlerta("fin_tiempo", "", "", "");
        // With accion at FIN_TIEMPO the popup is not a joker question, so the call must return
        // false and leave it up, whichever way of closing is asked for.
        EXPECT_FALSE(tablero->cerrarPreguntaComodin(comoCancelada));
        EXPECT_TRUE(tablero->hayAlertaEnPantalla());
    }
}

TEST_F(TableroTest, AJokerWonFliesFromItsLetterToItsButton) {
    TableroPrueba* tablero = abrirTablero();
    // The arguments after the type are the new count, the letter's place and the row. Place 4
    // gives the starting x of 100 + 70 * 4 = 380.
    tablero->animarComodinConseguido(PantallaTableroBase::COMODIN_NARANJA, 3, 4, 5);
    auto flores = findAllOfType<Particulas>(tablero);
    ASSERT_EQ(flores.size(), 1u);
    EXPECT_EQ(flores[0]->getLocalZOrder(), 10);
    EXPECT_FLOAT_EQ(flores[0]->getPositionX(), 380);
    EXPECT_FLOAT_EQ(flores[0]->getPositionY(), 450) << "row 5 and below start at 450";
    engine::Sprite* boton = tablero->botonesComodin[PantallaTableroBase::COMODIN_NARANJA];
    // The button and its count are brought up to date at once, before the flower has moved.
    EXPECT_TRUE(boton->isVisible());
    EXPECT_FLOAT_EQ(boton->getPositionY(), 40);
    EXPECT_EQ(tablero->labelsComodin[PantallaTableroBase::COMODIN_NARANJA]->getString(), "3");
    advance(1.05);
    EXPECT_NEAR(flores[0]->getPositionX(), 300, 0.01);
    EXPECT_NEAR(flores[0]->getPositionY(), 40, 0.01);
    // The flower outlives its flight: it was still there on arrival and is gone 1.6 s later. It is
    // searched for afresh because the pointer in flores is no longer good once the node is
    // removed.
    advance(1.6);
    EXPECT_TRUE(findAllOfType<Particulas>(tablero).empty()) << "the flower goes when it has burnt out";

    tablero->animarComodinConseguido(PantallaTableroBase::COMODIN_TIEMPO, 1, 1, 2);
    auto segunda = findAllOfType<Particulas>(tablero);
    ASSERT_EQ(segunda.size(), 1u);
    EXPECT_FLOAT_EQ(segunda[0]->getPositionX(), 170);
    EXPECT_FLOAT_EQ(segunda[0]->getPositionY(), 595);
}

TEST_F(TableroTest, NoticesFadeAndGoAndStandHigherOnceThreeRowsAreUp) {
    TableroPrueba* tablero = abrirTablero();
    tablero->mostrarAviso("te_toca_jugar");
    engine::Label* aviso = findLabelByText(texto("te_toca_jugar"), tablero);
    ASSERT_TRUE(aviso);
    EXPECT_FLOAT_EQ(aviso->getPositionY(), 450);
    EXPECT_EQ(aviso->getOpacity(), 0);
    advance(1);
    EXPECT_EQ(aviso->getOpacity(), 255);
    advance(1.4);
    // Found by its text again and not through aviso, since the label has left the board by 2.4 s
    // and the old pointer must not be used.
    EXPECT_FALSE(findLabelByText(texto("te_toca_jugar"), tablero));
    EXPECT_FALSE(findByPicture("cuadrado_info_tablero.png", tablero));

    // A text that is no key is shown as it is; with three rows up the notice is higher.
    tablero->numPalabrasPuestas = 3;
    tablero->mostrarAviso("leo usa un comodin");
    engine::Label* libre = findLabelByText("leo usa un comodin", tablero);
    ASSERT_TRUE(libre);
    // With three rows up the text stands 150 higher than the 450 of the first notice.
    EXPECT_FLOAT_EQ(libre->getPositionY(), 600);
    EXPECT_FLOAT_EQ(findByPicture("cuadrado_info_tablero.png", tablero)->getPositionY(), 650);
}

TEST_F(TableroTest, TheKeyboardMessageNamesTheOpponent) {
    TableroPrueba* tablero = abrirTablero();
    tablero->mostrarMensajeTeclado("pensando");
    const std::string esperado = Utilidades::obtenerCadenaIdioma("pensando", "leo");
    ASSERT_TRUE(tablero->labelMensajeTeclado);
    EXPECT_EQ(tablero->labelMensajeTeclado->getString(), esperado);
    // The expected text comes from the same lookup the board is compared with, so this makes sure
    // that the name really is in it; a text without the name would otherwise match too.
    EXPECT_NE(esperado.find("leo"), std::string::npos);
    tablero->ocultarMensajeTeclado();
    EXPECT_FALSE(tablero->labelMensajeTeclado->isVisible());
    tablero->mostrarMensajeTeclado("pensando");
    // Hiding keeps the message's nodes, so showing it again must reuse them and not put a second
    // background on the board.
    EXPECT_EQ(findAllByPicture("cuadrado_info.png", tablero).size(), 1u) << "made once, shown again";
    EXPECT_TRUE(tablero->fondoMensajeTeclado->isVisible());
}

TEST_F(TableroTest, TheTimerCountsDownAndPulsesFromTenSeconds) {
    TableroPrueba* tablero = abrirTablero();
    tablero->segundos = 12;
    tablero->programarTiempo();
    EXPECT_TRUE(tablero->tiempoEnMarcha());
    // The extra 0.05 s carries the clock past the one-second tick, so the check does not fall
    // right on its edge.
    advance(1.05);
    EXPECT_EQ(tablero->labelTiempo->getString(), "11");
    advance(1);
    EXPECT_EQ(tablero->labelTiempo->getString(), "10");
    EXPECT_GT(tablero->labelTiempo->getNumberOfRunningActions(), 0u);
    tablero->pararTiempo();
    EXPECT_FALSE(tablero->tiempoEnMarcha());
    // Stopping resets segundos to 0 but leaves the label at its last number, which is why the
    // label still reads 10 below. The scale goes back to 1 in case the pulse was stopped half way.
    EXPECT_EQ(tablero->segundos, 0);
    EXPECT_FLOAT_EQ(tablero->labelTiempo->getScale(), 1);
    advance(3);
    EXPECT_EQ(tablero->labelTiempo->getString(), "10") << "the tick has stopped";
}

// A playable record has a word of five lower-case letters, a round from 1 to 4 and a star from 1
// to 4. Place 0 is refused for the star; that letter is shown from the start. An empty reason
// means playable.
TEST_F(TableroTest, RecordsThatCannotBePlayedAreToldApart) {
    struct Caso {
        const char* palabra;
        int ronda;
        int posComodin;
        bool jugable;
    };
    for (const Caso& caso : std::vector<Caso>{{"perro", 1, 2, true},
                                              {"perro", 4, 4, true},
                                              {"perr", 1, 2, false},
                                              {"PERRO", 1, 2, false},
                                              {"perro", 0, 2, false},
                                              {"perro", 5, 2, false},
                                              {"perro", 1, 5, false},
                                              {"perro", 1, 0, false}}) {
        // nuevaPartida takes the star's place before the round, the other way round from the
        // fields of Caso.
        PartidaLive* partida = nuevaPartida(caso.palabra, caso.posComodin, caso.ronda);
        EXPECT_EQ(PantallaTableroBase::motivoPartidaNoJugable(*partida).empty(), caso.jugable)
            << caso.palabra << " " << caso.ronda << " " << caso.posComodin;
        partida->release();
    }

    DatosPartida datos;
    datos.palabra = "perro";
    datos.ronda = 2;
    datos.posComodin = 3;
    datos.puntosPartida1 = datos.puntosPartida2 = {"0", "0", "0", "0"};
    EXPECT_EQ(PantallaTableroBase::motivoPartidaNoJugable(datos), "");
    datos.verdesComodin = {"2", 5};
    EXPECT_NE(PantallaTableroBase::motivoPartidaNoJugable(datos), "");
    // Put back to empty so that the short points list is the only thing wrong in the next check:
    // one entry covers round 1, but the record is in round 2.
    datos.verdesComodin = {};
    datos.puntosPartida1 = {"0"};
    EXPECT_NE(PantallaTableroBase::motivoPartidaNoJugable(datos), "") << "no points entry for the round";
}

TEST_F(TableroTest, APictureOfABoardInAKnownState) {
    TableroPrueba* tablero = abrirTablero("perro", 3);
    enviarPalabra(tablero, "error");
    enviarPalabra(tablero, "carro");
    teclear(tablero, "er");
    tablero->comprobarComodines(1, 0, 2, 0);
    tablero->labelPuntos2->setString("300");
    // Longer than the 1.3 s after which the scoring test finds the floating points gone, so the
    // picture shows the board at rest.
    advance(1.5);
    const std::string ruta = saveShot();

    engine::Image imagen;
    ASSERT_TRUE(imagen.initWithImageFile(ruta));
    // The colour lookup below takes design points as pixels one to one, which holds only at
    // exactly this size.
    ASSERT_EQ(imagen.getWidth(), 480);
    ASSERT_EQ(imagen.getHeight(), 800);
    // The colour at a design point (origin bottom-left), as red, green, blue.
    auto color = [&](float x, float y) {
        // Image rows run from the top while design points count from the bottom, so y is flipped:
        // y 703 becomes row 800 - 1 - 703 = 96. Each pixel takes four bytes, and the fourth is
        // ignored.
        const int px = static_cast<int>(x), py = 800 - 1 - static_cast<int>(y);
        const unsigned char* p = &imagen.getData()[static_cast<std::size_t>((py * 480 + px) * 4)];
        return std::vector<int>{p[0], p[1], p[2]};
    };
    auto parecido = [](const std::vector<int>& a, const std::vector<int>& b) {
        // A margin of 40 per channel allows for smoothing and still keeps the three colours apart.
        // The closest pair, green and grey, differ by 0x8c - 0x2e = 94 in blue, more than twice
        // the margin, so no sample can pass for both.
        for (std::size_t i = 0; i < 3; ++i)
            if (std::abs(a[i] - b[i]) > 40) return false;
        return true;
    };
    const std::vector<int> verde = {0x5c, 0xb8, 0x2e}, naranja = {0xf0, 0x90, 0x1e}, gris = {0x8c, 0x8c, 0x8c};
    // The rows stand from the top of the list (its top at y 720), 74 high; tiles at x 100 + 70 i,
    // sampled off their letter.
    auto casilla = [&](int filaN, int i) {
        // 37 is half a row, which gives the row's centre; the sample lies 20 left of it and 20
        // above. Row 0, tile 0 is read at x 80, y 703.
        return color(100 + 70 * static_cast<float>(i) - 20, 720 - 74 * static_cast<float>(filaN) - 37 + 20);
    };
    EXPECT_TRUE(parecido(casilla(0, 0), naranja));  // e of error
    EXPECT_TRUE(parecido(casilla(0, 2), verde));    // r
    EXPECT_TRUE(parecido(casilla(0, 4), gris));     // r
    EXPECT_TRUE(parecido(casilla(1, 0), gris));     // c of carro
    EXPECT_TRUE(parecido(casilla(1, 3), verde));    // r
    EXPECT_TRUE(parecido(casilla(2, 0), verde));    // p shown in the current row
}

}  // namespace
}  // namespace torvi_test
