/*
 * Drives the account settings screen with taps, box texts and prepared server replies, then checks
 * the request bodies, the stored values and the message popup. Each test first calls abrirAjustes,
 * which stores the guest flag, builds the screen and sets the pointer the other helpers read, so
 * none of them may run before it. The usual path is to fill the boxes, tap a green button, let
 * time run, answer the request by its action name, let time run again and read the popup. While
 * that popup is up the text boxes are hidden and further messages are ignored, so a test closes it
 * before going on.
 */
#include <string>
#include <vector>

#include "accounts/EntornoCuentas.h"
#include "accounts/PantallaAjustes.h"
#include "accounts/PantallaAjustesUsuario.h"
#include "core/store/BDLocal.h"
#include "platform/engine/2d/Label.h"
#include "platform/engine/scene/LayerColor.h"
#include "platform/engine/ui/EditBox.h"

namespace torvi_test {
namespace {

// Two forms post this action: the name and mail form of a registered player and the guest form.
// Their bodies differ, so a test tells them apart by members such as "mail" or "invitado", not by
// the action.
constexpr const char* kNombreUsuario = "modificar_nombreusuario_con_clave";
constexpr const char* kCambioClave = "modificar_clave_con_clave";
// The reply carries nothing but the flag, so any name or mail found in the store afterwards must
// come from what the screen sent.
constexpr const char* kAceptado = R"({"correcto":"true"})";

class PantallaAjustesUsuarioTest : public EntornoCuentas {
protected:
    void SetUp() override {
        EntornoCuentas::SetUp();
        // This account reappears in the expected bodies: 7 goes out as "idUsuario", and "ana" as
        // the old name beside "nombreNuevo". A change here must be carried over to those strings.
        BDLocal::setIntForKey(BDLocal::BD_LOCAL_ID_USUARIO, 7);
        BDLocal::setStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO, "ana");
        BDLocal::setStringForKey(BDLocal::BD_LOCAL_MAIL_USUARIO, "ana@correo.es");
    }
    // The guest flag is written before the scene is created because the layout follows it: set,
    // the screen has three boxes and one button; clear, six boxes and two buttons.
    PantallaAjustesUsuario* abrirAjustes(bool invitado) {
        if (invitado) {
            BDLocal::setTrueForKey(BDLocal::BD_LOCAL_SOY_INVITADO);
        } else {
            BDLocal::setFalseForKey(BDLocal::BD_LOCAL_SOY_INVITADO);
        }
        pantalla = open<PantallaAjustesUsuario>(PantallaAjustesUsuario::createScene());
        return pantalla;
    }
    // A getter returns null for a box the current form lacks, as the mail box of the guest form,
    // and such boxes are dropped, so the size tells the forms apart: 6 or 3. The list is built
    // anew at each call because closing the guest confirmation replaces the form and its boxes.
    std::vector<engine::ui::EditBox*> cajas() const {
        std::vector<engine::ui::EditBox*> todas;
        for (auto* caja : {pantalla->getCampoNombre(), pantalla->getCampoClaveNueva(), pantalla->getCampoRepetir(),
                           pantalla->getCampoMail(), pantalla->getCampoClave(), pantalla->getCampoClaveAnterior()})
            if (caja) todas.push_back(caja);
        return todas;
    }
    // Counts across the whole form, so 0 proves that the popup hid each box and 6 that each came
    // back; a single box left behind would give 1 or 5.
    int cajasVisibles() const {
        int visibles = 0;
        for (auto* caja : cajas()) visibles += caja->isVisible() ? 1 : 0;
        return visibles;
    }
    // The green buttons of the layout, top to bottom.
    std::vector<engine::Node*> botones() const { return findAllByPicture("bt_verde.png", pantalla); }
    // The text of the own message popup, "" when it is down.
    std::string mensaje() const {
        engine::LayerColor* fondo = pantalla->getFondoMensaje();
        if (!fondo) return "";
        // A label without a box is passed over, so the first boxed one counts as the message. If
        // none has a box the result is "", the same as with no popup.
        for (auto* etiqueta : findAllOfType<engine::Label>(fondo))
            if (etiqueta->hasBox()) return etiqueta->getString();
        return "";
    }
    // False also when no popup is up, so the tests pair it with a check of mensaje() to show that
    // a message without the picture is really there.
    bool mensajeConAviso() const {
        return pantalla->getFondoMensaje() && findByPicture("caution_ico.png", pantalla->getFondoMensaje());
    }
    void cerrarMensaje() {
        // A failed ASSERT leaves only this helper and not the calling test, but it does keep the
        // search below from running on a null popup.
        ASSERT_NE(pantalla->getFondoMensaje(), nullptr);
        // The search starts at the popup because the form's own buttons use the same picture.
        tap(findByPicture("bt_verde.png", pantalla->getFondoMensaje()));
    }

