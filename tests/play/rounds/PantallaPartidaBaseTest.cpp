// The layout the screens between turns and rounds share, and the add-friend reply, on a small
// screen that draws only that layout.
#include <gtest/gtest.h>

#include "core/records/DatosPartida.h"
#include "core/store/BDLocal.h"
#include "core/util/ImagenFB.h"
#include "frame/Alertas.h"
#include "platform/engine/2d/Label.h"
#include "platform/engine/2d/Sprite.h"
#include "platform/engine/scene/Scene.h"
#include "play/rounds/EntornoPartida.h"
#include "play/rounds/PantallaPartidaBase.h"
#include "support/WidgetDriver.h"

namespace torvi_test {
namespace {

// A screen that draws the common layout for an optional record and can ask for a friend.
class PartidaPrueba : public PantallaPartidaBase {
public:
    // Runs PantallaBase::init() and then draws the layout itself, so only the shared pieces are
    // present. The record must be set before ponerDatosPartida(), because the chat button's
    // picture depends on it; null is accepted and means no turn-based game.
    static engine::Scene* createScene(DatosPartida* datos) {
        auto* pantalla = new PartidaPrueba();
        pantalla->PantallaBase::init();
        pantalla->datosPartida = datos;
        pantalla->ponerDatosPartida();
        pantalla->autorelease();
        engine::Scene* escena = engine::Scene::create();
        escena->addChild(pantalla);
        return escena;
    }
    using PantallaPartidaBase::mandarNuevoAmigo;
    // Left empty because no test here presses an alert's buttons; the alerts are only looked at.
    void onCancel() override {}
    void onConfirmar() override {}
    void onAceptarComodin() override {}
};

class PantallaPartidaBaseTest : public EntornoPartida {
protected:
    PartidaPrueba* abrir(DatosPartida* datos = nullptr) {
        return open<PartidaPrueba>(PartidaPrueba::createScene(datos));
    }
};

// One expected piece of the layout: its picture, its position inside the screen and its drawing
// order.
struct Pieza {
    const char* imagen;
    engine::Vec2 posicion;
    int z;
};

TEST_F(PantallaPartidaBaseTest, TheCommonLayoutStandsWhereTheScreensExpectIt) {
    // The toggle's picture follows the stored setting, so sound is switched on first to make
    // "sonido_on.png" the expected one.
    BDLocal::setTrueForKey(BDLocal::BD_LOCAL_SONIDO);
    PartidaPrueba* pantalla = abrir();
    const Pieza piezas[] = {
        {"fondo_partida.jpg", {240, 400}, 0}, {"cabecera.jpg", {240, 762}, 0},         {"ico_volver.png", {40, 762}, 1},
        {"sonido_on.png", {440, 762}, 10},    {"bt_juego_chat_off.png", {400, 27}, 1}, {"ico_fb_tab.png", {190, 27}, 1},
        {"ico_amigo.png", {80, 27}, 1},
    };
    for (const Pieza& pieza : piezas) {
        SCOPED_TRACE(pieza.imagen);
        engine::Node* nodo = findByPicture(pieza.imagen);
        // Stops the test here if a picture is absent, as the lines below dereference the node.
        ASSERT_NE(nodo, nullptr);
        // Being a direct child matters for the next check: a position is relative to the parent,
        // so the same numbers under another node would mean another place.
        EXPECT_EQ(nodo->getParent(), pantalla);
        EXPECT_EQ(nodo->getPosition(), pieza.posicion);
        EXPECT_EQ(nodo->getLocalZOrder(), pieza.z);
    }
    // The buttons are also reachable as members. Comparing pointers shows that each member is the
    // very node on display and not a second one.
    EXPECT_EQ(pantalla->btVolver.get(), findByPicture("ico_volver.png"));
    EXPECT_EQ(pantalla->btSonido.get(), findByPicture("sonido_on.png"));
    EXPECT_EQ(pantalla->btChat.get(), findByPicture("bt_juego_chat_off.png"));
    EXPECT_EQ(pantalla->btCompartir.get(), findByPicture("ico_fb_tab.png"));
    EXPECT_EQ(pantalla->btNuevoAmigo.get(), findByPicture("ico_amigo.png"));
    // The shared layout leaves the round words unset; filling them is up to the screens built on
    // it, so code working on the base alone must expect null here.
    for (const auto& palabra : pantalla->palabrasRonda) EXPECT_EQ(palabra.get(), nullptr);

    // "TOTAL" is the same word in every language; the player's caption is the text of "tu".
    engine::Label* total = findLabelByText("TOTAL");
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->getPosition(), engine::Vec2(240, 255));
    EXPECT_EQ(total->getDimensions(), engine::Size(240, 50));
    EXPECT_EQ(total->getSystemFontSize(), 35);
    EXPECT_EQ(total->getHorizontalAlignment(), engine::TextHAlignment::CENTER);
    EXPECT_TRUE(total->isShadowEnabled());
    EXPECT_EQ(total->getShadowOffset(), engine::Size(2, -2));
    engine::Label* tu = findLabelByText(texto("tu"));
    ASSERT_NE(tu, nullptr);
    EXPECT_EQ(tu->getPosition(), engine::Vec2(100, 590));
    // This caption has no fixed box, unlike "TOTAL" with its 240 by 50.
    EXPECT_FALSE(tu->hasBox());
    EXPECT_EQ(tu->getSystemFontName(), "RobotoCondensed-Regular.ttf");
    saveShot();
}

TEST_F(PantallaPartidaBaseTest, TheChatButtonLightsOnlyForATurnBasedGameWithUnreadMessages) {
    struct Caso {
        bool conRegistro;
        int chat;
        const char* imagen;
    };
    // Only the value 1 lights the button. The case with 2 guards against a plain non-zero test,
    // and the first case covers a screen opened without a record.
    for (const Caso& caso : {Caso{false, 0, "bt_juego_chat_off.png"}, Caso{true, 0, "bt_juego_chat_off.png"},
                             Caso{true, 1, "bt_juego_chat_on.png"}, Caso{true, 2, "bt_juego_chat_off.png"}}) {
        SCOPED_TRACE(caso.chat);
        Juego juego;
        juego.chat = caso.chat;
        DatosPartida* datos = juego.datos();
        PartidaPrueba* pantalla = abrir(caso.conRegistro ? datos : nullptr);
        EXPECT_TRUE(showsPicture(pantalla->btChat.get(), caso.imagen));
        // The test holds its own reference to the record and gives it up after the checks, also in
        // the first case, where the screen was never handed the record.
        datos->release();
    }
}

TEST_F(PantallaPartidaBaseTest, TheSoundToggleAndTheOwnAvatarFollowTheStore) {
    BDLocal::setFalseForKey(BDLocal::BD_LOCAL_SONIDO);
    abrir();
    EXPECT_NE(findByPicture("sonido_off.png"), nullptr);
    // No social id: the letter avatar of the stored name, without the frame, and no request.
    engine::Node* letra = findByPicture("avatar_a.png");
    ASSERT_NE(letra, nullptr);
    EXPECT_EQ(letra->getPosition(), engine::Vec2(100, 660));
    EXPECT_EQ(findByPicture("avatar_izda.png"), nullptr);
    // Starting from zero requests lets the later counts be read as totals: 1 after the photo, and
    // still 1 after the rejected id.
    EXPECT_TRUE(http().requests().empty());

    BDLocal::setStringForKey(BDLocal::BD_LOCAL_ID_FB, "1000042");
    // The screen is opened again after each change to the store, so that the avatar is built from
    // the new value.
    abrir();
    auto* foto = findOfType<ImagenFB>();
    ASSERT_NE(foto, nullptr);
    EXPECT_EQ(foto->getPosition(), engine::Vec2(100, 660));
    engine::Node* marco = findByPicture("avatar_izda.png");
    ASSERT_NE(marco, nullptr);
    EXPECT_EQ(marco->getPosition(), engine::Vec2(100, 660));
    ASSERT_EQ(http().requests().size(), 1u);
    // The stored id becomes a path segment of the picture address, and the requested size is 100
    // by 100.
    EXPECT_EQ(http().last().url, Alertas::URL_FOTOS_SOCIAL.get() + "/1000042/picture?type=square&width=100&height=100");

    // An id that could reshape the address shows the letter avatar instead.
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_ID_FB, "../x?y");
    abrir();
    EXPECT_EQ(findOfType<ImagenFB>(), nullptr);
    EXPECT_NE(findByPicture("avatar_a.png"), nullptr);
    // Still the single request of the valid id: the rejected one was stopped before anything was
    // sent.
    EXPECT_EQ(http().requests().size(), 1u);
}

