// The new-game menu: its layout by the offered mode and the trivia row, the language and the
// mode it stores, where each row leads, and the random opponent in both modes.
#include <functional>
#include <string>

#include "accounts/EntornoRivales.h"
#include "accounts/PantallaNuevaPartida.h"
#include "accounts/PantallaNuevaPartidaAmigos.h"
#include "accounts/PantallaNuevaPartidaAmigosBrelquist.h"
#include "accounts/PantallaNuevaPartidaAmigosFB.h"
#include "accounts/PantallaNuevaPartidaBuscarUsu.h"
#include "core/config/Constantes.h"
#include "core/store/BDLocal.h"
#include "lobby/PantallaPrincipal.h"
#include "platform/engine/2d/Sprite.h"
#include "platform/engine/io/UserDefault.h"
#include "platform/engine/scene/Application.h"
#include "platform/realtime/Client.h"
#include "platform/realtime/Protocol.h"
#include "play/session/ObjPhoton.h"
#include "support/LogCapture.h"

namespace torvi_test {
namespace {

// Opens the new-game menu for each case, taps its rows, flags and mode boxes, then checks what is
// drawn, stored, sent or opened. The offered mode, the stored language and the stored mode are put
// in place before abrir(), because each opening builds a new screen and the expectations are about
// how that screen starts. abrir() keeps the screen in pantalla, so later checks read the flags of
// the latest one. Turn-based games are followed through the HTTP requests and their replies, while
// the real-time game is followed to the main screen and on to the room made on the simulated
// cloud.
class PantallaNuevaPartidaTest : public EntornoRivales {
protected:
    PantallaNuevaPartida* abrir() {
        pantalla = open<PantallaNuevaPartida>(PantallaNuevaPartida::createScene());
        return pantalla;
    }
    // A picture that is not found comes back as null, which the layout test uses to check that the
    // trivia row is absent. The cast is unchecked, so ask only for pictures drawn by a Sprite.
    static engine::Sprite* dibujo(const std::string& fichero) {
        return static_cast<engine::Sprite*>(findByPicture(fichero));
    }
    // The mode box at that x (the turn-based one at 280, the real-time one at 45).
    static engine::Sprite* casilla(float x) {
        // The box is looked up by its place because its picture changes between on and off. With
        // no mode row the result is null.
        for (auto* sprite : findAllOfType<engine::Sprite>())
            if (sprite->getPositionY() == 660 && sprite->getPositionX() == x) return sprite;
        return nullptr;
    }
    // The flag must be on screen: the sprite is read without a null check.
    static std::uint8_t opacidad(const char* bandera) { return dibujo(bandera)->getOpacity(); }
    void pulsarAleatorio() {
        // A failed ASSERT leaves only this helper; the calling test goes on to its next line.
        ASSERT_TRUE(pulsar("aleatorio"));
        advance(0.1);
    }

