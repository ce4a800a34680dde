/*
 * Tests the login screen, which SetUp opens for each test together with pointers to its two boxes.
 * The usual path is to type name and password, touch "jugar", let time run and answer "login";
 * acceptance stores the account and opens the main screen. A refusal or a failed transfer is
 * posted again up to 20 times, each time from what the boxes hold at that moment, and only then is
 * an alert shown. The boxes are hidden while the alert is up and come back once it is closed.
 */
#include <string>

#include "accounts/EntornoCuentas.h"
#include "accounts/PantallaEntrada.h"
#include "accounts/PantallaLogin.h"
#include "accounts/PantallaRecuperarClave.h"
#include "core/store/BDLocal.h"
#include "lobby/PantallaPrincipal.h"
#include "platform/engine/ui/EditBox.h"

namespace torvi_test {
namespace {

// The id is quoted here and a bare number in the test without a mail; the first is checked to be
// stored as 31.
constexpr const char* kAceptado =
    R"({"correcto":"true","idUsuario":"31","nombre":"ana","mail":"ana@correo.es","token":"ficha-nueva-2"})";
constexpr const char* kRechazado = R"({"correcto":"false","mensaje":"Usuario o clave incorrectos"})";

class PantallaLoginTest : public EntornoCuentas {
protected:
    void SetUp() override {
        EntornoCuentas::SetUp();
        pantalla = open<PantallaLogin>(PantallaLogin::createScene());
        // A fatal failure in SetUp keeps the test body from running, so no test works on null
        // boxes.
        ASSERT_NE(pantalla, nullptr);
        nombre = pantalla->getCampoNombre();
        clave = pantalla->getCampoClave();
    }
    // This and the next helper are not opposites: with one box shown and the other hidden both are
    // false, so a half-done change fails whichever is expected.
    bool cajasVisibles() const { return nombre->isVisible() && clave->isVisible(); }
    bool cajasOcultas() const { return !nombre->isVisible() && !clave->isVisible(); }

    // These three belong to the screen opened in SetUp. Tests that open another login screen later
    // do not touch the boxes through them.
    PantallaLogin* pantalla = nullptr;
    engine::ui::EditBox* nombre = nullptr;
    engine::ui::EditBox* clave = nullptr;
};

TEST_F(PantallaLoginTest, ATypedLoginIsSentTrimmedAndTheAcceptedAccountOpensTheMainScreen) {
    // Planted so that the end of the test can show that a typed login leaves the social id alone.
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_ID_FB, "fb-antes");
    EXPECT_EQ(pantalla->getTag(), PantallaBase::TAG_PANTALLA);
    // The getters and the search by key must lead to the same boxes.
    EXPECT_EQ(nombre, campo("usuario"));
    EXPECT_EQ(clave, campo("clave"));
    escribir(nombre, "  ana ");
    escribir(clave, " s3creta ");
    saveShot();
    ASSERT_TRUE(pulsar("jugar"));
    advance(0.1);

    ASSERT_EQ(http().requests().size(), 1u);
    // Blanks are removed from both ends of the password as well as of the name: " s3creta " goes
    // out as "s3creta".
    EXPECT_EQ(http().last().body,
              std::string(R"({"nombre":"ana","pass":"s3creta","os":"android","accion":"login",)") + comunes() + "}");
    EXPECT_TRUE(pantalla->hayCargando);

    http().respondToAction("login", kAceptado);
    advance(0.1);
    EXPECT_NE(showing<PantallaPrincipal>(), nullptr);
    EXPECT_EQ(BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO), 31);
    EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO), "ana");
    EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_MAIL_USUARIO), "ana@correo.es");
    EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_TOKEN), "ficha-nueva-2");
    EXPECT_TRUE(BDLocal::getBoolForKey(BDLocal::BD_LOCAL_MOSTRAR_AMIGOS_BRELQUIST));
    // A login is no guest account and links no social id.
    EXPECT_EQ(BDLocal::getIntForKey(BDLocal::BD_LOCAL_SOY_INVITADO), -1);
    EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_ID_FB), "fb-antes");
}

