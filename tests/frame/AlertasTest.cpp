/*
 * Opens the popups and the loading indicator on a live test screen and checks what they add to it,
 * how they move, when they leave and which answer the screen counts. SetUp starts the screen, and
 * the tests then read its flags, overlay pointers and counters through `pantalla`. The usual path
 * is to show a popup, advance 0.35 s so the slide-in ends, tap a button, and advance again past
 * the close before reading `cancelaciones` or `confirmaciones`. Those counters add up over a whole
 * test, so a second popup in one test is judged against the totals left by the first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "frame/EntornoFrame.h"
#include "platform/engine/2d/Label.h"
#include "platform/engine/2d/Sprite.h"
#include "platform/engine/actions/ActionManager.h"
#include "platform/engine/base/Liveness.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/LayerColor.h"
#include "support/Frames.h"
#include "support/LogCapture.h"
#include "support/SceneDriver.h"
#include "support/WidgetDriver.h"

namespace torvi_test {
namespace {

using engine::Vec2;

class AlertasTest : public EntornoFrame {
protected:
    // The base SetUp has to run first: it writes the pictures and the text table and signs the
    // user in, and the screen started by arrancar() draws on them.
    void SetUp() override {
        EntornoFrame::SetUp();
        arrancar();
    }
    // Looks a popup button up by the text key of its caption, since the two are separate nodes
    // under one parent. A caption at (240, 157) leads to the sprite at (240, 150). The result is
    // null when no label shows the text or no sibling sprite sits exactly there.
    engine::Sprite* boton(const std::string& clave) {
        // The caption sits 7 units above its button: the button is the picture under it.
        engine::Label* rotulo = findLabelByText(texto(clave));
        if (!rotulo) return nullptr;
        for (engine::Node* hijo : rotulo->getParent()->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(hijo);
            // The positions are compared exactly, so moving either the caption or the button in
            // the popup's layout makes this lookup fail.
            if (sprite && sprite->getPosition() == rotulo->getPosition() - Vec2(0, 7)) return sprite;
        }
        return nullptr;
    }
};

// Follows one alert through its whole life. The close takes time, and the answer must not be
// counted while the popup is still on the screen.
TEST_F(AlertasTest, TheAlertSlidesInAndItsButtonReportsCancelOnceWhenThePopupHasGone) {
    pantalla->mostrarAlerta("clave_prueba", "", "", "");
    ASSERT_TRUE(pantalla->hayPopup);
    // The raw pointer is good only while the popup is up. After the close the test reads
    // `fondoAlerta` again instead of following this one.
    engine::LayerColor* fondo = pantalla->fondoAlerta.get();
    ASSERT_NE(fondo, nullptr);
    EXPECT_EQ(fondo->getParent(), pantalla);
    EXPECT_EQ(fondo->getLocalZOrder(), Alertas::Z_ALERTA);
    EXPECT_EQ(fondo->getFillColor().a, 155);
    EXPECT_EQ(pantalla->capaAlerta->getParent(), fondo);
    // The panel starts 800 units above its place and must be at rest at (0, 0) within 0.35 s,
    // while the backdrop stays directly on the screen.
    EXPECT_EQ(pantalla->capaAlerta->getPosition(), Vec2(0, 800));
    advance(0.35);
    EXPECT_EQ(pantalla->capaAlerta->getPosition(), Vec2(0, 0));

    engine::Sprite* aceptar = boton("aceptar");
    ASSERT_NE(aceptar, nullptr);
    EXPECT_EQ(aceptar, pantalla->btPrincipal.get());
    // tap() tells whether a listener claimed the touch. The button acts on it but leaves it
    // unclaimed, so the screen's listener receives the same touch and the two counters below
    // differ.
    EXPECT_FALSE(tap(aceptar)) << "popup buttons never claim the touch";
    EXPECT_EQ(pantalla->toquesRecibidos, 1) << "the screen's own listener also got it";
    EXPECT_EQ(pantalla->toquesAtendidos, 0) << "and ignored it while the popup is up";

    // The two steps bracket the length of the close: at 0.17 s everything is still up, and at 0.17
    // + 0.06 = 0.23 s the overlay has gone and the answer has been given.
    advance(0.17);
    EXPECT_TRUE(pantalla->hayPopup);
    EXPECT_EQ(fondo->getParent(), pantalla);
    EXPECT_EQ(pantalla->cancelaciones, 0);
    advance(0.06);
    EXPECT_FALSE(pantalla->hayPopup);
    EXPECT_EQ(overlays(), 0);
    EXPECT_EQ(pantalla->fondoAlerta.get(), nullptr);
    EXPECT_EQ(pantalla->cancelaciones, 1);
    // The extra half second would let a late second report show up in the counter.
    advance(0.5);
    EXPECT_EQ(pantalla->cancelaciones, 1);
    EXPECT_EQ(pantalla->confirmaciones, 0);
}

// The second tap comes a few frames after the first, while the popup is still closing, so a button
// that started a new close on each touch would count twice.
TEST_F(AlertasTest, ADoubleTapOnAPopupButtonGivesOneResult) {
    pantalla->mostrarAlerta("clave_prueba", "", "", "");
    advance(0.35);
    engine::Sprite* aceptar = pantalla->btPrincipal.get();
    tap(aceptar);
    frames(3);
    tap(aceptar);
    advance(1);
    EXPECT_EQ(pantalla->cancelaciones, 1);

    pantalla->mostrarAlertaConfirmacion("clave_prueba", "", "", "");
    advance(0.35);
    engine::Sprite* si = pantalla->btAceptar.get();
    tap(si);
    frames(2);
    tap(si);
    advance(1);
    EXPECT_EQ(pantalla->confirmaciones, 1);
    // Still 1 from the alert in the first half: the confirmation's accept button must add nothing
    // here.
    EXPECT_EQ(pantalla->cancelaciones, 1);
}

// An overlay taken away in the frame it was shown is still held by the autorelease pool until
// the frame ends: its removal with clean-up is what stops the slide-in and the turning wheel.
TEST_F(AlertasTest, AnOverlayTakenAwayStopsItsActionsAtOnce) {
    auto& acciones = engine::Director::getInstance().getActionManager();
    // The counts below are absolute, so the manager has to be empty before the first overlay
    // appears.
    ASSERT_EQ(acciones.actionCount(), 0u);
    pantalla->mostrarAlerta("clave_prueba", "", "", "");
    // A weak reference watches the layer without keeping it alive. It shows that the layer still
    // exists when the count drops to 0, so the actions were stopped by the removal and not by the
    // layer's destruction.
    engine::WeakRef<engine::Layer> capa(pantalla->capaAlerta.get());
    EXPECT_EQ(acciones.actionCount(), 1u) << "the slide-in";
    pantalla->descartarAlerta();
    EXPECT_NE(capa.get(), nullptr);
    EXPECT_EQ(acciones.actionCount(), 0u);
    frames(1);
    EXPECT_EQ(capa.get(), nullptr);

    pantalla->mostrarCargando();
    EXPECT_EQ(acciones.actionCount(), 1u) << "the wheel";
    pantalla->ocultarCargando();
    EXPECT_EQ(acciones.actionCount(), 0u);

    // Closed by its button: the close sequence ends with the overlay.
    pantalla->mostrarAlerta("clave_prueba", "", "", "");
    advance(0.35);
    tap(pantalla->btPrincipal.get());
    advance(0.3);
    EXPECT_EQ(acciones.actionCount(), 0u);
}

// The first popup wins. Each of the three ways to show one is tried against it, and a refused
// request leaves neither an overlay nor a queued text.
TEST_F(AlertasTest, PopupsNeverStackAndARequestWhileOneIsUpIsLost) {
    pantalla->mostrarAlerta("clave_prueba", "", "", "");
    engine::LayerColor* primero = pantalla->fondoAlerta.get();
    pantalla->mostrarAlerta("otro texto", "", "", "");
    pantalla->mostrarAlertaConfirmacion("otro texto", "", "", "");
    pantalla->mostrarAlertaAyudaComoJugar();
    EXPECT_EQ(overlays(), 1);
    // A count of one would also fit a popup that replaced the first. The unchanged pointer rules
    // that out.
    EXPECT_EQ(pantalla->fondoAlerta.get(), primero);
    EXPECT_EQ(findLabelByText("otro texto"), nullptr);

    advance(0.35);
    tap(pantalla->btPrincipal.get());
    advance(0.3);
    EXPECT_EQ(overlays(), 0);
    EXPECT_EQ(findLabelByText("otro texto"), nullptr) << "nothing was queued";

    // The same text does appear once the way is free, so its absence above came from the refusal
    // and not from a lookup that cannot find it.
    pantalla->mostrarAlerta("otro texto", "", "", "");
    EXPECT_EQ(overlays(), 1);
    EXPECT_NE(findLabelByText("otro texto"), nullptr);
}

TEST_F(AlertasTest, TheConfirmationReportsItsAnswerAndACloseWithCodeZeroReportsNothing) {
    // The action is set before the popup opens, and the screen records it with the answer, which
    // is why one answer leaves exactly one "BORRAR" in the list.
    pantalla->accion = "BORRAR";
    pantalla->mostrarAlertaConfirmacion("clave_prueba", "", "", "");
    advance(0.35);
    EXPECT_FALSE(tap(boton("aceptar")));
    advance(0.3);
    EXPECT_EQ(pantalla->confirmaciones, 1);
    EXPECT_EQ(pantalla->cancelaciones, 0);
    EXPECT_EQ(pantalla->accionesVistas, std::vector<std::string>{"BORRAR"});

    pantalla->mostrarAlertaConfirmacion("clave_prueba", "", "", "");
    advance(0.35);
    tap(boton("cancelar"));
    advance(0.3);
    EXPECT_EQ(pantalla->confirmaciones, 1);
    EXPECT_EQ(pantalla->cancelaciones, 1);

    // This close goes straight to ocultarAlerta, without a button. The popup has gone when the
    // call returns, with no frame in between, and code 0 leaves both counters where they were.
    pantalla->mostrarAlertaConfirmacion("clave_prueba", "", "", "");
    pantalla->ocultarAlerta(nullptr, 0);
    EXPECT_FALSE(pantalla->hayPopup);
    EXPECT_EQ(overlays(), 0);
    advance(0.5);
    EXPECT_EQ(pantalla->confirmaciones, 1);
    EXPECT_EQ(pantalla->cancelaciones, 1);
}

// The flag is raised by hand with no overlay behind it. cerrarAlerta then changes nothing, even
// after half a second, while ocultarAlerta lowers the flag but reports no cancel although it is
// given the cancel code.
TEST_F(AlertasTest, ClosingWithNoPopupUpOnlyClearsTheFlag) {
    pantalla->hayPopup = true;
    pantalla->cerrarAlerta(Alertas::RESULTADO_CANCELAR);
    advance(0.5);
    EXPECT_TRUE(pantalla->hayPopup);
    pantalla->ocultarAlerta(nullptr, Alertas::RESULTADO_CANCELAR);
    EXPECT_FALSE(pantalla->hayPopup);
    EXPECT_EQ(pantalla->cancelaciones, 0);
}

// One row of the layout table: which kind of popup, its two title keys, and the heights expected
// for the body and the titles. An empty key stands for no title, and a title height of 0 means
// there is nothing to look up.
struct Disposicion {
    bool confirmacion;
    const char* titulo1;
    const char* titulo2;
    float yTexto;
    float yTitulo1;
    float yTitulo2;
};

TEST_F(AlertasTest, TextsAndTitlesSitWhereTheNumberOfTitlesSays) {
    // A lone title in an alert goes to 200 whichever slot it was given in, with the body at 110.
    // In a confirmation each title keeps its own slot, 230 for the first and 185 for the second,
    // and a lone one puts the body at 150. With both titles, or with none, the two kinds agree.
    const std::vector<Disposicion> casos = {
        {false, "", "", 170, 0, 0},
        {false, "titulo_uno", "", 110, 200, 0},
        {false, "", "titulo_dos", 110, 0, 200},
        {false, "titulo_uno", "titulo_dos", 130, 230, 185},
        {true, "", "", 170, 0, 0},
        {true, "titulo_uno", "", 150, 230, 0},
        {true, "", "titulo_dos", 150, 0, 185},
        {true, "titulo_uno", "titulo_dos", 130, 230, 185},
    };
    for (const Disposicion& caso : casos) {
        // Names the row in any failure message, because all eight rows run through the same
        // checks.
        SCOPED_TRACE(std::string(caso.confirmacion ? "confirmación" : "alerta") + " [" + caso.titulo1 + "|" +
                     caso.titulo2 + "]");
        if (caso.confirmacion) {
            pantalla->mostrarAlertaConfirmacion("clave_prueba", "", caso.titulo1, caso.titulo2);
        } else {
            pantalla->mostrarAlerta("clave_prueba", "", caso.titulo1, caso.titulo2);
        }
        engine::Label* cuerpo = findLabelByText(texto("clave_prueba"));
        ASSERT_NE(cuerpo, nullptr);
        EXPECT_EQ(cuerpo->getPosition(), Vec2(240, caso.yTexto));
        EXPECT_EQ(cuerpo->getSystemFontName(), "RobotoCondensed-Regular.ttf");
        EXPECT_EQ(cuerpo->getSystemFontSize(), 26);
        EXPECT_EQ(cuerpo->getDimensions(), engine::Size(400, 300));
        float tamanoTitulo = caso.confirmacion ? 35 : 33;
        if (caso.yTitulo1 > 0) {
            engine::Label* titulo = findLabelByText(texto("titulo_uno"));
            ASSERT_NE(titulo, nullptr);
            EXPECT_EQ(titulo->getPosition(), Vec2(240, caso.yTitulo1));
            EXPECT_EQ(titulo->getSystemFontName(), "RobotoCondensed-Bold.ttf");
            EXPECT_EQ(titulo->getSystemFontSize(), tamanoTitulo);
        }
        if (caso.yTitulo2 > 0) {
            engine::Label* titulo = findLabelByText(texto("titulo_dos"));
            ASSERT_NE(titulo, nullptr);
            EXPECT_EQ(titulo->getPosition(), Vec2(240, caso.yTitulo2));
        }
        // The popup has to go before the next row, since a request made while one is up is lost
        // and the labels found would be those of this row. Code 0 takes it away at once and
        // reports nothing.
        pantalla->ocultarAlerta(nullptr, 0);
    }
}

// The rule compares the text as it was passed, before any translation, and applies only when no
// picture was asked for. A picture named by the caller wins, even for the connection error.
TEST_F(AlertasTest, TheConnectionPictureShowsOnlyForTheUntranslatedConnectionError) {
    struct Caso {
        const char* texto;
        const char* imagen;
        // Null means that the connection picture must be absent. Otherwise this is the picture
        // that must be found.
        const char* esperada;
    };
    for (const Caso& caso : {Caso{"ERROR_CONEXION", "", "alerta_sin_conexion.png"}, Caso{"clave_prueba", "", nullptr},
                             Caso{"ERROR_CONEXION", "aviso_campana.png", "aviso_campana.png"},
                             Caso{"clave_prueba", "alerta_borrar_partida.png", "alerta_borrar_partida.png"}}) {
        SCOPED_TRACE(std::string(caso.texto) + " / " + caso.imagen);
        pantalla->mostrarAlerta(caso.texto, caso.imagen, "", "");
        // The searches are limited to the popup's own layer, so a picture elsewhere on the screen
        // cannot satisfy them.
        engine::Node* capa = pantalla->capaAlerta.get();
        if (caso.esperada) {
            engine::Node* dibujo = findByPicture(caso.esperada, capa);
            ASSERT_NE(dibujo, nullptr);
            EXPECT_EQ(dibujo->getPosition(), Vec2(240, 510));
        } else {
            EXPECT_EQ(findByPicture("alerta_sin_conexion.png", capa), nullptr);
        }
        pantalla->ocultarAlerta(nullptr, 0);
    }
    // The confirmation has no such rule.
    pantalla->mostrarAlertaConfirmacion("ERROR_CONEXION", "", "", "");
    EXPECT_EQ(findByPicture("alerta_sin_conexion.png", pantalla->capaAlerta.get()), nullptr);
}

// The body and the first title are keys of the test table. The second title has no entry there and
// must reach the label unchanged.
TEST_F(AlertasTest, KeysAreTranslatedAndOtherTextsShownAsTheyCome) {
    pantalla->mostrarAlerta("clave_prueba", "", "titulo_uno", "El servidor dice hola");
    EXPECT_NE(findLabelByText("Texto de prueba"), nullptr);
    EXPECT_NE(findLabelByText("Título uno"), nullptr);
    EXPECT_NE(findLabelByText("El servidor dice hola"), nullptr);
    EXPECT_EQ(findLabelByText("clave_prueba"), nullptr);
    engine::Label* rotulo = findLabelByText("Aceptar");
    ASSERT_NE(rotulo, nullptr);
    // The caption's height of 157 is the button's 150 plus the 7 units that boton() takes off
    // again.
    EXPECT_EQ(rotulo->getPosition(), Vec2(240, 157));
    EXPECT_EQ(rotulo->getSystemFontSize(), 32);
    EXPECT_TRUE(rotulo->isShadowEnabled());
    EXPECT_EQ(rotulo->getShadowOffset(), engine::Size(2, -2));
    EXPECT_TRUE(showsPicture(pantalla->btPrincipal.get(), "bt_verde.png"));
}

// Touches and back keys that arrive under the indicator are dropped, not kept for later: once it
// goes, the popup is still open and needs a fresh key.
TEST_F(AlertasTest, TheLoadingIndicatorMakesPopupButtonsAndTheBackKeyInertUntilItGoes) {
    pantalla->mostrarAlerta("clave_prueba", "", "", "");
    advance(0.35);
    pantalla->mostrarCargando();
    EXPECT_TRUE(pantalla->hayCargando);
    EXPECT_EQ(overlays(), 2) << "the indicator covers the open popup";

    tap(pantalla->btPrincipal.get());
    backKey();
    advance(0.5);
    EXPECT_TRUE(pantalla->hayPopup);
    EXPECT_EQ(pantalla->cancelaciones, 0);
    // The back key must not slip past the popup to the parent screen either.
    EXPECT_EQ(pantalla->vecesAlPadre, 0);

    pantalla->ocultarCargando();
    EXPECT_FALSE(pantalla->hayCargando);
    EXPECT_EQ(overlays(), 1);
    backKey();
    // The same 0.17 and 0.23 s bracket as for a tapped button, so the back key runs the same timed
    // close.
    advance(0.17);
    EXPECT_EQ(pantalla->cancelaciones, 0);
    advance(0.06);
    EXPECT_EQ(pantalla->cancelaciones, 1);
    EXPECT_FALSE(pantalla->hayPopup);
}

TEST_F(AlertasTest, TheLoadingIndicatorTurnsLetsTouchesThroughAndStaysAwayFromTheWaitingPopup) {
    pantalla->mostrarCargando();
    engine::LayerColor* fondo = pantalla->fondoCargando.get();
    ASSERT_NE(fondo, nullptr);
    EXPECT_EQ(fondo->getFillColor().a, 200);
    EXPECT_EQ(fondo->getLocalZOrder(), Alertas::Z_ALERTA);
    engine::Label* rotulo = findLabelByText("Cargando...");
    ASSERT_NE(rotulo, nullptr);
    EXPECT_EQ(rotulo->getPosition(), Vec2(260, 260));
    EXPECT_EQ(rotulo->getSystemFontSize(), 34);
    engine::Node* rueda = findByPicture("cargando.png", fondo);
    ASSERT_NE(rueda, nullptr);
    EXPECT_EQ(rueda->getPosition(), Vec2(240, 500));
    // Half a turn per second: 180 degrees at 1 s, the full turn (360, the same as 0) at 2 s.
    advance(1.0);
    EXPECT_NEAR(rueda->getRotation(), 180, 1.0);
    advance(0.5);
    EXPECT_NEAR(rueda->getRotation(), 270, 1.0);
    advance(0.5);
    // A full turn may be stored as 360 or as 0. Adding 360 and taking the remainder brings both to
    // 0: 720 mod 360 and 360 mod 360.
    EXPECT_NEAR(std::fmod(rueda->getRotation() + 360.0, 360.0), 0, 1.0);

    // The claimed touch comes from the screen itself, in contrast to an open popup, under which
    // the screen ignores touches.
    EXPECT_TRUE(tapAt(Vec2(240, 400)));
    EXPECT_EQ(pantalla->toquesAtendidos, 1) << "the indicator has no listener of its own";

    pantalla->mostrarCargando();
    EXPECT_EQ(overlays(), 1) << "a second request while it is up";
    pantalla->ocultarCargando();
    // A second hide finds nothing to remove and has to be harmless.
    pantalla->ocultarCargando();
    EXPECT_EQ(overlays(), 0);

    // While `hayPopupLobby` is set, the request is refused outright: neither the flag nor an
    // overlay appears.
    pantalla->hayPopupLobby = true;
    pantalla->mostrarCargando();
    EXPECT_FALSE(pantalla->hayCargando);
    EXPECT_EQ(overlays(), 0);
}

// With a popup up, the key counts as a cancel and goes no further. With none up, the same key
// leaves for the parent screen.
TEST_F(AlertasTest, TheBackKeyClosesAPopupAsItsCancelButtonAndOtherwiseGoesToTheParent) {
    pantalla->accion = "SALIR";
    pantalla->mostrarAlertaConfirmacion("clave_prueba", "", "", "");
    pressBack();
    advance(0.5);
    EXPECT_TRUE(pantalla->hayPopup) << "the screens act when the key is released";
    releaseBack();
    advance(0.17);
    EXPECT_TRUE(pantalla->hayPopup);
    advance(0.06);
    EXPECT_FALSE(pantalla->hayPopup);
    EXPECT_EQ(pantalla->cancelaciones, 1);
    EXPECT_EQ(pantalla->confirmaciones, 0);
    EXPECT_EQ(pantalla->accionesVistas, std::vector<std::string>{"SALIR"});
    EXPECT_EQ(pantalla->vecesAlPadre, 0);

    // `pantalla` is about to point at another screen, so the child keeps a name of its own. Its
    // counter is read before the next frame runs, while the child can still be relied on.
    PantallaPrueba* hija = pantalla;
    backKey();
    EXPECT_EQ(hija->vecesAlPadre, 1);
    frames(1);
    pantalla = PantallaPrueba::enPantalla();
    ASSERT_NE(pantalla, nullptr);
    EXPECT_EQ(pantalla->nombre, "padre");
}

TEST_F(AlertasTest, TheGenericButtonLogsBothFlags) {
    pantalla->mostrarAlerta("clave_prueba", "", "", "");
    advance(0.35);
    // The capture starts after the popup has opened, so the line it finds was written by the tap.
    LogCapture log;
    tap(pantalla->btPrincipal.get());
    EXPECT_TRUE(log.contains("hayPopup SI hayCargando NO"));
}

TEST_F(AlertasTest, ATouchBesideTheButtonDoesNothing) {
    pantalla->mostrarAlerta("clave_prueba", "", "", "");
    advance(0.35);
    engine::Sprite* aceptar = pantalla->btPrincipal.get();
    Vec2 centro = centreOf(aceptar);
    // Half the width plus 3 lands just outside the right edge. For a button 200 units wide that is
    // 103 units from its centre.
    tapAt(centro + Vec2(aceptar->getContentSize().width / 2 + 3, 0));
    advance(0.5);
    EXPECT_TRUE(pantalla->hayPopup);
    EXPECT_EQ(pantalla->cancelaciones, 0);
}

}  // namespace
}  // namespace torvi_test