    // Set only by abrirAjustes. A screen opened in another way, as at the end of the back key
    // test, is not the one this points to.
    PantallaAjustesUsuario* pantalla = nullptr;
};

TEST_F(PantallaAjustesUsuarioTest, TheRegisteredLayoutShowsTheStoredAccountInTwoForms) {
    ASSERT_NE(abrirAjustes(false), nullptr);
    EXPECT_FALSE(pantalla->esFormularioInvitado());
    // Unlike the entry and login screens, this one does not carry the common screen tag.
    EXPECT_NE(pantalla->getTag(), PantallaBase::TAG_PANTALLA);
    EXPECT_EQ(cajas().size(), 6u);
    EXPECT_EQ(pantalla->getCampoNombre()->getText(), "ana");
    EXPECT_EQ(pantalla->getCampoMail()->getText(), "ana@correo.es");
    EXPECT_EQ(pantalla->getCampoMail()->getPlaceHolder(), PantallaAjustesUsuario::EJEMPLO_MAIL);
    EXPECT_EQ(pantalla->getCampoNombre()->getMaxLength(), 13);
    EXPECT_EQ(pantalla->getCampoClave()->getInputFlag(), engine::ui::EditBox::InputFlag::PASSWORD);
    EXPECT_EQ(botones().size(), 2u);
    EXPECT_NE(findLabelByText(T("cambiar_pass")), nullptr);
    saveShot();
}

TEST_F(PantallaAjustesUsuarioTest, TheNameAndMailFormSendsItsMembersAccionFirstAndStoresWhatItSent) {
    abrirAjustes(false);
    escribir(pantalla->getCampoNombre(), "  bea");  // after the stored "ana"
    // setText replaces what the typing left in the box, so the name sent is the trimmed form of "
    // bea " alone.
    pantalla->getCampoNombre()->setText("  bea ");
    pantalla->getCampoMail()->setText(" bea@correo.es ");
    escribir(pantalla->getCampoClave(), "s3creta");
    // Buttons are picked by position: 0 belongs to the name and mail form, 1 to the password form.
    // Moving a button in the layout would make these indexes press the wrong one.
    tap(botones()[0]);
    advance(0.1);
    ASSERT_EQ(http().requests().size(), 1u);
    // The whole body is compared as text, so the order of the members and their types count too:
    // the id is a bare number, the rest quoted. "nombre" is the stored name and "nombreNuevo" the
    // trimmed box.
    EXPECT_EQ(http().last().body, std::string(R"({"accion":"modificar_nombreusuario_con_clave","idUsuario":7,)") +
                                      R"("nombre":"ana","nombreNuevo":"bea","pass":"s3creta","mail":"bea@correo.es",)" +
                                      comunes() + "}");
    EXPECT_TRUE(pantalla->hayCargando);

    http().respondToAction(kNombreUsuario, kAceptado);
    advance(0.1);
    EXPECT_FALSE(pantalla->hayCargando);
    EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO), "bea");
    EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_MAIL_USUARIO), "bea@correo.es");
    EXPECT_EQ(mensaje(), T("MAIL_CAMBIADO"));
    EXPECT_FALSE(mensajeConAviso()) << "a success carries no caution picture";
    EXPECT_EQ(cajasVisibles(), 0);
    saveShot("mensaje");
    cerrarMensaje();
    EXPECT_EQ(mensaje(), "");
    EXPECT_FALSE(pantalla->hayPopupAjustesError);
    EXPECT_EQ(cajasVisibles(), 6);
    EXPECT_EQ(pantalla->getCampoNombre()->getText(), "  bea ") << "the boxes keep their texts";
}