TEST_F(PantallaLoginTest, AnAcceptedReplyWithoutMailStoresAnEmptyMail) {
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_MAIL_USUARIO, "viejo@correo.es");
    escribir(nombre, "ana");
    escribir(clave, "x");
    pulsar("jugar");
    advance(0.1);
    http().respondToAction("login", R"({"correcto":"true","idUsuario":31,"nombre":"ana"})");
    advance(0.1);
    EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_MAIL_USUARIO), "");
    // The reply has neither mail nor token, and both are stored as "". For the mail this also
    // removes the old address.
    EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_TOKEN), "");
}

TEST_F(PantallaLoginTest, AnEmptyFieldIsRefusedWithBothBoxesHiddenUntilTheAlertCloses) {
    struct Caso {
        const char* nombre;
        const char* clave;
    };
    // A field of blanks only is as empty as "", and one such field is enough to refuse the login.
    // Nothing is posted, so no indicator comes up.
    for (const Caso& caso : {Caso{"   ", "clave"}, Caso{"ana", ""}, Caso{"", ""}, Caso{"ana", "  "}}) {
        SCOPED_TRACE(std::string("name \"") + caso.nombre + "\", password \"" + caso.clave + "\"");
        nombre->setText(caso.nombre);
        clave->setText(caso.clave);
        pulsar("jugar");
        EXPECT_EQ(alerta(), T("error_campos"));
        EXPECT_TRUE(cajasOcultas());
        EXPECT_FALSE(pantalla->hayCargando);
        cerrarAlerta();
        EXPECT_EQ(alerta(), "");
        EXPECT_TRUE(cajasVisibles());
    }
    EXPECT_TRUE(http().requests().empty());
}

TEST_F(PantallaLoginTest, TheBackKeyClosesTheAlertAsItsButtonDoesAndAsksForTheBanner) {
    pulsar("jugar");
    ASSERT_EQ(alerta(), T("error_campos"));
    advance(0.4);
    saveShot();
    backKey();
    EXPECT_NE(javaSent("ponerVisibleBanner"), nullptr);
    // 0.15 s is still short of the 0.2 s the alert takes to go, and the further 0.1 s makes 0.25,
    // past it. Both the text and the hidden boxes must last until then.
    advance(0.15);
    EXPECT_EQ(alerta(), T("error_campos")) << "the alert goes 0.2 s after the key";
    EXPECT_TRUE(cajasOcultas());
    advance(0.1);
    EXPECT_EQ(alerta(), "");
    EXPECT_TRUE(cajasVisibles());
    EXPECT_NE(showing<PantallaLogin>(), nullptr) << "the key closed the alert and did not leave";
}

TEST_F(PantallaLoginTest, ARefusedLoginIsSentTwentyTimesMoreFromWhatTheBoxesHoldThenShown) {
    escribir(nombre, " ana ");
    escribir(clave, "mala");
    pulsar("jugar");
    advance(0.1);
    // The player may correct the name while the re-sends go on: each is made afresh.
    for (int i = 0; i < 5; ++i) {
        http().respondToAction("login", kRechazado);
        advance(0.05);
        EXPECT_TRUE(pantalla->hayCargando);
        EXPECT_EQ(alerta(), "");
    }
    // Changed after the sixth post has gone out: 1 first post + 5 re-sends. Posts 0 to 5 therefore
    // carry "ana", and the trimmed "bea" starts at index 6.
    nombre->setText("  bea");
    // 16 answers are the pending post and the 15 re-sends left; with the 5 refused before they
    // make 21.
    EXPECT_EQ(responderSiempre("login", kRechazado), 16);

    // An ASSERT, because the loop below indexes the requests up to 20 and must not run on a
    // shorter list.
    ASSERT_EQ(envios("login"), 21);
    for (int i = 0; i < 21; ++i)
        EXPECT_EQ(http().requests()[i].member("nombre"), i < 6 ? "ana" : "bea") << "post " << i;
    EXPECT_FALSE(pantalla->hayCargando);
    EXPECT_EQ(alerta(), "Usuario o clave incorrectos");
    EXPECT_TRUE(cajasOcultas());
    EXPECT_FALSE(alertaMuestra("alerta_sin_conexion.png"));
    cerrarAlerta();
    EXPECT_TRUE(cajasVisibles());
    // -1 means that the id was never written. The entry screen, which would have set it to 0, has
    // not been opened in this test.
    EXPECT_EQ(BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO), -1) << "the store is left untouched";

    // A new touch starts the count again.
    pulsar("jugar");
    advance(0.1);
    // The full 21 again: had the count gone on from before, the first refusal would have ended it.
    EXPECT_EQ(responderSiempre("login", kRechazado), 21);
}

