// The finished games: the list request and its retries, the three sections and the rows drawn
// from the reply, opening a game, deleting one or all behind their questions, accepting a game
// offered to the player, and the way back.
#include <string>
#include <vector>

#include "accounts/PantallaMenu.h"
#include "core/records/DatosPartida.h"
#include "core/store/BDLocal.h"
#include "core/util/Utilidades.h"
#include "lobby/PantallaTerminadas.h"
#include "platform/engine/2d/Label.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ListView.h"
#include "play/rounds/PantallaPartida.h"
#include "support/LogCapture.h"
#include "support/app/ScreenTest.h"

namespace torvi_test {
namespace {

// Looks the text up by key at run time, so expectations follow the string table in the current
// language instead of a fixed wording.
std::string T(const char* clave) {
    return Utilidades::obtenerCadenaIdioma(clave);
}

// One finished game as the game server lists it (the opponent's name counts only beside
// "jugador2").
std::string partida(const std::string& id, int ganador, const std::string& nombre, const std::string& extra = "") {
    // The id, the name and extra go into the JSON unescaped, so a quote in any of them would break
    // the reply. extra holds ready-made members without a leading comma, such as "ronda":2, and
    // the comma is added only when extra is not empty. With player 5 signed in, ganador 5 is a won
    // game, another player's id such as 7 a lost one, and 0 or -1 a cancelled one.
    return R"({"idPartida":")" + id + R"(","ganador":)" + std::to_string(ganador) + R"(,"jugador2":8,)" +
           R"("nombreContrincante":")" + nombre + R"(","estado":2)" + (extra.empty() ? "" : "," + extra) + "}";
}

std::string lista(const std::vector<std::string>& partidas) {
    std::string texto = R"({"correcto":"true","listaJugadasTerminadas":[)";
    // The comma goes before every game but the first, so no games give an empty array and two give
    // one comma.
    for (std::size_t i = 0; i < partidas.size(); ++i) texto += (i ? "," : "") + partidas[i];
    return texto + "]}";
}

// The action name of the list request. Tests use it both to answer the pending request and to
// count how many were sent.
constexpr const char* kListar = "listado_partidas_terminadas_unico";

// Each test starts signed in as player 5. From there abrir() leaves the list request pending, for
// tests about loading and failures, while conLista() also answers it, for tests about rows. A
// reply is followed by advance(), which gives the screen time to act on it before anything is
// checked.
class TerminadasTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        signIn(5, "ana");
    }

    PantallaTerminadas* abrir() {
        pantalla = open<PantallaTerminadas>(PantallaTerminadas::createScene(false));
        return pantalla;
    }

    PantallaTerminadas* conLista(const std::vector<std::string>& partidas) {
        abrir();
        http().respondToAction(kListar, lista(partidas));
        advance(0.1);
        return pantalla;
    }

    // Null when the screen has no list view, as secciones() allows for. fila() and elegir() do not
    // check, so they need a reply with at least one game first.
    engine::ui::ListView* vista() { return findOfType<engine::ui::ListView>(); }

    // The list as the player reads it: "+key" for a section header, the opponent's name for a
    // game row, "_" for a footer.
    std::vector<std::string> secciones() {
        std::vector<std::string> resultado;
        if (!vista()) return resultado;
        for (engine::ui::Widget* item : vista()->getItems()) {
            auto* boton = dynamic_cast<engine::ui::Button*>(item);
            auto* juego = dynamic_cast<DatosPartida*>(item->getUserObject());
            // The game is tested first and the picture second. Whatever is neither a game row nor
            // a footer counts as a header and is read by its first label, or as "+?" if it has
            // none, so an unexpected item shows up in the comparison instead of being dropped.
            if (juego) {
                resultado.push_back(juego->nombreContrincante);
            } else if (boton && boton->getNormalFile() == "pie.png") {
                resultado.push_back("_");
            } else {
                std::vector<engine::Label*> etiquetas = findAllOfType<engine::Label>(item);
                resultado.push_back("+" + (etiquetas.empty() ? std::string("?") : etiquetas[0]->getString()));
            }
        }
        return resultado;
    }