// Here "nombre" is taken from the name box, "editado", and not from the store, which still holds
// "ana". The repetition is only compared: "nueva1" and "nueva1 " are equal once trimmed, and the
// body has no member for it.
TEST_F(PantallaAjustesUsuarioTest, ThePasswordFormSendsTheNameBoxAsItReadsNowAndTheRepetition) {
    abrirAjustes(false);
    pantalla->getCampoNombre()->setText("editado");  // edited, never sent with its own button
    escribir(pantalla->getCampoClaveAnterior(), " vieja ");
    escribir(pantalla->getCampoClaveNueva(), "nueva1");
    escribir(pantalla->getCampoRepetir(), "nueva1 ");
    tap(botones()[1]);
    advance(0.1);
    ASSERT_EQ(http().requests().size(), 1u);
    EXPECT_EQ(http().last().body, std::string(R"({"accion":"modificar_clave_con_clave","idUsuario":7,)") +
                                      R"("nombre":"editado","pass":"vieja","passNuevo":"nueva1",)" + comunes() + "}");
    http().respondToAction(kCambioClave, kAceptado);
    advance(0.1);
    EXPECT_EQ(mensaje(), T("CLAVE_CAMBIADA"));
    EXPECT_FALSE(mensajeConAviso());
    EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO), "ana") << "nothing is stored";
}

TEST_F(PantallaAjustesUsuarioTest, EachFailedCheckShowsItsErrorAndSendsNothing) {
    struct Caso {
        const char* nombre;
        const char* mail;
        const char* clave;
        const char* fallo;
    };
    // The rows also fix the order of the checks. Three blanks trim to an empty name and give the
    // empty-field error, not the length one, while " ab " trims to two bytes and is too short. The
    // refused mails start with a digit, have no dot after the "@", have their dot only before it,
    // or end at the dot.
    const Caso usuario[] = {
        {"ab", "a@b.es", "x", "error_usuario_corto_largo"},
        {" ab ", "a@b.es", "x", "error_usuario_corto_largo"},
        {"   ", "a@b.es", "x", "error_campos"},
        {"ana", "1a@b.es", "", "error_campos"},  // the empty password comes before the mail
        {"ana", "1a@b.es", "x", "ERROR_LOCAL_MAIL"},
        {"ana", "a@bes", "x", "ERROR_LOCAL_MAIL"},
        {"ana", "a.b@es", "x", "ERROR_LOCAL_MAIL"},
        {"ana", "a@b.", "x", "ERROR_LOCAL_MAIL"},
    };
    abrirAjustes(false);
    for (const Caso& caso : usuario) {
        SCOPED_TRACE(std::string(caso.nombre) + " / " + caso.mail + " / " + caso.clave);
        pantalla->getCampoNombre()->setText(caso.nombre);
        pantalla->getCampoMail()->setText(caso.mail);
        pantalla->getCampoClave()->setText(caso.clave);
        tap(botones()[0]);
        // The error is read straight after the tap, with no time run in between, because the
        // checks happen within the touch itself.
        EXPECT_EQ(mensaje(), T(caso.fallo));
        EXPECT_TRUE(mensajeConAviso());
        EXPECT_EQ(cajasVisibles(), 0);
        // The loop variable is a reference, so its address equals that of the first element in the
        // first round only, and one picture is taken for the table.
        if (&caso == &usuario[0]) saveShot("error");
        // All rows share one screen. Left open, this popup would block the next row's message and
        // keep the boxes hidden.
        cerrarMensaje();
    }
    // The struct is reused with other meanings: nombre holds the old password, mail the new one
    // and clave its repetition. A single blank counts as empty, and "nueva" against "Nueva" shows
    // that the comparison respects case.
    const Caso clave[] = {
        {"", "nueva", "nueva", "ERROR_LOCAL_CAMBIAR_AJUSTES_USU"},
        {"vieja", " ", "nueva", "ERROR_LOCAL_CAMBIAR_AJUSTES_USU"},
        {"vieja", "nueva", "Nueva", "ERROR_LOCAL_CLAVES_DISTINTAS"},
    };
    for (const Caso& caso : clave) {
        SCOPED_TRACE(std::string(caso.nombre) + " / " + caso.mail + " / " + caso.clave);
        pantalla->getCampoClaveAnterior()->setText(caso.nombre);
        pantalla->getCampoClaveNueva()->setText(caso.mail);
        pantalla->getCampoRepetir()->setText(caso.clave);
        tap(botones()[1]);
        EXPECT_EQ(mensaje(), T(caso.fallo));
        EXPECT_TRUE(mensajeConAviso());
        cerrarMensaje();
    }
    EXPECT_TRUE(http().requests().empty());
}

