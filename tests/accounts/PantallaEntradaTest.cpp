/*
 * Tests the entry screen: its first-run values, the ways to other screens, the guest account and
 * the social login. A guest request that fails is posted again up to 20 times before an alert
 * shows, while a social login is posted once. The social login starts with a message to the Java
 * side, which sets Constantes::LOGANDO_FB and registers two selectors; an answer through one of
 * them ends that stage and, if it carries a map, posts "login_fb". The flag and the selectors live
 * outside the screen, so the tests check that they are cleared after an answer and when the screen
 * is left.
 */
#include <string>
#include <utility>
#include <vector>

#include "accounts/EntornoCuentas.h"
#include "accounts/PantallaEntrada.h"
#include "accounts/PantallaLogin.h"
#include "accounts/PantallaNuevoUsuario.h"
#include "core/bridge/JavaBridge.h"
#include "core/config/Constantes.h"
#include "core/store/BDLocal.h"
#include "lobby/PantallaPrincipal.h"
#include "platform/engine/io/UserDefault.h"
#include "support/LogCapture.h"

namespace torvi_test {
namespace {

using engine::Value;
using engine::ValueMap;

// Must equal the group the screen registers under. With another name selectoresDelGrupo() would
// always be empty, and the checks that the selectors are gone would pass without proving anything.
constexpr const char* kGrupo = "PantallaEntradaSelectors";

class PantallaEntradaTest : public EntornoCuentas {
protected:
    // Several tests call this more than once; pantalla then follows the newest screen, and
    // pointers to the earlier one should not be used.
    PantallaEntrada* abrirEntrada() {
        pantalla = open<PantallaEntrada>(PantallaEntrada::createScene());
        return pantalla;
    }
    // The selectors registered in the screen's group, in order.
    static std::vector<std::string> selectoresDelGrupo() {
        // Repeated selectors are kept, so two taps on the social login show as four entries.
        std::vector<std::string> selectores;
        for (const auto& entrada : JavaBridge::entries())
            if (entrada.group == kGrupo) selectores.push_back(entrada.selector);
        return selectores;
    }
    // Returned by value, so that each test can add to its own copy. The trivia id is left out on
    // purpose for the cases that need it missing, and "email" here goes out as "mail" in the
    // request.
    static ValueMap datosFB() {
        return ValueMap{{"idFB", Value("10101")}, {"nombre", Value("Ana Pérez")}, {"email", Value("ana@fb.es")}};
    }