    // The row of the game with that opponent.
    engine::ui::Widget* fila(const std::string& nombre) {
        // Returns the first match, so the opponents in one list need different names. A name that
        // is not there is reported as a failure and gives null, which the callers pass on
        // unchecked.
        for (engine::ui::Widget* item : vista()->getItems()) {
            auto* juego = dynamic_cast<DatosPartida*>(item->getUserObject());
            if (juego && juego->nombreContrincante == nombre) return item;
        }
        ADD_FAILURE() << "no row of " << nombre;
        return nullptr;
    }

    // The index counts headers and footers too: with one won game, the header is item 0 and the
    // game item 1.
    bool elegir(const std::string& nombre) { return selectListItem(vista(), vista()->getIndex(fila(nombre))); }

    // Counts answered requests as well as pending ones, from the start of the test, so a reload
    // after the first list gives 2.
    int contar(const std::string& accion) { return static_cast<int>(http().requestsWithAction(accion).size()); }

    // Accepts or refuses the question that is up, and lets its result arrive (popup buttons
    // act without claiming the touch).
    void aceptar() {
        tapText(T("aceptar"));
        advance(0.3);
    }
    void cancelar() {
        tapText(T("cancelar"));
        advance(0.3);
    }

    // The screen of the latest abrir(). Once a test has moved to another screen this pointer must
    // not be used; such tests ask showing<>() what is up instead.
    PantallaTerminadas* pantalla = nullptr;
};

TEST_F(TerminadasTest, TheListRequestNamesThePlayer) {
    abrir();
    // No reply is given in this test, so the loading indicator has to be up still.
    EXPECT_TRUE(pantalla->hayCargando);
    EXPECT_EQ(pantalla->getTag(), PantallaBase::TAG_PANTALLA);
    using M = FakeHttp::Member;
    // Members are compared as an ordered list, so a change in their order fails here just as a
    // changed value does.
    EXPECT_EQ(FakeHttp::members(http().last().body), (std::vector<M>{{"nombre", "ana"},
                                                                     {"idUsuario", "5"},
                                                                     {"accion", kListar},
                                                                     {"listaJugadasMias", "[]"},
                                                                     {"listaJugadasOtro", "[]"},
                                                                     {"listaJugadasPendientes", "[]"},
                                                                     {"listaJugadasTerminadas", "[]"},
                                                                     {"version", "1"},
                                                                     {"deviceID", "dispositivo-1"},
                                                                     {"token", "ficha-1"}}));
    // The banner goes up and down to the bottom.
    std::vector<std::string> banner;
    for (const auto& mensaje : java().messages()) banner.push_back(mensaje.name);
    EXPECT_EQ(banner, (std::vector<std::string>{"ponerPublicidad", "bajarPublicidad"}));
}

