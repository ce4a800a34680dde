// The friend and enemy lists: the rows of a table of replies, a game with a friend in both modes
// (the real-time one on the simulated cloud), the row icons, the re-sends of the list and the
// ways back.
#include <functional>
#include <string>

#include "accounts/EntornoRivales.h"
#include "accounts/PantallaMenuAmigosEnemigos.h"
#include "accounts/PantallaNuevaPartida.h"
#include "accounts/PantallaNuevaPartidaAmigos.h"
#include "accounts/PantallaNuevaPartidaBuscarUsu.h"
#include "core/util/ImagenFB.h"
#include "lobby/PantallaAjustesEstadisticas.h"
#include "lobby/PantallaPrincipal.h"
#include "platform/engine/ui/ListView.h"
#include "play/session/ObjPhoton.h"
#include "support/LogCapture.h"

namespace torvi_test {
namespace {

const Fila kBob{9, "bob", "fb-bob"};
const Fila kCarla{11, "carla", ""};

class PantallaNuevaPartidaAmigosTest : public EntornoRivales {
protected:
    PantallaNuevaPartidaAmigos* abrir(bool soyAmigo = true, int dondeVolver = 0) {
        pantalla = open<PantallaNuevaPartidaAmigos>(PantallaNuevaPartidaAmigos::createScene(soyAmigo, dondeVolver));
        return pantalla;
    }
    // Opens the list and answers its request with those rows.
    PantallaNuevaPartidaAmigos* abrirCon(const std::vector<Fila>& filas, bool soyAmigo = true, int dondeVolver = 0) {
        if (!abrir(soyAmigo, dondeVolver)) return nullptr;
        http().respondToAction(soyAmigo ? "listar_amigos" : "listar_enemigos",
                               lista(soyAmigo ? "listaAmigosEncontrados" : "listaEnemigosEncontrados", filas));
        advance(0.1);
        return pantalla;
    }
    engine::ui::ListView* vista() const { return pantalla->getLista(); }
    // The icon of row `indice` showing the picture, or null.
    engine::Node* icono(long indice, const char* dibujo) const {
        return vista() && vista()->getItem(indice) ? findByPicture(dibujo, vista()->getItem(indice)) : nullptr;
    }
    void tocarIcono(long indice, const char* dibujo) {
        engine::Node* nodo = icono(indice, dibujo);
        ASSERT_NE(nodo, nullptr) << dibujo << " on row " << indice;
        tap(nodo);
        frames(1);
    }