    PantallaEntrada* pantalla = nullptr;
};

TEST_F(PantallaEntradaTest, AfterALogOutTheScreenWritesTheFirstRunValuesOnce) {
    // What the log-out leaves: an empty store but for these two.
    engine::UserDefault::getInstance().clearAll();
    BDLocal::setFalseForKey(BDLocal::BD_LOCAL_VALORES_INICIALES);
    BDLocal::setIntForKey(BDLocal::BD_LOCAL_ID_USUARIO, -1);
    // Created before the screen opens, since the line it looks for is logged during the opening.
    LogCapture registro;
    ASSERT_NE(abrirEntrada(), nullptr);
    EXPECT_TRUE(registro.contains("retorna 1"));

    const std::vector<std::pair<const char*, const char*>> esperados = {
        {BDLocal::BD_LOCAL_VALORES_INICIALES, "true"},
        {BDLocal::BD_LOCAL_ID_USUARIO, "0"},
        {BDLocal::BD_LOCAL_SONIDO, "true"},
        {BDLocal::BD_LOCAL_RECIBIR_NOTIS, "true"},
        {BDLocal::BD_LOCAL_NOTIS_SONIDO, "true"},
        {BDLocal::BD_LOCAL_NOTIS_AGRUPAR, "true"},
        {BDLocal::BD_LOCAL_NOTIS_CAMPANA, "true"},
        {BDLocal::BD_LOCAL_NOTIS_LUMINOSO, "true"},
        {BDLocal::BD_LOCAL_NOTIS_VIBRACION, "true"},
        {"ACTUALIZAR_APP", "0"},
        {"PUNTUAR_APP", "50"},
    };
    // Flags and numbers are read back as strings, so one table can hold both kinds: a true flag
    // reads "true" and a zero "0".
    for (const auto& [clave, valor] : esperados) EXPECT_EQ(BDLocal::getStringForKey(clave), valor) << clave;
    // -1 is what the store gives for a key that was never written.
    EXPECT_EQ(BDLocal::getIntForKey(BDLocal::BD_LOCAL_JUEGO_TURNOS), -1) << "the game mode stays unwritten";

    // Built again, the screen writes nothing: the values are there.
    BDLocal::setIntForKey("PUNTUAR_APP", 12);
    // Both values differ from the first-run ones, 50 and true, so a second round of writing would
    // show.
    BDLocal::setFalseForKey(BDLocal::BD_LOCAL_SONIDO);
    abrirEntrada();
    EXPECT_EQ(BDLocal::getIntForKey("PUNTUAR_APP"), 12);
    EXPECT_FALSE(BDLocal::getBoolForKey(BDLocal::BD_LOCAL_SONIDO));
}

TEST_F(PantallaEntradaTest, TheFourRowsAreShownAndTheirCaptionsOpenTheirScreens) {
    abrirEntrada();
    EXPECT_EQ(pantalla->getTag(), PantallaBase::TAG_PANTALLA);
    for (const char* clave : {"texto_login_fb", "texto_crear", "texto_invitado", "texto_acceder", "utilizar_usu_brel"})
        EXPECT_NE(findLabelByText(T(clave)), nullptr) << clave;
    EXPECT_EQ(findAllByPicture("sec.png").size(), 4u);
    saveShot();

    pulsar("texto_acceder");
    advance(0.1);
    EXPECT_NE(showing<PantallaLogin>(), nullptr);
    // The tap before left the entry screen, so it is opened anew to try the next caption.
    abrirEntrada();
    pulsar("texto_crear");
    advance(0.1);
    EXPECT_NE(showing<PantallaNuevoUsuario>(), nullptr);
}

TEST_F(PantallaEntradaTest, TheBackKeyEndsTheAppWhateverIsShowing) {
    // State 0 is the plain screen, 1 has the loading indicator up and 2 an alert. The key ends the
    // app in all three, whereas on the login screen it waits for the request or closes the alert.
    for (int estado = 0; estado < 3; ++estado) {
        SCOPED_TRACE(estado);
        // The director remembers that it was ended. Without the reset the first round's end would
        // satisfy the check in the rounds after it.
        engine::Director::getInstance().resetForTests();
        abrirEntrada();
        if (estado == 1) pantalla->mostrarCargando();
        if (estado == 2) pantalla->mostrarAlerta("error_fb", "", "", "");
        backKey();
        EXPECT_TRUE(engine::Director::getInstance().hasEnded());
    }
}

TEST_F(PantallaEntradaTest, AGuestAccountIsAskedForStoredAndOpensTheMainScreen) {
    abrirEntrada();
    // An old name is planted so that the test can tell the reply's name from one that was already
    // there.
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO, "antes");
    pulsar("texto_invitado");
    EXPECT_TRUE(pantalla->hayCargando);
    advance(0.1);
    ASSERT_EQ(http().requests().size(), 1u);
    EXPECT_EQ(http().last().body, std::string(R"({"accion":"crear_invitado","os":"android",)") + comunes() + "}");

    http().respondToAction("crear_invitado",
                           R"({"correcto":"true","idUsuario":"88","nombre":"Invitado88","token":"t-88"})");
    advance(0.1);
    EXPECT_NE(showing<PantallaPrincipal>(), nullptr);
    // The id arrives as the quoted text "88" and is stored so that it reads as a number; the next
    // test sends it unquoted.
    EXPECT_EQ(BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO), 88);
    EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO), "Invitado88");
    EXPECT_TRUE(BDLocal::getBoolForKey(BDLocal::BD_LOCAL_SOY_INVITADO));
    EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_TOKEN), "t-88");
}

TEST_F(PantallaEntradaTest, AGuestReplyWithoutANameStoresAnEmptyName) {
    abrirEntrada();
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO, "antes");
    pulsar("texto_invitado");
    advance(0.1);
    http().respondToAction("crear_invitado", R"({"correcto":"true","idUsuario":88,"token":"t-88"})");
    advance(0.1);
    // A name missing from the reply overwrites the stored one with "" and does not leave "antes"
    // in place.
    EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO), "");
}

TEST_F(PantallaEntradaTest, AGuestRequestThatNeverGetsThroughIsPostedTwentyOneTimesThenShown) {
    abrirEntrada();
    pulsar("texto_invitado");
    advance(0.1);
    // The loop fails posts 1 to 20, and each failure brings one more post within a single frame.
    // Post 21 is then failed after the loop and is the last: 1 first post + 20 re-sends = 21.
    for (int i = 0; i < 20; ++i) {
        http().failAction("crear_invitado");
        frames(1);
        ASSERT_TRUE(pantalla->hayCargando) << "the indicator is shown again for re-send " << i + 1;
    }
    http().failAction("crear_invitado");
    frames(1);
    EXPECT_EQ(envios("crear_invitado"), 21);
    // Nothing is pending any more, so the count of 21 is final and not just where the test stopped
    // looking.
    EXPECT_EQ(http().unanswered(), 0u);
    EXPECT_FALSE(pantalla->hayCargando);
    EXPECT_EQ(alerta(), T("ERROR_CONEXION"));
    EXPECT_TRUE(alertaMuestra("alerta_sin_conexion.png"));
    // 0 is the first-run value written when the screen opened; the failure stored no id.
    EXPECT_EQ(BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO), 0);
}

