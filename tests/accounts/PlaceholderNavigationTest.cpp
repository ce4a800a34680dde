// The screens of accounts open each other, the main screen and a game's screen by their
// createScene. (Replaced by the tests of the real screens.)
#include <functional>
#include <vector>

#include "accounts/PantallaEntrada.h"
#include "accounts/PantallaNuevaPartidaAmigos.h"
#include "accounts/PantallaNuevaPartidaBuscarUsu.h"
#include "lobby/PantallaPrincipal.h"
#include "play/rounds/PantallaPartida.h"
#include "support/app/ScreenTest.h"

namespace torvi_test {
namespace {

class AccountsPlaceholders : public ScreenTest {};

TEST_F(AccountsPlaceholders, TheEntryScreenLeadsToScreensOfEveryFolder) {
    ASSERT_NE(open<PantallaEntrada>(PantallaEntrada::createScene()), nullptr);

    // Each scene is made when it is shown: an unused one would be gone at the end of the frame.
    std::vector<std::function<engine::Scene*()>> camino = {
        [] { return PantallaNuevaPartidaAmigos::createScene(true, 0); },
        [] { return PantallaNuevaPartidaBuscarUsu::createScene(true, true, 0); },
        [] { return PantallaPrincipal::createScene(0, nullptr); },
        [] { return PantallaPartida::createScene(std::string("7")); },
    };
    for (const auto& siguiente : camino) {
        engine::Director::getInstance().replaceScene(siguiente());
        advance(0.1);
    }
    EXPECT_NE(showing<PantallaPartida>(), nullptr);
}

}  // namespace
}  // namespace torvi_test
