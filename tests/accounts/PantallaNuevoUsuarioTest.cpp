/*
 * Drives the sign-up form through its edit boxes and its "jugar" button, then checks the posted
 * body, the alerts and what is left in the local store. The fixture opens the screen before each
 * test and keeps its four boxes in one vector, and the checks pick them by index. The tests play
 * the server themselves: they answer or fail the action crear_usuario_sin_correo and advance the
 * frames so that the screen can react.
 */
#include <string>

#include "accounts/EntornoCuentas.h"
#include "accounts/PantallaEntrada.h"
#include "accounts/PantallaNuevoUsuario.h"
#include "core/store/BDLocal.h"
#include "lobby/PantallaPrincipal.h"
#include "platform/engine/ui/EditBox.h"

namespace torvi_test {
namespace {

// correcto is the text "true", not a JSON boolean. The sign-up test looks for this id and token in
// BDLocal, so a change here needs the same change there.
constexpr const char* kAceptado = R"({"correcto":"true","idUsuario":44,"token":"ficha-nueva-3"})";

class PantallaNuevoUsuarioTest : public EntornoCuentas {
protected:
    // The ASSERT ends the set-up on a null screen, because the next statement calls its getters.
    void SetUp() override {
        EntornoCuentas::SetUp();
        pantalla = open<PantallaNuevoUsuario>(PantallaNuevoUsuario::createScene());
        ASSERT_NE(pantalla, nullptr);
        // The order is name, password, repetition, mail; rellenar and the index checks in the
        // tests depend on it.
        cajas = {pantalla->getCampoNombre(), pantalla->getCampoClave(), pantalla->getCampoRepetir(),
                 pantalla->getCampoMail()};
    }
    void rellenar(const std::string& nombre, const std::string& clave, const std::string& repetida,
                  const std::string& mail) {
        escribir(cajas[0], nombre);
        escribir(cajas[1], clave);
        escribir(cajas[2], repetida);
        escribir(cajas[3], mail);
    }
    // Returns a count so that a test can tell all hidden (0) from all shown (4); a half-restored
    // form, say 3, fails both checks.
    int visibles() const {
        int cuenta = 0;
        for (auto* caja : cajas) cuenta += caja->isVisible() ? 1 : 0;
        return cuenta;
    }

    // This pointer and the boxes belong to the screen opened in SetUp. They are not renewed when a
    // test opens another screen, so they must not be used after leaving it.
    PantallaNuevoUsuario* pantalla = nullptr;
    std::vector<engine::ui::EditBox*> cajas;
};

TEST_F(PantallaNuevoUsuarioTest, TheNewAccountIsSentWithTheMailAsTypedAndStoredTrimmed) {
    EXPECT_EQ(pantalla->getTag(), PantallaBase::TAG_PANTALLA);
    EXPECT_NE(javaSent("quitarPublicidad"), nullptr) << "the sign-up takes the banner away";
    EXPECT_EQ(cajas[0], campo("usuario"));
    EXPECT_EQ(cajas[2], campo("clave_repetir"));
    EXPECT_EQ(cajas[3], campo("correo_desc_mail"));
    EXPECT_EQ(cajas[3]->getInputMode(), engine::ui::EditBox::InputMode::EMAIL_ADDRESS);
    // The stray blanks show which fields are trimmed. " eva " is posted as "eva" and "clave1 "
    // still matches "clave1", while the mail is posted with its blanks and loses them only in the
    // stored copy.
    rellenar(" eva ", "clave1", "clave1 ", " eva@correo.es ");
    saveShot();
    pulsar("jugar");
    advance(0.1);

    // Must stop the test on a wrong count, since last() is read next.
    ASSERT_EQ(http().requests().size(), 1u);
    // The whole body is compared as text, so the order of the members counts too; comunes()
    // supplies the members that close it.
    EXPECT_EQ(http().last().body,
              std::string(R"({"nombre":"eva","pass":"clave1","mail":" eva@correo.es ","os":"android",)") +
                  R"("accion":"crear_usuario_sin_correo",)" + comunes() + "}");
    http().respondToAction("crear_usuario_sin_correo", kAceptado);
    advance(0.1);
    EXPECT_NE(showing<PantallaPrincipal>(), nullptr);
    EXPECT_EQ(BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO), 44);
    EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO), "eva");
    EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_MAIL_USUARIO), "eva@correo.es");
    EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_TOKEN), "ficha-nueva-3");
    // Reading a key that has no value gives -1 here, so -1 stands for a key the sign-up left
    // alone.
    EXPECT_EQ(BDLocal::getIntForKey(BDLocal::BD_LOCAL_SOY_INVITADO), -1) << "never written";
    EXPECT_EQ(BDLocal::getIntForKey(BDLocal::BD_LOCAL_MOSTRAR_AMIGOS_BRELQUIST), -1) << "never written";
}