TEST_F(PantallaEntradaTest, TouchingTheGuestRowAgainPostsAnotherRequestAndCountsFromZero) {
    abrirEntrada();
    pulsar("texto_invitado");
    advance(0.1);
    const std::string negado = R"({"correcto":"false","mensaje":"Prueba de nuevo"})";
    for (int i = 0; i < 5; ++i) {
        http().respondToAction("crear_invitado", negado);
        frames(1);
    }
    // Six posts so far, one still pending; the row reacts under the indicator.
    ASSERT_TRUE(pantalla->hayCargando);
    // The pending request is not cancelled by this touch; it goes on beside the new one. What the
    // touch does reset is the count of re-sends, which stood at 5.
    pulsar("texto_invitado");
    advance(0.1);
    EXPECT_EQ(envios("crear_invitado"), 7);
    // Both requests now share a count that started again at 0: 20 more re-sends in all.
    EXPECT_EQ(responderSiempre("crear_invitado", negado), 22);
    // Both sums agree: 7 posts before plus 20 re-sends, or 5 refusals answered in the loop plus 22
    // here, the 2 pending ones and their 20 re-sends.
    EXPECT_EQ(envios("crear_invitado"), 27);
    EXPECT_EQ(alerta(), "Prueba de nuevo");
}

TEST_F(PantallaEntradaTest, TheSocialLoginAsksTheJavaSideThenLogsInWithTheAnswer) {
    abrirEntrada();
    LogCapture registro;
    pulsar("texto_login_fb");
    EXPECT_TRUE(registro.contains("hace login FB"));
    EXPECT_TRUE(pantalla->hayCargando);
    // The flag covers only the wait for the Java side: it is set by the tap and cleared by the
    // answer, before the server is asked.
    EXPECT_TRUE(Constantes::LOGANDO_FB);
    const auto* mensaje = javaSent("loginFB");
    ASSERT_NE(mensaje, nullptr);
    EXPECT_TRUE(mensaje->params.isNull());
    // Success and error are registered together, and whichever is answered removes both, as the
    // empty list below shows.
    EXPECT_EQ(selectoresDelGrupo(), (std::vector<std::string>{"loginFBCompleto", "loginFBError"}));

    ValueMap datos = datosFB();
    // With a trivia id present the body gains a member between "mail" and "os"; the next test
    // covers the bodies without it.
    datos["idFBOstrelmia"] = Value("555");
    javaAnswers("loginFBCompleto", Value(datos));
    EXPECT_FALSE(Constantes::LOGANDO_FB);
    EXPECT_TRUE(selectoresDelGrupo().empty());
    EXPECT_TRUE(pantalla->hayCargando) << "the indicator stays up for the server";
    advance(0.1);
    ASSERT_EQ(http().requests().size(), 1u);
    EXPECT_EQ(http().last().body, std::string(R"({"idFB":"10101","nombre":"Ana Pérez","mail":"ana@fb.es",)") +
                                      R"("idFBOstrelmia":"555","os":"android","accion":"login_fb",)" + comunes() + "}");

    http().respondToAction("login_fb",
                           R"({"correcto":"true","idUsuario":61,"nombre":"Ana Pérez","idFB":"10101","token":"t-61"})");
    advance(0.1);
    EXPECT_TRUE(registro.contains("va a la principal"));
    EXPECT_NE(showing<PantallaPrincipal>(), nullptr);
    EXPECT_EQ(BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO), 61);
    EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO), "Ana Pérez");
    EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_ID_FB), "10101");
    EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_TOKEN), "t-61");
    // The flag is set by the social login as well as by the typed one.
    EXPECT_TRUE(BDLocal::getBoolForKey(BDLocal::BD_LOCAL_MOSTRAR_AMIGOS_BRELQUIST));
}

