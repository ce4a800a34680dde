// The user search: the search text and its request, the rows of the replies, a new game with
// the player found (turn-based, or real time on the simulated cloud), adding a friend or an
// enemy, and the ways back.
#include <functional>
#include <string>

#include "accounts/EntornoRivales.h"
#include "accounts/PantallaNuevaPartida.h"
#include "accounts/PantallaNuevaPartidaAmigos.h"
#include "accounts/PantallaNuevaPartidaBuscarUsu.h"
#include "core/config/Constantes.h"
#include "core/records/Amigo.h"
#include "lobby/PantallaPrincipal.h"
#include "platform/engine/ui/EditBox.h"
#include "platform/engine/ui/ListView.h"
#include "play/session/ObjPhoton.h"

namespace torvi_test {
namespace {

const Fila kBob{9, "bob", ""};
const Fila kCarla{11, "carla", ""};

class PantallaNuevaPartidaBuscarUsuTest : public EntornoRivales {
protected:
    PantallaNuevaPartidaBuscarUsu* abrir(bool amigo = true, bool nuevaPartida = true, int valor = 0) {
        pantalla =
            open<PantallaNuevaPartidaBuscarUsu>(PantallaNuevaPartidaBuscarUsu::createScene(amigo, nuevaPartida, valor));
        return pantalla;
    }
    engine::ui::EditBox* caja() const { return pantalla->getCampoBusqueda(); }
    engine::ui::ListView* vista() const { return pantalla->getLista(); }
    // Types the text into the empty box and touches the search icon.
    void buscar(const std::string& texto) {
        caja()->setText("");
        escribir(caja(), texto);
        ASSERT_TRUE(tapPicture("ico_buscar.png"));
        advance(0.1);
    }
    // A search for `texto` whose reply is `respuesta`.
    void buscarCon(const std::string& texto, const std::string& respuesta) {
        buscar(texto);
        http().respondToAction("buscar_posibles_amigos", respuesta);
        advance(0.1);
    }
    static std::string encontrados(const std::vector<Fila>& filas) {
        return lista("listaUsuariosEncontrados", filas, true);
    }

