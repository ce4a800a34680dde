// The screens of play open each other and the main screen by their createScene, and keep the
// record they are given while they show. (Replaced by the tests of the real screens.)
#include "core/records/PartidaLive.h"
#include "frame/PantallaBase.h"
#include "lobby/PantallaPrincipal.h"
#include "play/rounds/PantallaPartida.h"
#include "play/rounds/PantallaPartidaLive.h"
#include "support/app/ScreenTest.h"

namespace torvi_test {
namespace {

class PlayPlaceholders : public ScreenTest {};

TEST_F(PlayPlaceholders, TheRoundsScreensOpenFromARecordOrAnId) {
    auto* partida = new PartidaLive();
    open<PantallaPartidaLive>(PantallaPartidaLive::createScene(partida));
    partida->release();  // the screen holds its own reference
    EXPECT_EQ(showing<PantallaPartidaLive>()->getPartida(), partida);

    engine::Director::getInstance().replaceScene(PantallaPartida::createScene(std::string("123")));
    advance(0.1);
    EXPECT_EQ(showing<PantallaPartida>()->getDatosPartida(), nullptr);
}

}  // namespace
}  // namespace torvi_test