    PantallaNuevaPartida* pantalla = nullptr;
};

// The language row stands at B (590 under the mode row, 660 without it); the search and random
// rows 300 and 380 below it, 80 lower again when the trivia row is there.
TEST_F(PantallaNuevaPartidaTest, TheRowsMoveWithTheModeRowAndTheTriviaRow) {
    struct Caso {
        bool tiempoReal;
        bool brelquist;
        float base;
        float busqueda;
    };
    // With both rows, 590 - 300 - 80 = 210; without the trivia row, 590 - 300 = 290. Without the
    // mode row the same sums start at 660 and give 280 and 360.
    for (const Caso& caso : {Caso{true, true, 590, 210}, Caso{true, false, 590, 290}, Caso{false, true, 660, 280},
                             Caso{false, false, 660, 360}}) {
        SCOPED_TRACE(std::to_string(caso.tiempoReal) + " " + std::to_string(caso.brelquist));
        Constantes::tiempoReal = caso.tiempoReal;
        if (caso.brelquist) {
            BDLocal::setTrueForKey(BDLocal::BD_LOCAL_MOSTRAR_AMIGOS_BRELQUIST);
        } else {
            BDLocal::setFalseForKey(BDLocal::BD_LOCAL_MOSTRAR_AMIGOS_BRELQUIST);
        }
        ASSERT_NE(abrir(), nullptr);
        // Ties the static height function to the drawn screen: the positions below are measured
        // from the same base.
        EXPECT_EQ(PantallaNuevaPartida::alturaBase(caso.tiempoReal), caso.base);
        EXPECT_EQ(casilla(280) != nullptr, caso.tiempoReal);
        EXPECT_EQ(findLabelByText(T("turnos")) != nullptr, caso.tiempoReal);
        EXPECT_EQ(dibujo("bt_esp_on.png")->getPosition(), engine::Vec2(100, caso.base - 40));
        EXPECT_EQ(dibujo("bt_nl_on.png")->getPosition(), engine::Vec2(380, caso.base - 40));
        EXPECT_EQ(findLabelByText(T("ingles"))->getPosition(), engine::Vec2(240, caso.base + 20));
        EXPECT_EQ(dibujo("ico_ajustes_amigos.png")->getPosition(), engine::Vec2(55, caso.base - 135));
        EXPECT_EQ(dibujo("ico_fb.png")->getPosition(), engine::Vec2(55, caso.base - 215));
        EXPECT_EQ(dibujo("ico_brelquist_menu.png") != nullptr, caso.brelquist);
        EXPECT_EQ(dibujo("ico_buscar.png")->getPosition(), engine::Vec2(55, caso.busqueda + 5));
        // The random icon stands 80 under the search icon: in the first case 210 + 5 = 215 and 210
        // - 75 = 135.
        EXPECT_EQ(dibujo("bt_aleatorio.png")->getPosition(), engine::Vec2(55, caso.busqueda - 75));
        EXPECT_EQ(findLabelByText(T("aleatorio"))->getPosition(), engine::Vec2(270, caso.busqueda - 80));
        // Only the fullest layout, with both optional rows, is saved as a picture.
        if (caso.tiempoReal && caso.brelquist) saveShot();
    }
}

TEST_F(PantallaNuevaPartidaTest, TheLanguageComesFromTheStoreOrElseFromTheDevice) {
    struct Caso {
        const char* guardado;
        const char* dispositivo;
        const char* marcada;
        const char* guardadoDespues;
    };
    const char* banderas[] = {"bt_esp_on.png", "bt_eng_on.png", "bt_nl_on.png"};
    // An empty stored language lets the device decide, and a device in French falls back to
    // English, which is then stored. A stored "fr" also marks English but stays "fr" in the store,
    // so the marked flag and the stored value can differ.
    for (const Caso& caso : {Caso{"", "es", "bt_esp_on.png", "es"}, Caso{"", "en", "bt_eng_on.png", "en"},
                             Caso{"", "fr", "bt_eng_on.png", "en"}, Caso{"nl", "es", "bt_nl_on.png", "nl"},
                             Caso{"en", "es", "bt_eng_on.png", "en"}, Caso{"fr", "es", "bt_eng_on.png", "fr"}}) {
        SCOPED_TRACE(std::string(caso.guardado) + " on a " + caso.dispositivo + " device");
        BDLocal::setStringForKey(BDLocal::IDIOMA_PANEL, caso.guardado);
        engine::Application::getInstance().setCurrentLanguage(caso.dispositivo);
        ASSERT_NE(abrir(), nullptr);
        // Going through the three flags proves that exactly one is marked: 255 for it, 100 for the
        // others.
        for (const char* bandera : banderas)
            EXPECT_EQ(opacidad(bandera), std::string(bandera) == caso.marcada ? 255 : 100) << bandera;
        // No flag has been touched yet, so a changed value here was written by the opening itself.
        EXPECT_EQ(BDLocal::getStringForKey(BDLocal::IDIOMA_PANEL), caso.guardadoDespues);
    }

    // A flag marks itself alone and is stored at once; nothing is sent.
    ASSERT_TRUE(tapPicture("bt_nl_on.png"));
    // The screen is still the one from the last case, with English marked and "fr" stored, so this
    // tap has to move the mark and overwrite the store.
    EXPECT_EQ(opacidad("bt_nl_on.png"), 255);
    EXPECT_EQ(opacidad("bt_eng_on.png"), 100);
    EXPECT_EQ(opacidad("bt_esp_on.png"), 100);
    EXPECT_EQ(BDLocal::getStringForKey(BDLocal::IDIOMA_PANEL), "nl");
    ASSERT_TRUE(tapPicture("bt_esp_on.png"));
    EXPECT_EQ(BDLocal::getStringForKey(BDLocal::IDIOMA_PANEL), "es");
    // Covers the whole test, the six openings as well as the two taps.
    EXPECT_TRUE(http().requests().empty());
}

TEST_F(PantallaNuevaPartidaTest, TheModeBoxesAreExclusiveAndStoreTheMode) {
    Constantes::tiempoReal = true;
    // Real time is what an empty store gives, so turn-based has to be stored first for the test to
    // start from the other box.
    BDLocal::setTrueForKey(BDLocal::BD_LOCAL_JUEGO_TURNOS);
    ASSERT_NE(abrir(), nullptr);
    // Reads the turn-based box alone; the real-time box is checked apart, since a fault could
    // leave both on or both off.
    auto estado = [&] {
        return casilla(280)->getFileName().find("bt_check_on") != std::string::npos ? "turnos" : "tiempo real";
    };
    EXPECT_EQ(pantalla->modoNuevaPartida, PantallaNuevaPartida::MODO_TURNOS);
    EXPECT_EQ(estado(), std::string("turnos"));
    EXPECT_TRUE(showsPicture(casilla(45), "bt_check_off.png"));

    ASSERT_TRUE(tap(casilla(45)));
    EXPECT_EQ(pantalla->modoNuevaPartida, PantallaNuevaPartida::MODO_TIEMPO_REAL);
    EXPECT_TRUE(showsPicture(casilla(280), "bt_check_off.png"));
    EXPECT_TRUE(showsPicture(casilla(45), "bt_check_on.png"));
    // The stored value is true for turn-based and false for real time.
    EXPECT_FALSE(BDLocal::getBoolForKey(BDLocal::BD_LOCAL_JUEGO_TURNOS));

    // The second pass taps a box that is already on: it must stay on and not toggle off.
    for (int vez = 0; vez < 2; ++vez) {
        ASSERT_TRUE(tap(casilla(280)));
        EXPECT_EQ(pantalla->modoNuevaPartida, PantallaNuevaPartida::MODO_TURNOS);
        EXPECT_TRUE(showsPicture(casilla(280), "bt_check_on.png"));
        EXPECT_TRUE(showsPicture(casilla(45), "bt_check_off.png"));
        EXPECT_TRUE(BDLocal::getBoolForKey(BDLocal::BD_LOCAL_JUEGO_TURNOS));
    }

    // Nothing stored yet preselects real time.
    engine::UserDefault::getInstance().clearAll();
    // The mode is chosen on opening, so the cleared store shows only on a new screen.
    ASSERT_NE(abrir(), nullptr);
    EXPECT_EQ(pantalla->modoNuevaPartida, PantallaNuevaPartida::MODO_TIEMPO_REAL);
    EXPECT_TRUE(showsPicture(casilla(45), "bt_check_on.png"));
}

TEST_F(PantallaNuevaPartidaTest, EachRowAndTheBackWaysLeadToTheirScreen) {
    // Without this the menu has no trivia row, and that case would have nothing to tap.
    BDLocal::setTrueForKey(BDLocal::BD_LOCAL_MOSTRAR_AMIGOS_BRELQUIST);
    struct Caso {
        const char* nombre;
        std::function<void()> tocar;
        std::function<bool()> llegada;
    };
    // Returns an action that looks up the translated text when it runs, not when the table is
    // built.
    auto fila = [](const char* clave) { return [clave] { tapText(T(clave)); }; };
    const Caso casos[] = {
        {"friends", fila("amigos"),
         [] {
             // The same screen also lists enemies, so its type is not enough: it must be in friend
             // mode, with its way back set to false.
             auto* amigos = showing<PantallaNuevaPartidaAmigos>();
             return amigos && amigos->getSoyAmigo() && !amigos->getDondeVolver();
         }},
        {"social friends", fila("amigos_fb"), [] { return showing<PantallaNuevaPartidaAmigosFB>() != nullptr; }},
        {"trivia friends", fila("amigos_ostrelmia"),
         [] { return showing<PantallaNuevaPartidaAmigosBrelquist>() != nullptr; }},
        {"search", fila("buscar_opo"), [] { return showing<PantallaNuevaPartidaBuscarUsu>() != nullptr; }},
        {"back icon", [] { tapPicture("ico_volver.png"); }, [] { return principalDeTipo(0); }},
        {"back key", [] { backKey(); }, [] { return principalDeTipo(0); }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Each way out leaves the menu, so every case needs its own opening.
        ASSERT_NE(abrir(), nullptr);
        caso.tocar();
        advance(0.1);
        // The row taps drop their result, so a row that was not found shows up here as a failed
        // arrival, with the scene tree to explain it.
        EXPECT_TRUE(caso.llegada()) << sceneTree();
    }
}

// With real-time games off there is no mode to choose: every game is turn-based, and the
// stored mode is left as it was.
TEST_F(PantallaNuevaPartidaTest, TheRandomRowAsksOnceForATurnBasedGameWhenRealTimeIsOff) {
    LogCapture registro;
    ASSERT_NE(abrir(), nullptr);
    // Nothing is stored, which would preselect real time if it were offered; here it has to give
    // turn-based.
    EXPECT_EQ(pantalla->modoNuevaPartida, PantallaNuevaPartida::MODO_TURNOS);
    pulsarAleatorio();
    ASSERT_EQ(http().requests().size(), 1u);
    EXPECT_EQ(
        http().last().body,
        std::string(R"({"idUsuario":42,"nombre":"ana","idioma":"es","accion":"partida_aleatoria",)") + comunes() + "}");
    EXPECT_TRUE(pantalla->hayCargando);
    EXPECT_EQ(eventos(), std::vector<std::string>{"PARTIDA TURNOS"});

    // A second tap while the game is being made makes no second game.
    pulsarAleatorio();
    // The first request has no reply yet, so the screen is still loading and the second tap is
    // ignored.
    EXPECT_EQ(envios("partida_aleatoria"), 1);

    partidaAceptada("partida_aleatoria");
    EXPECT_TRUE(principalDeTipo(0));
    EXPECT_TRUE(registro.contains("creada bien"));
    // Read as text because a bool could not tell a key that was never written from a stored false.
    EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_JUEGO_TURNOS), "");
}

TEST_F(PantallaNuevaPartidaTest, AFailedRandomGameShowsItsMessageAndTheBackKeyClosesIt) {
    struct Caso {
        const char* nombre;
        std::function<void()> responder;
        std::string texto;
        bool conDibujo;
    };
    // A refusal shows the server's own message without the connection picture; a lost connection
    // shows the translated text with it.
    const Caso casos[] = {
        {"refused",
         [this] { http().respondToAction("partida_aleatoria", R"({"correcto":"false","mensaje":"lleno"})"); }, "lleno",
         false},
        {"no connection", [this] { http().failAction("partida_aleatoria"); }, T("ERROR_CONEXION"), true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Counts are compared with this starting point, so the two requests made by an earlier
        // case do not upset them.
        const std::size_t antes = peticiones("partida_aleatoria").size();
        ASSERT_NE(abrir(), nullptr);
        pulsarAleatorio();
        // The back key does nothing while the game is being made.
        backKey();
        advance(0.1);
        // On an idle menu the same key leads to the main screen, so staying here shows that the
        // pending request blocks it.
        ASSERT_EQ(showing<PantallaNuevaPartida>(), pantalla);
        caso.responder();
        advance(0.5);
        EXPECT_FALSE(pantalla->hayCargando);
        EXPECT_EQ(alerta(), caso.texto);
        EXPECT_EQ(alertaMuestra("alerta_sin_conexion.png"), caso.conDibujo);

        // Now the key closes the alert and goes no further; a second press would be needed to
        // leave the menu.
        backKey();
        advance(0.3);
        EXPECT_EQ(showing<PantallaNuevaPartida>(), pantalla);
        EXPECT_FALSE(pantalla->hayPopup);
        // Nothing was sent again; the player may try once more.
        EXPECT_EQ(peticiones("partida_aleatoria").size(), antes + 1);
        // A request that goes out here also proves that the failure ended the loading state.
        pulsarAleatorio();
        EXPECT_EQ(peticiones("partida_aleatoria").size(), antes + 2);
        // Answers the retry so that the next case does not start with a request pending.
        http().respondToAction("partida_aleatoria", R"({"correcto":"false"})");
        advance(0.1);
    }
}

// In real time the random row hands the language to the main screen, whose random search makes
// a room of that language's kind on the cloud.
TEST_F(PantallaNuevaPartidaTest, ARealTimeRandomGameIsTheMainScreensSearchInTheChosenLanguage) {
    LogCapture registro;
    modoTiempoReal(true);
    BDLocal::setStringForKey(BDLocal::IDIOMA_PANEL, "en");
    ASSERT_NE(abrir(), nullptr);
    EXPECT_EQ(pantalla->modoNuevaPartida, PantallaNuevaPartida::MODO_TIEMPO_REAL);
    pulsarAleatorio();
    EXPECT_TRUE(registro.contains("pone idioma en"));
    // Stops the test before front() is called on an empty list. Only the first event is checked,
    // leaving room for others from the main screen.
    ASSERT_FALSE(eventos().empty());
    EXPECT_EQ(eventos().front(), "PARTIDA REAL");
    // The real-time game does not use the turn-based request at all; it is made on the cloud.
    EXPECT_EQ(envios("partida_aleatoria"), 0);
    auto* principal = showing<PantallaPrincipal>();
    ASSERT_NE(principal, nullptr);
    EXPECT_EQ(principal->tipoPartida, 1);
    EXPECT_TRUE(principal->hayPopupLobby);

    // Gives the main screen time to connect and ask for the room before the client and its
    // requests are read.
    advance(1);
    ASSERT_NE(ObjPhoton::getInstance(), nullptr);
    // The peer id picks out this game's own requests on the cloud.
    const auto idApp = ObjPhoton::getInstance()->getListener()->getClient()->getPeerId();
    auto creadas = cloud->requestsOf<realtime::protocol::CreateRoom>(idApp);
    ASSERT_EQ(creadas.size(), 1u);
    // Looking the room up by the requested name shows that the cloud really made it, beyond the
    // request being sent.
    const auto* sala = cloud->findRoom(creadas[0].roomName);
    ASSERT_NE(sala, nullptr);
    // A missing property reads as 0 and fails the comparison with 3, so the optional is never read
    // while empty.
    EXPECT_EQ(sala->properties.getInt("tipo").value_or(0), 3) << "an English random room";
}

}  // namespace
}  // namespace torvi_test