// The checks run as blank field, name length, then differing passwords. Rows with two faults prove
// the order: "ab" with "clave" and "otra" is both short and mismatched, and the length alert wins.
TEST_F(PantallaNuevoUsuarioTest, TheChecksRunInTheirOrderAndSendNothingWhenOneFails) {
    struct Caso {
        const char* nombre;
        const char* clave;
        const char* repetida;
        const char* fallo;  // null: accepted and sent
    };
    // Lengths and passwords are judged after trimming: " ab " is refused although it holds four
    // characters, and " clave" equals "clave  ". The comparison keeps case, so "Clave" and "clave"
    // differ.
    const Caso casos[] = {
        {"ab", "clave", "", "error_campos"},  // an empty repetition comes before the short name
        {"   ", "clave", "clave", "error_campos"},
        {"eva", " ", "clave", "error_campos"},
        {"ab", "clave", "clave", "error_usuario_corto_largo"},
        {" ab ", "clave", "clave", "error_usuario_corto_largo"},
        {"ab", "clave", "otra", "error_usuario_corto_largo"},
        {"eva", "Clave", "clave", "pass_distintas"},
        {"ñú", "clave", "clave", nullptr},  // two letters, four bytes
        {"eva", " clave", "clave  ", nullptr},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.nombre) + " / " + caso.clave + " / " + caso.repetida);
        // Requests pile up over the rows, so each row compares with the count it started from.
        const std::size_t antes = http().requests().size();
        cajas[0]->setText(caso.nombre);
        cajas[1]->setText(caso.clave);
        cajas[2]->setText(caso.repetida);
        cajas[3]->setText("");
        pulsar("jugar");
        if (caso.fallo) {
            EXPECT_EQ(alerta(), T(caso.fallo));
            // The boxes are hidden while an alert is up and come back when it is closed.
            EXPECT_EQ(visibles(), 0);
            EXPECT_EQ(http().requests().size(), antes);
            cerrarAlerta();
            EXPECT_EQ(visibles(), 4);
            EXPECT_EQ(cajas[0]->getText(), caso.nombre) << "the typed texts stay";
        } else {
            EXPECT_EQ(alerta(), "");
            ASSERT_EQ(http().requests().size(), antes + 1);
            EXPECT_EQ(http().last().member("mail"), "") << "an empty mail is accepted";
            // A refusal keeps the form open for the next row, where an acceptance would lead to
            // the main screen. It has to be repeated because a refused sign-up is posted again.
            responderSiempre("crear_usuario_sin_correo", R"({"correcto":"false","mensaje":"x"})");
            cerrarAlerta();
        }
    }
}

// The 21 answers are the first post plus its twenty resends; only after the last one does the
// loading state end and the server's message appear.
TEST_F(PantallaNuevoUsuarioTest, ARefusalIsSentTwentyTimesMoreThenItsMessageIsShown) {
    rellenar("eva", "clave", "clave", "");
    pulsar("jugar");
    advance(0.1);
    EXPECT_EQ(responderSiempre("crear_usuario_sin_correo", R"({"correcto":"false","mensaje":"Ese nombre ya existe"})"),
              21);
    EXPECT_FALSE(pantalla->hayCargando);
    EXPECT_EQ(alerta(), "Ese nombre ya existe");
    EXPECT_EQ(visibles(), 0);
    cerrarAlerta();
    EXPECT_EQ(visibles(), 4);
    EXPECT_EQ(BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO), -1);
}

TEST_F(PantallaNuevoUsuarioTest, AFailedTransferIsSentAgainAndASuccessAfterItStillSignsUp) {
    rellenar("eva", "clave", "clave", "e@x.es");
    pulsar("jugar");
    advance(0.1);
    // Each round needs a new pending request to fail, so the loop itself proves the resend. Three
    // failures and the final success make the 4 posts counted below.
    for (int i = 0; i < 3; ++i) {
        http().failAction("crear_usuario_sin_correo");
        advance(0.05);
        EXPECT_TRUE(pantalla->hayCargando);
    }
    http().respondToAction("crear_usuario_sin_correo", kAceptado);
    advance(0.1);
    EXPECT_EQ(envios("crear_usuario_sin_correo"), 4);
    EXPECT_NE(showing<PantallaPrincipal>(), nullptr);
}

TEST_F(PantallaNuevoUsuarioTest, TheBackIconAndTheBackKeyReturnToTheEntryScreen) {
    tapPicture("ico_volver.png");
    advance(0.1);
    EXPECT_NE(showing<PantallaEntrada>(), nullptr);
    // The icon has already left the form, so it is opened anew for the back key.
    open<PantallaNuevoUsuario>(PantallaNuevoUsuario::createScene());
    backKey();
    advance(0.1);
    EXPECT_NE(showing<PantallaEntrada>(), nullptr);
}

}  // namespace
}  // namespace torvi_test
