// A screen of lobby opens the menus of accounts and the boards of play by their createScene.
// (Replaced by the tests of the real screens.)
#include "accounts/PantallaMenu.h"
#include "core/records/DatosPartida.h"
#include "lobby/PantallaRanking.h"
#include "play/boards/PantallaTablero.h"
#include "support/app/ScreenTest.h"

namespace torvi_test {
namespace {

class LobbyPlaceholders : public ScreenTest {};

TEST_F(LobbyPlaceholders, ALobbyScreenOpensScreensOfEveryFolder) {
    signIn();
    ASSERT_NE(open<PantallaRanking>(PantallaRanking::createScene(3)), nullptr);
    advance(0.2);

    engine::Director::getInstance().replaceScene(PantallaMenu::createScene());
    advance(0.1);
    EXPECT_NE(showing<PantallaMenu>(), nullptr);

    auto* partida = new DatosPartida();
    partida->idPartida = "5";
    partida->palabra = "perro";
    partida->ronda = 1;
    partida->posComodin = 2;
    partida->puntosPartida1 = partida->puntosPartida2 = {"0", "0", "0", "0"};
    engine::Director::getInstance().replaceScene(PantallaTablero::createScene(partida));
    partida->release();
    advance(0.1);
    ASSERT_NE(showing<PantallaTablero>(), nullptr);
    EXPECT_EQ(showing<PantallaTablero>()->datosPartida, partida);
}

}  // namespace
}  // namespace torvi_test