TEST_F(TerminadasTest, GamesAreSortedIntoWonLostAndCancelledByTheirWinner) {
    const std::string ganadas = "+" + T("partidas_ganadas");
    const std::string perdidas = "+" + T("partidas_perdidas");
    const std::string canceladas = "+" + T("canceladas");
    struct Caso {
        const char* nombre;
        std::string respuesta;
        std::vector<std::string> secciones;
        bool borrarTodas;
    };
    // The won and lost sections are drawn even when they hold no game, as long as the list has
    // some game. The cancelled section comes only when it has one. Without any game there is
    // nothing to list, and the delete-all icon is hidden.
    const std::vector<Caso> casos = {
        {"one of each kind",
         lista({partida("a", 5, "eva"), partida("b", 7, "leo"), partida("c", 0, "noa"), partida("d", -1, "ivan")}),
         {ganadas, "eva", "_", perdidas, "leo", "_", canceladas, "noa", "ivan", "_"},
         true},
        {"only cancelled games",
         lista({partida("c", 0, "noa")}),
         {ganadas, "_", perdidas, "_", canceladas, "noa", "_"},
         true},
        {"no winner given reads as cancelled",
         lista({R"({"idPartida":"z","jugador2":8,"nombreContrincante":"sara"})"}),
         {ganadas, "_", perdidas, "_", canceladas, "sara", "_"},
         true},
        {"an empty list", lista({}), {}, false},
        {"no list at all", R"({"correcto":"true"})", {}, false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Every case gets a new screen with its own pending request, so nothing drawn for the case
        // before can satisfy this one.
        abrir();
        http().respondToAction(kListar, caso.respuesta);
        advance(0.1);
        EXPECT_FALSE(pantalla->hayCargando);
        EXPECT_EQ(secciones(), caso.secciones);
        // The icon is found even while hidden, so its visibility is what has to be checked, not
        // its presence.
        EXPECT_EQ(findByPicture("ico_basura.png")->isVisible(), caso.borrarTodas);
    }
}

TEST_F(TerminadasTest, ARowShowsItsOpponentRoundScoreLanguageAndAge) {
    // The three games cover different limits. Scores are sums over the rounds: 10+20+0+5 = 35
    // against 3+3+3+3 = 12 for eva. Round 5 of leo is shown as 4, the highest round a row names,
    // and noa's 4 stays 4. The language "nl" has its own flag, while "fr" falls back to the "en"
    // one.
    conLista({partida("a", 5, "eva",
                      R"("ronda":2,"puntosPartida1":["10","20","0","5"],"puntosPartida2":["3","3","3","3"],)"
                      R"("idioma":"nl","dias":0,"horas":3,"minutos":0)"),
              partida("b", 7, "leo",
                      R"("ronda":5,"idioma":"fr","puntosPartida1":["150","0","300","50"],)"
                      R"("puntosPartida2":["600","450","0","750"],"dias":2,"horas":1,"minutos":4)"),
              partida("c", 0, "noa", R"("ronda":4,"idioma":"es","dias":12)")});
    auto textos = [](engine::Node* nodo) {
        std::vector<std::string> resultado;
        for (engine::Label* etiqueta : findAllOfType<engine::Label>(nodo)) resultado.push_back(etiqueta->getString());
        return resultado;
    };
    engine::Node* eva = fila("eva");
    // The whole list of labels is compared, so an extra text in the row or a change in their order
    // fails too.
    EXPECT_EQ(textos(eva), (std::vector<std::string>{"eva", "R: 2", "35 - 12", Utilidades::ponerFecha(0, 3, 0)}));
    EXPECT_NE(findByPicture("bandera_nl_p.png", eva), nullptr);
    EXPECT_NE(findLabelByText("R: 4", fila("leo")), nullptr);
    EXPECT_NE(findByPicture("bandera_en_p.png", fila("leo")), nullptr);
    EXPECT_NE(findLabelByText("R: 4", fila("noa")), nullptr);
    engine::Label* ronda = findLabelByText("R: 2", eva);
    EXPECT_EQ(ronda->getTextColor(), engine::Color4B(181, 117, 75, 255));
    EXPECT_EQ(findLabelByText("35 - 12", eva)->getTextColor(), engine::Color4B(94, 180, 0, 255));
    // Every game kept in a row leads back here from its screen.
    for (const char* nombre : {"eva", "leo", "noa"})
        EXPECT_TRUE(static_cast<DatosPartida*>(fila(nombre)->getUserObject())->volverTerminadas);
    saveShot();
}

TEST_F(TerminadasTest, AnOpponentsPictureIsFetchedOnlyForAnIdThatMayGoIntoAnAddress) {
    // Three opponents: one with a numeric id, one whose id holds path and query characters, and
    // one without an id. Only the first may lead to a request.
    conLista({partida("a", 5, "eva", R"("fbContrincante":"1029384756")"),
              partida("b", 7, "leo", R"("fbContrincante":"../../x?y=1")"), partida("c", 0, "noa")});
    std::vector<std::string> fotos;
    // Picture requests carry no action, unlike the list request, and that is how they are told
    // apart here.
    for (const auto& peticion : http().requests())
        if (peticion.accion().empty()) fotos.push_back(peticion.url);
    // Stops the test when the count is wrong, because the next check reads the first element.
    ASSERT_EQ(fotos.size(), 1u);
    EXPECT_NE(fotos[0].find("/1029384756/picture?type=square&width=100&height=100"), std::string::npos);
    // The others show the letter avatar of their name.
    EXPECT_NE(findByPicture("avatar_l.png", fila("leo")), nullptr);
    EXPECT_NE(findByPicture("avatar_n.png", fila("noa")), nullptr);
    // The picture request is never answered here, so this is what eva's row shows while her photo
    // is on its way.
    EXPECT_NE(findByPicture("fondo_avatar_fb_listado.png", fila("eva")), nullptr);
}

TEST_F(TerminadasTest, ARowOpensItsGameScreenWhichLeadsBackHere) {
    conLista({partida("abc", 5, "eva")});
    // Sound is switched on so that the touch can be heard; the check on playedSounds() depends on
    // it.
    BDLocal::setTrueForKey(BDLocal::BD_LOCAL_SONIDO);
    LogCapture log;
    EXPECT_TRUE(elegir("eva"));
    const TestJavaHost::Message* mensaje = javaSent("quitarNotificacionesPartida");
    ASSERT_NE(mensaje, nullptr);
    EXPECT_EQ(mensaje->json,
              R"({"calling_method_name":"quitarNotificacionesPartida","calling_method_params":{"idPartida":"abc"}})");
    EXPECT_EQ(playedSounds(), std::vector<std::string>{"sonido/item_lista_tocado.mp3"});
    EXPECT_TRUE(log.contains("datos->volverTerminadas 1"));
    // A second touch before the scene changes opens nothing more.
    EXPECT_TRUE(elegir("eva"));
    EXPECT_FALSE(tapPicture("ico_volver.png"));
    EXPECT_EQ(java().messagesNamed("quitarNotificacionesPartida").size(), 1u);
    // The scene changes only in the frames that follow, which is why the checks on a second touch
    // had to come before this.
    advance(0.1);
    PantallaPartida* juego = showing<PantallaPartida>();
    ASSERT_NE(juego, nullptr);
    ASSERT_NE(juego->getDatosPartida(), nullptr);
    EXPECT_EQ(juego->getDatosPartida()->idPartida, "abc");
    EXPECT_TRUE(juego->getDatosPartida()->volverTerminadas);
}

TEST_F(TerminadasTest, HeadersFootersAndRowsWithoutAnIdDoNothing) {
    // The list is header, eva, footer, header, leo, footer. Items 0 and 2 are therefore the won
    // section's header and footer, and eva is the row with the empty id.
    conLista({partida("", 5, "eva"), partida("b", 7, "leo")});
    // With the sound on, an empty playedSounds() shows that nothing reacted, not that the game was
    // muted.
    BDLocal::setTrueForKey(BDLocal::BD_LOCAL_SONIDO);
    for (long indice : {0L, 2L}) EXPECT_TRUE(selectListItem(vista(), indice));
    EXPECT_TRUE(elegir("eva"));
    advance(0.1);
    EXPECT_EQ(showing<PantallaTerminadas>(), pantalla);
    EXPECT_TRUE(playedSounds().empty());
    EXPECT_TRUE(java().messagesNamed("quitarNotificacionesPartida").empty());
    EXPECT_FALSE(pantalla->hayPopup);

    // A row does not open while a popup is up.
    pantalla->mostrarAlerta("hola", "", "", "");
    EXPECT_TRUE(elegir("leo"));
    advance(0.1);
    EXPECT_EQ(showing<PantallaTerminadas>(), pantalla);
}

TEST_F(TerminadasTest, AGameOfferedToThePlayerIsAcceptedAsOnTheMainScreen) {
    // Both games have no winner and differ only in tipoPendiente: 2 is an offer the player may
    // answer, 1 an offer the player made.
    conLista({partida("p9", 0, "eva", R"("tipoPendiente":2)"), partida("p8", 0, "leo", R"("tipoPendiente":1)")});
    // A game the player offered, still unanswered: its notifications go and nothing else.
    EXPECT_TRUE(elegir("leo"));
    EXPECT_FALSE(pantalla->hayPopup);

    EXPECT_TRUE(elegir("eva"));
    EXPECT_TRUE(pantalla->hayAlertaEnPantalla());
    EXPECT_NE(findLabelByText(T("desea_jugar_con")), nullptr);
    EXPECT_NE(findLabelByText("eva"), nullptr);
    EXPECT_NE(findByPicture("alerta_nueva_partida.png"), nullptr);
    aceptar();
    // Ties the oldest unanswered request to the acceptance, so the index used below is known to
    // belong to it.
    ASSERT_EQ(http().firstUnanswered(), http().pendingWithAction("aceptar_partida"));
    using M = FakeHttp::Member;
    std::vector<M> miembros = FakeHttp::members(http().requests()[http().firstUnanswered()].body);
    // Only the leading members, which identify the operation, are compared. If there were fewer
    // than three, resize would pad with empty ones and the comparison would still fail.
    miembros.resize(3);
    EXPECT_EQ(miembros, (std::vector<M>{{"idUsuario", "5"}, {"idPartida", "p9"}, {"accion", "aceptar_partida"}}));
    http().respondToAction("aceptar_partida", R"({"correcto":"true"})");
    advance(0.1);
    // One request from opening the screen and one from the reload that follows the acceptance.
    EXPECT_EQ(contar(kListar), 2);

    // Refusing the question sends nothing.
    http().respondToAction(kListar, lista({partida("p9", 0, "eva", R"("tipoPendiente":2)")}));
    advance(0.1);
    EXPECT_TRUE(elegir("eva"));
    cancelar();
    // The second list request was answered above, so any request left open here could only come
    // from the refusal.
    EXPECT_EQ(http().unanswered(), 0u);
}

TEST_F(TerminadasTest, DeletingOneGameAsksFirstAndThenReloadsWhateverTheReply) {
    conLista({partida("g1", 5, "eva"), partida("g2", 7, "leo")});
    // Refused: nothing is sent.
    EXPECT_TRUE(tapPicture("bt_cancel.png"));
    EXPECT_NE(findLabelByText(T("desea_eliminar_partida")), nullptr);
    EXPECT_NE(findByPicture("alerta_borrar_partida.png"), nullptr);
    cancelar();
    EXPECT_EQ(http().unanswered(), 0u);

    // The delete icon of leo's row.
    EXPECT_TRUE(tap(findByPicture("bt_cancel.png", fila("leo"))));
    // The operation and the game id are already held while the question is up, and accepting it
    // sends exactly these two.
    EXPECT_EQ(pantalla->getAccion(), PantallaTerminadas::TERMINAR_PARTIDA);
    EXPECT_EQ(pantalla->getIdPartidaSeleccionada(), "g2");
    aceptar();
    EXPECT_TRUE(pantalla->hayCargando);
    using M = FakeHttp::Member;
    std::vector<M> miembros = FakeHttp::members(http().last().body);
    miembros.resize(3);
    EXPECT_EQ(miembros, (std::vector<M>{{"idUsuario", "5"}, {"idPartida", "g2"}, {"accion", "eliminar_partida"}}));
    // Even a failed delete is followed by a fresh list, which shows the server's state.
    http().failAction("eliminar_partida");
    advance(0.1);
    EXPECT_EQ(contar(kListar), 2);
    http().respondToAction(kListar, lista({partida("g1", 5, "eva")}));
    advance(0.1);
    // Header, eva and footer for the won games, then header and footer for the empty lost section.
    // There is no cancelled section, which makes 5.
    EXPECT_EQ(secciones().size(), 5u);
    EXPECT_EQ(pantalla->getAccion(), "");
    EXPECT_FALSE(pantalla->hayCargando);
}

TEST_F(TerminadasTest, DeletingAllGamesAsksFirstAndSendsNoGameId) {
    conLista({partida("g1", 5, "eva")});
    EXPECT_TRUE(tapPicture("ico_basura.png"));
    EXPECT_NE(findLabelByText(T("desea_eliminar_todas_partidas_terminadas")), nullptr);
    aceptar();
    using M = FakeHttp::Member;
    std::vector<M> miembros = FakeHttp::members(http().last().body);
    miembros.resize(3);
    // accion follows idUsuario directly, where deleting a single game has idPartida between them.
    EXPECT_EQ(
        miembros,
        (std::vector<M>{{"idUsuario", "5"}, {"accion", "eliminar_partidas_terminadas"}, {"listaJugadasMias", "[]"}}));
    http().respondToAction("eliminar_partidas_terminadas", R"({"correcto":"true"})");
    advance(0.1);
    http().respondToAction(kListar, lista({}));
    advance(0.1);
    EXPECT_FALSE(findByPicture("ico_basura.png")->isVisible());

    // Hidden, the icon still takes its touch but asks nothing.
    EXPECT_TRUE(tapPicture("ico_basura.png"));
    EXPECT_FALSE(pantalla->hayPopup);
}

TEST_F(TerminadasTest, ARowScrolledUnderTheHeaderTakesNoTouchMeantForTheHeadersIcon) {
    std::vector<std::string> partidas;
    // All ten games are won, so they sit in one section: item 0 is its header, jugador0 is item 1
    // and jugador2 is item 3.
    for (int i = 0; i < 10; ++i) partidas.push_back(partida("g" + std::to_string(i), 5, "jugador" + std::to_string(i)));
    conLista(partidas);
    // Row 3 at the top of the list puts row 2's delete icon, clipped, under the delete-all icon.
    vista()->jumpToItem(3);
    EXPECT_TRUE(tapPicture("ico_basura.png"));
    // The operation tells who got the touch: a row's icon would have set TERMINAR_PARTIDA.
    EXPECT_EQ(pantalla->getAccion(), PantallaTerminadas::TERMINAR_TODAS);
    EXPECT_NE(findLabelByText(T("desea_eliminar_todas_partidas_terminadas")), nullptr);
}

TEST_F(TerminadasTest, EveryListRequestCountsTowardsTheSevenBeforeTheAlert) {
    // Every reply fails: seven requests, then one alert.
    abrir();
    // The loop ends when no list request is pending, that is, when the screen stops retrying. The
    // limit of 10 keeps the test finite if it never does.
    for (int i = 0; i < 10 && http().pendingWithAction(kListar) >= 0; ++i) {
        http().respondToAction(kListar, R"({"correcto":"false","mensaje":"Sin datos"})");
        advance(0.1);
    }
    EXPECT_EQ(contar(kListar), PantallaTerminadas::MAX_PETICIONES);
    EXPECT_NE(findLabelByText("Sin datos"), nullptr);
    EXPECT_EQ(findAllByPicture("pop_ventana.png").size(), 1u);
    EXPECT_FALSE(pantalla->hayCargando);

    // Two deletes spend three list requests: the fifth failure of the next run shows the alert.
    conLista({partida("g1", 5, "eva"), partida("g2", 5, "leo")});
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(tapPicture("bt_cancel.png"));
        aceptar();
        http().respondToAction("eliminar_partida", R"({"correcto":"true"})");
        advance(0.1);
        // The second reload is left unanswered on purpose: it is the first request to fail in the
        // loop below.
        if (i == 0) {
            http().respondToAction(kListar, lista({partida("g2", 5, "leo")}));
            advance(0.1);
        }
    }
    ASSERT_EQ(pantalla->getNumPeticiones(), 3);
    int fallos = 0;
    while (http().pendingWithAction(kListar) >= 0 && fallos < 10) {
        http().failAction(kListar);
        advance(0.1);
        ++fallos;
    }
    // Request 3 is the first to fail, followed by 4, 5, 6 and 7, which makes 5 failures before the
    // alert.
    EXPECT_EQ(fallos, 5);
    EXPECT_TRUE(pantalla->hayAlertaEnPantalla());
    EXPECT_NE(findByPicture("alerta_sin_conexion.png"), nullptr);
}