TEST_F(PantallaLoginTest, NoConnectionAtAllEndsInTheConnectionLostAlert) {
    escribir(nombre, "ana");
    escribir(clave, "x");
    pulsar("jugar");
    advance(0.1);
    EXPECT_EQ(fallarSiempre("login"), 21);
    EXPECT_EQ(alerta(), T("ERROR_CONEXION"));
    // The picture comes with the connection error only; the refusal above, which shows the
    // server's text, has none.
    EXPECT_TRUE(alertaMuestra("alerta_sin_conexion.png"));
}

TEST_F(PantallaLoginTest, WhileTheLoginIsUnderWayTouchesAndTheBackKeyDoNothing) {
    escribir(nombre, "ana");
    escribir(clave, "x");
    pulsar("jugar");
    advance(0.1);
    ASSERT_TRUE(pantalla->hayCargando);
    // pulsar returns false when the touch is not taken, so these lines show that the buttons are
    // blocked and not merely without effect.
    EXPECT_FALSE(pulsar("jugar"));
    EXPECT_FALSE(pulsar("recupera"));
    EXPECT_FALSE(tapPicture("ico_volver.png"));
    backKey();
    advance(0.3);
    EXPECT_EQ(showing<PantallaLogin>(), pantalla);
    EXPECT_EQ(envios("login"), 1);
}

TEST_F(PantallaLoginTest, TheBoxesTakeAtMostTheirLengthAndThePasswordIsHidden) {
    // 17 letters are typed and 13 kept, and of the 60 for the password 50: what is beyond the
    // limit is cut off at the end.
    escribir(nombre, "abcdefghijklmnopq");
    escribir(clave, std::string(60, 'x'));
    EXPECT_EQ(nombre->getText(), "abcdefghijklm");
    EXPECT_EQ(clave->getText(), std::string(50, 'x'));
    EXPECT_EQ(clave->getInputFlag(), engine::ui::EditBox::InputFlag::PASSWORD);
    // The box still returns the real password through getText(); only the displayed text is
    // masked.
    EXPECT_EQ(clave->getDisplayedText().find('x'), std::string::npos);
}

TEST_F(PantallaLoginTest, EachWayOutLeadsToItsScreen) {
    tapPicture("ico_volver.png");
    advance(0.1);
    EXPECT_NE(showing<PantallaEntrada>(), nullptr);

    // Each way out leaves the login screen, so it is opened again before the next one is tried.
    open<PantallaLogin>(PantallaLogin::createScene());
    pulsar("recupera");
    advance(0.1);
    EXPECT_NE(showing<PantallaRecuperarClave>(), nullptr);

    open<PantallaLogin>(PantallaLogin::createScene());
    backKey();
    advance(0.1);
    EXPECT_NE(showing<PantallaEntrada>(), nullptr);
}

TEST_F(PantallaLoginTest, AReplyAfterTheScreenWasLeftReachesNothing) {
    escribir(nombre, "ana");
    escribir(clave, "x");
    pulsar("jugar");
    advance(0.1);
    // The scene is replaced directly because the back key and the icon do nothing while the
    // request is pending.
    engine::Director::getInstance().replaceScene(PantallaEntrada::createScene());
    advance(0.1);
    http().respondToAction("login", kAceptado);
    advance(0.1);
    EXPECT_NE(showing<PantallaEntrada>(), nullptr);
    // Had the reply been handled, the id would be 31 and the main screen would be showing.
    EXPECT_EQ(BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO), 0) << "only the entry screen's first-run value";
}

}  // namespace
}  // namespace torvi_test