    PantallaNuevaPartidaAmigos* pantalla = nullptr;
};

TEST_F(PantallaNuevaPartidaAmigosTest, TheListOfEachKindShowsItsRowsForATableOfReplies) {
    struct Caso {
        const char* nombre;
        bool soyAmigo;
        std::string respuesta;
        std::vector<std::string> filas;
        // Icons on each row; 0 for the message row, which has no footer and picks nobody.
        int iconosPorFila;
    };
    const Caso casos[] = {
        {"friends", true, lista("listaAmigosEncontrados", {kBob, kCarla}), {"bob", "carla"}, 3},
        {"enemies", false, lista("listaEnemigosEncontrados", {{5, "dario", ""}, kCarla}), {"dario", "carla"}, 1},
        {"no friend", true, lista("listaAmigosEncontrados", {}), {T("error_buscar_amigos")}, 0},
        {"no list at all", false, R"({"correcto":"true"})", {T("error_buscar_amigos")}, 0},
        {"the other kind's list", true, lista("listaEnemigosEncontrados", {kBob}), {T("error_buscar_amigos")}, 0},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        ASSERT_NE(abrir(caso.soyAmigo), nullptr);
        EXPECT_EQ(findLabelByText(T(caso.soyAmigo ? "amigos" : "enemigos"))->getPosition(), engine::Vec2(240, 765));
        EXPECT_NE(findLabelByText(T(caso.soyAmigo ? "aniadir_amigo" : "aniadir_enemigo")), nullptr);
        EXPECT_TRUE(pantalla->hayCargando);
        const char* accion = caso.soyAmigo ? "listar_amigos" : "listar_enemigos";
        EXPECT_EQ(http().last().body, std::string(R"({"idUsuario":42,"accion":")") + accion + "\"," + comunes() + "}");
        http().respondToAction(accion, caso.respuesta);
        advance(0.1);
        EXPECT_FALSE(pantalla->hayCargando);
        ASSERT_NE(vista(), nullptr);
        EXPECT_EQ(vista()->getContentSize(), engine::Size(480, 510));
        EXPECT_EQ(vista()->getPosition(), engine::Vec2(0, 90));
        EXPECT_EQ(filas(vista()), caso.filas);
        const long ultima = static_cast<long>(caso.filas.size()) - 1;
        for (long i = 0; i <= ultima; ++i) {
            int iconos = 0;
            for (const char* dibujo : {"bt_cancel.png", "bt_chat_off.png", "bt_estadis.png"})
                iconos += icono(i, dibujo) ? 1 : 0;
            EXPECT_EQ(iconos, caso.iconosPorFila) << "row " << i;
            EXPECT_EQ(findByPicture("pie.png", vista()->getItem(i)) != nullptr, caso.iconosPorFila > 0 && i == ultima)
                << "row " << i;
        }
        // Only a friend's row starts a game; an enemy's row and the message row start nothing.
        const int antes = envios("partida_usuario");
        tocarFila(vista(), ultima);
        advance(0.1);
        EXPECT_EQ(envios("partida_usuario") - antes, caso.soyAmigo && caso.iconosPorFila > 0 ? 1 : 0);
        EXPECT_EQ(showing<PantallaNuevaPartidaAmigos>(), pantalla);
    }
}

// A friend's avatar is the profile picture of a usable social id under its frame, else the
// letter avatar; each icon carries the friend's user id.
TEST_F(PantallaNuevaPartidaAmigosTest, FriendsRowsShowTheirAvatarAndTaggedIcons) {
    ASSERT_NE(abrirCon({kBob, kCarla, {12, "eve", "../fuera"}}), nullptr);
    auto* foto = dynamic_cast<ImagenFB*>(findFirst(
        [](const engine::Node* n) { return dynamic_cast<const ImagenFB*>(n) != nullptr; }, vista()->getItem(0)));
    ASSERT_NE(foto, nullptr);
    EXPECT_EQ(foto->getPosition(), engine::Vec2(50, 38));
    EXPECT_FLOAT_EQ(foto->getScale(), 0.55f);
    EXPECT_FLOAT_EQ(findByPicture("fondo_avatar_fb_listado.png", vista()->getItem(0))->getScale(), 0.7f);
    EXPECT_GE(http().pendingWithUrl("/fb-bob/picture"), 0);
    for (long fila : {1L, 2L}) {
        engine::Node* letra = findByPicture(fila == 1 ? "avatar_c.png" : "avatar_e.png", vista()->getItem(fila));
        ASSERT_NE(letra, nullptr) << "row " << fila;
        EXPECT_FLOAT_EQ(letra->getScale(), 0.6f);
        EXPECT_EQ(letra->getPosition(), engine::Vec2(50, 38));
    }
    EXPECT_LT(http().pendingWithUrl("fuera"), 0) << "an id that could reshape the address is not fetched";
    EXPECT_EQ(icono(0, "bt_cancel.png")->getPosition(), engine::Vec2(440, 35));
    EXPECT_EQ(icono(0, "bt_chat_off.png")->getPosition(), engine::Vec2(380, 35));
    EXPECT_EQ(icono(0, "bt_estadis.png")->getPosition(), engine::Vec2(320, 35));
    for (const char* dibujo : {"bt_cancel.png", "bt_chat_off.png", "bt_estadis.png"}) {
        EXPECT_EQ(icono(0, dibujo)->getTag(), 9);
        EXPECT_EQ(icono(1, dibujo)->getTag(), 11);
    }
    llegaFoto("fb-bob");
    EXPECT_TRUE(foto->isVisible());
    saveShot();
}

// With real-time games off, a friend's game is turn-based whatever mode is stored.
TEST_F(PantallaNuevaPartidaAmigosTest, AFriendsRowStartsOneTurnBasedGame) {
    LogCapture registro;
    // Enough friends for a row to lie under the alert's button.
    std::vector<Fila> amigos{kBob, kCarla};
    for (int i = 0; i < 6; ++i) amigos.push_back({100 + i, "otro" + std::to_string(i), ""});
    ASSERT_NE(abrirCon(amigos), nullptr);
    tocarFila(vista(), 1);
    EXPECT_TRUE(registro.contains("select child end index = 1"));
    auto partidas = peticiones("partida_usuario");
    ASSERT_EQ(partidas.size(), 1u);
    EXPECT_EQ(
        partidas[0].body,
        std::string(R"({"idUsuario":42,"nombre":"ana","idJugador2":11,"idioma":"es","accion":"partida_usuario",)") +
            comunes() + "}");
    EXPECT_TRUE(pantalla->hayCargando);
    EXPECT_EQ(eventos(), std::vector<std::string>{"PARTIDA TURNOS"});
    // The row ignores the loading indicator: only the game in flight keeps a second one out.
    tocarFila(vista(), 0);
    EXPECT_EQ(envios("partida_usuario"), 1);

    http().respondToAction("partida_usuario", R"({"correcto":"false","mensaje":"ya jugais"})");
    advance(0.5);
    EXPECT_EQ(alerta(), "ya jugais");
    // The alert's button leaves its touch to the row behind it, which waits for the popup.
    cerrarAlerta();
    EXPECT_EQ(envios("partida_usuario"), 1) << "neither sent again nor started by the alert's button";

    tocarFila(vista(), 0);
    partidaAceptada("partida_usuario");
    EXPECT_TRUE(principalDeTipo(0));
    EXPECT_EQ(peticiones("partida_usuario")[1].member("idJugador2"), "9");
}

// In real time the friend is told by the game server and the main screen makes a room for the
// friend on the cloud, which the friend's own invitation lookup finds.
TEST_F(PantallaNuevaPartidaAmigosTest, AFriendsRowStartsARealTimeGameThatTheFriendFinds) {
    modoTiempoReal(true);
    ASSERT_NE(abrirCon({kBob, kCarla}), nullptr);
    conectarTiempoReal();
    tocarFila(vista(), 0);

    auto avisos = peticiones("aviso_partida_tiempo_real");
    ASSERT_EQ(avisos.size(), 1u);
    EXPECT_EQ(avisos[0].body, std::string(R"({"idUsuario":42,"nombre":"ana","idJugador2":9,"idioma":"es",)") +
                                  R"("accion":"aviso_partida_tiempo_real",)" + comunes() + "}");
    EXPECT_EQ(envios("partida_usuario"), 0);
    ASSERT_FALSE(eventos().empty());
    EXPECT_EQ(eventos().front(), "PARTIDA REAL");
    advance(0.1);
    ASSERT_TRUE(principalDeTipo(2));
    EXPECT_TRUE(showing<PantallaPrincipal>()->hayPopupLobby);

    const std::string sala = salaParaAmigo("bob");
    EXPECT_EQ(sala.rfind("bob-", 0), 0u);
    Jugador& bob = buscaInvitacion("bob");
    EXPECT_EQ(bob.sala().getName(), sala);
    auto oido = bob.tomar();
    EXPECT_NE(std::find(oido.begin(), oido.end(), "onGameStart ana"), oido.end());
}

// Without a connected real-time client the alert comes 0.4 s after the tap and nothing is sent.
TEST_F(PantallaNuevaPartidaAmigosTest, ARealTimeTapWithoutAConnectionShowsTheAlertAMomentLater) {
    struct Caso {
        const char* nombre;
        std::function<void()> preparar;
    };
    const Caso casos[] = {
        {"no client yet", [] {}},
        {"disconnected",
         [this] {
             conectarTiempoReal();
             desconectarTiempoReal();
         }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        modoTiempoReal(true);
        ASSERT_NE(abrirCon({kBob}), nullptr);
        caso.preparar();
        const std::size_t antes = http().requests().size();
        tocarFila(vista(), 0);
        advance(0.3);
        EXPECT_FALSE(pantalla->hayPopup) << "not before 0.4 s";
        advance(0.2);
        EXPECT_EQ(alerta(), T("error_conexion_appwrap"));
        EXPECT_TRUE(alertaMuestra("alerta_sin_conexion.png"));
        EXPECT_EQ(http().requests().size(), antes);
        EXPECT_EQ(showing<PantallaNuevaPartidaAmigos>(), pantalla);
        ObjPhoton::resetForTests();
    }
}

TEST_F(PantallaNuevaPartidaAmigosTest, TheChatIconOpensTheChatAndTheRowStartsAGameAfterIt) {
    LogCapture registro;
    ASSERT_NE(abrirCon({kBob, kCarla}), nullptr);
    tocarIcono(0, "bt_chat_off.png");
    EXPECT_TRUE(registro.contains("chat del amigo 9"));
    EXPECT_TRUE(pantalla->chatAbierto);
    EXPECT_EQ(pantalla->idAmigoChat, 9);
    EXPECT_EQ(envios("partida_usuario"), 0) << "the icon's touch reached the list too, and started nothing";
    http().respondToAction("mostrar_chat_nuevo", R"({"correcto":"true","listaComentarios":[]})");
    advance(0.5);
    tap(pantalla->btVolverChat.get());
    advance(0.3);
    ASSERT_FALSE(pantalla->hayPopup);

    tocarFila(vista(), 0);
    EXPECT_EQ(envios("partida_usuario"), 1);
}

TEST_F(PantallaNuevaPartidaAmigosTest, TheStatisticsIconOpensTheFriendsTotals) {
    LogCapture registro;
    ASSERT_NE(abrirCon({kBob, kCarla}), nullptr);
    tocarIcono(1, "bt_estadis.png");
    advance(0.1);
    EXPECT_TRUE(registro.contains("estadis del amigo 11"));
    EXPECT_NE(showing<PantallaAjustesEstadisticas>(), nullptr);
    EXPECT_EQ(envios("partida_usuario"), 0);
}

// A delete goes at once, without a question, and the list asked for after it no longer holds
// the player: the new list's request is queued behind the delete.
TEST_F(PantallaNuevaPartidaAmigosTest, DeletingAFriendOrAnEnemyRebuildsTheListAfterTheDelete) {
    struct Caso {
        bool soyAmigo;
        int dondeVolver;
        const char* borrar;
        const char* listar;
    };
    for (const Caso& caso :
         {Caso{true, 0, "eliminar_amigo", "listar_amigos"}, Caso{false, 1, "eliminar_enemigo", "listar_enemigos"}}) {
        SCOPED_TRACE(caso.borrar);
        LogCapture registro;
        ASSERT_NE(abrirCon({kBob, kCarla}, caso.soyAmigo, caso.dondeVolver), nullptr);
        const engine::WeakRef<PantallaNuevaPartidaAmigos> anterior(pantalla);
        const std::size_t antes = http().requests().size();
        tocarIcono(1, "bt_cancel.png");
        EXPECT_TRUE(registro.contains("borrar el amigo 11"));
        advance(0.1);
        auto* nueva = showingInPlaceOf(anterior);
        ASSERT_NE(nueva, nullptr);
        EXPECT_EQ(nueva->getSoyAmigo(), caso.soyAmigo);
        EXPECT_EQ(nueva->getDondeVolver(), caso.dondeVolver != 0);
        ASSERT_EQ(http().requests().size(), antes + 2);
        EXPECT_EQ(http().requests()[antes].body,
                  std::string(R"({"idUsuario":42,"idJugador2":11,"accion":")") + caso.borrar + "\"," + comunes() + "}");
        EXPECT_EQ(http().requests()[antes + 1].accion(), caso.listar);
        EXPECT_EQ(envios("partida_usuario"), 0);
        pantalla = nueva;
        http().respondToAction(caso.borrar, R"({"correcto":"true"})");
        http().respondToAction(caso.listar,
                               lista(caso.soyAmigo ? "listaAmigosEncontrados" : "listaEnemigosEncontrados", {kBob}));
        advance(0.1);
        EXPECT_EQ(filas(vista()), std::vector<std::string>{"bob"});
    }
}

// The icons act on the rows the list shows: one scrolled out of the list's box, under the add
// row, leaves the touch to the add row.
TEST_F(PantallaNuevaPartidaAmigosTest, AnIconScrolledOutOfTheListTakesNoTouch) {
    std::vector<Fila> muchos;
    for (int i = 0; i < 10; ++i) muchos.push_back({100 + i, "amigo" + std::to_string(i), ""});
    ASSERT_NE(abrirCon(muchos), nullptr);
    vista()->jumpToItem(1);
    engine::Node* oculto = icono(0, "bt_cancel.png");
    const engine::Vec2 punto = centreOf(oculto);
    ASSERT_GT(punto.y, 600) << "the icon lies above the list's box";
    tapAt(punto);
    advance(0.1);
    EXPECT_EQ(envios("eliminar_amigo"), 0);
    auto* busqueda = showing<PantallaNuevaPartidaBuscarUsu>();
    ASSERT_NE(busqueda, nullptr);
}

// While the loading indicator is up the icons do nothing.
TEST_F(PantallaNuevaPartidaAmigosTest, TheIconsWaitForTheLoadingIndicator) {
    ASSERT_NE(abrirCon({kBob}), nullptr);
    pantalla->mostrarCargando();
    tocarIcono(0, "bt_cancel.png");
    tocarIcono(0, "bt_chat_off.png");
    advance(0.1);
    EXPECT_EQ(envios("eliminar_amigo"), 0);
    EXPECT_FALSE(pantalla->chatAbierto);
    EXPECT_EQ(showing<PantallaNuevaPartidaAmigos>(), pantalla);
}

TEST_F(PantallaNuevaPartidaAmigosTest, AFailedListIsSentAgain21TimesBeforeItsMessageShows) {
    struct Caso {
        const char* nombre;
        bool fallar;
        std::string texto;
    };
    for (const Caso& caso :
         {Caso{"no connection", true, T("ERROR_CONEXION")}, Caso{"refused", false, "sin amigos hoy"}}) {
        SCOPED_TRACE(caso.nombre);
        const int antes = envios("listar_amigos");
        ASSERT_NE(abrir(), nullptr);
        const int posts = caso.fallar
                              ? fallarSiempre("listar_amigos")
                              : responderSiempre("listar_amigos", R"({"correcto":"false","mensaje":"sin amigos hoy"})");
        EXPECT_EQ(posts, 22);
        EXPECT_EQ(envios("listar_amigos") - antes, 22);
        advance(0.5);
        EXPECT_FALSE(pantalla->hayCargando);
        EXPECT_EQ(alerta(), caso.texto);
        EXPECT_EQ(vista(), nullptr);
    }
}

TEST_F(PantallaNuevaPartidaAmigosTest, TheWaysOutFollowWhereTheListWasOpenedFrom) {
    struct Caso {
        const char* nombre;
        int dondeVolver;
        std::function<void()> salir;
        std::function<bool()> llegada;
    };
    auto aMenu = [] { return showing<PantallaMenuAmigosEnemigos>() != nullptr; };
    auto aNuevaPartida = [] { return showing<PantallaNuevaPartida>() != nullptr; };
    auto volver = [] { tapPicture("ico_volver.png"); };
    auto tecla = [] { backKey(); };
    const Caso casos[] = {
        {"back icon, from the new-game menu", 0, volver, aNuevaPartida},
        {"back key, from the new-game menu", 0, tecla, aNuevaPartida},
        {"back icon, from the friends menu", 1, volver, aMenu},
        {"back key, from the friends menu", 5, tecla, aMenu},
        {"add row", 1, [] { tapText(T("aniadir_amigo")); },
         [] {
             auto* busqueda = showing<PantallaNuevaPartidaBuscarUsu>();
             return busqueda && busqueda->getAmigo() && !busqueda->getNuevaPartida() && busqueda->getValor() == 1;
         }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        ASSERT_NE(abrirCon({kBob}, true, caso.dondeVolver), nullptr);
        caso.salir();
        advance(0.1);
        EXPECT_TRUE(caso.llegada()) << sceneTree();
    }

    // The back key does nothing while the list is being asked for; the reply that comes after
    // the screen has gone reaches nobody.
    ASSERT_NE(abrir(true, 0), nullptr);
    backKey();
    advance(0.1);
    EXPECT_EQ(showing<PantallaNuevaPartidaAmigos>(), pantalla);
    pantalla->ocultarCargando();
    backKey();
    advance(0.1);
    ASSERT_NE(showing<PantallaNuevaPartida>(), nullptr);
    http().respondToAction("listar_amigos", lista("listaAmigosEncontrados", {kBob}));
    advance(0.1);
    EXPECT_NE(showing<PantallaNuevaPartida>(), nullptr);
}

}  // namespace
}  // namespace torvi_test