TEST_F(TerminadasTest, TheBackKeyLeavesForTheMenuWhateverIsShowing) {
    // With the delete question up: no request.
    conLista({partida("g1", 5, "eva")});
    EXPECT_TRUE(tapPicture("bt_cancel.png"));
    LogCapture log;
    backKey();
    advance(0.5);
    EXPECT_NE(showing<PantallaMenu>(), nullptr);
    // Leaving with the question up must not count as accepting it, so no delete may have been
    // sent.
    EXPECT_EQ(http().unanswered(), 0u);
    EXPECT_TRUE(log.contains("up k 1 c 1 "));

    // With the loading indicator up; the late reply reaches nothing.
    abrir();
    backKey();
    advance(0.1);
    EXPECT_NE(showing<PantallaMenu>(), nullptr);
    // The request outlives the screen that sent it. Its reply must neither touch that screen nor
    // bring it back, so the menu has to be showing still.
    http().respondToAction(kListar, lista({partida("g1", 5, "eva")}));
    advance(0.1);
    EXPECT_NE(showing<PantallaMenu>(), nullptr);

    // The back icon waits for the loading indicator.
    abrir();
    // Unlike the back key, the icon is refused while the request is pending. Even an empty list
    // ends the loading and frees it.
    EXPECT_FALSE(tapPicture("ico_volver.png"));
    http().respondToAction(kListar, lista({}));
    advance(0.1);
    EXPECT_TRUE(tapPicture("ico_volver.png"));
    advance(0.1);
    EXPECT_NE(showing<PantallaMenu>(), nullptr);
}

}  // namespace
}  // namespace torvi_test