// The accepting side of the limits above: "eva" has three bytes where "ab" with two was refused, a
// one-letter password is enough, and blanks around the mail are removed before it is checked and
// sent.
TEST_F(PantallaAjustesUsuarioTest, ThreeBytesAndAValidMailWithBlanksPass) {
    abrirAjustes(false);
    pantalla->getCampoNombre()->setText("eva");
    pantalla->getCampoMail()->setText("  e@x.es  ");
    pantalla->getCampoClave()->setText("x");
    tap(botones()[0]);
    advance(0.1);
    EXPECT_EQ(mensaje(), "");
    ASSERT_EQ(http().requests().size(), 1u);
    EXPECT_EQ(http().last().member("mail"), "e@x.es");
}

TEST_F(PantallaAjustesUsuarioTest, ARefusalIsShownWithTheCautionPictureAndIsNotSentAgain) {
    abrirAjustes(false);
    pantalla->getCampoClave()->setText("mala");
    tap(botones()[0]);
    advance(0.1);
    // The server's own text is shown as it comes, whereas the failed transfer further down has no
    // such text and shows the looked-up connection error.
    http().respondToAction(kNombreUsuario, R"({"correcto":"false","mensaje":"La contraseña no es correcta"})");
    advance(0.1);
    EXPECT_FALSE(pantalla->hayCargando);
    EXPECT_EQ(mensaje(), "La contraseña no es correcta");
    EXPECT_TRUE(mensajeConAviso());
    EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO), "ana");

    // A second message while the popup is up is not shown.
    pantalla->mostrarAlertaAjustesError("CLAVE_CAMBIADA", false);
    EXPECT_EQ(mensaje(), "La contraseña no es correcta");
    cerrarMensaje();

    // Closing the popup left "mala" in its box, so the second touch passes the checks without
    // typing anything again.
    tap(botones()[0]);
    advance(0.1);
    http().failAction(kNombreUsuario);
    advance(0.1);
    EXPECT_EQ(mensaje(), T("ERROR_CONEXION"));
    // Two touches, two posts: neither the refusal nor the failed transfer starts a re-send, unlike
    // the login screen, which posts up to 21 times.
    EXPECT_EQ(envios(kNombreUsuario), 2) << "one post per touch";
}

TEST_F(PantallaAjustesUsuarioTest, AGuestBecomesANamedPlayerAndThenSeesTheRegisteredLayout) {
    ASSERT_NE(abrirAjustes(true), nullptr);
    EXPECT_TRUE(pantalla->esFormularioInvitado());
    EXPECT_EQ(cajas().size(), 3u);
    EXPECT_EQ(pantalla->getCampoMail(), nullptr);
    EXPECT_EQ(botones().size(), 1u);
    EXPECT_NE(findLabelByText(T("texto_cambiar_usuario")), nullptr);
    saveShot("invitado");

    // The guest form has no length rule: two letters pass.
    pantalla->getCampoNombre()->setText(" ab ");
    escribir(pantalla->getCampoClaveNueva(), "clave9");
    escribir(pantalla->getCampoRepetir(), " clave9");
    tap(botones()[0]);
    advance(0.1);
    ASSERT_EQ(http().requests().size(), 1u);
    // A guest sends the new password without an old one and without a mail, and "invitado":1 marks
    // the request. "nombre" is still the stored "ana", and the name box goes out trimmed as
    // "nombreNuevo".
    EXPECT_EQ(http().last().body,
              std::string(R"({"accion":"modificar_nombreusuario_con_clave","idUsuario":7,"nombre":"ana",)") +
                  R"("nombreNuevo":"ab","passNuevo":"clave9","invitado":1,)" + comunes() + "}");

    http().respondToAction(kNombreUsuario, kAceptado);
    advance(0.1);
    EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO), "ab");
    // The store stops saying guest as soon as the reply is handled, while the layout on screen
    // stays the guest one until the message is closed.
    EXPECT_FALSE(BDLocal::getBoolForKey(BDLocal::BD_LOCAL_SOY_INVITADO));
    EXPECT_EQ(mensaje(), T("USUARIO_REGISTRADO"));
    EXPECT_FALSE(mensajeConAviso());
    EXPECT_TRUE(pantalla->esFormularioInvitado()) << "the confirmation shows over the form it answers";

    // Closing this message swaps the form inside the same screen object. Pointers to the old boxes
    // must not be kept across this line, which is why each one is fetched again through its
    // getter.
    cerrarMensaje();
    EXPECT_FALSE(pantalla->esFormularioInvitado());
    EXPECT_EQ(cajas().size(), 6u);
    EXPECT_EQ(cajasVisibles(), 6);
    EXPECT_EQ(pantalla->getCampoNombre()->getText(), "ab");
    EXPECT_EQ(botones().size(), 2u);
    EXPECT_EQ(findLabelByText(T("texto_cambiar_usuario")), nullptr);

    // The new layout's buttons work, with the new stored name as the old one.
    pantalla->getCampoNombre()->setText("abc");
    pantalla->getCampoClave()->setText("clave9");
    pantalla->getCampoMail()->setText("ab@correo.es");
    tap(botones()[0]);
    advance(0.1);
    // One post came from the guest form and one from this button; no message means that "abc"
    // passed the three-byte rule, which "ab" would not.
    EXPECT_EQ(envios(kNombreUsuario), 2);
    EXPECT_EQ(mensaje(), "");
    EXPECT_EQ(http().last().member("nombre"), "ab");
    EXPECT_EQ(http().last().member("nombreNuevo"), "abc");
}

