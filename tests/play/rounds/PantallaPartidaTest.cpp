// The screen of a turn-based game: opened from a record or from a notified id, what it draws for
// each state of a game, its buttons, the tutorial, the full-screen ads and the back key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/bridge/JavaBridge.h"
#include "core/records/DatosPartida.h"
#include "core/records/JugadaPendiente.h"
#include "core/store/BDLocal.h"
#include "core/util/ImagenFB.h"
#include "core/util/Utilidades.h"
#include "frame/Alertas.h"
#include "lobby/PantallaPrincipal.h"
#include "lobby/PantallaTerminadas.h"
#include "platform/engine/2d/Label.h"
#include "platform/engine/2d/Sprite.h"
#include "platform/engine/scene/Application.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scene.h"
#include "play/boards/PantallaTablero.h"
#include "play/rounds/EntornoPartida.h"
#include "play/rounds/PantallaPartida.h"
#include "support/Shots.h"
#include "support/WidgetDriver.h"

namespace torvi_test {
namespace {

using engine::Vec2;

// The helpers here read and touch the screen that is running, so a test opens a screen first.
// Points are in the 480 by 800 drawing with y growing upwards: round 1 stands at y 530, round 4 at
// 338 and the totals at 265, with the player's column at x 90 and the opponent's at x 390.
class PantallaPartidaTest : public EntornoPartida {
protected:
    // The text of a label at that point ("" when none stands there).
    static std::string textoEn(const Vec2& punto) {
        engine::Label* etiqueta = etiquetaEn(punto);
        // A missing label and a label with empty text both give "", so tests that must tell them
        // apart call etiquetaEn() and check the pointer.
        return etiqueta ? etiqueta->getString() : "";
    }
    // Whether the current popup shows that text or picture.
    static bool enPopup(PantallaPartida* pantalla, const std::string& textoBuscado) {
        // The search covers the popup's layer alone, so the same words drawn on the screen behind
        // it do not count. The layer is read only once hayAlertaEnPantalla() has said that a popup
        // is up.
        return pantalla->hayAlertaEnPantalla() && findLabelByText(textoBuscado, pantalla->capaAlerta.get());
    }
    static bool dibujoEnPopup(PantallaPartida* pantalla, const std::string& imagen) {
        return pantalla->hayAlertaEnPantalla() && findByPicture(imagen, pantalla->capaAlerta.get());
    }
    // The screen's own node showing the picture (popups left out).
    static engine::Node* propio(const std::string& imagen) {
        PantallaPartida* pantalla = showing<PantallaPartida>();
        // A picture inside a popup hangs below the popup's layer and not directly below the
        // screen, so comparing the parent leaves it out. This matters for pictures that can be in
        // both places at once.
        for (engine::Node* nodo : findAllByPicture(imagen, pantalla))
            if (nodo->getParent() == pantalla) return nodo;
        return nullptr;
    }
    // Taps the screen's own node showing the picture.
    static bool tocar(const std::string& imagen) {
        engine::Node* nodo = propio(imagen);
        // The failure is recorded without stopping the test, and the scene tree goes into the
        // message. A test that expects false from tocar() therefore still needs the picture on the
        // screen: false has to come from the refused tap, since a missing picture fails the test
        // by itself.
        if (!nodo) ADD_FAILURE() << "the screen shows no " << imagen << "\n" << sceneTree();
        return nodo && tap(nodo);
    }
    // The game in round 4 with a total of 350 to 180 on the screen.
    static Juego enRonda4() {
        // The player's total is 100 + 50 + 0 + 200 = 350 and the opponent's 0 + 80 + 0 + 100 =
        // 180. Taken by rounds, the player leads the first, the opponent the second, the third is
        // level and the player leads the fourth. The alerts' "350 - 180" and the colours of the
        // finished game's picture rest on these numbers.
        Juego juego;
        juego.ronda = 4;
        juego.mios = {"100", "50", "0", "200"};
        juego.suyos = {"0", "80", "0", "100"};
        return juego;
    }
};

// ---- drawing

TEST_F(PantallaPartidaTest, TheScoreTableShowsEachRoundsPointsWordAndWinner) {
    Juego juego;
    // Round 3 is in play, so rounds 1 and 2 are finished and round 4 has not begun. The points
    // differ between rows so that a swapped row or column shows up.
    juego.ronda = 3;
    juego.mios = {"150", "0", "50", "0"};
    juego.suyos = {"0", "300", "0", "0"};
    juego.palabras = {"perro", "gatos", "", ""};
    PantallaPartida* pantalla = abrirJuego(juego);

    struct Celda {
        Vec2 punto;
        const char* texto;
        bool verde;
    };
    // Green marks the higher score of a finished round and the higher total. Round 3 is still in
    // play, so its 50 against 0 stays uncoloured; round 4 shows "-" although the record holds "0".
    // The totals are 150 + 0 + 50 = 200 and 0 + 300 = 300, which makes the opponent's green.
    for (const Celda& celda :
         {Celda{{90, 530}, "150", true}, Celda{{390, 530}, "0", false}, Celda{{90, 466}, "0", false},
          Celda{{390, 466}, "300", true}, Celda{{90, 402}, "50", false}, Celda{{390, 402}, "0", false},
          Celda{{90, 338}, "-", false}, Celda{{390, 338}, "-", false}, Celda{{90, 265}, "200", false},
          Celda{{390, 265}, "300", true}}) {
        SCOPED_TRACE(std::to_string(celda.punto.x) + "," + std::to_string(celda.punto.y));
        engine::Label* etiqueta = etiquetaEn(celda.punto);
        ASSERT_NE(etiqueta, nullptr);
        EXPECT_EQ(etiqueta->getString(), celda.texto);
        EXPECT_EQ(enVerde(etiqueta), celda.verde);
    }
    EXPECT_EQ(etiquetaEn({90, 530})->getSystemFontSize(), 40);
    EXPECT_EQ(etiquetaEn({90, 530})->getDimensions(), engine::Size(240, 50));
    EXPECT_EQ(etiquetaEn({390, 265})->getSystemFontSize(), 50);
    EXPECT_EQ(etiquetaEn({390, 265})->getDimensions(), engine::Size(240, 55));

    // Only the two finished rounds have their word, on the picture of who won them.
    engine::Sprite* primera = pantalla->palabrasRonda[0].get();
    engine::Sprite* segunda = pantalla->palabrasRonda[1].get();
    ASSERT_NE(primera, nullptr);
    ASSERT_NE(segunda, nullptr);
    EXPECT_TRUE(showsPicture(primera, "palabra_tu.png"));
    EXPECT_EQ(primera->getPosition(), Vec2(240, 530));
    EXPECT_TRUE(showsPicture(segunda, "palabra_oponente.png"));
    EXPECT_EQ(segunda->getPosition(), Vec2(240, 465));
    engine::Label* palabra = findLabelByText("perro", primera);
    ASSERT_NE(palabra, nullptr);
    EXPECT_EQ(palabra->getPosition(), Vec2(80, 30));
    EXPECT_EQ(palabra->getSystemFontSize(), 35);
    EXPECT_NE(findLabelByText("gatos", segunda), nullptr);
    // The slots of rounds that are not finished stay null, so code that goes through palabrasRonda
    // has to check each one before using it.
    EXPECT_EQ(pantalla->palabrasRonda[2].get(), nullptr);
    EXPECT_EQ(pantalla->palabrasRonda[3].get(), nullptr);
    EXPECT_EQ(findByPicture("palabra_empate.png"), nullptr);
}

// Each case opens a fresh screen and looks at rounds 1 and 2 and at the totals. Together they
// separate three rules: a round is coloured once it is finished and has a winner, the totals are
// coloured as soon as they differ, and the word's picture appears only for a finished round.
TEST_F(PantallaPartidaTest, TheRoundInPlayHasNoWordAndDrawsColourNothing) {
    struct Caso {
        const char* nombre;
        int ronda;
        std::vector<std::string> mios, suyos;
        std::vector<std::string> textos;  // rows 1 and 2, left then right
        const char* totales[2];
        bool totalVerde[2];
        const char* sprite;  // round 1's picture, or null
        bool primeraVerde;   // round 1's left label is green
    };
    // With round 0 the record's 90 and 10 are ignored: the rows show "-" and the totals 0. In the
    // drawn round 50 + 10 = 60 beats 50, so the total is green while the level round is not. In
    // the last case the labels keep the raw text, but "12ab" counts as 12 and "x" as 0, which
    // gives round 1 to the player.
    const Caso casos[] = {
        {"no round yet",
         0,
         {"90", "0", "0", "0"},
         {"10", "0", "0", "0"},
         {"-", "-", "-", "-"},
         {"0", "0"},
         {false, false},
         nullptr,
         false},
        {"round 1 in play",
         1,
         {"70", "0", "0", "0"},
         {"20", "0", "0", "0"},
         {"70", "20", "-", "-"},
         {"70", "20"},
         {true, false},
         nullptr,
         false},
        {"a drawn round",
         2,
         {"50", "10", "0", "0"},
         {"50", "0", "0", "0"},
         {"50", "50", "10", "0"},
         {"60", "50"},
         {true, false},
         "palabra_empate.png",
         false},
        {"equal totals",
         2,
         {"50", "0", "0", "0"},
         {"50", "0", "0", "0"},
         {"50", "50", "0", "0"},
         {"50", "50"},
         {false, false},
         "palabra_empate.png",
         false},
        {"points as the server wrote them",
         2,
         {"12ab", "0", "0", "0"},
         {"x", "0", "0", "0"},
         {"12ab", "x", "0", "0"},
         {"12", "0"},
         {true, false},
         "palabra_tu.png",
         true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Juego juego;
        juego.ronda = caso.ronda;
        juego.mios = caso.mios;
        juego.suyos = caso.suyos;
        PantallaPartida* pantalla = abrirJuego(juego);
        EXPECT_EQ(textoEn({90, 530}), caso.textos[0]);
        EXPECT_EQ(textoEn({390, 530}), caso.textos[1]);
        EXPECT_EQ(textoEn({90, 466}), caso.textos[2]);
        EXPECT_EQ(textoEn({390, 466}), caso.textos[3]);
        // A draw or a round in play is not coloured.
        EXPECT_EQ(enVerde(etiquetaEn({90, 530})), caso.primeraVerde);
        // These three labels are uncoloured in all the cases: the opponent never wins round 1
        // here, and round 2 is in play or has not begun.
        for (Vec2 punto : {Vec2(390, 530), Vec2(90, 466), Vec2(390, 466)}) EXPECT_FALSE(enVerde(etiquetaEn(punto)));
        EXPECT_EQ(textoEn({90, 265}), caso.totales[0]);
        EXPECT_EQ(textoEn({390, 265}), caso.totales[1]);
        EXPECT_EQ(enVerde(etiquetaEn({90, 265})), caso.totalVerde[0]);
        EXPECT_EQ(enVerde(etiquetaEn({390, 265})), caso.totalVerde[1]);
        engine::Sprite* ronda1 = pantalla->palabrasRonda[0].get();
        EXPECT_EQ(ronda1 != nullptr, caso.sprite != nullptr);
        // The check above does not stop the test when it fails, so both pointers are tested again
        // before they are used.
        if (ronda1 && caso.sprite) {
            EXPECT_TRUE(showsPicture(ronda1, caso.sprite));
        }
        // The highest round among the cases is 2, so round 2 is never finished and its slot has to
        // be empty.
        EXPECT_EQ(pantalla->palabrasRonda[1].get(), nullptr);
    }
}

// Every state of a game: its title, its play button or bell, its question and the flow the
// question leaves open.
TEST_F(PantallaPartidaTest, EachStateOfAGameHasItsTitleButtonsAndQuestion) {
    // A null in a text field means that the thing must be absent, so each row checks what the
    // screen leaves out as well as what it draws.
    struct Caso {
        const char* nombre;
        int estado, ganador, tuturno;
        const char* titulo;    // key, or null for none
        const char* boton;     // key of the play button's label, or null when there is none
        const char* pregunta;  // the question's picture, or null when none is asked
        const char* titulo1;
        const char* titulo2;
        const char* accion;
    };
    // State 1 is a game in play, and there a winner of -1 means none yet. A winner in state 1
    // already turns the play button into the rematch button, and when that winner is the opponent
    // no question is asked. In state 2 the winner decides between draw (0), won (the player's id)
    // and lost (another id). An unknown state has no title and no question but keeps the rematch
    // button.
    const Caso casos[] = {
        {"my turn", 1, -1, 1, "jugando", "jugar", nullptr, nullptr, nullptr, ""},
        {"their turn", 1, -1, 0, "jugando", nullptr, nullptr, nullptr, nullptr, ""},
        {"in play, the opponent won", 1, 9, 1, "jugando", "revancha", nullptr, nullptr, nullptr, ""},
        {"a draw", 2, 0, 0, "empatada", "revancha", "alerta_nueva_partida.png", "empatado_jugar_con", "350 - 180",
         "PARTIDA_NUEVA"},
        {"won", 2, kIdPropio, 0, "ganada", "revancha", "alerta_ganar_partida.png", "ganado", "350 - 180",
         "PARTIDA_NUEVA"},
        {"lost", 2, 9, 0, "perdida", "revancha", "alerta_perder_partida.png", "perdido", "350 - 180", "PARTIDA_NUEVA"},
        {"given up", 3, 9, 0, "caducada", "revancha", "alerta_nueva_partida.png", "partida_caducada", nullptr,
         "PARTIDA_NUEVA"},
        {"cancelled", 4, 0, 0, "cancelada", "revancha", "alerta_nueva_partida.png", "partida_cancelada", nullptr,
         "PARTIDA_NUEVA"},
        {"a state the screen does not know", 7, 0, 0, nullptr, "revancha", nullptr, nullptr, nullptr, ""},
    };
    const std::vector<const char*> titulos = {"jugando", "empatada", "ganada", "perdida", "caducada", "cancelada"};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Round 4's fixed points make the score line of the draw, won and lost questions "350 -
        // 180" whichever winner the record names: the line comes from the points, not from the
        // result.
        Juego juego = enRonda4();
        juego.estado = caso.estado;
        juego.ganador = caso.ganador;
        juego.tuturno = caso.tuturno;
        PantallaPartida* pantalla = abrirJuego(juego);

        engine::Label* titulo = etiquetaEn({240, 763});
        EXPECT_EQ(titulo != nullptr, caso.titulo != nullptr);
        if (titulo && caso.titulo) {
            EXPECT_EQ(titulo->getString(), texto(caso.titulo));
            EXPECT_EQ(titulo->getSystemFontSize(), 36);
        }
        engine::Node* jugar = propio("bt_verde.png");
        EXPECT_EQ(jugar != nullptr, caso.boton != nullptr);
        if (jugar) {
            EXPECT_EQ(jugar->getPosition(), Vec2(240, 172));
        }
        if (caso.boton) {
            EXPECT_EQ(textoEn({240, 180}), texto(caso.boton));
        }

        // The opponent's turn: their turn's notice and the bell over the sound toggle.
        const bool suTurno = caso.estado == 1 && caso.tuturno != 1;
        engine::Node* campana = propio("ico_campana.png");
        EXPECT_EQ(campana != nullptr, suTurno);
        // The notice stands at y 190 and the play button's label at y 180, so the two can be told
        // apart by position. A state that draws one must not draw the other.
        engine::Label* aviso = etiquetaEn({240, 190});
        EXPECT_EQ(aviso != nullptr, suTurno);
        if (campana && aviso) {
            EXPECT_EQ(campana->getPosition(), Vec2(440, 762));
            EXPECT_EQ(campana->getLocalZOrder(), 10);
            // The toggle carries one of two pictures, depending on the sound setting, so the bell
            // is compared with whichever is there. The bell has to arrive later than the toggle,
            // because both stand at the same spot and the bell must be the one on top.
            EXPECT_GT(campana->getOrderOfArrival(), propio("sonido_on.png")
                                                        ? propio("sonido_on.png")->getOrderOfArrival()
                                                        : propio("sonido_off.png")->getOrderOfArrival());
            EXPECT_EQ(aviso->getString(), texto("le_toca_jugar"));
            EXPECT_EQ(aviso->getSystemFontSize(), 34);
            EXPECT_FALSE(aviso->isShadowEnabled());
        }

        EXPECT_EQ(pantalla->hayAlertaEnPantalla(), caso.pregunta != nullptr);
        if (caso.pregunta) {
            EXPECT_TRUE(enPopup(pantalla, texto("volver_jugar")));
            EXPECT_TRUE(dibujoEnPopup(pantalla, caso.pregunta));
            EXPECT_TRUE(enPopup(pantalla, texto(caso.titulo1)));
            if (caso.titulo2) {
                EXPECT_TRUE(enPopup(pantalla, caso.titulo2));
            }
            // The red button is the refusing answer, which a plain notice with a single accept
            // button would not need.
            EXPECT_TRUE(dibujoEnPopup(pantalla, "bt_rojo.png")) << "a question with two answers";
        }
        // The flow is set as soon as the question is drawn, before any answer. Where nothing is
        // asked it stays empty.
        EXPECT_EQ(pantalla->accion, caso.accion);
    }
}

// A drawing shows at most one announcement, and only the first popup of a drawing.
TEST_F(PantallaPartidaTest, AnnouncementsShowTheFirstThatApplies) {
    // The fields resuelta, antigua and robo are the record's three reasons for an announcement,
    // and roboDespues is what must be left of robo once the screen has been drawn.
    struct Caso {
        const char* nombre;
        int estado, ganador;
        const char* resuelta;
        const char* antigua;
        int robo;
        const char* palabra;  // the word popup's word, or null
        std::string textoPopup;
        bool sonido;
        int roboDespues;
        const char* accion;
    };
    // The word popups come before the stolen points, and a theft that was not announced keeps its
    // mark: robo stays 1 in the first two cases. When the theft is the one announced, the mark
    // drops to 0 so that it is not told again. In a finished game the solved word is passed over
    // and the play-again question is shown instead.
    const Caso casos[] = {
        {"a word the opponent solved", 1, -1, "gatos", "", 1, "gatos",
         Utilidades::obtenerCadenaIdioma("contrincante_resuelto_palabra", "leo"), true, 1, "MOSTRAR_PALABRA"},
        {"a word that was replaced", 1, -1, "", "perro", 1, "perro", texto("renovado_palabra"), false, 1,
         "MOSTRAR_PALABRA"},
        {"stolen points", 1, -1, "", "", 1, nullptr, texto("nos_han_robado_puntos"), false, 0, ""},
        {"a solved word once the game is over", 2, 9, "gatos", "", 0, nullptr, texto("volver_jugar"), false, 0,
         "PARTIDA_NUEVA"},
        {"the word popup holds back the alert of a won game", 1, kIdPropio, "gatos", "", 0, "gatos",
         Utilidades::obtenerCadenaIdioma("contrincante_resuelto_palabra", "leo"), true, 0, "MOSTRAR_PALABRA"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // The sound has to be on for the lost-panel sound to be played at all, and the records are
        // cleared so that a sound from the case before is not counted in this one.
        BDLocal::setTrueForKey(BDLocal::BD_LOCAL_SONIDO);
        resetWidgetRecords();
        Juego juego;
        juego.estado = caso.estado;
        juego.ganador = caso.ganador;
        juego.resuelta = caso.resuelta;
        juego.antigua = caso.antigua;
        juego.robo = caso.robo;
        PantallaPartida* pantalla = abrirJuego(juego);
        ASSERT_TRUE(pantalla->hayAlertaEnPantalla());
        EXPECT_TRUE(enPopup(pantalla, caso.textoPopup));
        if (caso.palabra) {
            EXPECT_TRUE(enPopup(pantalla, "OUCH!!"));
            // The word is spelled with one picture for each letter, so "gatos" needs
            // letra_bien_g.png, letra_bien_a.png and so on. The loop ends at the string's closing
            // zero.
            for (const char* letra = caso.palabra; *letra; ++letra)
                EXPECT_TRUE(dibujoEnPopup(pantalla, std::string("letra_bien_") + *letra + ".png")) << *letra;
        }
        if (caso.robo && !caso.palabra) {
            EXPECT_TRUE(dibujoEnPopup(pantalla, "comodin_4.png"));
        }
        // In the last case the player has won a game still in play, which would bring the
        // congratulations. Their absence shows that the word popup took the drawing's one place.
        EXPECT_FALSE(enPopup(pantalla, texto("enhorabuena")));
        const std::vector<std::string> sonidos = playedSounds();
        EXPECT_EQ(std::count(sonidos.begin(), sonidos.end(), "sonido/panel_perdido.mp3"), caso.sonido ? 1 : 0);
        EXPECT_EQ(pantalla->getDatosPartida()->hayRoboPuntos, caso.roboDespues);
        EXPECT_EQ(pantalla->accion, caso.accion);
    }
}

TEST_F(PantallaPartidaTest, TheFlagAndTheOpponentFollowTheRecord) {
    struct Bandera {
        const char* idioma;
        const char* imagen;
    };
    // Only the exact codes "es" and "nl" have flags of their own here; an empty, unknown or
    // upper-case code falls back to the English one. The screen's idioma still keeps the record's
    // value unchanged, so the fallback concerns the picture alone.
    for (const Bandera& caso :
         {Bandera{"es", "bandera_es.jpg"}, Bandera{"nl", "bandera_nl.jpg"}, Bandera{"en", "bandera_en.jpg"},
          Bandera{"", "bandera_en.jpg"}, Bandera{"fr", "bandera_en.jpg"}, Bandera{"EN", "bandera_en.jpg"}}) {
        SCOPED_TRACE(caso.idioma);
        Juego juego;
        juego.idioma = caso.idioma;
        PantallaPartida* pantalla = abrirJuego(juego);
        engine::Node* bandera = propio(caso.imagen);
        ASSERT_NE(bandera, nullptr);
        EXPECT_EQ(bandera->getPosition(), Vec2(240, 590));
        EXPECT_EQ(pantalla->idioma, caso.idioma);
    }

    struct Rival {
        const char* fb;
        bool foto;
    };
    // An empty id and one with slashes and dots in it both count as no photo: the letter picture
    // takes the place of the photo and its frame, and the game opens as usual. With "10099" the
    // frame and the photo stand together at the same point.
    for (const Rival& caso : {Rival{"", false}, Rival{"10099", true}, Rival{"10/../../x", false}}) {
        SCOPED_TRACE(caso.fb);
        Juego juego;
        juego.fb = caso.fb;
        PantallaPartida* pantalla = abrirJuego(juego);
        EXPECT_EQ(textoEn({380, 590}), "leo");
        EXPECT_EQ(etiquetaEn({380, 590})->getSystemFontSize(), 26);
        EXPECT_EQ(pantalla->idJugadorContrin, 9);
        engine::Node* marco = propio("avatar_derech.png");
        EXPECT_EQ(marco != nullptr, caso.foto);
        ImagenFB* foto = nullptr;
        // Photos are told apart by where they stand, since the type alone does not say whose photo
        // it is. The opponent's is the one at (380, 660).
        for (ImagenFB* imagen : findAllOfType<ImagenFB>(pantalla))
            if (imagen->getPosition() == Vec2(380, 660)) foto = imagen;
        EXPECT_EQ(foto != nullptr, caso.foto);
        if (caso.foto) {
            EXPECT_EQ(marco->getPosition(), Vec2(380, 660));
            // The search gives a position in the list of waiting requests, so 0 is already a hit
            // and a negative number means that none was found.
            EXPECT_GE(http().pendingWithUrl(std::string("/") + caso.fb + "/picture?type=square"), 0);
        } else {
            engine::Node* letra = propio("avatar_l.png");
            ASSERT_NE(letra, nullptr);
            EXPECT_EQ(letra->getPosition(), Vec2(380, 660));
        }
    }
}

// ---- opened from a notification

TEST_F(PantallaPartidaTest, OpenedFromAnIdTheScreenAsksForTheGameThenDrawsIt) {
    // The counter starts one below the limit of three, so the step added by opening from an id is
    // enough to make the ad due. A game opened from a record leaves the counter as it was.
    BDLocal::setIntForKey(BDLocal::BD_LOCAL_MOSTRAR_PUBLICIDAD, 2);
    PantallaPartida* pantalla = abrirPorId("501");
    EXPECT_EQ(BDLocal::obtenerPubliCompleta(), 3) << "a notified game counts for the ads";
    EXPECT_EQ(pantalla->getTag(), PantallaBase::TAG_PANTALLA);
    EXPECT_TRUE(runningScene()->isPhysicsEnabled());
    EXPECT_TRUE(pantalla->hayCargando);
    EXPECT_EQ(pantalla->getDatosPartida(), nullptr);
    EXPECT_EQ(cuantosJava("cargarPublicidadCompleta"), 0) << "no preload on this road";
    EXPECT_EQ(cuantosJava("subirPublicidad"), 1);
    ASSERT_EQ(http().requests().size(), 1u);
    // The whole body is compared as text, so the order of the members, the number without quotes
    // for idUsuario and the empty move lists are all part of what is checked.
    EXPECT_EQ(http().last().body, R"({"idPartida":"501","idUsuario":7,"accion":"info_partida","listaJugadasMias":[],)"
                                  R"("listaJugadasOtro":[],"listaJugadasPendientes":[],"listaJugadasTerminadas":[],)"
                                  R"("version":"1","deviceID":"dispositivo-1","token":"ficha-1"})");
    // The loading indicator is up and there is no record yet, so leaving is refused until the
    // reply or the final alert takes the indicator away.
    backKey();
    advance(0.1);
    EXPECT_EQ(showing<PantallaPartida>(), pantalla) << "the back key waits for the reply";

    Juego juego;
    juego.ordenPublicidad = "fb,admob";
    // The reply goes through the same drawing as a record handed over at the start, and it also
    // brings the order of the ad networks that the ad's message passes on below.
    http().respondToAction("info_partida", juego.respuesta());
    advance(0.1);
    EXPECT_FALSE(pantalla->hayCargando);
    ASSERT_NE(pantalla->getDatosPartida(), nullptr);
    EXPECT_EQ(pantalla->getDatosPartida()->idPartida, "501");
    EXPECT_EQ(textoEn({240, 763}), texto("jugando"));
    EXPECT_FALSE(pantalla->dejarPulsar) << "the ad is due: the counter reached 3";
    // The ad is sent half a second after the drawing, so the clock has to move past that before
    // the message can be looked for.
    advance(0.5);
    const TestJavaHost::Message* anuncio = javaSent("mostrarPublicidadCompleta");
    ASSERT_NE(anuncio, nullptr);
    EXPECT_EQ(
        anuncio->json,
        R"({"calling_method_name":"mostrarPublicidadCompleta","calling_method_params":{"ordenPublicidad":"fb,admob"}})");
}

// After the last failed game-state request the screen has no game: the alert's dismissal and
// the back key still work.
TEST_F(PantallaPartidaTest, TwentyTwoFailedGameStateRequestsEndInOneAlert) {
    PantallaPartida* pantalla = abrirPorId("501");
    // Each failure sends the request again without telling the player. The first request and 21
    // re-sends make 22, and the indicator stays up all the way through.
    for (int i = 0; i < 21; ++i) {
        ASSERT_GE(http().pendingWithAction("info_partida"), 0) << i;
        http().failAction("info_partida");
        advance(0.05);
        EXPECT_TRUE(pantalla->hayCargando);
        EXPECT_FALSE(pantalla->hayPopup);
    }
    // The last answer is a refusal from the server and not a lost connection. With the 21 re-sends
    // used up it ends the loading, and its mensaje is the key of the text that the alert shows.
    http().respondToAction("info_partida", R"({"correcto":"false","mensaje":"error_info_partida"})");
    advance(0.1);
    EXPECT_EQ(peticiones("info_partida").size(), 22u);
    EXPECT_EQ(pantalla->reintentos, 21);
    EXPECT_FALSE(pantalla->hayCargando);
    EXPECT_TRUE(enPopup(pantalla, texto("error_info_partida")));
    EXPECT_EQ(http().unanswered(), 0u);

    tapText(texto("aceptar"));
    advance(0.5);
    EXPECT_FALSE(pantalla->hayPopup);
    // getDatosPartida() is still null here, so what runs when the alert is dismissed must cope
    // with having no record.
    EXPECT_EQ(http().unanswered(), 0u) << "the dismissal finds no game and sends nothing";
    EXPECT_EQ(showing<PantallaPartida>(), pantalla);
    backKey();
    advance(0.1);
    EXPECT_NE(showing<PantallaPrincipal>(), nullptr);
}

TEST_F(PantallaPartidaTest, ARefreshRedrawsTheGameAndSharesTheRetryBudget) {
    PantallaPartida* pantalla = abrirJuego(Juego{});
    tocar("ico_refresh_tab.png");
    const TestJavaHost::Message* quitar = javaSent("quitarNotificacionesPartida");
    ASSERT_NE(quitar, nullptr);
    EXPECT_EQ(quitar->json,
              R"({"calling_method_name":"quitarNotificacionesPartida","calling_method_params":{"idPartida":"501"}})");
    EXPECT_TRUE(pantalla->hayCargando);
    // This failure uses one of the 21 re-sends. The good reply that follows does not give it back,
    // which is why the second refresh below has only 20 left.
    http().failAction("info_partida");
    advance(0.1);
    Juego despues;
    despues.ronda = 2;
    despues.mios = {"80", "0", "0", "0"};
    despues.suyos = {"20", "0", "0", "0"};
    despues.palabras = {"lapiz", "", "", ""};
    http().respondToAction("info_partida", despues.respuesta());
    advance(0.1);
    EXPECT_FALSE(pantalla->hayCargando);
    EXPECT_EQ(textoEn({90, 530}), "80");
    // One label and one background show that the redraw replaces the earlier drawing. If the old
    // nodes stayed, the pictures would pile up with each refresh.
    EXPECT_EQ(findLabelsByText("lapiz").size(), 1u);
    EXPECT_EQ(findAllByPicture("fondo_partida.jpg").size(), 1u) << "the old drawing went";
    EXPECT_EQ(pantalla->getDatosPartida()->ronda, 2);

    // The count goes on from the first refresh's failure: 20 more re-sends, then the alert.
    tocar("ico_refresh_tab.png");
    for (int i = 0; i < 20; ++i) {
        http().failAction("info_partida");
        advance(0.05);
    }
    EXPECT_FALSE(pantalla->hayPopup);
    http().failAction("info_partida");
    advance(0.1);
    // The first refresh made 2 requests, its own and one re-send. The second made 21, its own and
    // 20 re-sends, which gives 23 in all. The failure that comes after them brings the alert.
    EXPECT_EQ(peticiones("info_partida").size(), 23u);
    EXPECT_TRUE(enPopup(pantalla, texto("ERROR_CONEXION")));
    EXPECT_TRUE(dibujoEnPopup(pantalla, "alerta_sin_conexion.png"));
    EXPECT_EQ(textoEn({90, 530}), "80") << "a failure keeps what is drawn";
}

// ---- buttons

TEST_F(PantallaPartidaTest, TheBellOverTheSoundToggleRemindsTheOpponent) {
    // The sound starts switched on so that a touch reaching the toggle under the bell would show:
    // it would turn the setting off and change the picture.
    BDLocal::setTrueForKey(BDLocal::BD_LOCAL_SONIDO);
    Juego juego;
    juego.tuturno = 0;
    PantallaPartida* pantalla = abrirJuego(juego);
    EXPECT_TRUE(tapAt({440, 762}));
    EXPECT_TRUE(BDLocal::getBoolForKey(BDLocal::BD_LOCAL_SONIDO)) << "the toggle under the bell takes no touch";
    EXPECT_TRUE(propio("sonido_on.png"));
    ASSERT_EQ(peticiones("ding").size(), 1u);
    EXPECT_EQ(
        miembros(http().last().body),
        (std::vector<std::string>{"idUsuario", "idPartida", "accion", "listaJugadasMias", "listaJugadasOtro",
                                  "listaJugadasPendientes", "listaJugadasTerminadas", "version", "deviceID", "token"}));
    EXPECT_EQ(http().last().member("idPartida"), "501");
    EXPECT_TRUE(pantalla->hayCargando);
    // The bell is refused while the indicator is up, so a quick second touch cannot send a second
    // reminder.
    EXPECT_FALSE(tapAt({440, 762})) << "nothing while the request is under way";
    http().respondToAction("ding", R"({"correcto":"true","mensaje":"amigo_avisado"})");
    advance(0.1);
    EXPECT_TRUE(enPopup(pantalla, texto("amigo_avisado")));
    EXPECT_TRUE(dibujoEnPopup(pantalla, "aviso_campana.png"));
    tapText(texto("aceptar"));
    advance(0.5);
    EXPECT_EQ(pantalla->accion, "") << "dismissing the bell's answer does nothing more";

    tapAt({440, 762});
    // A refusal shows the server's text without the bell picture. The 5 seconds after it show
    // that, unlike the game-state request, the reminder is sent once and left at that.
    http().respondToAction("ding", R"({"correcto":"false","mensaje":"error_info_partida"})");
    advance(0.1);
    EXPECT_TRUE(enPopup(pantalla, texto("error_info_partida")));
    EXPECT_FALSE(dibujoEnPopup(pantalla, "aviso_campana.png"));
    advance(5);
    EXPECT_EQ(peticiones("ding").size(), 2u) << "no re-send";
}

TEST_F(PantallaPartidaTest, TheBottomAndHeaderButtons) {
    Juego juego;
    juego.ronda = 2;
    juego.mios = {"150", "0", "0", "0"};
    juego.palabras = {"perro", "", "", ""};
    PantallaPartida* pantalla = abrirJuego(juego);

    // The sound toggle changes its picture and the setting both ways.
    BDLocal::setFalseForKey(BDLocal::BD_LOCAL_SONIDO);
    tocar("sonido_off.png");
    EXPECT_TRUE(BDLocal::getBoolForKey(BDLocal::BD_LOCAL_SONIDO));
    EXPECT_TRUE(showsPicture(pantalla->btSonido.get(), "sonido_on.png"));
    tocar("sonido_on.png");
    EXPECT_FALSE(BDLocal::getBoolForKey(BDLocal::BD_LOCAL_SONIDO));

    // Add friend: the loading indicator and the request for the opponent.
    tocar("ico_amigo.png");
    EXPECT_TRUE(pantalla->hayCargando);
    ASSERT_EQ(peticiones("nuevo_amigo").size(), 1u);
    EXPECT_EQ(http().last().member("idNuevoAmigo"), "9");
    // The reply brings up a popup of its own, and it has to be closed before the buttons below can
    // be tried.
    http().respondToAction("nuevo_amigo", R"({"correcto":"true"})");
    advance(0.1);
    tapText(texto("aceptar"));
    advance(0.5);

    // A round's word: the definition only for a Spanish game.
    ASSERT_NE(pantalla->palabrasRonda[0].get(), nullptr);
    EXPECT_TRUE(tap(pantalla->palabrasRonda[0].get()));
    ASSERT_EQ(webViewUrls().size(), 1u);
    EXPECT_EQ(webViewUrls()[0], Alertas::urlDefinicion("perro"));
    pantalla->descartarAlerta();
    juego.idioma = "nl";
    pantalla = abrirJuego(juego);
    // The word still takes the touch in a Dutch game, but no popup and no web view come of it: the
    // count of addresses stays at the one opened for the Spanish game.
    EXPECT_TRUE(tap(pantalla->palabrasRonda[0].get()));
    EXPECT_FALSE(pantalla->hayPopup);
    EXPECT_EQ(webViewUrls().size(), 1u);

    // The chat of the opponent; hidden by the settings, its button does nothing.
    tocar("bt_juego_chat_off.png");
    EXPECT_TRUE(pantalla->chatAbierto);
    EXPECT_EQ(pantalla->idAmigoChat, 9);
    pantalla->descartarAlerta();
    BDLocal::setTrueForKey(BDLocal::BD_LOCAL_OCULTAR_CHAT);
    pantalla = abrirJuego(juego);
    // The hidden chat button keeps its node and its pointer, so code that uses btChat finds it
    // there whatever the setting says.
    EXPECT_FALSE(pantalla->btChat.get()->isVisible());
    tap(pantalla->btChat.get());
    EXPECT_FALSE(pantalla->chatAbierto);
    EXPECT_FALSE(pantalla->hayPopup);

    // Share: without a social id the social login, with one the screenshot under the strip.
    tocar("ico_fb_tab.png");
    EXPECT_NE(javaSent("loginFB"), nullptr);
    // The social login leaves the loading indicator up until an answer comes. None comes here, so
    // the test takes it away itself.
    pantalla->ocultarCargando();
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_ID_FB, "10077");
    pantalla = abrirJuego(juego);
    tocar("ico_fb_tab.png");
    engine::Node* cabecera = pantalla->cabeceraCompartir.get();
    ASSERT_NE(cabecera, nullptr);
    EXPECT_TRUE(showsPicture(cabecera, "cabecera_texto.png"));
    EXPECT_EQ(cabecera->getPosition(), Vec2(240, 95));
    // The strip is added at once, while the capture is looked for a moment later, when the strip
    // is part of what is drawn.
    advance(0.1);
    EXPECT_NE(javaSent("compartirFBcaptura"), nullptr);
}

TEST_F(PantallaPartidaTest, TheBackArrowLeadsWhereTheGameCameFrom) {
    abrirJuego(Juego{});
    tocar("ico_volver.png");
    advance(0.1);
    EXPECT_NE(showing<PantallaPrincipal>(), nullptr);

    DatosPartida* datos = Juego{}.datos();
    datos->volverTerminadas = true;
    open<PantallaPartida>(PantallaPartida::createScene(datos));
    // The screen holds a reference of its own, so the test can give up the one it got from datos()
    // as soon as the scene is open.
    datos->release();
    tocar("ico_volver.png");
    // No time has passed since the first tap, so the old screen and its arrow are still there. The
    // second tap has to be refused by the screen, or it would start a second change of scene.
    EXPECT_FALSE(tocar("ico_volver.png")) << "one way out";
    advance(0.1);
    EXPECT_NE(showing<PantallaTerminadas>(), nullptr);
}

// The play button of a game without a winner opens the board of the turn; with a winner it
// asks whether to play again, with the totals the screen shows.
TEST_F(PantallaPartidaTest, ThePlayButtonOpensTheBoardOrAsksToPlayAgain) {
    // With the tutorial marked as seen, the play button goes straight to the board and no picture
    // comes in between.
    BDLocal::setTrueForKey("TUTORIAL_MOSTRADO");
    Juego juego = enRonda4();
    juego.ganador = kIdPropio;
    PantallaPartida* pantalla = abrirJuego(juego);
    pantalla->descartarAlerta();  // the "ganado" alert of the drawing
    // A game in play with a winner has an ad due from the moment it is drawn, and the buttons wait
    // for it. Setting the flag by hand lets the play button be tried without going through the ad.
    pantalla->dejarPulsar = true;
    tocar("bt_verde.png");
    EXPECT_EQ(pantalla->accion, "PARTIDA_NUEVA");
    EXPECT_TRUE(enPopup(pantalla, texto("volver_jugar")));
    EXPECT_TRUE(dibujoEnPopup(pantalla, "alerta_ganar_partida.png"));
    EXPECT_TRUE(enPopup(pantalla, "leo"));
    EXPECT_TRUE(enPopup(pantalla, "350 - 180"));

    // The board keeps the record of its own; the screen that went gave up its reference.
    juego.ganador = -1;
    DatosPartida* datos = juego.datos();
    open<PantallaPartida>(PantallaPartida::createScene(datos));
    tocar("bt_verde.png");
    EXPECT_FALSE(tocar("bt_verde.png")) << "one board";
    advance(0.1);
    EXPECT_NE(showing<PantallaTablero>(), nullptr);
    EXPECT_EQ(runningScene()->getTag(), PantallaBase::TAG_ESCENA_TABLERO);
    // One reference is the test's and the other the board's. A third would mean that the screen
    // that went had kept its own, and only one that the board relied on the test's.
    EXPECT_EQ(datos->getReferenceCount(), 2u);
    datos->release();
}

TEST_F(PantallaPartidaTest, TheTutorialShowsOnceInThePlayersLanguage) {
    struct Caso {
        const char* panel;
        const char* dispositivo;
        const char* imagen;
    };
    // The language chosen in the panel comes before the device's, which counts only when the
    // panel's is empty. The Spanish picture is for "es" and the other codes here get the English
    // one, so a "nl" panel on a Spanish device shows tuto_en.jpg.
    for (const Caso& caso :
         {Caso{"", "es", "tuto_es.jpg"}, Caso{"", "en", "tuto_en.jpg"}, Caso{"es", "en", "tuto_es.jpg"},
          Caso{"nl", "es", "tuto_en.jpg"}, Caso{"en", "es", "tuto_en.jpg"}}) {
        SCOPED_TRACE(std::string(caso.panel) + "/" + caso.dispositivo);
        BDLocal::setFalseForKey("TUTORIAL_MOSTRADO");
        BDLocal::setStringForKey(BDLocal::IDIOMA_PANEL, caso.panel);
        engine::Application::getInstance().setCurrentLanguage(caso.dispositivo);
        PantallaPartida* pantalla = abrirJuego(Juego{});
        // The count is taken after the screen has opened, so the difference below belongs to the
        // tap alone.
        const std::size_t quitar = java().messagesNamed("quitarPublicidad").size();
        tocar("bt_verde.png");
        engine::Node* tutorial = propio(caso.imagen);
        ASSERT_NE(tutorial, nullptr);
        EXPECT_EQ(tutorial->getPosition(), Vec2(240, 400));
        EXPECT_EQ(tutorial->getLocalZOrder(), Alertas::Z_ALERTA);
        EXPECT_TRUE(pantalla->tutorialVisible);
        EXPECT_TRUE(pantalla->hayPopup);
        // The tutorial is marked as seen when it appears and not when it is closed, so a player
        // who leaves in the middle does not get it again.
        EXPECT_TRUE(BDLocal::getBoolForKey("TUTORIAL_MOSTRADO"));
        EXPECT_EQ(java().messagesNamed("quitarPublicidad").size(), quitar + 1);
        EXPECT_EQ(showing<PantallaPartida>(), pantalla);
    }
    engine::Application::getInstance().setCurrentLanguage("es");

    // A touch on the picture opens the board; the next time the button opens it at once.
    EXPECT_TRUE(tocar("tuto_en.jpg"));
    advance(0.1);
    EXPECT_NE(showing<PantallaTablero>(), nullptr);
    abrirJuego(Juego{});
    // The mark set by the loop's last case is still there, so neither picture may appear and the
    // button leads to the board by itself.
    tocar("bt_verde.png");
    EXPECT_EQ(propio("tuto_es.jpg"), nullptr);
    EXPECT_EQ(propio("tuto_en.jpg"), nullptr);
    advance(0.1);
    EXPECT_NE(showing<PantallaTablero>(), nullptr);
}

// ---- full-screen ads

TEST_F(PantallaPartidaTest, TheAdCounterPreloadsAtOneAndShowsAtThree) {
    struct Caso {
        int contador;  // -1 reads as a counter never set
        bool precarga;
        bool anuncio;
    };
    // The preload starts at 1 and the ad at 3, and both also hold for higher counts: a counter of
    // 5, past the limit because no ad was ever shown, still makes one due.
    for (const Caso& caso : {Caso{-1, false, false}, Caso{0, false, false}, Caso{1, true, false}, Caso{2, true, false},
                             Caso{3, true, true}, Caso{5, true, true}}) {
        SCOPED_TRACE(caso.contador);
        BDLocal::setIntForKey(BDLocal::BD_LOCAL_MOSTRAR_PUBLICIDAD, caso.contador);
        const int precargas = cuantosJava("cargarPublicidadCompleta");
        const int anuncios = cuantosJava("mostrarPublicidadCompleta");
        PantallaPartida* pantalla = abrirJuego(Juego{});
        EXPECT_EQ(cuantosJava("cargarPublicidadCompleta"), precargas + (caso.precarga ? 1 : 0));
        if (caso.precarga) {
            EXPECT_EQ(
                javaSent("cargarPublicidadCompleta")->json,
                R"({"calling_method_name":"cargarPublicidadCompleta","calling_method_params":{"ordenPublicidad":"admob"}})");
        }
        EXPECT_EQ(pantalla->dejarPulsar, !caso.anuncio);
        // The two steps close in on the half-second delay: nothing after 0.45 s, the message after
        // 0.55 s. Changing the delay means changing both numbers.
        advance(0.45);
        EXPECT_EQ(cuantosJava("mostrarPublicidadCompleta"), anuncios);
        advance(0.1);
        EXPECT_EQ(cuantosJava("mostrarPublicidadCompleta"), anuncios + (caso.anuncio ? 1 : 0));
        EXPECT_EQ(pantalla->hayCargando, caso.anuncio) << "the indicator stays until the Java side answers";
        EXPECT_EQ(BDLocal::obtenerPubliCompleta(), caso.contador) << "opening a record does not count";
    }
}

// While the ad is due the buttons do nothing; the Java side's answer gives them back, at once
// when no ad could be shown, 1 s later when one was shown (and the counter starts again).
TEST_F(PantallaPartidaTest, TheJavaSidesAnswerToTheAdGivesTheTouchesBack) {
    // The messages sent to the Java side add up over both passes, so the order matters: the first
    // pass finds one ad message and the second finds two.
    for (bool mostrado : {false, true}) {
        SCOPED_TRACE(mostrado ? "shown" : "not shown");
        BDLocal::setIntForKey(BDLocal::BD_LOCAL_MOSTRAR_PUBLICIDAD, 3);
        BDLocal::setFalseForKey(BDLocal::BD_LOCAL_SONIDO);
        PantallaPartida* pantalla = abrirJuego(Juego{});
        EXPECT_FALSE(tapAt({440, 762}));
        advance(0.6);
        ASSERT_EQ(cuantosJava("mostrarPublicidadCompleta"), mostrado ? 2 : 1);
        // Touches are held back for two reasons, the indicator and dejarPulsar. Taking the
        // indicator away for a moment shows that dejarPulsar is enough by itself; it is then put
        // back so that the answer can be seen to remove it.
        pantalla->ocultarCargando();  // the buttons still wait without the indicator
        EXPECT_FALSE(tapAt({440, 762}));
        EXPECT_FALSE(BDLocal::getBoolForKey(BDLocal::BD_LOCAL_SONIDO));
        pantalla->mostrarCargando();

        javaAnswers(mostrado ? "resetearPubliCompleta" : "publicidadNoCargada");
        EXPECT_FALSE(pantalla->hayCargando);
        // After an ad was shown the counter goes back to 1, so the next record opened already
        // preloads one. When none could be shown it stays at 3, and the next game tries again.
        EXPECT_EQ(BDLocal::obtenerPubliCompleta(), mostrado ? 1 : 3);
        EXPECT_EQ(pantalla->dejarPulsar, !mostrado);
        if (mostrado) {
            // The 0.9 s and then 1.1 s stand on either side of the one-second wait. Without an ad
            // there is no wait, and dejarPulsar is already true here.
            advance(0.9);
            EXPECT_FALSE(pantalla->dejarPulsar);
            advance(0.2);
            EXPECT_TRUE(pantalla->dejarPulsar);
        }
        EXPECT_TRUE(tapAt({440, 762}));
        EXPECT_TRUE(BDLocal::getBoolForKey(BDLocal::BD_LOCAL_SONIDO));
        // The screen's entry for the ad answers has to leave the bridge once an answer has come,
        // or a later answer could reach a screen that is gone.
        for (const auto& entrada : JavaBridge::entries()) EXPECT_NE(entrada.group, "PubliSelectors");
    }
}

TEST_F(PantallaPartidaTest, AGameInPlayWithAWinnerShowsItsAdWhateverTheCounter) {
    for (int contador : {0, 3}) {
        SCOPED_TRACE(contador);
        BDLocal::setIntForKey(BDLocal::BD_LOCAL_MOSTRAR_PUBLICIDAD, contador);
        const std::size_t antes = java().messagesNamed("mostrarPublicidadCompleta").size();
        Juego juego;
        juego.ganador = kIdPropio;
        PantallaPartida* pantalla = abrirJuego(juego);
        EXPECT_TRUE(enPopup(pantalla, texto("ganado")));
        EXPECT_TRUE(enPopup(pantalla, texto("enhorabuena")));
        EXPECT_TRUE(dibujoEnPopup(pantalla, "alerta_ganar_partida.png"));
        EXPECT_FALSE(pantalla->dejarPulsar);
        // This ad comes sooner than the counter's: nothing after 0.15 s, sent by 0.25 s, against
        // half a second for the other.
        advance(0.15);
        EXPECT_EQ(java().messagesNamed("mostrarPublicidadCompleta").size(), antes);
        advance(0.1);
        EXPECT_EQ(java().messagesNamed("mostrarPublicidadCompleta").size(), antes + 1) << "one ad, not two";
        // With the counter at 3 the ordinary ad would fall due at half a second. Waiting well past
        // that shows that the winner's ad takes its place and is not added to it.
        advance(1);
        EXPECT_EQ(java().messagesNamed("mostrarPublicidadCompleta").size(), antes + 1);
    }
}

// ---- the back key

TEST_F(PantallaPartidaTest, TheBackKeyOnARecordsScreen) {
    // Nothing up: where the game came from.
    abrirJuego(Juego{});
    backKey();
    advance(0.1);
    EXPECT_NE(showing<PantallaPrincipal>(), nullptr);
    DatosPartida* datos = Juego{}.datos();
    datos->volverTerminadas = true;
    open<PantallaPartida>(PantallaPartida::createScene(datos));
    datos->release();
    backKey();
    advance(0.1);
    EXPECT_NE(showing<PantallaTerminadas>(), nullptr);

    // A popup up: the banner comes back and the popup closes as its cancel button closes it.
    Juego terminada = enRonda4();
    terminada.estado = 2;
    terminada.ganador = 9;
    PantallaPartida* pantalla = abrirJuego(terminada);
    ASSERT_TRUE(pantalla->hayAlertaEnPantalla());
    const std::size_t banner = java().messagesNamed("ponerVisibleBanner").size();
    backKey();
    EXPECT_EQ(java().messagesNamed("ponerVisibleBanner").size(), banner + 1);
    // The popup needs a moment to close, so hayPopup is read a quarter of a second after the key
    // and not straight away.
    advance(0.25);
    EXPECT_FALSE(pantalla->hayPopup);
    EXPECT_EQ(pantalla->accion, "PARTIDA_NUEVA") << "a refused play-again question leaves the flow";
    EXPECT_EQ(showing<PantallaPartida>(), pantalla);

    // The loading indicator up, or an ad due: nothing.
    pantalla->mostrarCargando();
    backKey();
    advance(0.1);
    EXPECT_EQ(showing<PantallaPartida>(), pantalla);
    pantalla->ocultarCargando();
    // From here on each opened record has an ad due, and on a record's screen that blocks the back
    // key both with nothing up and with a popup up.
    BDLocal::setIntForKey(BDLocal::BD_LOCAL_MOSTRAR_PUBLICIDAD, 3);
    pantalla = abrirJuego(Juego{});
    backKey();
    advance(0.1);
    EXPECT_EQ(showing<PantallaPartida>(), pantalla);
    // ... even with a popup up.
    terminada.id = "502";
    pantalla = abrirJuego(terminada);
    backKey();
    advance(0.3);
    EXPECT_TRUE(pantalla->hayAlertaEnPantalla());
}

TEST_F(PantallaPartidaTest, TheBackKeyOnANotifiedGamesScreen) {
    // The main screen, whatever the record says and with an ad due.
    BDLocal::setIntForKey(BDLocal::BD_LOCAL_MOSTRAR_PUBLICIDAD, 2);
    // Opening by id raises the counter from 2 to 3, so an ad is due once the game is drawn. On
    // this road the back key still works, where a record's screen would ignore it.
    PantallaPartida* pantalla = abrirPorId("501");
    http().respondToAction("info_partida", Juego{}.respuesta());
    advance(0.1);
    ASSERT_FALSE(pantalla->dejarPulsar);
    backKey();
    advance(0.1);
    EXPECT_NE(showing<PantallaPrincipal>(), nullptr);

    // With an ad due a popup still closes.
    Juego terminada = enRonda4();
    terminada.estado = 2;
    // The counter was left at 3 and this opening makes it 4, so an ad is due again. The key closes
    // the popup first and the screen stays; leaving takes another press.
    pantalla = abrirPorId("501");
    http().respondToAction("info_partida", terminada.respuesta());
    advance(0.1);
    ASSERT_TRUE(pantalla->hayAlertaEnPantalla());
    ASSERT_FALSE(pantalla->dejarPulsar);
    backKey();
    advance(0.25);
    EXPECT_FALSE(pantalla->hayPopup);
    EXPECT_EQ(showing<PantallaPartida>(), pantalla);
}

// The tutorial picture answers the back key before anything else, on both roads: the board.
TEST_F(PantallaPartidaTest, TheBackKeyOnTheTutorialOpensTheBoard) {
    for (bool porId : {false, true}) {
        SCOPED_TRACE(porId ? "notified" : "record");
        BDLocal::setFalseForKey("TUTORIAL_MOSTRADO");
        PantallaPartida* pantalla = porId ? abrirPorId("501") : abrirJuego(Juego{});
        if (porId) {
            http().respondToAction("info_partida", Juego{}.respuesta());
            advance(0.1);
        }
        tocar("bt_verde.png");
        ASSERT_TRUE(pantalla->tutorialVisible);
        // The tutorial took the banner away when it came up, so the key that ends it must bring
        // the banner back. The count is taken after the tap to leave out earlier messages.
        const std::size_t banner = java().messagesNamed("ponerVisibleBanner").size();
        backKey();
        EXPECT_EQ(java().messagesNamed("ponerVisibleBanner").size(), banner + 1);
        advance(0.1);
        EXPECT_NE(showing<PantallaTablero>(), nullptr);
    }
}

// ---- the record

TEST_F(PantallaPartidaTest, TheScreenHoldsOneReferenceToItsRecordUntilItGoesOrIsReplaced) {
    DatosPartida* datos = Juego{}.datos();
    PantallaPartida* pantalla = open<PantallaPartida>(PantallaPartida::createScene(datos));
    EXPECT_EQ(pantalla->getDatosPartida(), datos);
    // One reference is the test's and one the screen's. The test keeps its own so that it can
    // still read the count after the screen has let go.
    EXPECT_EQ(datos->getReferenceCount(), 2u);

    tocar("ico_refresh_tab.png");
    http().respondToAction("info_partida", Juego{}.respuesta());
    advance(0.1);
    EXPECT_EQ(datos->getReferenceCount(), 1u) << "the refresh gave up the old record";
    DatosPartida* nueva = pantalla->getDatosPartida();
    ASSERT_NE(nueva, datos);
    EXPECT_EQ(nueva->getReferenceCount(), 1u) << "the screen's one reference";
    // This extra reference keeps the new record alive when the screen goes. Without it the last
    // check would read a record that has already been freed.
    nueva->retain();

    engine::Director::getInstance().replaceScene(PantallaPrincipal::createScene(0, nullptr));
    advance(0.1);
    EXPECT_EQ(nueva->getReferenceCount(), 1u) << "the screen that went gave up its own";
    nueva->release();
    datos->release();
}

}  // namespace
}  // namespace torvi_test

