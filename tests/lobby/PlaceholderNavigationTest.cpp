// The main screen opens the menus of accounts and the boards of play by their createScene, and
// keeps the opponent record it is given. (Replaced by the tests of the real screens.)
#include "accounts/PantallaMenu.h"
#include "core/records/DatosPartida.h"
#include "core/records/Usuario.h"
#include "lobby/PantallaPrincipal.h"
#include "lobby/PantallaRanking.h"
#include "play/boards/PantallaTablero.h"
#include "support/app/ScreenTest.h"

namespace torvi_test {
namespace {

class LobbyPlaceholders : public ScreenTest {};

TEST_F(LobbyPlaceholders, TheMainScreenKeepsItsOpponentAndOpensScreensOfEveryFolder) {
    signIn();
    auto* rival = new Usuario();
    PantallaPrincipal* principal = open<PantallaPrincipal>(PantallaPrincipal::createScene(2, rival));
    ASSERT_NE(principal, nullptr);
    EXPECT_EQ(principal->getUsuario(), rival);
    EXPECT_EQ(rival->getReferenceCount(), 2u);
    tapText("PantallaPrincipal");
    advance(0.2);
    saveShot();

    engine::Director::getInstance().replaceScene(PantallaMenu::createScene());
    advance(0.1);
    engine::Director::getInstance().replaceScene(PantallaRanking::createScene(3));
    advance(0.1);
    EXPECT_NE(showing<PantallaRanking>(), nullptr);
    EXPECT_EQ(rival->getReferenceCount(), 1u);
    rival->release();

    auto* partida = new DatosPartida();
    engine::Director::getInstance().replaceScene(PantallaTablero::createScene(partida));
    partida->release();
    advance(0.1);
    EXPECT_EQ(showing<PantallaTablero>()->getPartida(), partida);
}

}  // namespace
}  // namespace torvi_test
