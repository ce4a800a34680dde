/*
 * Checks the password recovery form: what it posts, which alert follows each outcome, and where
 * its two ways back lead. The fixture opens the screen and keeps its two boxes, whose visibility
 * shows whether an alert is covering the form. Unlike a sign-up, a recovery is posted once and its
 * outcome is shown at once, and a success neither leaves the screen nor changes the store.
 */
#include <string>

#include "accounts/EntornoCuentas.h"
#include "accounts/PantallaEntrada.h"
#include "accounts/PantallaLogin.h"
#include "accounts/PantallaRecuperarClave.h"
#include "core/store/BDLocal.h"
#include "platform/engine/ui/EditBox.h"

namespace torvi_test {
namespace {

constexpr const char* kAccion = "recuperar_contrasena_con_correo";

class PantallaRecuperarClaveTest : public EntornoCuentas {
protected:
    void SetUp() override {
        EntornoCuentas::SetUp();
        pantalla = open<PantallaRecuperarClave>(PantallaRecuperarClave::createScene());
        ASSERT_NE(pantalla, nullptr);
        nombre = pantalla->getCampoNombre();
        mail = pantalla->getCampoMail();
    }
    // Not the opposite of cajasVisibles: with just one box showing both are false, so a form
    // restored by half fails either check.
    bool cajasOcultas() const { return !nombre->isVisible() && !mail->isVisible(); }
    bool cajasVisibles() const { return nombre->isVisible() && mail->isVisible(); }

    PantallaRecuperarClave* pantalla = nullptr;
    engine::ui::EditBox* nombre = nullptr;
    engine::ui::EditBox* mail = nullptr;
};

TEST_F(PantallaRecuperarClaveTest, TheRequestCarriesNoOsAndASuccessIsToldWithoutLeavingOrStoring) {
    EXPECT_NE(pantalla->getTag(), PantallaBase::TAG_PANTALLA) << "the recovery screen carries no screen tag";
    EXPECT_EQ(nombre, campo("usuario"));
    EXPECT_EQ(mail, campo("correo_desc_mail_rec"));
    escribir(nombre, " ana ");
    // The text has no @ and is still posted, so the form does not check the shape of the mail; the
    // blanks around it are removed.
    escribir(mail, "  no-es-un-correo ");
    pulsar("aceptar");
    advance(0.1);
    ASSERT_EQ(http().requests().size(), 1u);
    EXPECT_EQ(http().last().body, std::string(R"({"nombre":"ana","mail":"no-es-un-correo",)") +
                                      R"("accion":"recuperar_contrasena_con_correo",)" + comunes() + "}");

    // Taken after the post and before the reply, so the later comparison covers just what the
    // reply causes.
    const std::string guardado = almacen();
    http().respondToAction(kAccion, R"({"correcto":"true"})");
    advance(0.1);
    EXPECT_FALSE(pantalla->hayCargando);
    EXPECT_EQ(alerta(), T("texto_recuperar_pass"));
    EXPECT_TRUE(cajasOcultas());
    cerrarAlerta();
    EXPECT_TRUE(cajasVisibles());
    EXPECT_EQ(nombre->getText(), " ana ") << "the typed texts come back";
    // Compares the pointer, not only the type: the same screen has to stay, not a new one of its
    // kind.
    EXPECT_EQ(showing<PantallaRecuperarClave>(), pantalla);
    EXPECT_EQ(almacen(), guardado) << "nothing is stored";
}

// One row is a reply that refuses, the other a transfer that fails. The first shows the server's
// message, the second the general connection text together with its picture.
TEST_F(PantallaRecuperarClaveTest, ARefusalOrAFailedTransferIsShownAtOnceWithoutAResend) {
    struct Caso {
        bool transferencia;
        const char* mensaje;
    };
    // The failed transfer has no server message; its null selects the ERROR_CONEXION text in the
    // check below.
    for (const Caso& caso : {Caso{false, "No hay ninguna cuenta con ese correo"}, Caso{true, nullptr}}) {
        // The requests of the first row are still in the list, so the second expects two in total,
        // one more than antes.
        const std::size_t antes = http().requests().size();
        nombre->setText("ana");
        mail->setText("a@b.es");
        pulsar("aceptar");
        advance(0.1);
        if (caso.transferencia) {
            http().failAction(kAccion);
        } else {
            http().respondToAction(kAccion, std::string(R"({"correcto":"false","mensaje":")") + caso.mensaje + "\"}");
        }
        advance(0.1);
        EXPECT_EQ(http().requests().size(), antes + 1) << "one post only";
        EXPECT_EQ(alerta(), caso.mensaje ? caso.mensaje : T("ERROR_CONEXION"));
        EXPECT_EQ(alertaMuestra("alerta_sin_conexion.png"), caso.transferencia);
        EXPECT_TRUE(cajasOcultas());
        cerrarAlerta();
        EXPECT_TRUE(cajasVisibles());
    }
}

TEST_F(PantallaRecuperarClaveTest, ABlankFieldIsRefusedAndNothingIsSent) {
    // Covers both ways of being blank, spaces alone and no text at all, once in each box.
    for (auto [n, m] : {std::pair{"ana", "   "}, std::pair{"", "a@b.es"}}) {
        nombre->setText(n);
        mail->setText(m);
        pulsar("aceptar");
        EXPECT_EQ(alerta(), T("error_campos"));
        EXPECT_TRUE(cajasOcultas());
        cerrarAlerta();
    }
    // Checked after both rows, so a post from either would show up here.
    EXPECT_TRUE(http().requests().empty());
}

// The two ways back differ on this screen: the icon goes to the login, the key to the entry
// screen.
TEST_F(PantallaRecuperarClaveTest, TheBackIconLeadsToTheLoginAndTheBackKeyToTheEntry) {
    tapPicture("ico_volver.png");
    advance(0.1);
    EXPECT_NE(showing<PantallaLogin>(), nullptr);
    open<PantallaRecuperarClave>(PantallaRecuperarClave::createScene());
    backKey();
    advance(0.1);
    EXPECT_NE(showing<PantallaEntrada>(), nullptr);
}

}  // namespace
}  // namespace torvi_test