namespace torvi_test {
namespace {

// Opening the board: a move left pending by an interrupted turn of the game is sent first, and
// the turn ends with it; without one the turn as it stands is saved as the pending move.
TEST_F(PantallaPartidaTest, TheBoardOpenedFromThePlayButtonSendsAMoveLeftPendingFirst) {
    BDLocal::setTrueForKey("TUTORIAL_MOSTRADO");
    for (bool pendiente : {false, true}) {
        SCOPED_TRACE(pendiente ? "a move pending" : "none");
        Juego juego;
        // Each pass has its own game id, so the move saved for one game cannot be found when the
        // other is opened.
        juego.id = pendiente ? "601" : "600";
        if (pendiente) {
            DatosPartida* datos = juego.datos();
            // The 120 is the points of the interrupted turn. The game is in its first round, so
            // they come back below as the first of the four numbers in "[120,0,0,0]".
            JugadaPendiente::guardarDatos(datos, false, true, false, false, false, "r", false, false, 120);
            datos->release();
        }
        abrirJuego(juego);
        // The count is taken just before the tap, so what is compared is the requests made by
        // opening the board and not those of opening the game.
        const std::size_t antes = http().requests().size();
        tocar("bt_verde.png");
        advance(0.1);
        ASSERT_NE(showing<PantallaTablero>(), nullptr);
        if (pendiente) {
            ASSERT_EQ(http().requests().size(), antes + 1);
            EXPECT_EQ(http().last().accion(), "toma_jugada");
            EXPECT_EQ(http().last().member("idPartida"), "601");
            EXPECT_EQ(http().last().member("puntosPartida1"), "[120,0,0,0]");
        } else {
            EXPECT_EQ(http().requests().size(), antes);
            // Opening the board sends nothing here but leaves a pending move behind, so a turn
            // broken off from now on would be found the next time.
            EXPECT_TRUE(JugadaPendiente("600").hayJugada);
        }
    }
}

// ---- what a player sees

const std::vector<int> kVerde = {0x5c, 0xb8, 0x2e}, kRojo = {0xd9, 0x41, 0x2f}, kGris = {0x8c, 0x8c, 0x8c},
                       kFondo = {0x1e, 0x40, 0x33}, kSonidoApagado = {0xc9, 0xd3, 0xda}, kOro = {0xf5, 0xc5, 0x18},
                       kBlanco = {0xfb, 0xfb, 0xf7};

// Round 3 of a game on the player's turn: two finished rounds, one won, one lost.
TEST_F(PantallaPartidaTest, PictureOfAGameInProgress) {
    Juego juego;
    juego.ronda = 3;
    // Round 1 goes to the player with 450 to 150 and round 2 to the opponent with 600 to 100.
    // Round 3 has 250 to 0 but is still in play, so its place must show plain background.
    juego.mios = {"450", "100", "250", "0"};
    juego.suyos = {"150", "600", "0", "0"};
    juego.palabras = {"perro", "gatos", "", ""};
    abrirJuego(juego);
    const ShotPicture imagen(saveShot());
    ASSERT_EQ(imagen.width(), 480);
    ASSERT_EQ(imagen.height(), 800);
    // The points lie to the side of the pictures' centres, where the plain colour is not covered
    // by the word's letters.
    EXPECT_TRUE(similarColour(imagen.colourAt(175, 515), kVerde)) << "round 1 was the player's";
    EXPECT_TRUE(similarColour(imagen.colourAt(175, 450), kRojo)) << "round 2 was the opponent's";
    EXPECT_TRUE(similarColour(imagen.colourAt(175, 390), kFondo)) << "round 3 is in play: no word yet";
    EXPECT_TRUE(similarColour(imagen.colourAt(165, 155), kVerde)) << "the play button";
    EXPECT_TRUE(similarColour(imagen.colourAt(440, 745), kSonidoApagado)) << "no bell on the player's turn";
    EXPECT_TRUE(similarColour(imagen.colourAt(240, 100), kFondo));
    // The labels are white: the background beside them lets them stand out.
    for (const engine::Vec2& punto :
         {engine::Vec2(240, 100), engine::Vec2(240, 338), engine::Vec2(150, 255), engine::Vec2(240, 690)})
        EXPECT_GE(contrastRatio(imagen.colourAt(punto.x, punto.y), {255, 255, 255}), 3.0)
            << "white on the background at " << punto.x << ", " << punto.y;
}

// A game the player won: the play-again question over it, then the game with its four words.
TEST_F(PantallaPartidaTest, PictureOfAFinishedGame) {
    Juego juego = enRonda4();
    juego.estado = 2;
    juego.ganador = kIdPropio;
    // Round 5 of a game of four means that all the rounds are finished, so the fourth also gets
    // its word and its winner's picture.
    juego.ronda = 5;
    juego.palabras = {"perro", "gatos", "lapiz", "casas"};
    abrirJuego(juego);
    // The popup needs time to settle before the shot is taken, or the colours would be read while
    // it is still moving.
    advance(0.5);
    const ShotPicture pregunta(saveShot("pregunta"));
    ASSERT_EQ(pregunta.width(), 480);
    EXPECT_TRUE(similarColour(pregunta.colourAt(190, 510), kOro)) << "the won game's picture";
    EXPECT_TRUE(similarColour(pregunta.colourAt(135, 150), kVerde)) << "accept";
    EXPECT_TRUE(similarColour(pregunta.colourAt(345, 160), kRojo)) << "refuse";
    EXPECT_TRUE(similarColour(pregunta.colourAt(240, 390), kBlanco)) << "the popup's window";

    // Refusing closes the question and keeps the player on the game, so the second shot shows the
    // table that the popup covered.
    tapText(texto("cancelar"));
    advance(0.5);
    const ShotPicture imagen(saveShot());
    ASSERT_EQ(imagen.width(), 480);
    EXPECT_TRUE(similarColour(imagen.colourAt(175, 515), kVerde));
    EXPECT_TRUE(similarColour(imagen.colourAt(175, 450), kRojo));
    EXPECT_TRUE(similarColour(imagen.colourAt(175, 387), kGris)) << "round 3 was a draw";
    // Round 4 ended 200 to 100, so the column reads green, red, grey, green from the top,
    // following the points that enRonda4() gives.
    EXPECT_TRUE(similarColour(imagen.colourAt(175, 321), kVerde));
    EXPECT_TRUE(similarColour(imagen.colourAt(165, 155), kVerde)) << "the play button, for a rematch";
}

}  // namespace
}  // namespace torvi_test