// The add-friend reply, whatever it is, shows one alert and sends nothing more.
TEST_F(PantallaPartidaBaseTest, TheAddFriendReplyShowsOneAlert) {
    struct Caso {
        const char* nombre;
        const char* cuerpo;  // null: the transfer fails
        std::string texto;
        const char* imagen;  // the alert's picture, or null for none
    };
    const Caso casos[] = {
        {"accepted", R"({"correcto":"true"})", texto("amigo_añadido_correctamente"), "alerta_nuevo_amigo.png"},
        {"refused", R"({"correcto":"false","mensaje":"ya_amigo"})", texto("ya_amigo"), nullptr},
        {"no reply", nullptr, texto("ERROR_CONEXION"), "alerta_sin_conexion.png"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        PartidaPrueba* pantalla = abrir();
        // Requests add up over the three cases, so each case counts from its own starting point.
        const std::size_t antes = http().requests().size();
        pantalla->mandarNuevoAmigo(9);
        EXPECT_TRUE(pantalla->hayCargando);
        ASSERT_EQ(http().requests().size(), antes + 1);
        // Compares whole lists, so the order of the members counts as well as their names.
        EXPECT_EQ(miembros(http().last().body),
                  (std::vector<std::string>{"idUsuario", "idNuevoAmigo", "accion", "version", "deviceID", "token"}));
        EXPECT_EQ(http().last().member("idNuevoAmigo"), "9");
        EXPECT_EQ(http().last().member("idUsuario"), "7");
        // A null body takes the failed-transfer path, which ends in the connection error text
        // instead of a message from the server.
        if (caso.cuerpo) {
            http().respondToAction("nuevo_amigo", caso.cuerpo);
        } else {
            http().failAction("nuevo_amigo");
        }
        advance(0.5);
        EXPECT_FALSE(pantalla->hayCargando);
        EXPECT_TRUE(pantalla->hayAlertaEnPantalla());
        EXPECT_NE(findLabelByText(caso.texto), nullptr);
        // Both pictures are looked for in each case, so a wrong extra one is caught too.
        // "accepted" expects the first and not the second; "refused" expects neither.
        for (const char* imagen : {"alerta_nuevo_amigo.png", "alerta_sin_conexion.png"}) {
            const bool esperada = caso.imagen && std::string(caso.imagen) == imagen;
            EXPECT_EQ(findByPicture(imagen) != nullptr, esperada) << imagen;
        }
        // Half a minute more gives a delayed retry time to show up in the count.
        advance(30);
        EXPECT_EQ(http().requests().size(), antes + 1) << "nothing is sent again";
    }
}

}  // namespace
}  // namespace torvi_test