    PantallaNuevaPartidaBuscarUsu* pantalla = nullptr;
};

TEST_F(PantallaNuevaPartidaBuscarUsuTest, ASearchOfTwoBytesOrLessIsRefusedAndALongerOneIsSentTrimmed) {
    struct Caso {
        const char* escrito;
        const char* enviado;  // null: refused
    };
    ASSERT_NE(abrir(), nullptr);
    EXPECT_EQ(caja(), campo("buscar_usu"));
    EXPECT_EQ(caja()->getMaxLength(), 50);
    for (const Caso& caso : {Caso{"ab", nullptr}, Caso{"     ", nullptr}, Caso{"  ab  ", nullptr}, Caso{"abc", "abc"},
                             Caso{"  ana  ", "ana"}, Caso{"ñu", "ñu"}}) {
        SCOPED_TRACE(std::string("\"") + caso.escrito + "\"");
        const int antes = envios("buscar_posibles_amigos");
        buscar(caso.escrito);
        // The box keeps what was typed.
        EXPECT_EQ(caja()->getText(), caso.escrito);
        if (!caso.enviado) {
            advance(0.4);
            EXPECT_EQ(alerta(), T("error_usuario_corto_largo"));
            EXPECT_TRUE(alertaMuestra("pop_trampas.png"));
            EXPECT_FALSE(caja()->isVisible()) << "the box is hidden under the alert";
            EXPECT_EQ(envios("buscar_posibles_amigos"), antes);
            cerrarAlerta();
            EXPECT_TRUE(caja()->isVisible()) << "and comes back when it closes";
            continue;
        }
        EXPECT_TRUE(pantalla->hayCargando);
        ASSERT_EQ(envios("buscar_posibles_amigos"), antes + 1);
        EXPECT_EQ(http().last().body, std::string(R"({"nombre":")") + caso.enviado +
                                          R"(","idUsuario":42,"accion":"buscar_posibles_amigos",)" + comunes() + "}");
        http().respondToAction("buscar_posibles_amigos", encontrados({}));
        advance(0.1);
        EXPECT_FALSE(pantalla->hayCargando);
    }
}

TEST_F(PantallaNuevaPartidaBuscarUsuTest, EachReplyReplacesTheRowsAndAFailureLeavesARowThatPicksNobody) {
    ASSERT_NE(abrir(true, false, 0), nullptr);
    buscarCon("bob", encontrados({kBob, kCarla}));
    ASSERT_NE(vista(), nullptr);
    EXPECT_EQ(vista()->getContentSize(), engine::Size(480, 510));
    EXPECT_EQ(vista()->getPosition(), engine::Vec2(0, 90));
    EXPECT_EQ(filas(vista()), (std::vector<std::string>{"bob", "carla"}));
    EXPECT_EQ(findByPicture("pie.png", vista()->getItem(0)), nullptr);
    ASSERT_NE(findByPicture("pie.png", vista()->getItem(1)), nullptr);
    EXPECT_EQ(findByPicture("pie.png", vista()->getItem(1))->getPosition(), engine::Vec2(240, -5));
    saveShot();

    // A second search: only its rows, and its players behind them.
    buscarCon("dar", encontrados({{5, "dario", ""}}));
    EXPECT_EQ(findAllOfType<engine::ui::ListView>().size(), 1u);
    EXPECT_EQ(filas(vista()), std::vector<std::string>{"dario"});
    ASSERT_EQ(pantalla->amigosInvitables.size(), 1u);
    EXPECT_EQ(pantalla->amigosInvitables[0]->idUsuario, 5);

    // A reply with nobody shows an empty list; a failed one (no connection, or the refusal the
    // game server gives when it finds nobody) shows the message row, which picks nobody.
    buscarCon("zzz", R"({"correcto":"true"})");
    EXPECT_TRUE(filas(vista()).empty());
    for (const std::string& fallo : {std::string(R"({"correcto":"false","mensaje":"no_usuario"})"), std::string()}) {
        buscar("bob");
        if (fallo.empty()) {
            http().failAction("buscar_posibles_amigos");
        } else {
            http().respondToAction("buscar_posibles_amigos", fallo);
        }
        advance(0.1);
        EXPECT_EQ(filas(vista()), std::vector<std::string>{T("error_buscar_usuario")});
        EXPECT_FALSE(pantalla->hayPopup) << "no alert for a failed search";
        tocarFila(vista(), 0);
        advance(0.1);
        EXPECT_EQ(showing<PantallaNuevaPartidaBuscarUsu>(), pantalla);
        EXPECT_EQ(envios("nuevo_amigo"), 0);
    }
}

// In new-game mode with real-time play off, the player found is the opponent of a turn-based
// game; a failure is told with the box hidden, and the box comes back with the alert's close.
TEST_F(PantallaNuevaPartidaBuscarUsuTest, APickInNewGameModeAsksForATurnBasedGame) {
    ASSERT_NE(abrir(), nullptr);
    buscarCon("bob", encontrados({kBob, kCarla}));
    tocarFila(vista(), 1);
    auto partidas = peticiones("partida_usuario");
    ASSERT_EQ(partidas.size(), 1u);
    EXPECT_EQ(
        partidas[0].body,
        std::string(R"({"idUsuario":42,"nombre":"ana","idJugador2":11,"idioma":"es","accion":"partida_usuario",)") +
            comunes() + "}");
    EXPECT_TRUE(pantalla->hayCargando);
    EXPECT_EQ(eventos(), std::vector<std::string>{"PARTIDA TURNOS"});
    tocarFila(vista(), 0);
    EXPECT_EQ(envios("partida_usuario"), 1) << "no second game while the first is made";

    http().failAction("partida_usuario");
    advance(0.5);
    EXPECT_EQ(alerta(), T("ERROR_CONEXION"));
    EXPECT_FALSE(caja()->isVisible());
    cerrarAlerta();
    EXPECT_TRUE(caja()->isVisible());
    EXPECT_EQ(envios("partida_usuario"), 1);

    tocarFila(vista(), 0);
    partidaAceptada("partida_usuario");
    EXPECT_TRUE(principalDeTipo(0));
}

TEST_F(PantallaNuevaPartidaBuscarUsuTest, ARealTimePickTellsThePlayerAndTheMainScreenMakesTheRoom) {
    modoTiempoReal(true);
    ASSERT_NE(abrir(), nullptr);
    buscarCon("bob", encontrados({kBob}));
    conectarTiempoReal();
    tocarFila(vista(), 0);
    auto avisos = peticiones("aviso_partida_tiempo_real");
    ASSERT_EQ(avisos.size(), 1u);
    EXPECT_EQ(avisos[0].body, std::string(R"({"idUsuario":42,"nombre":"ana","idJugador2":9,"idioma":"es",)") +
                                  R"("accion":"aviso_partida_tiempo_real",)" + comunes() + "}");
    advance(0.1);
    ASSERT_TRUE(principalDeTipo(2));
    const std::string sala = salaParaAmigo("bob");
    Jugador& bob = buscaInvitacion("bob");
    EXPECT_EQ(bob.sala().getName(), sala);
}

// The search checks that the real-time client exists before it reads its state: none is no
// connection, told after a moment with the box hidden.
TEST_F(PantallaNuevaPartidaBuscarUsuTest, ARealTimePickWithoutAClientShowsTheAlertAMomentLater) {
    modoTiempoReal(true);
    ASSERT_NE(abrir(), nullptr);
    buscarCon("bob", encontrados({kBob}));
    ASSERT_EQ(ObjPhoton::getInstance(), nullptr);
    const std::size_t antes = http().requests().size();
    tocarFila(vista(), 0);
    advance(0.3);
    EXPECT_FALSE(pantalla->hayPopup);
    EXPECT_TRUE(caja()->isVisible());
    advance(0.2);
    EXPECT_EQ(alerta(), T("error_conexion_appwrap"));
    EXPECT_FALSE(caja()->isVisible());
    EXPECT_EQ(http().requests().size(), antes);
    cerrarAlerta();
    EXPECT_TRUE(caja()->isVisible());
    EXPECT_EQ(showing<PantallaNuevaPartidaBuscarUsu>(), pantalla);
}

// In list mode the pick is sent and the list comes back at once; its request goes after the
// addition, so it already holds the new player.
TEST_F(PantallaNuevaPartidaBuscarUsuTest, AListModePickAddsAFriendOrAnEnemyAndReturnsAtOnce) {
    struct Caso {
        bool amigo;
        int valor;
        const char* miembro;
        const char* accion;
        const char* listar;
        const char* titulo;
    };
    for (const Caso& caso : {Caso{true, 0, "idNuevoAmigo", "nuevo_amigo", "listar_amigos", "aniadir_amigo"},
                             Caso{false, 1, "idNuevoEnemigo", "nuevo_enemigo", "listar_enemigos", "aniadir_enemigo"}}) {
        SCOPED_TRACE(caso.accion);
        ASSERT_NE(abrir(caso.amigo, false, caso.valor), nullptr);
        EXPECT_NE(findLabelByText(T(caso.titulo)), nullptr);
        buscarCon("bob", encontrados({kBob, kCarla}));
        const std::size_t antes = http().requests().size();
        tocarFila(vista(), 0);
        advance(0.1);
        auto* lista = showing<PantallaNuevaPartidaAmigos>();
        ASSERT_NE(lista, nullptr);
        EXPECT_EQ(lista->getSoyAmigo(), caso.amigo);
        EXPECT_EQ(lista->getDondeVolver(), caso.valor != 0);
        ASSERT_EQ(http().requests().size(), antes + 2);
        EXPECT_EQ(http().requests()[antes].body, std::string(R"({"idUsuario":42,")") + caso.miembro +
                                                     R"(":9,"accion":")" + caso.accion + "\"," + comunes() + "}");
        EXPECT_EQ(http().requests()[antes + 1].accion(), caso.listar);
        EXPECT_EQ(envios("partida_usuario"), 0);
    }
}

TEST_F(PantallaNuevaPartidaBuscarUsuTest, TheBackIconHandsBackItsValueAndTheBackKeyOne) {
    struct Caso {
        const char* nombre;
        bool nuevaPartida;
        std::function<void()> salir;
        int dondeVolver;  // -1: the new-game menu
    };
    auto icono = [] { tapPicture("ico_volver.png"); };
    auto tecla = [] { backKey(); };
    const Caso casos[] = {
        {"new game, back icon", true, icono, -1},
        {"new game, back key", true, tecla, -1},
        {"list mode, back icon", false, icono, 0},
        {"list mode, back key", false, tecla, 1},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        ASSERT_NE(abrir(true, caso.nuevaPartida, 0), nullptr);
        caso.salir();
        advance(0.1);
        if (caso.dondeVolver < 0) {
            EXPECT_NE(showing<PantallaNuevaPartida>(), nullptr);
        } else {
            auto* lista = showing<PantallaNuevaPartidaAmigos>();
            ASSERT_NE(lista, nullptr);
            EXPECT_EQ(lista->getDondeVolver(), caso.dondeVolver != 0);
        }
    }

    // With the search in flight the back icon and the key wait; with an alert up the key closes
    // it and the box comes back.
    ASSERT_NE(abrir(), nullptr);
    buscar("bob");
    tapPicture("ico_volver.png");
    backKey();
    advance(0.1);
    EXPECT_EQ(showing<PantallaNuevaPartidaBuscarUsu>(), pantalla);
    http().respondToAction("buscar_posibles_amigos", encontrados({kBob}));
    advance(0.1);
    buscar("b");
    advance(0.4);
    ASSERT_TRUE(pantalla->hayPopup);
    backKey();
    advance(0.3);
    EXPECT_FALSE(pantalla->hayPopup);
    EXPECT_TRUE(caja()->isVisible());
    EXPECT_EQ(showing<PantallaNuevaPartidaBuscarUsu>(), pantalla);
}

}  // namespace
}  // namespace torvi_test
