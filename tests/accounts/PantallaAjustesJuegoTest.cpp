/*
 * Tests the game settings screen by tapping its controls and comparing the local store, the
 * pictures shown and the messages sent to the Java side. Boxes are found by exact position, and
 * kDependientes ties each one under the notification switch to its caption, key and message, so
 * that loops can run over the rows. SetUp writes the first-run values before a test opens the
 * screen; a test that needs another starting state changes the store before the opening.
 */
#include <string>
#include <vector>

#include "accounts/EntornoCuentas.h"
#include "accounts/PantallaAjustes.h"
#include "accounts/PantallaAjustesJuego.h"
#include "core/store/BDLocal.h"
#include "platform/engine/2d/Label.h"
#include "platform/engine/2d/Sprite.h"

namespace torvi_test {
namespace {

using engine::Vec2;

// The check boxes under the master switch: caption, store key, message and its member, and
// where the box stands.
struct Dependiente {
    const char* rotulo;
    const char* clave;
    const char* mensaje;
    const char* miembro;
    // Must equal the node's position exactly, since casilla compares with ==.
    Vec2 casilla;
};
// The order matters: index 2, the light row, is read by number in the test with notifications off.
const Dependiente kDependientes[] = {
    {"sonido_notificacion", BDLocal::BD_LOCAL_NOTIS_SONIDO, "grabarPrefsSonido", "sonido", {70, 510}},
    {"vibr_notificacion", BDLocal::BD_LOCAL_NOTIS_VIBRACION, "grabarPrefsVibracion", "vibracion", {70, 380}},
    {"luz_notificacion", BDLocal::BD_LOCAL_NOTIS_LUMINOSO, "grabarPrefsLuminoso", "luminoso", {70, 330}},
    {"agru_notificacion", BDLocal::BD_LOCAL_NOTIS_AGRUPAR, "grabarPrefsAgrupar", "agrupar", {70, 280}},
    {"aviso_notificacion_campana", BDLocal::BD_LOCAL_NOTIS_CAMPANA, "grabarPrefsCampana", "campana", {70, 230}},
};
const Vec2 kSonido{45, 665}, kChat{45, 615}, kNotificaciones{45, 560};

class PantallaAjustesJuegoTest : public EntornoCuentas {
protected:
    void SetUp() override {
        EntornoCuentas::SetUp();
        // The tests count on these values: the sound and the five notification options start
        // ticked.
        BDLocal::escribirValoresIniciales(true);
    }
    PantallaAjustesJuego* abrirAjustes() { return open<PantallaAjustesJuego>(PantallaAjustesJuego::createScene()); }
    // The check box at that point, and whether it shows the ticked picture.
    static engine::Sprite* casilla(const Vec2& donde) {
        // Both the point and the picture must match, so another kind of node at the same position
        // is passed over. The search runs anew at each call.
        return static_cast<engine::Sprite*>(findFirst([&](const engine::Node* n) {
            return n->getPosition() == donde &&
                   (showsPicture(n, "bt_check_on.png") || showsPicture(n, "bt_check_off.png"));
        }));
    }
    static bool marcada(const Vec2& donde) { return showsPicture(casilla(donde), "bt_check_on.png"); }
    static engine::Node* tono() { return findByPicture("bt_verde.png"); }
    // The twelve nodes of the rows under the master switch.
    static std::vector<engine::Node*> dependientes() {
        // The tone button and its caption, then a box and a caption for each of five rows: 2 + 5 *
        // 2 = 12.
        std::vector<engine::Node*> nodos{tono(), findLabelByText(T("tono_notificacion"))};
        for (const Dependiente& fila : kDependientes) {
            nodos.push_back(casilla(fila.casilla));
            nodos.push_back(findLabelByText(T(fila.rotulo)));
        }
        return nodos;
    }
    // The value sent in the member of the last message of that name, "" when none came.
    std::string valorEnviado(const char* mensaje, const char* miembro) {
        auto enviados = java().messagesNamed(mensaje);
        if (enviados.empty()) return "";
        return enviados.back().params.asValueMap().at(miembro).asString();
    }
};

TEST_F(PantallaAjustesJuegoTest, EachNotificationOptionIsStoredAndHandedToTheJavaSideAsOneOrZero) {
    ASSERT_NE(abrirAjustes(), nullptr);
    saveShot();
    for (const Dependiente& fila : kDependientes) {
        SCOPED_TRACE(fila.mensaje);
        ASSERT_NE(casilla(fila.casilla), nullptr);
        // The first tap turns a ticked option off and the second turns it back on, so the store,
        // picture and message are checked in both directions.
        EXPECT_TRUE(marcada(fila.casilla));
        ASSERT_TRUE(tap(casilla(fila.casilla)));
        EXPECT_FALSE(BDLocal::getBoolForKey(fila.clave));
        EXPECT_FALSE(marcada(fila.casilla));
        EXPECT_EQ(java().messagesNamed(fila.mensaje).size(), 1u);
        EXPECT_EQ(valorEnviado(fila.mensaje, fila.miembro), "0");
        advance(0.2);
        tap(casilla(fila.casilla));
        EXPECT_TRUE(BDLocal::getBoolForKey(fila.clave));
        EXPECT_TRUE(marcada(fila.casilla));
        EXPECT_EQ(valorEnviado(fila.mensaje, fila.miembro), "1");
        advance(0.2);
    }
    // Five options tapped twice each make 10 messages; one more would mean that the opening or an
    // option sent something extra.
    EXPECT_EQ(java().messages().size(), 10u);
}

TEST_F(PantallaAjustesJuegoTest, TheGameOptionsAreStoredAndSendNothing) {
    abrirAjustes();
    EXPECT_TRUE(marcada(kSonido));
    EXPECT_FALSE(marcada(kChat)) << "hiding the chat is never written at the first run";
    tap(casilla(kSonido));
    advance(0.2);
    tap(casilla(kChat));
    EXPECT_FALSE(BDLocal::getBoolForKey(BDLocal::BD_LOCAL_SONIDO));
    EXPECT_TRUE(BDLocal::getBoolForKey(BDLocal::BD_LOCAL_OCULTAR_CHAT));
    EXPECT_FALSE(marcada(kSonido));
    EXPECT_TRUE(marcada(kChat));
    EXPECT_TRUE(java().messages().empty());

    // The next opening shows what was stored.
    abrirAjustes();
    EXPECT_FALSE(marcada(kSonido));
    EXPECT_TRUE(marcada(kChat));
}

TEST_F(PantallaAjustesJuegoTest, WithNotificationsOffTheRowsUnderTheSwitchAreInvisibleAndInert) {
    // Both keys are set before the opening so that the screen starts from them. The light option
    // is off to show that inert taps change neither a true nor a false value.
    BDLocal::setFalseForKey(BDLocal::BD_LOCAL_RECIBIR_NOTIS);
    BDLocal::setFalseForKey(BDLocal::BD_LOCAL_NOTIS_LUMINOSO);
    abrirAjustes();
    const auto nodos = dependientes();
    ASSERT_EQ(nodos.size(), 12u);
    for (engine::Node* nodo : nodos) {
        // The list has 12 entries even if a look-up fails, so each is checked for null before use.
        ASSERT_NE(nodo, nullptr);
        EXPECT_EQ(nodo->getOpacity(), 0);
    }
    EXPECT_EQ(casilla(kSonido)->getOpacity(), 255);
    saveShot("apagadas");

    for (const Dependiente& fila : kDependientes) tap(casilla(fila.casilla));
    tap(tono());
    // Short enough to catch the pulse while the button is still enlarged.
    advance(0.04);
    EXPECT_GT(tono()->getScaleX(), 1.0f) << "the touch still pulses the button";
    advance(0.2);
    EXPECT_TRUE(java().messages().empty());
    // Every option keeps its starting value: true, except the light one stored as false above.
    for (const Dependiente& fila : kDependientes)
        EXPECT_EQ(BDLocal::getBoolForKey(fila.clave), fila.clave != BDLocal::BD_LOCAL_NOTIS_LUMINOSO) << fila.clave;
    EXPECT_FALSE(marcada(kDependientes[2].casilla));
}

TEST_F(PantallaAjustesJuegoTest, TheMasterSwitchFadesTheRowsAndLeavesTheirValuesAlone) {
    BDLocal::setFalseForKey(BDLocal::BD_LOCAL_RECIBIR_NOTIS);
    BDLocal::setFalseForKey(BDLocal::BD_LOCAL_NOTIS_AGRUPAR);
    abrirAjustes();
    tap(casilla(kNotificaciones));
    EXPECT_TRUE(BDLocal::getBoolForKey(BDLocal::BD_LOCAL_RECIBIR_NOTIS));
    EXPECT_TRUE(marcada(kNotificaciones));
    EXPECT_EQ(valorEnviado("grabarPrefsNotis", "notis"), "1");
    // 0.1 s falls inside the fade, where opacity is strictly between 0 and 255; 0.15 s more, 0.25
    // in all, is past its end.
    advance(0.1);
    for (engine::Node* nodo : dependientes()) {
        EXPECT_GT(nodo->getOpacity(), 0);
        EXPECT_LT(nodo->getOpacity(), 255);
    }
    advance(0.15);
    for (engine::Node* nodo : dependientes()) EXPECT_EQ(nodo->getOpacity(), 255);

    // On again, the rows act.
    tap(tono());
    EXPECT_NE(javaSent("seleccionarTono"), nullptr);
    advance(0.2);

    tap(casilla(kNotificaciones));
    EXPECT_EQ(valorEnviado("grabarPrefsNotis", "notis"), "0");
    advance(0.25);
    for (engine::Node* nodo : dependientes()) EXPECT_EQ(nodo->getOpacity(), 0);
    EXPECT_EQ(java().messagesNamed("grabarPrefsNotis").size(), 2u);
    // Grouping was off before the switch was touched and is still off after on and off, so the
    // switch does not overwrite the rows' values.
    for (const Dependiente& fila : kDependientes)
        EXPECT_EQ(BDLocal::getBoolForKey(fila.clave), fila.clave != BDLocal::BD_LOCAL_NOTIS_AGRUPAR) << fila.clave;
    EXPECT_EQ(java().messages().size(), 3u) << "only the switch and the one tone request were sent";
}

TEST_F(PantallaAjustesJuegoTest, TheToneButtonAsksForThePickerOnEveryTapAndStoresNothing) {
    abrirAjustes();
    // Taken after the opening, so that only what happens from the taps on could make a difference.
    const std::string antes = almacen();
    for (int i = 0; i < 3; ++i) {
        tap(tono());
        advance(0.2);
    }
    const auto pedidos = java().messagesNamed("seleccionarTono");
    ASSERT_EQ(pedidos.size(), 3u);
    for (const auto& pedido : pedidos) EXPECT_TRUE(pedido.params.isNull());
    EXPECT_EQ(almacen(), antes);
}

TEST_F(PantallaAjustesJuegoTest, TheBackKeyAndTheBackIconReturnToTheSettingsMenu) {
    abrirAjustes();
    backKey();
    advance(0.1);
    EXPECT_NE(showing<PantallaAjustes>(), nullptr);
    // Opened again because the back key has already left the screen.
    abrirAjustes();
    tapPicture("ico_volver.png");
    advance(0.1);
    EXPECT_NE(showing<PantallaAjustes>(), nullptr);
}

}  // namespace
}  // namespace torvi_test