// What decides is whether the value is a map, not what it holds: an empty map still logs in, with
// empty texts for its members, while a text, a null or the error selector ends in the alert with
// no request.
TEST_F(PantallaEntradaTest, EachAnswerOfTheJavaSideEndsTheSocialLoginItsOwnWay) {
    struct Caso {
        const char* nombre;
        const char* selector;
        Value valor;
        // The "login_fb" request that follows, "" when none.
        std::string cuerpo;
    };
    ValueMap conNulo = datosFB();
    // A null id counts as no id: the member is left out of the body and not sent empty, unlike a
    // missing name or mail.
    conNulo["idFBOstrelmia"] = Value();
    const std::string sinOstrelmia =
        R"({"idFB":"10101","nombre":"Ana Pérez","mail":"ana@fb.es","os":"android","accion":"login_fb",)";
    const Caso casos[] = {
        {"a map without the trivia id", "loginFBCompleto", Value(datosFB()), sinOstrelmia},
        {"a map with a null trivia id", "loginFBCompleto", Value(conNulo), sinOstrelmia},
        {"an empty map", "loginFBCompleto", Value(ValueMap{}),
         R"({"idFB":"","nombre":"","mail":"","os":"android","accion":"login_fb",)"},
        {"no map", "loginFBCompleto", Value("cancelado"), ""},
        {"null", "loginFBCompleto", Value(), ""},
        {"the error", "loginFBError", Value(), ""},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // A fresh fake for each case, so that the size of 1 below counts this case's request and
        // no earlier one.
        FakeHttp::install();
        abrirEntrada();
        pulsar("texto_login_fb");
        javaAnswers(caso.selector, caso.valor);
        advance(0.1);
        EXPECT_FALSE(Constantes::LOGANDO_FB);
        EXPECT_TRUE(selectoresDelGrupo().empty());
        if (!caso.cuerpo.empty()) {
            ASSERT_EQ(http().requests().size(), 1u);
            EXPECT_EQ(http().last().body, caso.cuerpo + comunes() + "}");
            EXPECT_TRUE(pantalla->hayCargando);
        } else {
            EXPECT_TRUE(http().requests().empty());
            EXPECT_FALSE(pantalla->hayCargando);
            EXPECT_EQ(alerta(), T("error_fb"));
        }
    }
}

TEST_F(PantallaEntradaTest, TwoTapsAskTwiceButOnlyTheFirstAnswerIsHandled) {
    abrirEntrada();
    pulsar("texto_login_fb");
    pulsar("texto_login_fb");
    EXPECT_EQ(java().messagesNamed("loginFB").size(), 2u);
    // Two taps with two selectors each. The first answer has to clear them all, or the second
    // would post "login_fb" again.
    EXPECT_EQ(selectoresDelGrupo().size(), 4u);
    javaAnswers("loginFBCompleto", Value(datosFB()));
    javaAnswers("loginFBCompleto", Value(datosFB()));
    advance(0.1);
    EXPECT_EQ(envios("login_fb"), 1);
}

TEST_F(PantallaEntradaTest, LeavingBeforeTheJavaSideAnswersEndsTheSocialLogin) {
    abrirEntrada();
    pulsar("texto_login_fb");
    ASSERT_TRUE(Constantes::LOGANDO_FB);
    // The rows react under the loading indicator.
    pulsar("texto_acceder");
    advance(0.1);
    ASSERT_NE(showing<PantallaLogin>(), nullptr);
    EXPECT_FALSE(Constantes::LOGANDO_FB) << "the foreground handling works again";
    EXPECT_TRUE(selectoresDelGrupo().empty());
    // The screen that asked has been left. A selector still registered would carry this answer to
    // it and post a login from there.
    javaAnswers("loginFBCompleto", Value(datosFB()));
    advance(0.1);
    EXPECT_TRUE(http().requests().empty());
    EXPECT_NE(showing<PantallaLogin>(), nullptr);
}

TEST_F(PantallaEntradaTest, AFailedSocialLoginShowsTheLookedUpTextAtOnce) {
    struct Caso {
        bool transferencia;
        std::string alerta;
    };
    // The first case gets its text from the server's reply; a failed transfer has none, so the
    // looked-up connection text stands in.
    for (const Caso& caso : {Caso{false, "Tu cuenta está bloqueada"}, Caso{true, T("ERROR_CONEXION")}}) {
        FakeHttp::install();
        abrirEntrada();
        pulsar("texto_login_fb");
        javaAnswers("loginFBCompleto", Value(datosFB()));
        advance(0.1);
        if (caso.transferencia) {
            http().failAction("login_fb");
        } else {
            http().respondToAction("login_fb", R"({"correcto":"false","mensaje":"Tu cuenta está bloqueada"})");
        }
        advance(0.1);
        // The same failures on the guest road are re-sent 20 times; here the first one is final.
        EXPECT_EQ(envios("login_fb"), 1) << "no re-send";
        EXPECT_FALSE(pantalla->hayCargando);
        EXPECT_EQ(alerta(), caso.alerta);
        // The alert gets the text, not the key: no connection-lost picture on this road.
        EXPECT_FALSE(alertaMuestra("alerta_sin_conexion.png"));
        EXPECT_EQ(BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO), 0);
    }
}

}  // namespace
}  // namespace torvi_test
