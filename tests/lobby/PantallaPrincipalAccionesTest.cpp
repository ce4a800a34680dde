// The main screen's buttons, back key and row actions: each confirmation with its request, the
// game rows that open a game, accept an invitation or only clear notifications, the rematch of
// a turn-based game and the chat.
#include <gtest/gtest.h>

#include "EntornoPrincipal.h"
#include "accounts/PantallaMenu.h"
#include "accounts/PantallaNuevaPartida.h"
#include "core/bridge/JavaBridge.h"
#include "core/records/DatosPartida.h"
#include "core/store/BDLocal.h"
#include "platform/engine/2d/Sprite.h"
#include "play/rounds/PantallaPartida.h"
#include "play/session/ObjPhoton.h"

namespace torvi_test {
namespace {

class PantallaPrincipalAccionesTest : public EntornoPrincipal {
protected:
    // A list with a game of every kind a button acts on.
    void abrirConTodas() {
        // No full-screen ad comes between the list and the taps.
        BDLocal::setIntForKey(BDLocal::BD_LOCAL_MOSTRAR_PUBLICIDAD, 0);
        std::vector<Juego> pendientes = juegos("p", 2);
        pendientes[0].tipoPendiente = 2;
        pendientes[0].nombre = "lucia";
        pendientes[1].tipoPendiente = 1;
        std::vector<Juego> otro = juegos("o", 1);
        otro[0].tipoPendiente = 0;
        abrirConLista(
            respuestaLista(juegos("m", 2), pendientes, otro, juegos("t", 2), R"("ordenPublicidad":"admob,fb")"));
        advance(0.5);
    }
    // Lets the popup slide in, then taps its button.
    void responder(const std::string& clave) {
        advance(0.4);
        tapText(texto(clave));
        advance(0.3);
    }
};

// ---- the fixed buttons

TEST_F(PantallaPrincipalAccionesTest, TheMenuAndNewGameButtonsOpenTheirScreens) {
    abrirConTodas();
    EXPECT_TRUE(tapPicture("bt_opciones.png"));
    advance(0.1);
    EXPECT_NE(showing<PantallaMenu>(), nullptr);

    abrirConTodas();
    EXPECT_TRUE(tapPicture("bt_empezar_partida.png"));
    advance(0.1);
    EXPECT_NE(showing<PantallaNuevaPartida>(), nullptr);
}

// While a popup, the loading indicator or the waiting popup is up, or a game is being opened,
// no button acts.
TEST_F(PantallaPrincipalAccionesTest, ButtonsAreDeadUnderEveryFlagAndWhileAGameOpens) {
    abrirConTodas();
    const auto enviadas = http().requests().size();
    for (bool PantallaPrincipal::*bandera :
         {static_cast<bool PantallaPrincipal::*>(&Alertas::hayPopup),
          static_cast<bool PantallaPrincipal::*>(&Alertas::hayCargando),
          static_cast<bool PantallaPrincipal::*>(&Alertas::hayPopupLobby), &PantallaPrincipal::entrandoPartida}) {
        pantalla->*bandera = true;
        EXPECT_FALSE(tap(pantalla->btRefrescar.get()));
        tocarEnFila("m1", "bt_cancel.png");
        tap(pantalla->btEliminarTerminadas.get());
        tap(pantalla->btNuevaPartida.get());
        pantalla->*bandera = false;
    }
    advance(0.1);
    EXPECT_EQ(http().requests().size(), enviadas);
    EXPECT_EQ(pantalla->accion, "");
    EXPECT_NE(showing<PantallaPrincipal>(), nullptr);
}

// ---- the confirmations and their requests

// Each destructive button asks its question; yes sends its action (and the list again once the
// reply comes, whatever it says); no sends nothing.
TEST_F(PantallaPrincipalAccionesTest, EachRowButtonAsksAndSendsItsAction) {
    struct Caso {
        const char* id;  // "" for the delete-all button
        const char* imagen;
        const char* accion;
        const char* pregunta;
        const char* servidor;
    };
    const Caso casos[] = {
        {"m1", "bt_cancel.png", "TERMINAR_PARTIDA", "desea_terminar_la_partida", "terminar_partida"},
        {"p1", "bt_cancel.png", "RECHAZAR_PARTIDA", "desea_terminar_la_partida", "rechazar_partida"},
        {"o1", "bt_cancel.png", "ELIMINAR_PARTIDA_ALEATORIA", "desea_eliminar_la_partida",
         "eliminar_partida_aleatoria"},
        {"t1", "bt_cancel.png", "ELIMINAR_PARTIDA", "desea_eliminar_la_partida", "eliminar_partida"},
        {"", "ico_eliminar_todas_partidas.png", "ELIMINAR_PARTIDAS_TERMINADAS",
         "desea_eliminar_todas_partidas_terminadas", "eliminar_partidas_terminadas"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.accion);
        abrirConTodas();
        auto tocar = [&] {
            if (*caso.id) return tocarEnFila(caso.id, caso.imagen);
            engine::ui::ListView* lista = pantalla->listaPartidas.get();
            lista->jumpToItem(
                lista->getIndex(static_cast<engine::ui::Widget*>(pantalla->btEliminarTerminadas->getParent())));
            return tap(pantalla->btEliminarTerminadas.get());
        };

        // Refused: nothing goes out and the question is forgotten.
        ASSERT_TRUE(tocar());
        EXPECT_EQ(pantalla->accion, caso.accion);
        EXPECT_EQ(pantalla->idPartidaSeleccionada, caso.id);
        EXPECT_NE(findLabelByText(texto(caso.pregunta)), nullptr);
        EXPECT_NE(findByPicture("alerta_borrar_partida.png"), nullptr);
        responder("cancelar");
        EXPECT_EQ(pantalla->accion, "");
        EXPECT_TRUE(peticiones(caso.servidor).empty());

        // Accepted.
        ASSERT_TRUE(tocar());
        pantalla->reintentos = 4;
        responder("aceptar");
        EXPECT_EQ(pantalla->accion, "");
        EXPECT_EQ(pantalla->reintentos, 0);
        EXPECT_TRUE(pantalla->hayCargando);
        auto enviadas = peticiones(caso.servidor);
        ASSERT_EQ(enviadas.size(), 1u);
        std::vector<std::string> esperados{"idUsuario"};
        if (*caso.id) esperados.push_back("idPartida");
        for (const char* m : {"accion", "listaJugadasMias", "listaJugadasOtro", "listaJugadasPendientes",
                              "listaJugadasTerminadas", "version", "deviceID", "token"})
            esperados.push_back(m);
        EXPECT_EQ(miembros(enviadas[0].body), esperados);
        EXPECT_EQ(enviadas[0].member("idUsuario"), "42");
        if (*caso.id) {
            EXPECT_EQ(enviadas[0].member("idPartida"), caso.id);
        }

        const auto listas = peticiones("datos_principal").size();
        http().respondToAction(caso.servidor, R"({"correcto":"false","mensaje":"da igual"})");
        advance(0.1);
        EXPECT_EQ(peticiones("datos_principal").size(), listas + 1) << "the list shows the server's state";
        EXPECT_EQ(findLabelByText("da igual"), nullptr) << "the action's reply is not read";
    }
}

// ---- rows

// An invitation row asks whether to play with the one who invites; yes accepts it.
TEST_F(PantallaPrincipalAccionesTest, AnInvitationRowAsksAndAcceptsTheGame) {
    abrirConTodas();
    tocarFila("p1");
    EXPECT_EQ(pantalla->accion, "ACEPTAR_PARTIDA");
    EXPECT_NE(findLabelByText(texto("desea_jugar_con")), nullptr);
    EXPECT_NE(findLabelByText("lucia"), nullptr) << "titled with the opponent's name";
    EXPECT_NE(findByPicture("alerta_nueva_partida.png"), nullptr);
    EXPECT_EQ(javaSent("quitarNotificacionesPartida")->params.asValueMap().at("idPartida").asString(), "p1");
    responder("aceptar");
    auto aceptadas = peticiones("aceptar_partida");
    ASSERT_EQ(aceptadas.size(), 1u);
    EXPECT_EQ(aceptadas[0].member("idPartida"), "p1");
    http().respondToAction("aceptar_partida", R"({"correcto":"true"})");
    advance(0.1);
    EXPECT_EQ(peticiones("datos_principal").size(), 2u);
}

// A game still waiting for its opponent, or for an answer to the player's invitation, only has
// its notifications cleared.
TEST_F(PantallaPrincipalAccionesTest, WaitingRowsOnlyClearTheirNotifications) {
    abrirConTodas();
    const auto antes = http().requests().size();
    for (const char* id : {"p2", "o1"}) {
        SCOPED_TRACE(id);
        tocarFila(id);
        advance(0.3);
        EXPECT_EQ(javaSent("quitarNotificacionesPartida")->params.asValueMap().at("idPartida").asString(), id);
        EXPECT_FALSE(pantalla->hayPopup);
        EXPECT_EQ(pantalla->accion, "");
    }
    EXPECT_EQ(http().requests().size(), antes);
    EXPECT_NE(showing<PantallaPrincipal>(), nullptr);
}

// A running or finished game opens its screen once, with the list's ad order; the pushed
// refresh no longer reaches the screen that is going.
TEST_F(PantallaPrincipalAccionesTest, AGameRowOpensTheGamesScreenOnce) {
    BDLocal::setTrueForKey(BDLocal::BD_LOCAL_SONIDO);
    abrirConTodas();
    tocarFila("m2");
    EXPECT_TRUE(pantalla->entrandoPartida);
    EXPECT_EQ(playedSounds(), (std::vector<std::string>{"sonido/item_lista_tocado.mp3"}));
    for (const auto& entrada : JavaBridge::entries()) EXPECT_NE(entrada.group, "RefrescarSelector");
    tocarFila("m1");
    EXPECT_EQ(cuantosJava("quitarNotificacionesPartida"), 1) << "a second tap before the swap does nothing";
    advance(0.1);
    auto* juego = showing<PantallaPartida>();
    ASSERT_NE(juego, nullptr);
    ASSERT_NE(juego->getDatosPartida(), nullptr);
    EXPECT_EQ(juego->getDatosPartida()->idPartida, "m2");
    EXPECT_EQ(juego->getDatosPartida()->ordenPublicidad, "admob,fb");
}

TEST_F(PantallaPrincipalAccionesTest, RowTapsWaitForThePendingAd) {
    abrirConTodas();
    pantalla->dejamosPulsarPartida = false;
    tocarFila("m1");
    advance(0.1);
    EXPECT_EQ(cuantosJava("quitarNotificacionesPartida"), 0);
    EXPECT_EQ(showing<PantallaPartida>(), nullptr);
}

// A turn-based rematch asks the server for a game with the same opponent; a good reply shows
// the first page of its lists, a failed one shows its message once and keeps the list.
TEST_F(PantallaPrincipalAccionesTest, ATurnBasedRematchShowsTheNewListOrOneAlert) {
    abrirConTodas();
    ASSERT_TRUE(tocarEnFila("t1", "bt_rejugar.png"));
    EXPECT_TRUE(pantalla->hayCargando);
    auto revancha = peticiones("partida_usuario");
    ASSERT_EQ(revancha.size(), 1u);
    EXPECT_EQ(miembros(revancha[0].body), (std::vector<std::string>{"idUsuario", "nombre", "idJugador2", "idioma",
                                                                    "accion", "version", "deviceID", "token"}));
    EXPECT_EQ(revancha[0].member("idJugador2"), "101") << "the opponent's id, as a number";
    EXPECT_EQ(revancha[0].member("nombre"), "ana");
    EXPECT_EQ(revancha[0].member("idioma"), "es");
    EXPECT_EQ(javaSent("trackGoogleAnalytics")->params.asValueMap().at("myId").asString(), "PARTIDA TURNOS");

    http().respondToAction("partida_usuario", R"({"correcto":"false","mensaje":"Ya jugais"})");
    advance(0.1);
    EXPECT_FALSE(pantalla->hayCargando);
    EXPECT_NE(findLabelByText("Ya jugais"), nullptr);
    EXPECT_NE(fila("t1"), nullptr) << "the list stays";
    responder("aceptar");

    tocarEnFila("t1", "bt_rejugar.png");
    const auto avisos = cuantosJava("askNotificationPermission");
    http().respondToAction("partida_usuario", respuestaLista(juegos("n", 3)));
    advance(0.1);
    EXPECT_EQ(filas(), (std::vector<std::string>{"n1", "n2", "n3"}));
    EXPECT_EQ(peticiones("datos_principal").size(), 1u) << "no list request follows";
    EXPECT_EQ(cuantosJava("askNotificationPermission"), avisos);
}

TEST_F(PantallaPrincipalAccionesTest, TheChatButtonClearsItsMarkAndOpensTheChat) {
    std::vector<Juego> mias = juegos("m", 1);
    mias[0].chat = 1;
    mias[0].idContrincante = 77;
    abrirConLista(respuestaLista(mias));
    advance(0.5);
    auto* chat = static_cast<engine::Sprite*>(enFila("m1", "bt_chat_on.png"));
    ASSERT_NE(chat, nullptr);
    ASSERT_TRUE(tap(chat));
    EXPECT_TRUE(showsPicture(chat, "bt_chat_off.png"));
    EXPECT_TRUE(pantalla->hayPopup);
    EXPECT_EQ(pantalla->idAmigoChat, 77);
}

// A pushed refresh that redraws the page while a question is up forgets the question: a later
// yes sends nothing.
TEST_F(PantallaPrincipalAccionesTest, APushedRefreshUnderAQuestionForgetsIt) {
    abrirConTodas();
    tocarEnFila("m1", "bt_cancel.png");
    ASSERT_EQ(pantalla->accion, "TERMINAR_PARTIDA");
    javaAnswers("RefrescarSelector",
                engine::Value(engine::ValueMap{{"datosPartida", engine::Value(Juego{"x9"}.json())}}));
    advance(0.1);
    EXPECT_EQ(pantalla->accion, "");
    responder("aceptar");
    EXPECT_TRUE(peticiones("terminar_partida").empty());
}

// ---- the back key

TEST_F(PantallaPrincipalAccionesTest, TheBackKeyClosesAPopupOrEndsTheAppOrDoesNothing) {
    abrirConTodas();
    // A question up: the banner comes back and the question closes as refused, 0.2 s later.
    tocarEnFila("m1", "bt_cancel.png");
    advance(0.4);
    backKey();
    EXPECT_EQ(javaSent("ponerVisibleBanner") != nullptr, true);
    advance(0.1);
    EXPECT_EQ(pantalla->accion, "TERMINAR_PARTIDA");
    advance(0.2);
    EXPECT_EQ(pantalla->accion, "");
    EXPECT_FALSE(pantalla->hayPopup);

    // An ad pending, the waiting popup up, the loading indicator up: nothing.
    for (bool PantallaPrincipal::*bandera : {static_cast<bool PantallaPrincipal::*>(&Alertas::hayCargando),
                                             static_cast<bool PantallaPrincipal::*>(&Alertas::hayPopupLobby)}) {
        pantalla->*bandera = true;
        backKey();
        pantalla->*bandera = false;
    }
    pantalla->dejamosPulsarPartida = false;
    backKey();
    EXPECT_FALSE(engine::Director::getInstance().hasEnded());

    // Nothing up: the real-time service is left and the app ends.
    pantalla->dejamosPulsarPartida = true;
    ASSERT_EQ(ObjPhoton::getInstance()->getListener()->getClient()->getState(), realtime::ClientState::JoinedLobby);
    backKey();
    EXPECT_TRUE(engine::Director::getInstance().hasEnded());
    EXPECT_EQ(ObjPhoton::getInstance()->getListener()->getClient()->getState(), realtime::ClientState::Disconnecting);
}

}  // namespace
}  // namespace torvi_test
