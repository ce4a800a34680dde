// The main screen's start and its games list: the request and its re-sends, the pages, and
// each row by its state.
#include <gtest/gtest.h>

#include "EntornoPrincipal.h"
#include "core/config/Constantes.h"
#include "core/records/DatosPartida.h"
#include "core/store/BDLocal.h"
#include "platform/engine/2d/Label.h"
#include "platform/engine/2d/Sprite.h"
#include "platform/engine/2d/TextureCache.h"
#include "play/session/ObjPhoton.h"

namespace torvi_test {
namespace {

using engine::Vec2;

// Games of every section and state: section 1 with unread chat, a social picture, Dutch and a
// round past the fourth; an invitation to the player and one of the player's; a game waiting
// for a random opponent and a level score at round 0; a lost, a won and a drawn-out finish.
struct Listas {
    // The four lists stand in the order in which they go to respuestaLista, which is also the
    // order of the sections on the screen: m, p, o, t. Swapping two of them would move games to
    // another section without any compile error.
    std::vector<Juego> mias, pendientes, otro, terminadas;
    // `otros` is raw JSON text of extra top-level members, such as "tiempoReal":1, without
    // surrounding braces. Left empty, the reply holds just the lists.
    std::string respuesta(const std::string& otros = "") const {
        return respuestaLista(mias, pendientes, otro, terminadas, otros);
    }
};
Listas todosLosEstados() {
    Listas l;
    std::vector<Juego>& mias = l.mias;
    std::vector<Juego>& pendientes = l.pendientes;
    std::vector<Juego>& otro = l.otro;
    std::vector<Juego>& terminadas = l.terminadas;
    // Games not altered below keep the helper's defaults, which the row table relies on: round 2,
    // Spanish, a score of 100 - 50 and an age of 1 hour and 5 minutes.
    mias = juegos("m", 3);
    mias[0].chat = 1;
    mias[1].fb = "100004567";
    mias[2].idioma = "nl";
    // Round 7 must be drawn as "R: 4", so the label stops at the fourth round. The points are
    // spread over two rounds to prove that the score is a sum: 300 + 150 = 450 against 100 + 100 =
    // 200.
    mias[2].ronda = 7;
    mias[2].mios = {300, 150, 0, 0};
    mias[2].suyos = {100, 100, 0, 0};
    pendientes = juegos("p", 2);
    pendientes[0].tipoPendiente = 2;
    pendientes[0].nombre = "invita";
    pendientes[1].tipoPendiente = 1;
    pendientes[1].nombre = "espera";
    otro = juegos("o", 2);
    // Type 0 turns this row into one that waits for a random opponent. It shares its section with
    // a normal running game, yet its cancel button belongs to another group than that of o2.
    otro[0].tipoPendiente = 0;
    otro[1].ronda = 0;
    otro[1].idioma = "en";
    otro[1].mios = {100, 0, 0, 0};
    otro[1].suyos = {100, 0, 0, 0};
    terminadas = juegos("t", 3);
    // The default score of 100 - 50 stays, so this game is lost in spite of more points. The row
    // must be red, which shows that the colour of a finished game follows the winner's id and not
    // the score.
    terminadas[0].ganador = 109;  // lost
    terminadas[1].ganador = EntornoPrincipal::kIdPropio;
    // The reverse of the first finished game: won by the player with 0 points against 10, and
    // still drawn in green.
    terminadas[1].mios = {0, 0, 0, 0};
    terminadas[1].suyos = {10, 0, 0, 0};
    // Same points as the game before, but with winner 0. It is expected in green too: only another
    // player's id as the winner makes a finished row red.
    terminadas[2].ganador = 0;  // nobody won
    terminadas[2].mios = {0, 0, 0, 0};
    terminadas[2].suyos = {10, 0, 0, 0};
    return l;
}

class PantallaPrincipalListaTest : public EntornoPrincipal {
protected:
    // The label of the row whose text is exactly `texto`, or null.
    engine::Label* etiqueta(const std::string& idPartida, const std::string& texto) const {
        // A row that is not on the current page gives null here, so the caller gets a plain "not
        // found" and the search is not started from a null root.
        engine::ui::Widget* laFila = fila(idPartida);
        return laFila ? findLabelByText(texto, laFila) : nullptr;
    }
    // Turns generated games into the id list that filas() is compared with, so that a page can be
    // checked for both its content and its order.
    std::vector<std::string> ids(const std::vector<Juego>& juegos) {
        std::vector<std::string> salida;
        for (const Juego& j : juegos) salida.push_back(j.id);
        return salida;
    }
};

// ---- start

TEST_F(PantallaPrincipalListaTest, AStartWithAnAccountReportsRegistersDrawsAndAsksForTheList) {
    // The counter belongs to a shared instance and may already be above zero, so it is read before
    // the screen opens and only the difference of one is checked.
    const int vaciados = engine::TextureCache::getInstance().getRemoveAllCount();
    abrir();
    EXPECT_EQ(pantalla->getTag(), PantallaBase::TAG_PANTALLA);
    // The whole sequence is compared, so an additional message or a changed order fails here. The
    // two checks by index below depend on it: 0 is the screen report and 1 the registration.
    EXPECT_EQ(mensajesJava(), (std::vector<std::string>{"trackGoogleAnalytics", "registrarGCM", "ponerPublicidad",
                                                        "bajarPublicidad", "quitarNotificaciones"}));
    EXPECT_EQ(java().messages()[0].params.asValueMap().at("myId").asString(), "PantallaPrincipal");
    EXPECT_EQ(java().messages()[1].params.asValueMap().at("idUsuario").asString(), "42");
    EXPECT_EQ(engine::TextureCache::getInstance().getRemoveAllCount(), vaciados + 1);

    auto lista = peticiones("datos_principal");
    // Asserted rather than expected, because the lines below index lista[0], which would be out of
    // range if no request had gone out.
    ASSERT_EQ(lista.size(), 1u);
    // Names are compared in the order of the body, so reordering the members of the request breaks
    // this test even when their values stay the same.
    EXPECT_EQ(
        miembros(lista[0].body),
        (std::vector<std::string>{"nombre", "idUsuario", "accion", "listaJugadasMias", "listaJugadasOtro",
                                  "listaJugadasPendientes", "listaJugadasTerminadas", "version", "deviceID", "token"}));
    EXPECT_EQ(lista[0].member("nombre"), "ana");
    EXPECT_EQ(lista[0].member("idUsuario"), "42");
    EXPECT_EQ(lista[0].member("listaJugadasMias"), "[]");
    EXPECT_TRUE(pantalla->hayCargando);

    struct Fijo {
        const char* imagen;
        Vec2 sitio;
        bool visible;
    };
    // Both arrows are created at the start but hidden: until a reply has come there is no second
    // page to lead to.
    for (const Fijo& fijo : {Fijo{"fondo.jpg", {240, 400}, true}, Fijo{"cabecera.jpg", {240, 762}, true},
                             Fijo{"cabecera_texto.png", {240, 762}, true}, Fijo{"bt_opciones.png", {40, 762}, true},
                             Fijo{"ico_refresh.png", {440, 762}, true}, Fijo{"bt_flecha_derech.png", {320, 690}, false},
                             Fijo{"bt_flecha_izda.png", {170, 690}, false}}) {
        SCOPED_TRACE(fijo.imagen);
        engine::Node* nodo = findByPicture(fijo.imagen, pantalla);
        ASSERT_NE(nodo, nullptr);
        EXPECT_EQ(nodo->getPosition(), fijo.sitio);
        EXPECT_EQ(nodo->isVisible(), fijo.visible);
    }
    EXPECT_NE(ObjPhoton::getInstance(), nullptr);
}

TEST_F(PantallaPrincipalListaTest, AStartWithoutAnAccountOnlyReportsAndMakesTheRealTimeClient) {
    // Id 0 stands for no account. It has to be stored before abrir(), since the choice between the
    // two kinds of start is made while the screen is built.
    BDLocal::setIntForKey(BDLocal::BD_LOCAL_ID_USUARIO, 0);
    abrir();
    EXPECT_EQ(mensajesJava(), (std::vector<std::string>{"trackGoogleAnalytics"}));
    EXPECT_TRUE(http().requests().empty());
    EXPECT_EQ(findByPicture("fondo.jpg"), nullptr);
    EXPECT_NE(ObjPhoton::getInstance(), nullptr);
    backKey();
    EXPECT_FALSE(engine::Director::getInstance().hasEnded()) << "no back-key listener";
}

// The rate-the-app countdown falls by one at every drawn start; at 0 the prompt shows.
TEST_F(PantallaPrincipalListaTest, TheRateCountdownFallsAtEveryStartAndPromptsAtZero) {
    struct Caso {
        int antes;
        int despues;
        bool pregunta;
    };
    // The stored value is tested before it falls: 1 becomes 0 without a prompt, and the next start
    // finds 0, prompts and leaves it at 0. A negative value is left alone and never prompts, so -1
    // stays -1.
    for (const Caso& caso : {Caso{1, 0, false}, Caso{0, 0, true}, Caso{-1, -1, false}, Caso{50, 49, false}}) {
        SCOPED_TRACE(caso.antes);
        BDLocal::setIntForKey("PUNTUAR_APP", caso.antes);
        abrir();
        EXPECT_EQ(BDLocal::getIntForKey("PUNTUAR_APP"), caso.despues);
        EXPECT_EQ(pantalla->hayPopup, caso.pregunta);
        EXPECT_EQ(findLabelByText(texto("puntuar")) != nullptr, caso.pregunta);
    }
}

// ---- the list request

// Each failure is sent again at once, 20 times; the 21st failure in a row shows one alert.
// Every request clears the notifications and every reply asks for their permission.
TEST_F(PantallaPrincipalListaTest, AFailingListIsSentAgainTwentyTimesThenAlertsOnce) {
    abrir();
    // Pass i finds i + 1 requests sent: the first one plus a re-send for each failure so far. The
    // last pass, i = 20, delivers the 21st failure, after which the total stays at 21 = 1 + 20
    // re-sends.
    for (int i = 0; i < 21; ++i) {
        ASSERT_EQ(peticiones("datos_principal").size(), static_cast<std::size_t>(i + 1));
        // Checked before each failure, so it proves that none of the first 20 failures brought up
        // an alert.
        EXPECT_FALSE(pantalla->hayPopup);
        http().failAction("datos_principal");
        advance(0.05);
    }
    EXPECT_EQ(peticiones("datos_principal").size(), 21u);
    EXPECT_EQ(cuantosJava("quitarNotificaciones"), 21);
    EXPECT_EQ(cuantosJava("askNotificationPermission"), 21);
    EXPECT_TRUE(pantalla->hayPopup);
    EXPECT_FALSE(pantalla->hayCargando);
    EXPECT_NE(findByPicture("alerta_sin_conexion.png"), nullptr) << "ERROR_CONEXION brings its picture";
    // The alert needs time to slide in before its button can be tapped. It must be closed here,
    // because the refresh button does not act while a popup is up.
    advance(0.5);
    tapText(texto("aceptar"));
    advance(0.3);

    // The refresh button begins a new series; a refused reply counts like a lost one and its
    // own message shows at the end.
    tapPicture("ico_refresh.png");
    // The tap has sent the first request of the new series, so 21 refusals again use up one
    // request and 20 re-sends, and the total goes from 21 to 42.
    for (int i = 0; i < 21; ++i) {
        http().respondToAction("datos_principal", R"({"correcto":"false","mensaje":"Servidor en obras"})");
        advance(0.05);
    }
    EXPECT_EQ(peticiones("datos_principal").size(), 42u);
    EXPECT_NE(findLabelByText("Servidor en obras"), nullptr);
}

TEST_F(PantallaPrincipalListaTest, AGoodReplyAndTheRefreshButtonSetTheCounterBack) {
    abrir();
    for (int i = 0; i < 5; ++i) {
        http().failAction("datos_principal");
        advance(0.05);
    }
    // Five failures have led to five re-sends, so the sixth request is the one answered by the
    // good reply below.
    EXPECT_EQ(pantalla->reintentos, 5);
    responderLista(respuestaLista(juegos("m", 1)));
    EXPECT_EQ(pantalla->reintentos, 0);
    EXPECT_FALSE(pantalla->hayCargando);
    advance(0.5);
    // Set by hand to tell the two resets apart: the good reply has already brought the counter to
    // 0, so only the button can clear this 7.
    pantalla->reintentos = 7;
    // The refresh button is dead while the loading indicator is up; without this check a failed
    // tap would look like a missing reset.
    ASSERT_FALSE(pantalla->hayCargando);
    tapPicture("ico_refresh.png");
    EXPECT_EQ(pantalla->reintentos, 0);
    // One request at the start, five re-sends and one from the button make seven.
    EXPECT_EQ(peticiones("datos_principal").size(), 7u);
}

// ---- pages

TEST_F(PantallaPrincipalListaTest, ThirtyGamesFitOnePageAndTheThirtyFirstMakesTwo) {
    abrirConLista(respuestaLista(juegos("m", 30)));
    // With its base at y = 90 the tall list reaches 90 + 620 = 710 and covers the arrows' place at
    // 690. That is fine while they are hidden; with two pages the height of 565 ends at 655 and
    // leaves them free.
    EXPECT_EQ(pantalla->listaPartidas->getContentSize(), engine::Size(480, 620));
    EXPECT_EQ(pantalla->listaPartidas->getPosition(), Vec2(0, 90));
    EXPECT_FALSE(pantalla->btSiguiente->isVisible());
    EXPECT_FALSE(pantalla->btAnterior->isVisible());
    EXPECT_EQ(filas().size(), 30u);

    tapPicture("ico_refresh.png");
    responderLista(respuestaLista(juegos("m", 31)));
    EXPECT_EQ(pantalla->listaPartidas->getContentSize(), engine::Size(480, 565));
    EXPECT_TRUE(pantalla->btSiguiente->isVisible());
    EXPECT_FALSE(pantalla->btAnterior->isVisible());
    EXPECT_EQ(filas().size(), 30u);
    advance(0.5);

    EXPECT_TRUE(tap(pantalla->btSiguiente.get()));
    EXPECT_EQ(filas(), (std::vector<std::string>{"m31"}));
    EXPECT_FALSE(pantalla->btSiguiente->isVisible());
    EXPECT_TRUE(pantalla->btAnterior->isVisible());
    // Pages are numbered from 0, so the second page is 1.
    EXPECT_EQ(pantalla->paginaActual, 1);
    // A hidden arrow is not claimed and does nothing.
    EXPECT_FALSE(tap(pantalla->btSiguiente.get()));
    EXPECT_EQ(pantalla->paginaActual, 1);
}

TEST_F(PantallaPrincipalListaTest, PagesTakeTheListsInOrderAcrossSections) {
    // The first page takes all 10 games of the first list and fills up with 20 of the 25 in the
    // other: 10 + 20 = 30. A section may therefore be cut by a page's end.
    abrirConLista(respuestaLista(juegos("m", 10), {}, juegos("o", 25)));
    std::vector<std::string> primera = ids(juegos("m", 10));
    for (const auto& id : ids(juegos("o", 20))) primera.push_back(id);
    EXPECT_EQ(filas(), primera);
    tap(pantalla->btSiguiente.get());
    // The third argument is the number of the first game, so this means o21 to o25, the five left
    // over.
    EXPECT_EQ(filas(), ids(juegos("o", 5, 21)));
}

// Paging back and forth over 100 games shows each page as it was: every page's starts are
// recorded once, under its number, and used again.
TEST_F(PantallaPrincipalListaTest, PagingBackAndForthShowsTheSameGamesAgain) {
    // 100 games make pages of 30, 30, 30 and 10. Page 1 crosses a section border, with m31 to m40
    // followed by p1 to p20, so the starts have to be kept for every list and not just as one
    // number.
    abrirConLista(respuestaLista(juegos("m", 40), juegos("p", 20), juegos("o", 30), juegos("t", 10)));
    std::vector<std::string> todas;
    for (const auto& lista : {juegos("m", 40), juegos("p", 20), juegos("o", 30), juegos("t", 10)})
        for (const auto& id : ids(lista)) todas.push_back(id);
    auto pagina = [&](int k) {
        // The end is capped at the 100 games: page 3 starts at 90 and would otherwise run to 120,
        // past the end of the vector.
        return std::vector<std::string>(todas.begin() + 30 * k, todas.begin() + std::min(100, 30 * (k + 1)));
    };
    auto siguiente = [&] { tap(pantalla->btSiguiente.get()); };
    auto anterior = [&] { tap(pantalla->btAnterior.get()); };
    siguiente();
    EXPECT_EQ(filas(), pagina(1));
    anterior();
    EXPECT_EQ(filas(), pagina(0));
    EXPECT_EQ(pantalla->paginaActual, 0);
    siguiente();
    siguiente();
    EXPECT_EQ(filas(), pagina(2));
    siguiente();
    EXPECT_EQ(filas(), pagina(3));
    EXPECT_FALSE(pantalla->btSiguiente->isVisible());
    anterior();
    EXPECT_EQ(filas(), pagina(2)) << "games 61 to 90";
    // The walk was 0, 1, 0, 1, 2, 3, 2: seven displays of four different pages. Four records show
    // that coming back to a page adds none.
    EXPECT_EQ(pantalla->paginasVistas.size(), 4u);
    EXPECT_TRUE(pantalla->btSiguiente->isVisible());
}

// ---- rows

// Every row by its section and state: which action its cancel button takes, the rematch and
// chat buttons, the avatar, the flag, the texts and the score's colour.
TEST_F(PantallaPrincipalListaTest, EachRowShowsItsStateAndButtons) {
    abrirConLista(todosLosEstados().respuesta());

    struct Fila {
        const char* id;
        // A reference to the screen's own vector, not a copy, so the table is only valid while
        // this screen stays open.
        const std::vector<engine::Sprite*>& cancelar;
        bool revancha;
        const char* chat;  // picture, or null when there is none
        const char* bandera;
        const char* nombre;
        const char* ronda;     // null when there is none
        const char* marcador;  // null when there is none
        engine::Color4B color;
    };
    // `nada` fills the colour column of rows without a score; the colour is only compared where a
    // score is expected.
    const engine::Color4B verde(94, 180, 0, 255), gris(80, 80, 80, 255), rojo(255, 0, 0, 255), nada;
    // These strings need names of their own: the table keeps just their c_str() pointers, which
    // would dangle if they came from temporaries.
    const std::string invita = texto("confirma_partida") + " invita";
    const std::string espera = texto("esperando_confirmacion") + " espera";
    const std::string esperando = texto("esperando_contrincante");
    const Fila casos[] = {
        {"m1", pantalla->botonesTerminar, false, "bt_chat_on.png", "bandera_es_p.png", "rival1", "R: 2", "100 - 50",
         verde},
        {"m2", pantalla->botonesTerminar, false, "bt_chat_off.png", "bandera_es_p.png", "rival2", "R: 2", "100 - 50",
         verde},
        {"m3", pantalla->botonesTerminar, false, "bt_chat_off.png", "bandera_nl_p.png", "rival3", "R: 4", "450 - 200",
         verde},
        {"p1", pantalla->botonesRechazar, false, nullptr, "bandera_es_p.png", invita.c_str(), nullptr, nullptr, nada},
        {"p2", pantalla->botonesRechazar, false, nullptr, "bandera_es_p.png", espera.c_str(), nullptr, nullptr, nada},
        {"o1", pantalla->botonesEliminarAleatoria, false, "bt_chat_off.png", "bandera_es_p.png", esperando.c_str(),
         nullptr, nullptr, nada},
        {"o2", pantalla->botonesTerminar, false, "bt_chat_off.png", "bandera_en_p.png", "rival2", "R: 0", "100 - 100",
         gris},
        {"t1", pantalla->botonesEliminar, true, nullptr, "bandera_es_p.png", "rival1", "R: 2", "100 - 50", rojo},
        {"t2", pantalla->botonesEliminar, true, nullptr, "bandera_es_p.png", "rival2", "R: 2", "0 - 10", verde},
        {"t3", pantalla->botonesEliminar, true, nullptr, "bandera_es_p.png", "rival3", "R: 2", "0 - 10", verde},
    };
    for (const Fila& caso : casos) {
        SCOPED_TRACE(caso.id);
        engine::ui::Widget* laFila = fila(caso.id);
        ASSERT_NE(laFila, nullptr);
        EXPECT_TRUE(showsPicture(laFila, "sec_listado.png"));
        // The button is looked up by picture inside its row, then compared by pointer with the
        // group vectors. All cancel buttons look alike, so membership in a group is what tells
        // their actions apart.
        auto* cancelar = static_cast<engine::Sprite*>(enFila(caso.id, "bt_cancel.png"));
        ASSERT_NE(cancelar, nullptr);
        EXPECT_EQ(cancelar->getPosition(), Vec2(440, 75));
        EXPECT_EQ(cancelar->getUserData(), caso.id);
        EXPECT_EQ(std::count(caso.cancelar.begin(), caso.cancelar.end(), cancelar), 1);
        engine::Node* revancha = enFila(caso.id, "bt_rejugar.png");
        EXPECT_EQ(revancha != nullptr, caso.revancha);
        if (revancha) {
            // The same place as the chat button's below. The two never meet, as only finished
            // games have a rematch and those have no chat.
            EXPECT_EQ(revancha->getPosition(), Vec2(440, 28));
            EXPECT_EQ(std::count(pantalla->botonesRevancha.begin(), pantalla->botonesRevancha.end(), revancha), 1);
        }
        engine::Node* chat = caso.chat ? findByPicture(caso.chat, laFila) : nullptr;
        // Both pictures are looked for, since a row that should have no chat must show neither the
        // marked nor the unmarked button.
        EXPECT_EQ(enFila(caso.id, "bt_chat_on.png") != nullptr || enFila(caso.id, "bt_chat_off.png") != nullptr,
                  caso.chat != nullptr);
        if (caso.chat) {
            ASSERT_NE(chat, nullptr);
            EXPECT_EQ(chat->getPosition(), Vec2(440, 28));
            EXPECT_EQ(std::count(pantalla->botonesChat.begin(), pantalla->botonesChat.end(), chat), 1);
        }
        engine::Node* bandera = enFila(caso.id, caso.bandera);
        ASSERT_NE(bandera, nullptr);
        EXPECT_EQ(bandera->getPosition(), Vec2(120, 73));
        engine::Label* nombre = etiqueta(caso.id, caso.nombre);
        ASSERT_NE(nombre, nullptr);
        EXPECT_EQ(nombre->getPositionY(), caso.id == std::string("p2") ? 60 : 65);
        // For rows without a round the default "R: 2" is searched and must be missing: that is the
        // text those games would show if their round were drawn.
        EXPECT_EQ((etiqueta(caso.id, caso.ronda ? caso.ronda : "R: 2") != nullptr), caso.ronda != nullptr);
        if (caso.marcador) {
            engine::Label* marcador = etiqueta(caso.id, caso.marcador);
            ASSERT_NE(marcador, nullptr);
            EXPECT_EQ(marcador->getPosition(), Vec2(260, 12));
            EXPECT_EQ(marcador->getTextColor(), caso.color);
        }
        EXPECT_NE(etiqueta(caso.id, "1 horas y 5 minutos"), nullptr);
    }
    // The avatars: the waiting picture in section 2, the profile picture of a social id, else
    // the letter avatar.
    EXPECT_NE(enFila("p1", "letra_grande_esperar.png"), nullptr);
    // Only m2 was given a social id, so it alone has the profile frame and a download waiting for
    // that id; m1 falls back to the letter picture for the "r" of rival1.
    EXPECT_NE(enFila("m2", "fondo_avatar_fb_listado.png"), nullptr);
    EXPECT_GE(http().pendingWithUrl("/100004567/picture"), 0);
    EXPECT_NE(enFila("m1", "avatar_r.png"), nullptr);
    // Each section's last row on the page carries the footer.
    for (const char* id : {"m3", "p2", "o2", "t3"}) EXPECT_NE(enFila(id, "pie.png"), nullptr) << id;
    EXPECT_EQ(enFila("m1", "pie.png"), nullptr);
}

TEST_F(PantallaPrincipalListaTest, WithTheChatHiddenNoRowHasAChatButton) {
    // Stored before the screen opens, as the rows are built from it. Both lists used here would
    // otherwise have chat buttons.
    BDLocal::setTrueForKey(BDLocal::BD_LOCAL_OCULTAR_CHAT);
    abrirConLista(respuestaLista(juegos("m", 2), {}, juegos("o", 2)));
    EXPECT_TRUE(findAllByPicture("bt_chat_off.png").empty());
    EXPECT_TRUE(pantalla->botonesChat.empty());
}

TEST_F(PantallaPrincipalListaTest, TheSectionsComeInOrderUnderTheirHeaders) {
    abrirConLista(respuestaLista(juegos("m", 1), juegos("p", 1), juegos("o", 1), juegos("t", 1)));
    auto* lista = pantalla->listaPartidas.get();
    // One leading item, a header and a row for each of the four sections, and the closing box: 1 +
    // 4 * 2 + 1 = 10. Index 7 is thus the red header, which has to be the parent of the delete-all
    // button.
    ASSERT_EQ(lista->getItems().size(), 10u);
    const char* esperadas[] = {"sec_listado_trans.png",   "cabecera_azul.png", "sec_listado.png",
                               "cabecera_gris.png",       "sec_listado.png",   "cabecera_naranja.png",
                               "sec_listado.png",         "cabecera_rojo.png", "sec_listado.png",
                               "ventana_otros_juegos.png"};
    for (std::size_t i = 0; i < 10; ++i) EXPECT_TRUE(showsPicture(lista->getItem(i), esperadas[i])) << i;
    for (const char* clave : {"nueva_partida", "te_toca_jugar", "pentientes_confirmar", "le_toca_jugar", "terminadas"})
        EXPECT_NE(findLabelByText(texto(clave), lista), nullptr) << clave;
    EXPECT_EQ(pantalla->btNuevaPartida->getPosition(), Vec2(240, 50));
    EXPECT_EQ(pantalla->btEliminarTerminadas->getPosition(), Vec2(440, 30));
    EXPECT_EQ(pantalla->btEliminarTerminadas->getParent(), lista->getItem(7));

    // Without finished games the finished header and its button are not drawn.
    tapPicture("ico_refresh.png");
    responderLista(respuestaLista(juegos("m", 1)));
    // The pointer must be empty after the redraw, not left on the button of the earlier list.
    EXPECT_EQ(pantalla->btEliminarTerminadas.get(), nullptr);
    EXPECT_EQ(findByPicture("cabecera_rojo.png"), nullptr);
}

// The reminder of the player's turn counts 45 hours from the age of the last game of section 1
// on the page; a page without section 1 schedules nothing.
TEST_F(PantallaPrincipalListaTest, TheLocalReminderCountsFromTheLastGameOfThePlayersTurn) {
    struct Caso {
        int dias, horas, minutos;
        int tiempo;
    };
    // 45 hours are 162000 seconds. An age of 1 day, 2 hours and 3 minutes is 86400 + 7200 + 180 =
    // 93780, which leaves 68220. Two days and a minute are 172860, and the negative rest of -10860
    // is passed on as it is.
    for (const Caso& caso : {Caso{1, 2, 3, 68220}, Caso{0, 0, 0, 162000}, Caso{2, 0, 1, -10860}}) {
        SCOPED_TRACE(caso.tiempo);
        std::vector<Juego> mias = juegos("m", 2);
        // Only the second game gets the age of the case. The first keeps 1 hour and 5 minutes,
        // which would give 162000 - 3900 = 158100, so using the wrong game would show.
        mias[1].dias = caso.dias;
        mias[1].horas = caso.horas;
        mias[1].minutos = caso.minutos;
        // Messages of earlier cases are still counted, so each case compares with the count taken
        // just before its list is shown.
        const int antes = cuantosJava("notificacionLocal");
        abrirConLista(respuestaLista(mias, {}, juegos("o", 1)));
        ASSERT_EQ(cuantosJava("notificacionLocal"), antes + 1);
        EXPECT_EQ(javaSent("notificacionLocal")->params.asValueMap().at("tiempo").asInt(), caso.tiempo);
    }
    const int antes = cuantosJava("notificacionLocal");
    abrirConLista(respuestaLista({}, {}, juegos("o", 3)));
    EXPECT_EQ(cuantosJava("notificacionLocal"), antes);
}

// The process-wide real-time flag follows the record of every page shown.
TEST_F(PantallaPrincipalListaTest, TheRealTimeFlagFollowsTheListShown) {
    struct Caso {
        const char* miembro;
        bool tiempoReal;
    };
    for (const Caso& caso :
         {Caso{R"("tiempoReal":1)", true}, Caso{R"("tiempoReal":"2")", true}, Caso{R"("tiempoReal":0)", false},
          Caso{R"("tiempoReal":"0")", false}, Caso{R"("otro":1)", false}}) {
        SCOPED_TRACE(caso.miembro);
        // Preset to the opposite value, so the case passes only if showing the page really writes
        // the flag. This matters most for the last case, where a missing member must turn it off.
        Constantes::tiempoReal = !caso.tiempoReal;
        abrirConLista(respuestaLista(juegos("m", 1), {}, {}, {}, caso.miembro));
        EXPECT_EQ(Constantes::tiempoReal, caso.tiempoReal);
    }
}

// The popups a page display may bring come in order, each only while no earlier one is up:
// the update prompt, then the promoted game's popup, then the how-to-play help.
TEST_F(PantallaPrincipalListaTest, ThePopupsOfAPageComeOneAtATimeInTheirOrder) {
    // Makes the help due from the first display on, so that its absence in the first two rounds
    // proves that it waited for the other popups.
    BDLocal::setFalseForKey(BDLocal::BD_LOCAL_AYUDA_MOSTRADA);
    const std::string promocion =
        R"("actualAnd":"5","otrosJuegos":[{"nombre":"Otro","icono":"http://h/i/a.png","imagen":"http://h/i/b.png",)"
        R"("urlAndroid":"market://details?id=x","texto_es":"Prueba esto","key":7,"popUP":1}])";
    abrirConLista(respuestaLista(juegos("m", 1), {}, {}, {}, promocion));
    EXPECT_NE(findLabelByText(texto("actualizar")), nullptr);
    // The announced number is stored once the prompt has shown; the later replies carry the same 5
    // and bring no second prompt, which lets the next popup have its turn.
    EXPECT_EQ(BDLocal::getIntForKey("ACTUALIZAR_APP"), 5);
    EXPECT_FALSE(BDLocal::getBoolForKey("DESCARGAR_JUEGO_7")) << "skipped, offered again later";
    EXPECT_FALSE(BDLocal::getBoolForKey(BDLocal::BD_LOCAL_AYUDA_MOSTRADA));

    // Each popup has to be closed before the refresh, whose button does not act under a popup. The
    // new reply then displays the page again and gives the next one its chance.
    tapText(texto("cancelar"));
    advance(0.3);
    tapPicture("ico_refresh.png");
    responderLista(respuestaLista(juegos("m", 1), {}, {}, {}, promocion));
    EXPECT_NE(findLabelByText("Prueba esto"), nullptr);
    // The mark is named after the promotion's key, 7, and is set when its popup shows. On the
    // third display it keeps this promotion from coming up again, so the help follows.
    EXPECT_TRUE(BDLocal::getBoolForKey("DESCARGAR_JUEGO_7"));
    EXPECT_FALSE(BDLocal::getBoolForKey(BDLocal::BD_LOCAL_AYUDA_MOSTRADA));

    tapPicture("bt_rojo.png");
    advance(0.3);
    tapPicture("ico_refresh.png");
    responderLista(respuestaLista(juegos("m", 1), {}, {}, {}, promocion));
    EXPECT_TRUE(BDLocal::getBoolForKey(BDLocal::BD_LOCAL_AYUDA_MOSTRADA));
    EXPECT_TRUE(pantalla->hayPopup);
}

// A page of every section and state, as a player sees it: the top of the page, and its end
// after a scroll.
TEST_F(PantallaPrincipalListaTest, AFullPageOfRowsOfEverySectionAndState) {
    Listas listas = todosLosEstados();
    for (const Juego& juego : juegos("t", 20, 4)) listas.terminadas.push_back(juego);
    const std::string otrosJuegos =
        R"("tiempoReal":1,"otrosJuegos":[{"nombre":"Palabras","icono":"http://h/i/a.png","urlAndroid":"market://a"},)"
        R"({"nombre":"Letras","icono":"http://h/i/b.png","urlAndroid":"market://b"}])";
    abrirConLista(listas.respuesta(otrosJuegos));
    EXPECT_EQ(filas().size(), 30u);
    saveShot("arriba");
    pantalla->listaPartidas->jumpToBottom();
    saveShot("abajo");
}

}  // namespace
}  // namespace torvi_test
