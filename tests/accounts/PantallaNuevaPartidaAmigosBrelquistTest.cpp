// The friends in the trivia product: the list and its re-sends, the notice of a tap, and the ways
// back.
#include <string>

#include "accounts/EntornoRivales.h"
#include "accounts/PantallaNuevaPartida.h"
#include "accounts/PantallaNuevaPartidaAmigosBrelquist.h"
#include "core/config/Constantes.h"
#include "platform/engine/ui/ListView.h"

namespace torvi_test {
namespace {

class PantallaNuevaPartidaAmigosBrelquistTest : public EntornoRivales {
protected:
    PantallaNuevaPartidaAmigosBrelquist* abrir() {
        pantalla = open<PantallaNuevaPartidaAmigosBrelquist>(PantallaNuevaPartidaAmigosBrelquist::createScene());
        return pantalla;
    }
    PantallaNuevaPartidaAmigosBrelquist* abrirCon(const std::vector<Fila>& filas) {
        if (!abrir()) return nullptr;
        http().respondToAction("listar_amigos_brelquist", lista("listaAmigosEncontrados", filas));
        advance(0.1);
        return pantalla;
    }
    engine::ui::ListView* vista() const { return pantalla->getLista(); }
    // The requests sent to the trivia product's notice endpoint.
    std::vector<FakeHttp::Request> avisos() const {
        std::vector<FakeHttp::Request> enviados;
        for (const auto& peticion : FakeHttp::current().requests())
            if (peticion.url == Constantes::SERVER_BRELQUIST.get()) enviados.push_back(peticion);
        return enviados;
    }

    PantallaNuevaPartidaAmigosBrelquist* pantalla = nullptr;
};

TEST_F(PantallaNuevaPartidaAmigosBrelquistTest, TheListShowsTheFriendsOrOneRowThatTellsNobody) {
    ASSERT_NE(abrir(), nullptr);
    EXPECT_TRUE(pantalla->hayCargando);
    EXPECT_EQ(http().last().url, Constantes::SERVER.get());
    EXPECT_EQ(http().last().body,
              std::string(R"({"idUsuario":42,"accion":"listar_amigos_brelquist",)") + comunes() + "}");
    http().respondToAction("listar_amigos_brelquist",
                           lista("listaAmigosEncontrados", {{9, "bob", "fb-bob"}, {11, "carla", ""}}));
    advance(0.1);
    EXPECT_FALSE(pantalla->hayCargando);
    ASSERT_NE(vista(), nullptr);
    EXPECT_EQ(vista()->getContentSize(), engine::Size(480, 610));
    EXPECT_EQ(filas(vista()), (std::vector<std::string>{"bob", "carla"}));
    EXPECT_EQ(findByPicture("pie.png", vista()->getItem(1))->getPosition(), engine::Vec2(240, -6));
    EXPECT_EQ(findByPicture("fondo_avatar_fb_listado.png", vista()), nullptr) << "rows without avatars";
    saveShot();

    ASSERT_NE(abrirCon({}), nullptr);
    EXPECT_EQ(filas(vista()), std::vector<std::string>{T("error_buscar_amigos")});
    tocarFila(vista(), 0);
    advance(0.5);
    EXPECT_TRUE(avisos().empty());
    EXPECT_FALSE(pantalla->hayPopup);
}

// Every tap tells that friend, through the trivia product's endpoint and without the game
// server's session token; the alert confirms it, and while it is up a further tap still tells.
TEST_F(PantallaNuevaPartidaAmigosBrelquistTest, EachTapSendsANoticeAndTheAlertConfirmsIt) {
    ASSERT_NE(abrirCon({{9, "bob", ""}, {11, "carla", ""}}), nullptr);
    tocarFila(vista(), 1);
    ASSERT_EQ(avisos().size(), 1u);
    EXPECT_EQ(
        avisos()[0].body,
        R"({"idUsuario":42,"idJugador2":11,"accion":"avisar_brelquist_torvi","version":"1","deviceID":"disp-77"})");
    EXPECT_FALSE(pantalla->hayCargando);
    advance(0.4);
    EXPECT_EQ(alerta(), T("avisado_amigo"));
    EXPECT_TRUE(alertaMuestra("aviso_campana.png"));

    tocarFila(vista(), 0);
    advance(0.4);
    ASSERT_EQ(avisos().size(), 2u);
    EXPECT_EQ(avisos()[1].member("idJugador2"), "9");
    EXPECT_EQ(findAllByPicture("aviso_campana.png").size(), 1u) << "one alert at a time";
    // The back key closes the alert; the player stays and may tell another friend.
    backKey();
    advance(0.3);
    EXPECT_FALSE(pantalla->hayPopup);
    EXPECT_EQ(showing<PantallaNuevaPartidaAmigosBrelquist>(), pantalla);
    tocarFila(vista(), 0);
    EXPECT_EQ(avisos().size(), 3u);
}

TEST_F(PantallaNuevaPartidaAmigosBrelquistTest, AFailedListIsSentAgain21TimesBeforeItsMessageShows) {
    ASSERT_NE(abrir(), nullptr);
    EXPECT_EQ(fallarSiempre("listar_amigos_brelquist"), 22);
    advance(0.5);
    EXPECT_FALSE(pantalla->hayCargando);
    EXPECT_EQ(alerta(), T("ERROR_CONEXION"));
    EXPECT_EQ(vista(), nullptr);
}

TEST_F(PantallaNuevaPartidaAmigosBrelquistTest, TheBackWaysLeadToTheNewGameMenu) {
    // While the list is asked for the back key waits; the back icon reads no flag.
    ASSERT_NE(abrir(), nullptr);
    backKey();
    advance(0.1);
    EXPECT_EQ(showing<PantallaNuevaPartidaAmigosBrelquist>(), pantalla);
    tapPicture("ico_volver.png");
    advance(0.1);
    EXPECT_NE(showing<PantallaNuevaPartida>(), nullptr);
    // Its reply, after the screen has gone, reaches nobody.
    http().respondToAction("listar_amigos_brelquist", lista("listaAmigosEncontrados", {{9, "bob", ""}}));
    advance(0.1);
    EXPECT_NE(showing<PantallaNuevaPartida>(), nullptr);

    ASSERT_NE(abrirCon({{9, "bob", ""}}), nullptr);
    backKey();
    advance(0.1);
    EXPECT_NE(showing<PantallaNuevaPartida>(), nullptr);
}

}  // namespace
}  // namespace torvi_test