TEST_F(PantallaAjustesUsuarioTest, TheGuestFormChecksItsFieldsWithTheSettingsKeys) {
    abrirAjustes(true);
    // Both tuples must deduce to one type for the braced list to form; the literals decay to const
    // char*, so their different lengths do not matter. The name box is left alone, so only the
    // passwords decide the error.
    for (auto [nueva, repetida, fallo] : {std::tuple{"", "", "ERROR_LOCAL_CAMBIAR_AJUSTES_USU"},
                                          std::tuple{"a", "b", "ERROR_LOCAL_CLAVES_DISTINTAS"}}) {
        pantalla->getCampoClaveNueva()->setText(nueva);
        pantalla->getCampoRepetir()->setText(repetida);
        tap(botones()[0]);
        EXPECT_EQ(mensaje(), T(fallo));
        cerrarMensaje();
    }
    EXPECT_TRUE(http().requests().empty());
}

TEST_F(PantallaAjustesUsuarioTest, TheBackKeyWaitsForTheReplyClosesTheMessageOrLeaves) {
    abrirAjustes(false);
    pantalla->getCampoClave()->setText("x");
    tap(botones()[0]);
    advance(0.1);
    ASSERT_TRUE(pantalla->hayCargando);
    // The key is pressed in three states in turn: with a request pending it does nothing, with the
    // message up it closes that, and with neither it leaves for the settings screen.
    backKey();
    advance(0.1);
    EXPECT_EQ(showing<PantallaAjustesUsuario>(), pantalla) << "nothing while the request is under way";
    EXPECT_FALSE(tap(botones()[1])) << "and no touch is taken";

    http().respondToAction(kNombreUsuario, kAceptado);
    advance(0.1);
    ASSERT_TRUE(pantalla->hayPopupAjustesError);
    EXPECT_FALSE(tapPicture("ico_volver.png")) << "the back icon waits for the message";
    backKey();
    advance(0.1);
    EXPECT_FALSE(pantalla->hayPopupAjustesError);
    EXPECT_EQ(cajasVisibles(), 6);
    EXPECT_EQ(showing<PantallaAjustesUsuario>(), pantalla) << "the key only closed the message";

    backKey();
    advance(0.1);
    EXPECT_NE(showing<PantallaAjustes>(), nullptr);
    // Opened again because the key has already left the screen, and the icon's way out is still to
    // be tried.
    open<PantallaAjustesUsuario>(PantallaAjustesUsuario::createScene());
    tapPicture("ico_volver.png");
    advance(0.1);
    EXPECT_NE(showing<PantallaAjustes>(), nullptr);
}

}  // namespace
}  // namespace torvi_test
