// The screens of play open each other and the main screen by their createScene, and keep the
// record they are given while they show. (Replaced by the tests of the real screens.)
#include "core/records/DatosPartida.h"
#include "core/records/PartidaLive.h"
#include "frame/PantallaBase.h"
#include "lobby/PantallaPrincipal.h"
#include "play/boards/PantallaTablero.h"
#include "play/rounds/PantallaPartida.h"
#include "play/rounds/PantallaPartidaLive.h"
#include "support/app/ScreenTest.h"

namespace torvi_test {
namespace {

class PlayPlaceholders : public ScreenTest {};

TEST_F(PlayPlaceholders, ABoardKeepsItsGameUntilItGivesWayToTheMainScreen) {
    auto* partida = new DatosPartida();
    PantallaTablero* tablero = open<PantallaTablero>(PantallaTablero::createScene(partida));
    ASSERT_NE(tablero, nullptr);
    EXPECT_EQ(tablero->getPartida(), partida);
    EXPECT_EQ(partida->getReferenceCount(), 2u);
    EXPECT_EQ(runningScene()->getTag(), PantallaBase::TAG_ESCENA_TABLERO);
    EXPECT_EQ(tablero->getTag(), PantallaBase::TAG_PANTALLA);

    tapText("PantallaTablero");
    backKey();
    advance(0.5);
    EXPECT_EQ(showing<PantallaTablero>(), tablero);  // the placeholder's back key does nothing
    saveShot();

    engine::Director::getInstance().replaceScene(PantallaPrincipal::createScene(0, nullptr));
    advance(0.1);
    EXPECT_NE(showing<PantallaPrincipal>(), nullptr);
    EXPECT_EQ(partida->getReferenceCount(), 1u);
    partida->release();
}

TEST_F(PlayPlaceholders, TheRoundsScreensOpenFromARecordOrAnId) {
    auto* partida = new PartidaLive();
    open<PantallaPartidaLive>(PantallaPartidaLive::createScene(partida));
    partida->release();  // the screen holds its own reference
    EXPECT_EQ(showing<PantallaPartidaLive>()->getPartida(), partida);

    engine::Director::getInstance().replaceScene(PantallaPartida::createScene(std::string("123")));
    advance(0.1);
    EXPECT_EQ(showing<PantallaPartida>()->getPartida(), nullptr);
}

}  // namespace
}  // namespace torvi_test
