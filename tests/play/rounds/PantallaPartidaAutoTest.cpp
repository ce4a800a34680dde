/*
 * Drives the screen shown between rounds of a game against the bot with taps, simulated time and
 * canned replies, then checks what it shows, what it requests and which screen follows. A test
 * fills a Partida, opens the screen on it and alternates taps with advance(), because timers,
 * screen changes and replies are checked after time has run. A rematch waits a random number of
 * seconds, so tests either seed the generator and compute the wait, or advance 15 seconds, past
 * the longest wait of 14. Request counts are compared with one taken before the action, since
 * earlier steps may have sent some.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/records/PartidaLive.h"
#include "core/store/BDLocal.h"
#include "lobby/PantallaPrincipal.h"
#include "platform/engine/2d/Label.h"
#include "platform/engine/2d/Sprite.h"
#include "platform/engine/base/Liveness.h"
#include "platform/engine/base/Random.h"
#include "platform/engine/scene/LayerColor.h"
#include "platform/realtime/Protocol.h"
#include "play/boards/PantallaTableroAuto.h"
#include "play/rounds/EntornoEntreRondas.h"
#include "play/rounds/PantallaPartidaAuto.h"
#include "play/session/LoadBalancingListener.h"
#include "play/session/ObjPhoton.h"
#include "support/FakeHttp.h"
#include "support/Frames.h"
#include "support/SceneDriver.h"
#include "support/Shots.h"
#include "support/WidgetDriver.h"

namespace torvi_test {
namespace {

using Miembros = std::vector<std::string>;

class PartidaAutoTest : public EntornoEntreRondas {
protected:
    void SetUp() override {
        EntornoEntreRondas::SetUp();
        // These two values come back as "deviceID" and "token" in the exact request body that the
        // rematch test compares, so changing one here breaks that string.
        BDLocal::setStringForKey(BDLocal::BD_LOCAL_UID, "dispositivo-1");
        BDLocal::setStringForKey(BDLocal::BD_LOCAL_TOKEN, "ficha-1");
    }
    // The game against lia finished, its result alert closed and no ad shown.
    PantallaPartidaAuto* finDePartida() {
        // Round 5 with four scores a side is a finished game; here the player wins 750 (600 + 150)
        // to 550 (450 + 100).
        Partida partida;
        partida.ronda = 5;
        partida.mios = {600, 0, 150, 0};
        partida.suyos = {0, 450, 0, 100};
        partida.palabras = {"perro", "barco", "casas", "mosca"};
        PantallaPartidaAuto* pantalla = abrirAuto(partida);
        advance(0.3);
        // The full-screen ad is asked for within the 0.3 s just run, as the tie test below checks.
        // This answer says none was loaded, and the green button then closes the result alert,
        // leaving the play button free for a rematch.
        javaAnswers("publicidadNoCargada");
        pulsarVerde();
        return pantalla;
    }
    // The seconds of the next search, as the generator will draw them from this seed.
    static int esperaConSemilla(unsigned int semilla) {
        // Seeds twice: the first seed is used up to work out the wait, the second rewinds the
        // generator so the screen draws the same number. The result lies between 5 (remainder 0)
        // and 14 (remainder 9). It holds only if the search is the next thing to draw, so call
        // this right before the tap.
        engine::Random::seed(semilla);
        const int espera = engine::Random::next() % 10 + 5;
        engine::Random::seed(semilla);
        return espera;
    }
    // The word requests sent so far (the main screen, once open, asks for its list too).
    std::size_t peticiones() { return http().requestsWithAction("dame_palabra").size(); }
};

TEST_F(PartidaAutoTest, BeforeARoundPlayOpensTheBotBoardAtOnce) {
    Partida partida;
    partida.ronda = 2;
    partida.mios = {150};
    partida.suyos = {300};
    partida.palabras = {"perro"};
    // A social id is set on purpose: the checks below expect the letter picture and no photo frame
    // in spite of it.
    partida.idFB = "4455";
    PantallaPartidaAuto* pantalla = abrirAuto(partida);
    // The bot always shows the letter of its name, whatever the record holds.
    EXPECT_TRUE(findByPicture("avatar_l.png"));
    EXPECT_FALSE(findByPicture("avatar_derech.png"));
    EXPECT_EQ(etiquetaEn(380, 590)->getString(), "lia");
    EXPECT_TRUE(showsPicture(pantalla->palabrasRonda[0].get(), "palabra_oponente.png"));
    EXPECT_FALSE(ObjPhoton::getInstance()->getListener()->onEmpezar.isBound()) << "no start event here";
    saveShot();

    // The tap replaces the screen, so the raw pointer must not be used after the advance. The weak
    // reference can still be asked whether the old screen is gone.
    engine::WeakRef<PantallaPartidaAuto> vivo(pantalla);
    tap(pantalla->btJugar.get());
    EXPECT_FALSE(findLabelByText("Esperando al oponente..."));
    advance(0.1);
    EXPECT_FALSE(vivo);
    ASSERT_NE(showing<PantallaTableroAuto>(), nullptr);
    EXPECT_EQ(showing<PantallaTableroAuto>()->getPartida()->getRonda(), 2);
    // An empty list shows that the round started without an event being raised to a remote
    // opponent.
    EXPECT_TRUE(cloud->requestsOf<realtime::protocol::RaiseEvent>().empty());
}

TEST_F(PartidaAutoTest, TheGameEndIsTheRealTimeOnesWithoutTheRealTimeService) {
    // The client sits alone in a room: neither a leave nor "contrario_salido" comes of it.
    conectarApp();
    app()->createRoom("ana", true, false, 0);
    app()->service();
    ASSERT_FALSE(cloud->roomOf(idApp()).empty());
    Partida partida;
    // Four rounds of 100 on both sides give 400 - 400, which selects the tie text rather than a
    // win or a loss.
    partida.ronda = 5;
    partida.mios = {100, 100, 100, 100};
    partida.suyos = {100, 100, 100, 100};
    PantallaPartidaAuto* pantalla = abrirAuto(partida);
    EXPECT_TRUE(pantalla->partidaTerminada);
    EXPECT_TRUE(findLabelByText("400 - 400"));
    EXPECT_TRUE(muestra("empatado_jugar_con"));
    EXPECT_EQ(pantalla->textoJugar->getString(), textoDe("revancha"));
    EXPECT_TRUE(pantalla->btChat->isVisible());
    EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_ID_ROOM), "");
    advance(0.3);
    EXPECT_TRUE(pantalla->hayCargando);
    EXPECT_NE(javaSent("mostrarPublicidadCompleta"), nullptr);
    javaAnswers("resetearPubliCompleta");
    // The ad answer leaves 1 in the local store.
    EXPECT_EQ(BDLocal::getIntForKey(BDLocal::BD_LOCAL_MOSTRAR_PUBLICIDAD), 1);
    advance(1.1);
    pulsarVerde();
    // Checked after the result alert is closed, so a leave triggered by the game end or by that
    // button would already be in the list.
    EXPECT_TRUE(cloud->requestsOf<realtime::protocol::LeaveRoom>(idApp()).empty());
    EXPECT_FALSE(muestra("contrario_salido"));

    // The chat and the new friend are the bot's account.
    tap(pantalla->btNuevoAmigo.get());
    // 31 is the bot's user id in these records; the same number appears as idJugador2 in the word
    // requests and as the chat partner below.
    EXPECT_EQ(http().last().member("idNuevoAmigo"), "31");
    http().respondToAction("nuevo_amigo", R"({"correcto":"true"})");
    advance(0.1);
    pulsarVerde();
    tap(pantalla->btChat.get());
    EXPECT_EQ(pantalla->idAmigoChat, 31);
}

TEST_F(PartidaAutoTest, TheRematchSearchAsksForTheSameBotsGameAfterFiveToFourteenSeconds) {
    PantallaPartidaAuto* pantalla = finDePartida();
    const std::size_t antes = peticiones();
    // Computed after finDePartida() and just before the tap, so that no other draw can come
    // between the seed and the search.
    const int espera = esperaConSemilla(7);
    tap(pantalla->btJugar.get());
    EXPECT_TRUE(pantalla->busquedaActiva);
    // The search popup is tracked by its own flag and leaves hayPopup false, so code that tests
    // only hayPopup does not see it.
    EXPECT_TRUE(pantalla->hayPopupLobby);
    EXPECT_FALSE(pantalla->hayPopup);
    auto* popup = dynamic_cast<engine::LayerColor*>(pantalla->getChildByTag(Alertas::TAG_ALERTA_ESPERA));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getOpacity(), 200);
    EXPECT_TRUE(findLabelByText(textoDe("esperando_contrincante"), popup));
    EXPECT_TRUE(findByPicture("avatar_l.png", popup)) << "the bot's letter";
    EXPECT_TRUE(findByPicture("avatar_a.png", popup)) << "the own letter, with no social id";
    // Its content slides in from the top.
    engine::Node* contenido = popup->getChildren().at(0);
    EXPECT_EQ(contenido->getPosition().y, 800);
    advance(0.4);
    EXPECT_EQ(contenido->getPosition().y, 0);
    saveShot();
    // A second press (where only the play button lies) starts nothing.
    EXPECT_TRUE(tapAt(engine::Vec2(240, 145)));

    // 0.4 s have already run since the tap, so this stops 0.1 s short of the end and the next
    // advance passes it by 0.1 s. With a wait of 9, the checks fall at 8.9 s, with no request, and
    // at 9.1 s, with one.
    advance(espera - 0.5);
    EXPECT_EQ(peticiones(), antes) << "not before " << espera << " s";
    advance(0.2);
    ASSERT_EQ(peticiones(), antes + 1);
    EXPECT_EQ(http().last().body,
              R"({"idUsuario":7,"idioma":"es","accion":"dame_palabra","idJugador2":31,"nombre":"lia",)"
              R"("version":"1","deviceID":"dispositivo-1","token":"ficha-1"})");
    EXPECT_EQ(pantalla->getChildByTag(Alertas::TAG_ALERTA_ESPERA), nullptr);
    EXPECT_FALSE(pantalla->hayPopupLobby);
    EXPECT_TRUE(pantalla->hayCargando);
    EXPECT_EQ(javaSent("trackGoogleAnalytics")->params.asValueMap().at("myId").asString(), "PARTIDA AUTO");
    // Longer than the longest possible wait, so a second search started by the extra press above
    // would have sent its request by now.
    advance(15);
    EXPECT_EQ(peticiones(), antes + 1) << "one search, one request";
}

TEST_F(PartidaAutoTest, ACancelledSearchSendsNothingEvenWhenANewOneStartsInItsTime) {
    PantallaPartidaAuto* pantalla = finDePartida();
    const std::size_t antes = peticiones();
    // A seed whose first search would end while the second one, started 1.5 s after the
    // first, still runs.
    unsigned int semilla = 1;
    int primera = 0;
    int segunda = 0;
    // Tries seeds until the two draws fit. Both are whole numbers, so the condition amounts to
    // primera <= segunda. The first search would then end at least 1.5 s before the second, which
    // leaves room for a check between the two ends.
    for (;; ++semilla) {
        engine::Random::seed(semilla);
        primera = engine::Random::next() % 10 + 5;
        segunda = engine::Random::next() % 10 + 5;
        if (primera + 1 < 1.5 + segunda) break;
    }
    // The loop has used up the draws of this seed; seeding again makes the two taps below draw
    // primera and then segunda.
    engine::Random::seed(semilla);
    tap(pantalla->btJugar.get());
    advance(1);
    tap(findByPicture("bt_verde.png", pantalla->getChildByTag(Alertas::TAG_ALERTA_ESPERA)));
    EXPECT_FALSE(pantalla->busquedaActiva);
    advance(0.3);
    EXPECT_EQ(pantalla->getChildByTag(Alertas::TAG_ALERTA_ESPERA), nullptr);
    EXPECT_FALSE(pantalla->hayPopupLobby);

    advance(0.2);
    tap(pantalla->btJugar.get());
    // The second search starts at 1.5 s, so this reaches primera + 0.3 on the clock of the first
    // tap. With draws 6 and 8 that is 6.3 s: the cancelled search would have ended at 6, the
    // running one ends at 9.5.
    advance(primera - 1.5 + 0.3);
    EXPECT_EQ(peticiones(), antes) << "the first search's end did nothing";
    EXPECT_TRUE(pantalla->hayPopupLobby);
    // Ends 0.3 s after the second search is due: 1.5 + segunda + 0.3, or 9.8 s with draws 6 and 8.
    advance(segunda - primera + 1.5);
    EXPECT_EQ(peticiones(), antes + 1) << "the second search's end";
}

TEST_F(PartidaAutoTest, TheWordReplyOpensTheNewGameInRoundOneWithThePlayerToMove) {
    struct Caso {
        const char* respuesta;
        const char* idioma;
    };
    // The first reply names a language and the second does not. The stored panel language is "nl"
    // in both, so "en" shows that the reply wins and "nl" that the store is the fallback. The
    // first reply also carries an idFB, which the new record must leave empty.
    for (const Caso& caso : {Caso{R"({"correcto":"true","palabra":"house","idioma":"en","idUsuario":31,)"
                                  R"("nombre":"lia","idFB":"88","posComodin":4})",
                                  "en"},
                             Caso{R"({"correcto":"true","palabra":"perla","idUsuario":31,"nombre":"lia"})", "nl"}}) {
        SCOPED_TRACE(caso.idioma);
        BDLocal::setStringForKey(BDLocal::IDIOMA_PANEL, "nl");
        PantallaPartidaAuto* pantalla = finDePartida();
        // Taken while the old screen is alive, so that the new one, which is of the same class,
        // can be told apart from it.
        const engine::WeakRef<PantallaPartidaAuto> anterior(pantalla);
        tap(pantalla->btJugar.get());
        advance(15);
        http().respondToAction("dame_palabra", caso.respuesta);
        advance(0.1);
        PantallaPartidaAuto* nueva = showingInPlaceOf(anterior);
        ASSERT_NE(nueva, nullptr);
        PartidaLive* partida = nueva->getPartida();
        EXPECT_EQ(partida->getRonda(), 1);
        EXPECT_EQ(partida->getMiTurno(), 1);
        EXPECT_EQ(std::string(partida->getIdFb()), "");
        EXPECT_EQ(std::string(partida->getIdioma()), caso.idioma);
        EXPECT_EQ(partida->getIdUsuario(), 31);
        EXPECT_FALSE(nueva->partidaTerminada);
    }
}

TEST_F(PartidaAutoTest, FailedWordRepliesAreShownFromTheTwentyFirstOnAndNeverSentAgain) {
    PantallaPartidaAuto* pantalla = finDePartida();
    // The same screen takes all 21 failures. The first 20 leave no popup and no loading state,
    // which is why the play button can be pressed again at once.
    for (int fallo = 1; fallo <= 21; ++fallo) {
        SCOPED_TRACE(fallo);
        const std::size_t antes = peticiones();
        tap(pantalla->btJugar.get());
        advance(15);
        ASSERT_EQ(peticiones(), antes + 1);
        http().respondToAction("dame_palabra", R"({"correcto":"false","mensaje":"sin_palabras"})");
        advance(0.1);
        EXPECT_EQ(showing<PantallaPartidaAuto>(), pantalla);
        EXPECT_FALSE(pantalla->hayCargando);
        EXPECT_EQ(pantalla->hayPopup, fallo == 21);
        EXPECT_EQ(peticiones(), antes + 1);
    }
    EXPECT_TRUE(findLabelByText(textoDe("sin_palabras")));
}

TEST_F(PartidaAutoTest, GivingUpBeforeRoundThreeGoesHomeAndFromRoundThreeReportsTheGame) {
    // Rounds 1 and 2 leave at once; 3 and 4 first send a report. The record has three scores a
    // side in all four cases, so only the round number decides.
    for (int ronda : {1, 2, 3, 4}) {
        SCOPED_TRACE(ronda);
        Partida partida;
        partida.ronda = ronda;
        partida.mios = {150, 150, 150};
        partida.suyos = {0, 300, 0};
        partida.palabras = {"perro", "barco", "casas"};
        PantallaPartidaAuto* pantalla = abrirAuto(partida);
        // Counted anew for each round, because the main screen opened by the previous pass may
        // have sent requests of its own.
        const std::size_t antes = peticiones();
        backKey();
        EXPECT_EQ(pantalla->accion, "ABANDONAR");
        pulsarVerde();
        if (ronda <= 2) {
            EXPECT_EQ(peticiones(), antes) << "nothing is reported";
            advance(0.1);
            EXPECT_TRUE(enPantallaPrincipal());
            continue;
        }
        ASSERT_EQ(peticiones(), antes + 1);
        const std::string& cuerpo = http().last().body;
        // The report carries "ronda":4 whether the record is in round 3 or 4, so it is not a copy
        // of the record's round.
        EXPECT_NE(cuerpo.find(R"("idJugador2":31,"idioma":"es","accion":"dame_palabra","ronda":4,"abandonoAuto":1,)"),
                  std::string::npos)
            << cuerpo;
        EXPECT_EQ(showing<PantallaPartidaAuto>(), pantalla) << "home when the reply comes";
        // An empty error reply is enough to go home: leaving depends on the request ending, not on
        // its success.
        http().respondToAction("dame_palabra", "", 500);
        advance(0.1);
        EXPECT_TRUE(enPantallaPrincipal());
    }
}

TEST_F(PartidaAutoTest, TheBackKeyAtGameOverAndDuringTheSearchGoesHome) {
    PantallaPartidaAuto* pantalla = finDePartida();
    tap(pantalla->btJugar.get());
    ASSERT_TRUE(pantalla->hayPopupLobby);
    const std::size_t antes = peticiones();
    // Unlike giving up in mid-game, no confirmation is pressed here: the back key alone leaves.
    backKey();
    advance(0.1);
    EXPECT_TRUE(enPantallaPrincipal());
    advance(15);
    EXPECT_EQ(peticiones(), antes) << "the search went with its screen";
}

TEST_F(PartidaAutoTest, ThePopupUpWhenTheSearchEndsGoesWithoutAResult) {
    PantallaPartidaAuto* pantalla = finDePartida();
    const std::size_t antes = peticiones();
    tap(pantalla->btJugar.get());
    advance(0.4);
    // The buttons under the search popup stay live: the chat opens over it.
    tap(pantalla->btChat.get());
    ASSERT_TRUE(pantalla->chatAbierto);
    // The search ends under the open chat. It must close the chat and still send its one request,
    // or the player would be left with a chat over a game being replaced.
    advance(15);
    EXPECT_FALSE(pantalla->chatAbierto) << "the chat closed, and its poll with it";
    EXPECT_FALSE(pantalla->hayPopup);
    EXPECT_EQ(peticiones(), antes + 1);
}

}  // namespace
}  // namespace torvi_test
