/*
 * Shows the screen's special popups, finds their nodes by picture or text, touches them and checks
 * the result after the closing time has run on the frame clock. Ordinary popups open one at a
 * time: hayPopup and fondoAlerta belong to the open one, and cancelaciones counts the results. The
 * waiting popup has its own flag, may stack and counts in cancelacionesTR. Several tests also read
 * what a popup leaves outside the screen: values in BDLocal, analytics messages to the Java host
 * and opened addresses.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/config/Constantes.h"
#include "core/store/BDLocal.h"
#include "frame/EntornoFrame.h"
#include "platform/engine/2d/Label.h"
#include "platform/engine/2d/Sprite.h"
#include "platform/engine/base/Settings.h"
#include "platform/engine/scene/LayerColor.h"
#include "platform/engine/ui/WebView.h"
#include "support/FakeHttp.h"
#include "support/Frames.h"
#include "support/LogCapture.h"
#include "support/SceneDriver.h"
#include "support/TestJavaHost.h"
#include "support/WidgetDriver.h"

namespace torvi_test {
namespace {

using engine::Vec2;

class AlertasParticularesTest : public EntornoFrame {
protected:
    void SetUp() override {
        EntornoFrame::SetUp();
        java = &TestJavaHost::install();
        arrancar();
    }
    // Reads the host that java points to at the moment, so installing a new host starts the list
    // of events from empty.
    std::vector<std::string> analitica() const {
        std::vector<std::string> nombres;
        for (const auto& mensaje : java->messagesNamed("trackGoogleAnalytics"))
            nombres.push_back(mensaje.params.asValueMap().at("myId").asString());
        return nombres;
    }
    // The button picture whose caption (of that text) sits just above its centre.
    engine::Node* botonDe(const std::string& rotulo) {
        for (engine::Label* etiqueta : findLabelsByText(rotulo)) {
            for (engine::Node* hijo : etiqueta->getParent()->getChildren()) {
                // A caption and its picture are siblings, so their positions compare directly.
                // They match when they share x exactly and the caption sits 7 to 10 above the
                // picture's centre: a caption at (135, 198) belongs to a picture at (135, 190).
                // When no pair fits, the result is null.
                Vec2 distancia = etiqueta->getPosition() - hijo->getPosition();
                if (dynamic_cast<engine::Sprite*>(hijo) && distancia.x == 0 && distancia.y >= 7 && distancia.y <= 10)
                    return hijo;
            }
        }
        return nullptr;
    }
    // The connection-lost popup carries the same tag, so the list is not limited to waiting
    // popups. The tests take front() as the oldest and back() as the newest.
    std::vector<engine::Node*> esperas() { return findAllByTag(Alertas::TAG_ALERTA_ESPERA, pantalla); }

    TestJavaHost* java = nullptr;
};

TEST_F(AlertasParticularesTest, TheSolvedWordShowsItsTilesTextAndPoints) {
    pantalla->mostrarAlertaPalabra("abcde", "luis", "OUCH!!", "resuelto", 0);
    engine::Node* capa = pantalla->capaAlerta.get();
    const char letras[] = "abcde";
    for (int i = 0; i < 5; ++i) {
        std::string fichero = std::string("letra_bien_") + letras[i] + ".png";
        engine::Node* ficha = findByPicture(fichero, capa);
        ASSERT_NE(ficha, nullptr) << fichero;
        EXPECT_EQ(ficha->getPosition(), Vec2(112 + 64 * i, 385));
    }
    EXPECT_NE(findLabelByText("OUCH!!"), nullptr) << "a title that is no key shows as it is";
    engine::Label* cuerpo = findLabelByText("luis resolvió la palabra");
    ASSERT_NE(cuerpo, nullptr);
    EXPECT_EQ(cuerpo->getPosition(), Vec2(240, 165));
    // Zero points give no points label, and the text stands at 165; with 150 points, further down,
    // it moves to 140 and the label takes 190.
    EXPECT_TRUE(findLabelsContaining("+").empty());
    EXPECT_EQ(pantalla->fondoAlerta->getFillColor().a, 155);
    advance(0.35);
    tap(pantalla->btPrincipal.get());
    advance(0.3);
    EXPECT_EQ(pantalla->cancelaciones, 1);

    pantalla->mostrarAlertaPalabra("abcde", "luis", "OUCH!!", "resuelto", 150);
    engine::Label* puntos = findLabelByText("+150");
    ASSERT_NE(puntos, nullptr);
    EXPECT_EQ(puntos->getPosition(), Vec2(240, 190));
    EXPECT_EQ(puntos->getTextColor(), engine::Color4B(102, 204, 0, 255));
    EXPECT_EQ(puntos->getSystemFontName(), "RobotoCondensed-Bold.ttf");
    EXPECT_EQ(findLabelByText("luis resolvió la palabra")->getPosition(), Vec2(240, 140));
}

TEST_F(AlertasParticularesTest, TheSolvedWordDrawsATileOnlyForEachByteAToZInItsPlace) {
    struct Caso {
        std::string palabra;
        std::vector<std::pair<std::string, float>> fichas;  // picture and x
    };
    // A tile's place is the byte's index, not the letter's. In a\xc3\xb1o the two bytes of ñ leave
    // places 1 and 2 empty, so o stands at index 3: 112 + 64 * 3 = 304. Capitals, dots, slashes,
    // percent signs and the zero byte leave a gap as well. The last word needs its length given,
    // or the string would end at the zero byte.
    const Caso casos[] = {
        {"perro",
         {{"letra_bien_p.png", 112},
          {"letra_bien_e.png", 176},
          {"letra_bien_r.png", 240},
          {"letra_bien_r.png", 304},
          {"letra_bien_o.png", 368}}},
        {"a\xc3\xb1o", {{"letra_bien_a.png", 112}, {"letra_bien_o.png", 304}}},
        {"AB.cd", {{"letra_bien_c.png", 304}, {"letra_bien_d.png", 368}}},
        {"../%s", {{"letra_bien_s.png", 368}}},
        {std::string("ab\0cd", 5),
         {{"letra_bien_a.png", 112}, {"letra_bien_b.png", 176}, {"letra_bien_c.png", 304}, {"letra_bien_d.png", 368}}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.palabra);
        LogCapture log;
        pantalla->mostrarAlertaPalabra(caso.palabra, "luis", "OUCH!!", "resuelto", 0);
        std::vector<std::pair<std::string, float>> vistas;
        for (engine::Node* hijo : pantalla->capaAlerta->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(hijo);
            // A child that is no tile gives npos and is skipped. For the tiles, cutting at the
            // prefix drops a folder that may precede the file name.
            std::size_t desde = sprite ? sprite->getFileName().find("letra_bien_") : std::string::npos;
            if (desde == std::string::npos) continue;
            vistas.emplace_back(sprite->getFileName().substr(desde), sprite->getPositionX());
            EXPECT_EQ(sprite->getPositionY(), 385);
        }
        EXPECT_EQ(vistas, caso.fichas);
        int lineas = 0;
        // rfind from position 0 matches at the start of the line only. The count is of bytes, so
        // the word with ñ must log 4 lines.
        for (const std::string& linea : log.lines()) lineas += linea.rfind("palabra ", 0) == 0 ? 1 : 0;
        EXPECT_EQ(lineas, static_cast<int>(caso.palabra.size())) << "one line per tile or empty place";
        // Closes at once and without a result, so that the next word finds no popup open and is
        // not refused.
        pantalla->ocultarAlerta(nullptr, 0);
    }
}

TEST_F(AlertasParticularesTest, TheDefinitionAddressEncodesEveryByteOutsideAToZ) {
    engine::Settings::set(Alertas::URL_DICCIONARIO.name(), "https://dle.example");
    struct Caso {
        const char* palabra;
        const char* cola;
    };
    // Only a to z pass unchanged. Other bytes become a percent sign and two capital hex digits: ñ
    // is C3 B1 in UTF-8 and gives %C3%B1, a blank gives %20, and even A gives %41. So a word
    // cannot add a parameter, a path or a fragment of its own. An empty word leaves the value
    // empty.
    for (const Caso& caso : {Caso{"casas", "casas"}, Caso{"año", "a%C3%B1o"}, Caso{"a b&c=d", "a%20b%26c%3Dd"},
                             Caso{"ABC", "%41%42%43"}, Caso{"../x?y#z", "%2E%2E%2Fx%3Fy%23z"}, Caso{"", ""}}) {
        EXPECT_EQ(Alertas::urlDefinicion(caso.palabra),
                  std::string("https://dle.example/drae/srv/search?val=") + caso.cola)
            << caso.palabra;
    }
}

TEST_F(AlertasParticularesTest, TheDefinitionShowsThePageAndItsCloseSpriteCancels) {
    engine::Settings::set(Alertas::URL_DICCIONARIO.name(), "https://dle.example");
    pantalla->mostrarAlertaPalabraSignificado("perro");
    auto* web = findOfType<engine::ui::WebView>(pantalla);
    ASSERT_NE(web, nullptr);
    EXPECT_EQ(web->getURL(), "https://dle.example/drae/srv/search?val=perro");
    EXPECT_EQ(web->getLocalZOrder(), 10);
    EXPECT_EQ(web->getContentSize(), engine::Size(420, 450));
    // Centred at y 375 and 450 high, the page spans y 150 to 600, below the centre of the close
    // sprite at 650, which also draws one step higher, 11 against 10.
    EXPECT_EQ(web->getPosition(), Vec2(240, 375));
    EXPECT_EQ(web->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(web->getParent(), pantalla->capaAlerta.get());
    engine::Label* titulo = findLabelByText("Definición");
    ASSERT_NE(titulo, nullptr);
    EXPECT_EQ(titulo->getPosition(), Vec2(240, 600));
    EXPECT_EQ(titulo->getSystemFontSize(), 36);
    EXPECT_EQ(titulo->getDimensions(), engine::Size(420, 100));
    engine::Sprite* cerrar = pantalla->btPrincipal.get();
    ASSERT_NE(cerrar, nullptr);
    EXPECT_TRUE(showsPicture(cerrar, "pop_bt_cerrar.png"));
    EXPECT_EQ(cerrar->getLocalZOrder(), 11);
    EXPECT_EQ(cerrar->getPosition(), Vec2(36, 650));
    // The popup slides in for 0.3 s; the tap waits until it stands still, so that it hits the
    // sprite in its final place.
    advance(0.35);
    tap(cerrar);
    advance(0.3);
    EXPECT_EQ(pantalla->cancelaciones, 1);
    EXPECT_FALSE(pantalla->hayPopup);
}

TEST_F(AlertasParticularesTest, TheRatePromptStoresTheAnswerReportsItAndClosesWithCancel) {
    struct Caso {
        const char* rotulo;
        const char* evento;
        int guardado;
        bool abreTienda;
    };
    engine::Settings::set(Constantes::URL_MARKET_ANDROID.name(), "https://tienda.example/torvi");
    int cancelaciones = 0;
    // Yes and no both store -1, later stores 30, and only yes opens the store. All three close
    // with the same cancel result, so the screen cannot tell the answers apart by it.
    for (const Caso& caso :
         {Caso{"Puntúanos", "PUNTUAR APP SI", -1, true}, Caso{"No quiero", "PUNTUAR APP NO", -1, false},
          Caso{"Más tarde", "PUNTUAR APP MAS TARDE", 30, false}}) {
        SCOPED_TRACE(caso.rotulo);
        // 0 is none of the values an answer stores, so the check below proves that the tap has
        // written one.
        BDLocal::setIntForKey("PUNTUAR_APP", 0);
        resetWidgetRecords();
        java = &TestJavaHost::install();
        pantalla->mostrarAlertaPuntuar();
        EXPECT_EQ(pantalla->fondoAlerta->getFillColor().a, 255);
        EXPECT_EQ(pantalla->capaAlerta->getPosition(), Vec2(0, 0));
        EXPECT_EQ(findAllByPicture("ico_estrella.png", pantalla).size(), 5u);
        engine::Node* boton = botonDe(caso.rotulo);
        ASSERT_NE(boton, nullptr);
        EXPECT_EQ(findLabelsByText(caso.rotulo).back()->getSystemFontSize(), 30);

        EXPECT_FALSE(tapAt(centreOf(boton) + Vec2(0, boton->getContentSize().height))) << "a touch outside";
        EXPECT_TRUE(tap(boton)) << "the prompt's buttons claim their touch";
        EXPECT_EQ(BDLocal::getIntForKey("PUNTUAR_APP"), caso.guardado);
        EXPECT_EQ(analitica(), std::vector<std::string>{caso.evento});
        EXPECT_EQ(openedUrls().size(), caso.abreTienda ? 1u : 0u) << "the store opens at once";
        if (caso.abreTienda) {
            EXPECT_EQ(openedUrls().front(), "https://tienda.example/torvi");
        }
        // The popup is still on the screen here, for no frame has run since the first touch. If
        // the prompt did not ignore this one, the event would be reported twice.
        tap(boton);
        EXPECT_EQ(analitica().size(), 1u) << "a second touch while it closes does nothing more";
        EXPECT_EQ(pantalla->capaAlerta->getPosition(), Vec2(0, 0)) << "no slide";
        advance(0.3);
        EXPECT_EQ(pantalla->cancelaciones, ++cancelaciones);
        EXPECT_FALSE(pantalla->hayPopup);
    }
}

TEST_F(AlertasParticularesTest, TheRatePromptLeftWithTheBackKeyKeepsItsCountdown) {
    BDLocal::setIntForKey("PUNTUAR_APP", 0);
    pantalla->mostrarAlertaPuntuar();
    backKey();
    advance(0.3);
    EXPECT_EQ(pantalla->cancelaciones, 1);
    EXPECT_EQ(BDLocal::getIntForKey("PUNTUAR_APP"), 0);
}

TEST_F(AlertasParticularesTest, TheUpdatePromptShowsOncePerVersionAndStoresItBeforeShowing) {
    // The stored number is the last version already announced: 7 against 7 shows nothing, 8
    // against 7 shows the prompt.
    BDLocal::setIntForKey("ACTUALIZAR_APP", 7);
    pantalla->mostrarAlertaActualizar(7);
    EXPECT_FALSE(pantalla->hayPopup);
    EXPECT_EQ(BDLocal::getIntForKey("ACTUALIZAR_APP"), 7);

    pantalla->mostrarAlertaActualizar(8);
    EXPECT_TRUE(pantalla->hayPopup);
    // Stored while the popup is still open, so a player who leaves without choosing is not asked
    // again for version 8.
    EXPECT_EQ(BDLocal::getIntForKey("ACTUALIZAR_APP"), 8);
    backKey();
    advance(0.3);
    EXPECT_EQ(pantalla->cancelaciones, 1);
    EXPECT_EQ(BDLocal::getIntForKey("ACTUALIZAR_APP"), 8);
    pantalla->mostrarAlertaActualizar(8);
    EXPECT_FALSE(pantalla->hayPopup);

    // A request while another popup is up stores nothing.
    pantalla->mostrarAlerta("clave_prueba", "", "", "");
    // Refused, as an alert is open. Had it stored 9 all the same, the call for 9 further down
    // would show nothing and the player would miss that version.
    pantalla->mostrarAlertaActualizar(9);
    EXPECT_EQ(BDLocal::getIntForKey("ACTUALIZAR_APP"), 8);
    pantalla->ocultarAlerta(nullptr, 0);

    // A value other than -1, so that the change is visible: accepting the update stores -1 here
    // too, as the rate prompt's own yes does.
    BDLocal::setIntForKey("PUNTUAR_APP", 12);
    pantalla->mostrarAlertaActualizar(9);
    engine::Node* si = botonDe("Aceptar");
    ASSERT_NE(si, nullptr);
    EXPECT_EQ(si->getPosition(), Vec2(135, 190));
    EXPECT_TRUE(tap(si));
    EXPECT_EQ(BDLocal::getIntForKey("PUNTUAR_APP"), -1);
    EXPECT_EQ(analitica(), std::vector<std::string>{"ACTUALIZAR APP SI"});
    EXPECT_EQ(openedUrls().size(), 1u);
    // Still the 1 from the back key: closing with ocultarAlerta(nullptr, 0) did not count, and
    // this tap counts only when the closing time is over.
    EXPECT_EQ(pantalla->cancelaciones, 1);
    advance(0.3);
    EXPECT_EQ(pantalla->cancelaciones, 2);

    pantalla->mostrarAlertaActualizar(10);
    EXPECT_TRUE(tap(botonDe("Cancelar")));
    advance(0.3);
    EXPECT_EQ(analitica().back(), "ACTUALIZAR APP NO");
    EXPECT_EQ(pantalla->cancelaciones, 3);
    EXPECT_EQ(openedUrls().size(), 1u);
}

TEST_F(AlertasParticularesTest, TheConnectionLostPopupHasNoButtonAndTheBackKeyClosesIt) {
    // Set before showing and seen again at the cancel: the screen records the action it finds
    // then, so closing must not clear it first.
    pantalla->accion = "PERDIDA";
    pantalla->mostrarAlertaConexion("yo_perdido_conexion");
    ASSERT_TRUE(pantalla->hayPopup);
    engine::LayerColor* fondo = pantalla->fondoAlerta.get();
    // An ordinary popup, with hayPopup and fondoAlerta, but under the waiting popup's tag, so code
    // that removes a child by this tag finds it too.
    EXPECT_EQ(fondo->getTag(), Alertas::TAG_ALERTA_ESPERA);
    EXPECT_NE(pantalla->capaAlerta.get(), nullptr);
    EXPECT_EQ(pantalla->btPrincipal.get(), nullptr);
    EXPECT_EQ(findByPicture("bt_verde.png", fondo), nullptr);
    EXPECT_EQ(findByPicture("alerta_sin_conexion.png", fondo)->getPosition(), Vec2(240, 480));
    EXPECT_NE(findLabelByText("Has perdido la conexión"), nullptr);
    EXPECT_NE(findLabelByText("Atención"), nullptr);

    backKey();
    advance(0.3);
    EXPECT_EQ(pantalla->cancelaciones, 1);
    EXPECT_EQ(pantalla->accionesVistas, std::vector<std::string>{"PERDIDA"});
    EXPECT_TRUE(esperas().empty());

    // A reconnection afterwards finds nothing to take away.
    pantalla->descartarAlerta();
    EXPECT_EQ(pantalla->cancelaciones, 1);
}

TEST_F(AlertasParticularesTest, RemovingTheTaggedChildThatIsTheCurrentPopupClearsThePopupState) {
    pantalla->mostrarAlertaConexion("yo_perdido_conexion");
    // Removes the node without going through the popup's own closing. The state has to follow it:
    // a hayPopup left true would refuse the next popup, and the pointers would name a node that is
    // no longer on the screen.
    pantalla->removeChildByTag(Alertas::TAG_ALERTA_ESPERA);
    EXPECT_FALSE(pantalla->hayPopup);
    EXPECT_EQ(pantalla->fondoAlerta.get(), nullptr);
    EXPECT_EQ(pantalla->capaAlerta.get(), nullptr);
    EXPECT_EQ(overlays(), 0);
    EXPECT_EQ(pantalla->cancelaciones, 0) << "dropped without a result";

    pantalla->mostrarAlerta("clave_prueba", "", "", "");
    EXPECT_TRUE(pantalla->hayPopup);
    EXPECT_EQ(overlays(), 1);

    // Removing the overlay of the current popup any other way does the same.
    pantalla->fondoAlerta->removeFromParent();
    EXPECT_FALSE(pantalla->hayPopup);
    pantalla->mostrarAlertaConfirmacion("clave_prueba", "", "", "");
    pantalla->removeAllChildren();
    EXPECT_FALSE(pantalla->hayPopup);
    EXPECT_FALSE(pantalla->atrasEnPopup()) << "the back key finds no popup to close";
    advance(0.3);
    EXPECT_EQ(pantalla->cancelaciones, 0);
}

TEST_F(AlertasParticularesTest, TheWaitingPopupHasItsOwnFlagAndStacksOverAnOpenPopup) {
    pantalla->mostrarAlerta("clave_prueba", "", "", "");
    LogCapture log;
    pantalla->mostrarAlertaLobby("luis", "");
    EXPECT_TRUE(log.contains("mostrarAlertaLobby 1 luis "));
    EXPECT_TRUE(pantalla->hayPopupLobby);
    EXPECT_TRUE(pantalla->hayPopup);
    ASSERT_EQ(esperas().size(), 1u);
    engine::Node* espera = esperas().front();
    EXPECT_EQ(espera->getLocalZOrder(), Alertas::Z_ALERTA);
    EXPECT_EQ(static_cast<engine::LayerColor*>(espera)->getFillColor().a, 200);
    EXPECT_NE(espera, pantalla->fondoAlerta.get());

    pantalla->mostrarCargando();
    EXPECT_FALSE(pantalla->hayCargando) << "no indicator while the waiting popup is up";
    pantalla->ocultarAlerta(nullptr, 0);

    pantalla->mostrarAlertaLobby("marta", "");
    ASSERT_EQ(esperas().size(), 2u);
    engine::Node* arriba = esperas().back();
    // The content fades in over 0.3 s.
    engine::Node* contenido = arriba->getChildren().front();
    EXPECT_EQ(contenido->getOpacity(), 0);
    // Half of 0.3 s gives about half of 255, so 127, and the bounds leave room on both sides.
    // After 0.35 s in all the fade is over.
    advance(0.15);
    EXPECT_GT(contenido->getOpacity(), 90);
    EXPECT_LT(contenido->getOpacity(), 165);
    advance(0.2);
    EXPECT_EQ(contenido->getOpacity(), 255);

    std::vector<engine::Node*> cancelar = findAllByPicture("bt_verde.png", arriba);
    ASSERT_EQ(cancelar.size(), 1u);
    // The loading indicator and the chat's report question make the cancel button inert; a
    // touch beside the button does nothing either.
    for (bool Alertas::*bandera : {&Alertas::hayCargando, &Alertas::hayPopupMeMolesta}) {
        // Sets the flag itself rather than showing the overlay, so that it is the flag that stops
        // the touch and not a node lying above.
        pantalla->*bandera = true;
        tap(cancelar.front());
        pantalla->*bandera = false;
    }
    tapAt(centreOf(cancelar.front()) + Vec2(0, cancelar.front()->getContentSize().height));
    tapAt(Vec2(240, 400));
    EXPECT_TRUE(pantalla->hayPopupLobby);
    advance(0.3);
    EXPECT_EQ(pantalla->cancelacionesTR, 0);
    EXPECT_EQ(esperas().size(), 2u);

    EXPECT_TRUE(tap(cancelar.front()));
    // One flag serves all waiting popups: it goes false though the older one is still on the
    // screen.
    EXPECT_FALSE(pantalla->hayPopupLobby) << "cleared at once";
    // The result comes between 0.17 and 0.23 s after the touch, and the popup stays on the screen
    // for at least the first of these.
    advance(0.17);
    EXPECT_EQ(pantalla->cancelacionesTR, 0);
    EXPECT_EQ(esperas().size(), 2u);
    advance(0.06);
    EXPECT_EQ(pantalla->cancelacionesTR, 1);
    ASSERT_EQ(esperas().size(), 1u);
    EXPECT_EQ(esperas().front(), espera);
    advance(0.5);
    EXPECT_EQ(pantalla->cancelacionesTR, 1);
    EXPECT_EQ(pantalla->cancelaciones, 0);
}

// The alert's button and the waiting popup's cancel overlap (y 115-185 and 165-235). A popup's
// buttons never claim their touch, so the cancel below must leave such a touch alone; over
// the alert, the cancel takes it.
TEST_F(AlertasParticularesTest, TheWaitingPopupLeavesATouchToAPopupDrawnAboveIt) {
    pantalla->mostrarAlertaLobby("luis", "");
    engine::Node* espera = esperas().back();
    engine::Node* cancelar = findByPicture("bt_verde.png", espera);
    pantalla->mostrarAlerta("clave_prueba", "", "", "");
    advance(0.35);
    engine::Node* aceptar = pantalla->btPrincipal.get();
    ASSERT_NE(cancelar, nullptr);
    ASSERT_NE(aceptar, nullptr);
    // The point is 25 below the cancel's centre at 200 and 25 above the alert button's at 150,
    // each 70 high, so it lies within both. The two asserts on the distances stop the test if a
    // changed layout ends this overlap.
    const Vec2 punto(240, 175);
    ASSERT_LT(std::abs(punto.y - centreOf(aceptar).y), aceptar->getContentSize().height / 2);
    ASSERT_LT(std::abs(punto.y - centreOf(cancelar).y), cancelar->getContentSize().height / 2);

    // The result of tapAt tells who answered: the alert's button acts without claiming the touch,
    // so false; the waiting popup's cancel claims it, so true further down.
    EXPECT_FALSE(tapAt(punto));
    advance(0.3);
    EXPECT_EQ(pantalla->cancelaciones, 1) << "the alert took its touch";
    EXPECT_EQ(pantalla->cancelacionesTR, 0);
    EXPECT_TRUE(pantalla->hayPopupLobby);
    EXPECT_EQ(esperas().size(), 1u);

    // Once the alert has gone the cancel acts; and an alert under the waiting popup is not
    // reached at all.
    pantalla->mostrarAlerta("clave_prueba", "", "", "");
    advance(0.35);
    pantalla->mostrarAlertaLobby("marta", "");
    advance(0.35);
    EXPECT_TRUE(tapAt(punto));
    advance(0.3);
    EXPECT_EQ(pantalla->cancelacionesTR, 1);
    EXPECT_EQ(pantalla->cancelaciones, 1);
    EXPECT_TRUE(pantalla->hayAlertaEnPantalla());
    EXPECT_EQ(esperas().size(), 1u);
    EXPECT_EQ(esperas().front(), espera);
    // The first waiting popup still lies under that alert; once the alert goes it cancels.
    tap(cancelar);
    advance(0.3);
    // That tap fell on the cancel's centre, y 200, outside the alert's button, which ends at 185:
    // an alert above stops the cancel even where the alert has no button of its own.
    EXPECT_EQ(pantalla->cancelacionesTR, 1);
    pantalla->descartarAlerta();
    tap(cancelar);
    advance(0.3);
    // It cancels although marta's cancel had already cleared hayPopupLobby, so the button does not
    // depend on that flag.
    EXPECT_EQ(pantalla->cancelacionesTR, 2);
    EXPECT_TRUE(esperas().empty());
}

// The framed popups slide in from the top with a slight overshoot below their place; the
// others stand still.
TEST_F(AlertasParticularesTest, FramedPopupsSlideInFromTheTopAndOvershootTheirPlace) {
    struct Caso {
        const char* nombre;
        std::function<void()> mostrar;
        int alpha;
        bool desliza;
    };
    // The lambdas open each popup only when its turn comes in the loop, since a second one would
    // be refused. 99 is a version not yet stored, without which the update prompt would not
    // appear.
    const Caso casos[] = {
        {"alerta", [&] { pantalla->mostrarAlerta("clave_prueba", "", "", ""); }, 155, true},
        {"confirmación", [&] { pantalla->mostrarAlertaConfirmacion("clave_prueba", "", "", ""); }, 155, true},
        {"palabra", [&] { pantalla->mostrarAlertaPalabra("perro", "luis", "OUCH!!", "resuelto", 3); }, 155, true},
        {"definición", [&] { pantalla->mostrarAlertaPalabraSignificado("perro"); }, 155, true},
        {"ayuda", [&] { pantalla->mostrarAlertaAyudaComoJugar(); }, 155, true},
        {"conexión", [&] { pantalla->mostrarAlertaConexion("yo_perdido_conexion"); }, 155, true},
        {"puntuar", [&] { pantalla->mostrarAlertaPuntuar(); }, 255, false},
        {"actualizar", [&] { pantalla->mostrarAlertaActualizar(99); }, 255, false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        caso.mostrar();
        ASSERT_TRUE(pantalla->hayAlertaEnPantalla());
        EXPECT_EQ(pantalla->fondoAlerta->getFillColor().a, caso.alpha);
        engine::Layer* capa = pantalla->capaAlerta.get();
        EXPECT_EQ(capa->getPosition(), Vec2(0, caso.desliza ? 800 : 0));
        float masBaja = capa->getPositionY();
        // 24 frames outlast the 0.3 s slide. Keeping the lowest y among them finds the overshoot,
        // which is over again by the time the final position is checked.
        for (int i = 0; i < 24; ++i) {
            frames(1);
            masBaja = std::min(masBaja, capa->getPositionY());
            EXPECT_EQ(capa->getPositionX(), 0);
        }
        if (caso.desliza) {
            EXPECT_LT(masBaja, -1) << "an ease-back-out passes its end before settling";
        } else {
            EXPECT_EQ(masBaja, 0);
        }
        EXPECT_EQ(capa->getPosition(), Vec2(0, 0)) << "in place after 0.3 s";
        pantalla->descartarAlerta();
    }
}

TEST_F(AlertasParticularesTest, TheWaitingPopupShowsSocialPicturesForUsableIdsAndLetterAvatarsOtherwise) {
    engine::Settings::set(Alertas::URL_FOTOS_SOCIAL.name(), "https://fotos.example");
    // Without an own id, and with an empty one for the rival, both sides fall back to a letter
    // picture and nothing is requested; the rival's picture follows the first letter of luis.
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_ID_FB, "");
    pantalla->mostrarAlertaLobby("luis", "");
    engine::Node* espera = esperas().back();
    engine::Node* propio = findByPicture("avatar_a.png", espera);
    engine::Node* rival = findByPicture("avatar_l.png", espera);
    ASSERT_NE(propio, nullptr);
    ASSERT_NE(rival, nullptr);
    EXPECT_EQ(propio->getPosition(), Vec2(100, 400));
    EXPECT_EQ(rival->getPosition(), Vec2(380, 400));
    EXPECT_FLOAT_EQ(rival->getScale(), 0.8f);
    EXPECT_EQ(FakeHttp::current().requests().size(), 0u);

    BDLocal::setStringForKey(BDLocal::BD_LOCAL_ID_FB, "1001");
    pantalla->mostrarAlertaLobby("luis", "2002");
    std::vector<std::string> pedidas;
    for (const auto& peticion : FakeHttp::current().requests()) pedidas.push_back(peticion.url);
    EXPECT_EQ(pedidas,
              (std::vector<std::string>{"https://fotos.example/1001/picture?type=square&width=100&height=100",
                                        "https://fotos.example/2002/picture?type=square&width=100&height=100"}));
    EXPECT_EQ(findAllByPicture("fondo_avatar_fb_listado.png", esperas().back()).size(), 2u);

    // An id that could reshape the address is never put into one.
    pantalla->mostrarAlertaLobby("luis", "2002/../x?y");
    // Two from before and one more for the own picture, whose id 1001 is usable. The rival's id,
    // with its slashes, dots and question mark, brings no request and the letter picture instead.
    EXPECT_EQ(FakeHttp::current().requests().size(), 3u);
    EXPECT_NE(findByPicture("avatar_l.png", esperas().back()), nullptr);
}

TEST_F(AlertasParticularesTest, TheHelpMarksItselfShownOnlyWhenItIsShown) {
    pantalla->mostrarAlerta("clave_prueba", "", "", "");
    pantalla->mostrarAlertaAyudaComoJugar();
    // The help was refused because the alert was open. Marking it as shown before that check would
    // record a help the player never saw.
    EXPECT_FALSE(BDLocal::getBoolForKey(BDLocal::BD_LOCAL_AYUDA_MOSTRADA));
    pantalla->ocultarAlerta(nullptr, 0);

    pantalla->mostrarAlertaAyudaComoJugar();
    EXPECT_TRUE(BDLocal::getBoolForKey(BDLocal::BD_LOCAL_AYUDA_MOSTRADA));
    engine::Label* titulo = findLabelByText("Modos de juego");
    ASSERT_NE(titulo, nullptr);
    EXPECT_EQ(titulo->getPosition(), Vec2(240, 645));
    engine::Label* cabecera = findLabelByText("tiempo_real");
    ASSERT_NE(cabecera, nullptr);
    EXPECT_EQ(cabecera->getHorizontalAlignment(), engine::TextHAlignment::LEFT);
    EXPECT_EQ(cabecera->getSystemFontName(), "RobotoCondensed-Bold.ttf");
    advance(0.35);
    tap(pantalla->btPrincipal.get());
    advance(0.3);
    EXPECT_EQ(pantalla->cancelaciones, 1);
}

TEST_F(AlertasParticularesTest, TheShareNoticeGoesAfterOnePointEightSecondsWhateverIsOpen) {
    pantalla->mostrarAlerta("clave_prueba", "", "", "");
    // Takes the node to draw on as an argument and leaves hayPopup to the alert, so the open alert
    // does not block the notice.
    pantalla->mostrarAlertaCompartirCorrecto(pantalla);
    EXPECT_EQ(overlays(), 2);
    EXPECT_TRUE(pantalla->hayPopup);
    auto* aviso = static_cast<engine::LayerColor*>(pantalla->getChildren().back());
    EXPECT_EQ(aviso->getFillColor().a, 255);
    EXPECT_NE(aviso, pantalla->fondoAlerta.get());
    engine::Node* dibujo = findByPicture("alerta_nueva_partida.png", aviso);
    ASSERT_NE(dibujo, nullptr);
    EXPECT_EQ(dibujo->getPosition(), Vec2(240, 520));
    engine::Label* texto = findLabelByText("COMPARTIR_JUEGO_CORRECTO", aviso);
    ASSERT_NE(texto, nullptr);
    EXPECT_EQ(texto->getPosition(), Vec2(240, 140));
    EXPECT_EQ(texto->getTextColor(), engine::Color4B::WHITE);
    EXPECT_EQ(texto->getDimensions(), engine::Size(420, 300));
    advance(1.7);
    EXPECT_EQ(overlays(), 2);
    advance(0.15);
    EXPECT_EQ(overlays(), 1);
    EXPECT_TRUE(pantalla->hayAlertaEnPantalla()) << "the popup under it stays";
}

}  // namespace
}  // namespace torvi_test

namespace torvi_test {
namespace {

TEST_F(AlertasParticularesTest, TheRatePromptAnswersEvenUnderTheLoadingIndicator) {
    pantalla->mostrarAlertaPuntuar();
    // The indicator makes the waiting popup's cancel inert, but not these buttons: the tap is
    // still claimed and its answer stored.
    pantalla->mostrarCargando();
    EXPECT_TRUE(tap(botonDe("Más tarde")));
    EXPECT_EQ(BDLocal::getIntForKey("PUNTUAR_APP"), 30);
    pantalla->ocultarCargando();
    advance(0.3);
    EXPECT_EQ(pantalla->cancelaciones, 1);
}

}  // namespace
}  // namespace torvi_test
