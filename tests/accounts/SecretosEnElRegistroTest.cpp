// No log line of an account request or its reply holds a password or a session token.
#include <functional>
#include <string>
#include <vector>

#include "accounts/EntornoCuentas.h"
#include "accounts/PantallaAjustesUsuario.h"
#include "accounts/PantallaEntrada.h"
#include "accounts/PantallaLogin.h"
#include "accounts/PantallaNuevoUsuario.h"
#include "core/store/BDLocal.h"
#include "platform/engine/ui/EditBox.h"
#include "support/LogCapture.h"

namespace torvi_test {
namespace {

// The secrets are distinct, unusual texts, so a hit in the log can only come from the value itself
// and the failure message tells which one leaked.
constexpr const char* kClave = "Clave-Uno-77";
constexpr const char* kClaveNueva = "Clave-Dos-88";
constexpr const char* kFichaRespuesta = "ficha-de-la-respuesta-5";
constexpr const char* kFichaRenovada = "ficha-renovada-6";

class SecretosEnElRegistroTest : public EntornoCuentas {
protected:
    // A reply that accepts and hands out a token and a renewed one.
    static std::string aceptada() {
        // One reply serves all the forms. It carries both token and newToken, so either would be
        // noticed if the reply were logged unmasked.
        return std::string(R"({"correcto":"true","idUsuario":9,"nombre":"ana","token":")") + kFichaRespuesta +
               R"(","newToken":")" + kFichaRenovada + "\"}";
    }
};

// Sends each form once, answers it, and searches the log written in between for every secret,
// including those the form did not use.
TEST_F(SecretosEnElRegistroTest, NoFormLogsAPasswordOrATokenInItsRequestOrReply) {
    struct Formulario {
        const char* nombre;
        const char* accion;
        std::function<void()> enviar;
    };
    // Has to run before the settings screen is opened, so that the screen finds a stored account
    // when it is built.
    auto usuarioRegistrado = [] {
        BDLocal::setIntForKey(BDLocal::BD_LOCAL_ID_USUARIO, 9);
        BDLocal::setStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO, "ana");
        BDLocal::setStringForKey(BDLocal::BD_LOCAL_MAIL_USUARIO, "ana@correo.es");
    };
    const std::vector<Formulario> formularios = {
        {"login", "login",
         [this] {
             auto* pantalla = open<PantallaLogin>(PantallaLogin::createScene());
             escribir(pantalla->getCampoNombre(), "ana");
             escribir(pantalla->getCampoClave(), kClave);
             pulsar("jugar");
         }},
        {"sign-up", "crear_usuario_sin_correo",
         [this] {
             auto* pantalla = open<PantallaNuevoUsuario>(PantallaNuevoUsuario::createScene());
             escribir(pantalla->getCampoNombre(), "ana");
             escribir(pantalla->getCampoClave(), kClave);
             escribir(pantalla->getCampoRepetir(), kClave);
             pulsar("jugar");
         }},
        {"name and mail", "modificar_nombreusuario_con_clave",
         [this, usuarioRegistrado] {
             usuarioRegistrado();
             auto* pantalla = open<PantallaAjustesUsuario>(PantallaAjustesUsuario::createScene());
             escribir(pantalla->getCampoClave(), kClave);
             // The settings screen has two green buttons and they are told apart by their order:
             // index 0 sends name and mail, index 1 the password. Moving the buttons in the scene
             // would break this.
             tap(findAllByPicture("bt_verde.png", pantalla)[0]);
         }},
        {"password", "modificar_clave_con_clave",
         [this, usuarioRegistrado] {
             usuarioRegistrado();
             auto* pantalla = open<PantallaAjustesUsuario>(PantallaAjustesUsuario::createScene());
             escribir(pantalla->getCampoClaveAnterior(), kClave);
             escribir(pantalla->getCampoClaveNueva(), kClaveNueva);
             escribir(pantalla->getCampoRepetir(), kClaveNueva);
             tap(findAllByPicture("bt_verde.png", pantalla)[1]);
         }},
        {"guest conversion", "modificar_nombreusuario_con_clave",
         [this, usuarioRegistrado] {
             usuarioRegistrado();
             // Nothing in this test clears the guest flag, so the rows for an ordinary account
             // stand before this one. With the flag set, the first green button takes the new
             // password and its repetition.
             BDLocal::setTrueForKey(BDLocal::BD_LOCAL_SOY_INVITADO);
             auto* pantalla = open<PantallaAjustesUsuario>(PantallaAjustesUsuario::createScene());
             escribir(pantalla->getCampoClaveNueva(), kClaveNueva);
             escribir(pantalla->getCampoRepetir(), kClaveNueva);
             tap(findAllByPicture("bt_verde.png", pantalla)[0]);
         }},
        {"guest account", "crear_invitado",
         [this] {
             open<PantallaEntrada>(PantallaEntrada::createScene());
             pulsar("texto_invitado");
         }},
        {"social login", "login_fb",
         [this] {
             open<PantallaEntrada>(PantallaEntrada::createScene());
             pulsar("texto_login_fb");
             // The request needs the answer of the Java side first; pressing the button alone does
             // not supply the idFB.
             javaAnswers("loginFBCompleto", engine::Value(engine::ValueMap{{"idFB", engine::Value("1")}}));
         }},
    };
    for (const Formulario& formulario : formularios) {
        SCOPED_TRACE(formulario.nombre);
        // Installed again for each form, because two of them use modificar_nombreusuario_con_clave
        // and a request left over from one must not pass for the other's.
        FakeHttp::install();
        // Written again in each round, since the reply of the round before brought other tokens
        // and the search for kFicha needs it in the store.
        BDLocal::setStringForKey(BDLocal::BD_LOCAL_TOKEN, kFicha);
        // Starts before the form is opened and stays until the end of the round, so it covers
        // request and reply alike.
        LogCapture registro;
        formulario.enviar();
        advance(0.1);
        // The result is an index into the requests, negative when none with that action is
        // waiting.
        ASSERT_GE(http().pendingWithAction(formulario.accion), 0) << "the form sent its request";
        http().respondToAction(formulario.accion, aceptada());
        advance(0.1);
        // These two checks give the search its meaning: with an empty log no secret would be found
        // and the test would pass for nothing.
        ASSERT_TRUE(registro.contains("enviamos al servidor")) << "the request was logged";
        ASSERT_TRUE(registro.contains("JSON")) << "the reply was logged";
        for (const char* secreto : {kClave, kClaveNueva, kFicha, kFichaRespuesta, kFichaRenovada})
            EXPECT_FALSE(registro.contains(secreto)) << secreto << " in:\n" << registro.joined();
    }
}

}  // namespace
}  // namespace torvi_test
