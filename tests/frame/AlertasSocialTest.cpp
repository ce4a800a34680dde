// The social-network flows of a screen with the test Java host: the login, the screenshot share
// and the invitation of friends, on the real pictures and texts of the app.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/bridge/JavaBridge.h"
#include "core/config/Constantes.h"
#include "core/records/Amigo.h"
#include "core/store/BDLocal.h"
#include "core/util/Utilidades.h"
#include "frame/PantallaPrueba.h"
#include "platform/bridge/Channel.h"
#include "platform/bridge/DesktopHost.h"
#include "platform/engine/2d/Sprite.h"
#include "platform/engine/base/Json.h"
#include "platform/engine/scene/LayerColor.h"
#include "platform/engine/ui/CheckBox.h"
#include "platform/engine/ui/ListView.h"
#include "support/Frames.h"
#include "support/LogCapture.h"
#include "support/SceneDriver.h"
#include "support/TestEnvironment.h"
#include "support/WidgetDriver.h"
#include "support/app/ScreenTest.h"

namespace torvi_test {
namespace {

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

// Plays both outside parties of a screen: a test starts a flow on the screen, answers as the Java
// side through javaAnswers and as the game server through http(), then checks what was sent and
// what is shown. The answers must follow the order of the flow. A login answer creates the
// guardar_id_fb request, the server's reply to it starts the capture, and the share is sent once
// the picture is written. The tests share the screen pointer, the entries waiting in JavaBridge
// and the static flag LOGANDO_FB. The last test swaps in the desktop host, which answers by
// itself.
class AlertasSocialTest : public ScreenTest {
protected:
    // The base set-up runs first, then the sign-in, then the screen. The 7 given here comes back
    // as "idUsuario=7" in the body that the login posts to the game server.
    void SetUp() override {
        ScreenTest::SetUp();
        signIn(7, "ana");
        pantalla = open<PantallaPrueba>(PantallaPrueba::createScene());
    }

    static std::string texto(const char* clave) { return Utilidades::obtenerCadenaIdioma(clave); }
    // Counts the matching messages recorded so far, so the number grows within a test: a share
    // before a login and one after it read as 2.
    int enviados(const std::string& nombre) { return static_cast<int>(java().messagesNamed(nombre).size()); }
    // Lists the Java answers still waited for, as "group/selector" in the bridge's own order. An
    // empty list means that no flow is listening any more, which is how the tests check that a
    // finished flow left nothing registered.
    std::vector<std::string> grupos() {
        std::vector<std::string> nombres;
        for (const auto& entrada : JavaBridge::entries()) nombres.push_back(entrada.group + "/" + entrada.selector);
        return nombres;
    }
    // The tracked ids in sending order, so comparing the whole list also catches an extra or
    // repeated event.
    std::vector<std::string> analiticas() {
        std::vector<std::string> nombres;
        for (const auto& mensaje : java().messagesNamed("trackGoogleAnalytics"))
            nombres.push_back(JavaBridge::textoDe(mensaje.params, "myId"));
        return nombres;
    }
    // Whether an alert showing exactly that text is up.
    bool alertaCon(const std::string& textoAlerta) {
        // The order of the two checks matters: the alert layer is searched only once an alert is
        // known to be up. Limiting the search to that layer keeps an equal text elsewhere on the
        // screen from counting.
        return pantalla->hayAlertaEnPantalla() && findLabelByText(textoAlerta, pantalla->capaAlerta.get());
    }
    // The black overlays on the screen at the z-order of popups.
    int overlays() const {
        // Looks at direct children only. The cast gives null for a node that is no LayerColor, so
        // other nodes at the same z-order are left out.
        int cuenta = 0;
        for (engine::Node* hijo : pantalla->getChildren())
            if (dynamic_cast<engine::LayerColor*>(hijo) && hijo->getLocalZOrder() == Alertas::Z_ALERTA) ++cuenta;
        return cuenta;
    }
    // The path where the share writes its picture. One test looks for the file there and another
    // blocks the path with a folder.
    static std::string captura() { return writableFolder() + "/" + Alertas::FICHERO_CAPTURA; }

    // The login up to the game server's reply: the Java side answers with the player's data.
    void iniciarSesion() {
        // Stops with guardar_id_fb still pending, so the caller chooses how the server answers:
        // accepted, refused or lost.
        pantalla->loginFB();
        javaAnswers(
            "loginFBCompleto",
            Value(ValueMap{{"idFB", Value("99")}, {"nombre", Value("Ana")}, {"email", Value("ana@correo.example")}}));
    }

    // A plain pointer that does not keep the screen alive. Tests that open another screen must
    // assign it again, or retain the old one first, before reading through it.
    PantallaPrueba* pantalla = nullptr;
};

TEST_F(AlertasSocialTest, ALoginStoresTheSocialIdAndSharesTheScreenWhoseNoticeGoesAfterAWhile) {
    pantalla->loginFB();
    EXPECT_TRUE(pantalla->hayCargando);
    EXPECT_TRUE(Constantes::LOGANDO_FB);
    // Both outcomes are registered before the request goes out. One answer removes the pair, as
    // the empty list after loginFBCompleto shows.
    EXPECT_EQ(grupos(),
              (std::vector<std::string>{"AlertasFBSelectors/loginFBCompleto", "AlertasFBSelectors/loginFBError"}));
    ASSERT_NE(javaSent("loginFB"), nullptr);
    EXPECT_TRUE(javaSent("loginFB")->params.isNull());

    // An answer without "email" posts an empty mail; the indicator stays for the server.
    javaAnswers("loginFBCompleto", Value(ValueMap{{"idFB", Value("99")}, {"nombre", Value("Ana")}}));
    EXPECT_FALSE(Constantes::LOGANDO_FB);
    EXPECT_TRUE(grupos().empty());
    EXPECT_TRUE(pantalla->hayCargando);
    // Gives the index of the request in requests(), or -1 when none is pending. The assertion must
    // stop the test there, since the index is used on the next lines.
    int peticion = http().pendingWithAction("guardar_id_fb");
    ASSERT_GE(peticion, 0);
    // Joining each name with its value lets one comparison cover the order, the values and the
    // empty "mail=".
    std::vector<std::string> miembros;
    for (const auto& [nombre, valor] : FakeHttp::members(http().requests()[peticion].body))
        miembros.push_back(nombre + "=" + valor);
    EXPECT_EQ(miembros,
              (std::vector<std::string>{"idFB=99", "idUsuario=7", "nombre=Ana", "mail=", "accion=guardar_id_fb",
                                        "version=1", "deviceID=dispositivo-1", "token=ficha-1"}));

    // Accepting the id makes the screen store it and start a share. The time advanced afterwards
    // is needed because the capture is written on a later frame, not during the reply.
    http().respondToAction("guardar_id_fb", R"({"correcto":"true","idFB":"99"})");
    advance(0.1);
    EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_ID_FB), "99");
    EXPECT_TRUE(std::filesystem::exists(captura())) << "the screenshot is written for the Java side";
    EXPECT_EQ(pantalla->cabeceraCompartir.get(), nullptr) << "a share after a login has no header strip";
    ASSERT_EQ(enviados("compartirFBcaptura"), 1);
    EXPECT_EQ(JavaBridge::textoDe(javaSent("compartirFBcaptura")->params, "texto"), texto("TXT_COMPARTIR_RESULTADO"));
    EXPECT_EQ(analiticas(), std::vector<std::string>{"COMPARTIR FB"});
    // One indicator spans the whole chain of login, server reply and share, and goes only with the
    // share's answer below.
    EXPECT_TRUE(pantalla->hayCargando);

    javaAnswers("compartidoCorrecto", Value(ValueMap{{"resul", Value(1)}}));
    EXPECT_FALSE(pantalla->hayCargando);
    EXPECT_NE(findLabelByText(texto("COMPARTIR_JUEGO_CORRECTO")), nullptr);
    EXPECT_FALSE(pantalla->hayPopup) << "the notice is no popup";
    saveShot();
    // The notice leaves by itself: nothing is tapped, only time passes.
    advance(1.9);
    EXPECT_EQ(findLabelByText(texto("COMPARTIR_JUEGO_CORRECTO")), nullptr);
}

TEST_F(AlertasSocialTest, TheSocialFriendsScreenAskingForTheLoginOpensAgainInsteadOfSharing) {
    // The friends screen is supplied as a factory. Its distinct name, "amigos fb", is what tells
    // it from the first screen further down.
    Alertas::instalarPantallaAmigosFB([] { return PantallaPrueba::createScene(false, "amigos fb"); });
    pantalla->fbAmigos = true;
    iniciarSesion();
    pantalla->retain();  // to read it after it has left
    http().respondToAction("guardar_id_fb", R"({"correcto":"true","idFB":"99"})");
    advance(0.1);
    // The flag is used up by the reopening, so a later login on that screen would not take this
    // path again.
    EXPECT_FALSE(pantalla->fbAmigos);
    pantalla->release();
    // The field still points to the screen that left, so the one now showing has to be asked for
    // anew.
    ASSERT_NE(PantallaPrueba::enPantalla(), nullptr);
    EXPECT_EQ(PantallaPrueba::enPantalla()->nombre, "amigos fb");
    EXPECT_EQ(enviados("compartirFBcaptura"), 0);
    EXPECT_FALSE(std::filesystem::exists(captura()));
}

TEST_F(AlertasSocialTest, AFailedLoginOrAnAnswerWithoutThePlayerEndsInTheSocialErrorAlert) {
    // Pairs the Java answer's name with its content, so an explicit error and an unusable success
    // run through the same checks.
    struct Caso {
        const char* selector;
        Value respuesta;
    };
    // An error, then three successes whose content is no map: null, a text and a list. "99" inside
    // the list is not taken for an id, because only a map can name the idFB member.
    const std::vector<Caso> casos = {
        {"loginFBError", Value()},
        {"loginFBCompleto", Value()},
        {"loginFBCompleto", Value("ana")},
        {"loginFBCompleto", Value(ValueVector{Value("99")})},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.selector) + " " + caso.respuesta.asString());
        // A new screen for each case, so an alert left by the case before cannot satisfy the
        // checks of this one.
        pantalla = open<PantallaPrueba>(PantallaPrueba::createScene());
        pantalla->loginFB();
        javaAnswers(caso.selector, caso.respuesta);
        EXPECT_FALSE(pantalla->hayCargando);
        EXPECT_FALSE(Constantes::LOGANDO_FB);
        EXPECT_TRUE(grupos().empty());
        EXPECT_TRUE(alertaCon(texto("error_fb")));
        EXPECT_EQ(http().requests().size(), 0u) << "no request reaches the game server";
    }
}

TEST_F(AlertasSocialTest, ARefusedOrLostSocialIdShowsItsTextWithoutTheConnectionPictureAndKeepsTheStoredId) {
    // Stored beforehand with a value other than the 99 of the login, so a wrong overwrite would
    // show.
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_ID_FB, "11");
    struct Caso {
        const char* respuesta;  // null: the transfer fails
        std::string alerta;
    };
    // The server's "mensaje" may be a text key or plain text. "error_fb" is shown as the text
    // behind that key, while "Cuenta ya enlazada" is shown as it came. A failed transfer shows the
    // same text as the key ERROR_CONEXION.
    const std::vector<Caso> casos = {
        {nullptr, texto("ERROR_CONEXION")},
        {R"({"correcto":"false","mensaje":"ERROR_CONEXION"})", texto("ERROR_CONEXION")},
        {R"({"correcto":"false","mensaje":"error_fb"})", texto("error_fb")},
        {R"({"correcto":"false","mensaje":"Cuenta ya enlazada"})", "Cuenta ya enlazada"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.respuesta ? caso.respuesta : "transfer failed");
        pantalla = open<PantallaPrueba>(PantallaPrueba::createScene());
        iniciarSesion();
        if (caso.respuesta) {
            http().respondToAction("guardar_id_fb", caso.respuesta);
        } else {
            http().failAction("guardar_id_fb");
        }
        advance(0.1);
        EXPECT_FALSE(pantalla->hayCargando);
        EXPECT_TRUE(alertaCon(caso.alerta));
        // The connection text appears here without its usual picture, even in the two cases that
        // show ERROR_CONEXION.
        EXPECT_EQ(findByPicture("alerta_sin_conexion.png"), nullptr);
        EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_ID_FB), "11");
        // Here -1 means that no such request is waiting, so a failure is not followed by a silent
        // retry.
        EXPECT_EQ(http().pendingWithAction("guardar_id_fb"), -1) << "nothing is sent again";
        EXPECT_EQ(enviados("compartirFBcaptura"), 0);
    }
}

TEST_F(AlertasSocialTest, EveryShareAnswerTakesTheHeaderStripAndTheIndicatorAwayAndOnlyAPostShowsTheNotice) {
    struct Caso {
        const char* nombre;
        Value respuesta;
        bool aviso;
    };
    // The number 1 and the text "2" both count as posted. 0, a map without "resul" and a bare text
    // do not, yet they still end the share.
    const std::vector<Caso> casos = {
        {"posted", Value(ValueMap{{"resul", Value(1)}}), true},
        {"posted, as text", Value(ValueMap{{"resul", Value("2")}}), true},
        {"not posted", Value(ValueMap{{"resul", Value(0)}}), false},
        {"no resul", Value(ValueMap{}), false},
        {"a text", Value("hecho"), false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        pantalla = open<PantallaPrueba>(PantallaPrueba::createScene());
        pantalla->capturarPantalla(true);
        // Read before the answer comes. Afterwards the strip is looked up by its picture, because
        // this pointer may no longer be valid.
        engine::Node* cabecera = pantalla->cabeceraCompartir.get();
        ASSERT_NE(cabecera, nullptr);
        EXPECT_TRUE(showsPicture(cabecera, "cabecera_texto.png"));
        EXPECT_EQ(cabecera->getPosition(), engine::Vec2(240, 95));
        // The frame lets the capture finish and the share go out, so the answer below meets a
        // share that is really waiting.
        frames(1);
        ASSERT_TRUE(pantalla->hayCargando);
        javaAnswers("compartidoCorrecto", caso.respuesta);
        EXPECT_EQ(findByPicture("cabecera_texto.png"), nullptr);
        EXPECT_FALSE(pantalla->hayCargando);
        EXPECT_EQ(findLabelByText(texto("COMPARTIR_JUEGO_CORRECTO")) != nullptr, caso.aviso);
        // None of these answers starts a login, not even the ones without a post. That is kept for
        // a null answer, which the next test sends.
        EXPECT_EQ(enviados("loginFB"), 0);
        EXPECT_TRUE(grupos().empty());
    }
}

TEST_F(AlertasSocialTest, AShareAnsweredWithNoLoginLogsThePlayerInAndSharesAgainButOnlyOnce) {
    // A null answer stands for "no login". It must come after the frame, when the share has been
    // sent and is listening.
    auto compartirSinLogin = [&] {
        frames(1);  // the capture is written at the next frame
        javaAnswers("compartidoCorrecto", Value());
    };
    // Set on purpose to prove that a login started by a share clears it. If it stayed set, the
    // login would reopen the friends screen instead of sharing again.
    pantalla->fbAmigos = true;
    pantalla->capturarPantalla(true);
    compartirSinLogin();
    EXPECT_FALSE(pantalla->fbAmigos) << "the login goes on to a share";
    EXPECT_EQ(enviados("loginFB"), 1);
    EXPECT_TRUE(Constantes::LOGANDO_FB);

    // Only the id is given here, and the login still goes on to the server without a name or a
    // mail.
    javaAnswers("loginFBCompleto", Value(ValueMap{{"idFB", Value("99")}}));
    http().respondToAction("guardar_id_fb", R"({"correcto":"true","idFB":"99"})");
    advance(0.05);
    // The second message is the share repeated after the login: one before it, one after it.
    EXPECT_EQ(enviados("compartirFBcaptura"), 2);
    compartirSinLogin();
    EXPECT_EQ(enviados("loginFB"), 1) << "no second automatic login";
    EXPECT_TRUE(alertaCon(texto("error_fb")));
    EXPECT_FALSE(pantalla->hayCargando);

    // The next share button starts a share of its own, with its own login.
    pantalla->ocultarAlerta(nullptr, 0);
    pantalla->capturarPantalla(true);
    compartirSinLogin();
    // The total goes from 1 to 2, so the limit of one automatic login belongs to a single share
    // and starts afresh with the next.
    EXPECT_EQ(enviados("loginFB"), 2);
}

TEST_F(AlertasSocialTest, AFailedCaptureShowsTheBannerAgainTakesTheStripAwayAndSharesNothing) {
    // A folder where the picture should go: the capture cannot be written.
    std::filesystem::create_directories(captura());
    // Must exist before the capture starts, to hear the message logged when the write fails.
    LogCapture log;
    pantalla->capturarPantalla(true);
    frames(2);
    // The banner is asked to show again even though the share never took place; otherwise a failed
    // capture would leave the screen without it.
    EXPECT_EQ(enviados("ponerVisibleBanner"), 1);
    EXPECT_EQ(enviados("compartirFBcaptura"), 0);
    EXPECT_EQ(findByPicture("cabecera_texto.png"), nullptr);
    EXPECT_FALSE(pantalla->hayCargando);
    EXPECT_TRUE(log.contains("Capture screen failed."));
}

TEST_F(AlertasSocialTest, TheInvitationSendsTheCheckedFriendsInListOrderAndClosesOnTheDialogsAnswer) {
    // Read back at the end through accionesVistas, to show that closing the invitation reports the
    // action it was opened with.
    pantalla->accion = "INVITAR";
    pantalla->mostrarAlertaInvitarAmigos();
    EXPECT_TRUE(pantalla->hayCargando);
    ASSERT_NE(javaSent("invitablesFB"), nullptr);
    // Puts the id into the picture's address, so the request for one friend's picture can be told
    // from the others.
    auto amigo = [](const char* id, const char* nombre) {
        return Value(ValueMap{{"id", Value(id)},
                              {"name", Value(nombre)},
                              {"picture", Value(std::string("https://fotos.example/") + id + "/picture")}});
    };
    javaAnswers("invitablesFB", Value(ValueMap{{"amigos", Value(ValueVector{amigo("101", "Bea"), amigo("102", "Carlos"),
                                                                            amigo("103", "Dani")})}}));
    EXPECT_FALSE(pantalla->hayCargando);
    ASSERT_TRUE(pantalla->hayAlertaEnPantalla());
    EXPECT_EQ(pantalla->fondoAlerta->getFillColor().a, 220);
    ASSERT_EQ(pantalla->amigosInvitables.size(), 3u);
    EXPECT_EQ(pantalla->amigosInvitables[1]->nombre, "Carlos");
    EXPECT_EQ(pantalla->amigosInvitables[1]->idFB, "102");
    EXPECT_TRUE(pantalla->amigosInvitables[1]->invitable);
    EXPECT_GE(http().pendingWithUrl("fotos.example/102/picture"), 0) << "every picture is fetched";

    // All three friends start checked. Tapping the second unchecks 102, which leaves 101 and 103,
    // in that order, for the dialog.
    auto casillas = findAllOfType<engine::ui::CheckBox>(pantalla->listaInvitar.get());
    ASSERT_EQ(casillas.size(), 3u);
    for (auto* casilla : casillas) EXPECT_TRUE(casilla->isSelected());
    tap(casillas[1]);
    EXPECT_FALSE(casillas[1]->isSelected());
    saveShot();

    tapPicture("bt_verde.png");
    ASSERT_NE(javaSent("sendRequestDialog"), nullptr);
    const Value& dialogo = javaSent("sendRequestDialog")->params;
    EXPECT_EQ(JavaBridge::textoDe(dialogo, "mensaje"), texto("COMPARTIR_JUEGO"));
    EXPECT_EQ(JavaBridge::textoDe(dialogo, "data"), "5");
    ValueVector ids = dialogo.asValueMap().at("ids").asValueVector();
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(ids[0].asString(), "101");
    EXPECT_EQ(ids[1].asString(), "103");
    EXPECT_EQ(analiticas(), std::vector<std::string>{"INVITAR AMIGOS"});
    // Twice the 0.25 that is enough for closing below, so a popup closed by the button itself
    // would already be gone.
    advance(0.5);
    EXPECT_TRUE(pantalla->hayAlertaEnPantalla()) << "the popup waits for the dialog";

    javaAnswers("peticionMandada");
    advance(0.25);
    EXPECT_FALSE(pantalla->hayPopup);
    // An invitation that was sent closes by the same path as a cancelled one, so it counts as one
    // cancellation.
    EXPECT_EQ(pantalla->cancelaciones, 1);
    EXPECT_EQ(pantalla->accionesVistas, std::vector<std::string>{"INVITAR"});
}

TEST_F(AlertasSocialTest, WithoutFriendsTheInvitationShowsOneRowAndInvitesNobody) {
    // An empty list, no "amigos" at all and "amigos" as a text all mean no friends. They are still
    // maps, so the popup opens; an answer that is no map opens none.
    for (const Value& respuesta : {Value(ValueMap{{"amigos", Value(ValueVector{})}}), Value(ValueMap{}),
                                   Value(ValueMap{{"amigos", Value("nadie")}})}) {
        SCOPED_TRACE(engine::valueToJson(respuesta));
        pantalla = open<PantallaPrueba>(PantallaPrueba::createScene());
        pantalla->mostrarAlertaInvitarAmigos();
        javaAnswers("invitablesFB", respuesta);
        ASSERT_TRUE(pantalla->hayAlertaEnPantalla());
        // The single row is the notice itself, not a friend, so the button still sends a request,
        // with an empty "ids".
        ASSERT_EQ(pantalla->listaInvitar->getItems().size(), 1u);
        EXPECT_NE(findLabelByText(texto("error_buscar_amigos"), pantalla->listaInvitar.get()), nullptr);
        tapPicture("bt_verde.png");
        ASSERT_NE(javaSent("sendRequestDialog"), nullptr);
        EXPECT_TRUE(javaSent("sendRequestDialog")->params.asValueMap().at("ids").asValueVector().empty());
    }
}

TEST_F(AlertasSocialTest, TheInvitationListIsNotAskedForOrShownOverAnotherPopup) {
    // Asked for while a popup is up: nothing is sent.
    pantalla->mostrarAlerta("error_fb", "", "", "");
    pantalla->mostrarAlertaInvitarAmigos();
    EXPECT_EQ(enviados("invitablesFB"), 0);
    EXPECT_FALSE(pantalla->hayCargando);
    // The popup has to go first, since the list is not requested while one is up.
    pantalla->ocultarAlerta(nullptr, 0);

    // An answer that is no map: no popup, the indicator goes.
    pantalla->mostrarAlertaInvitarAmigos();
    javaAnswers("invitablesFB", Value("amigos"));
    EXPECT_FALSE(pantalla->hayCargando);
    EXPECT_FALSE(pantalla->hayPopup);

    // A popup that came up while the list was on its way keeps the screen.
    pantalla->mostrarAlertaInvitarAmigos();
    pantalla->mostrarAlerta("error_fb", "", "", "");
    // Kept to compare identity: the same overlay afterwards proves that the late list neither
    // replaced nor rebuilt the alert.
    engine::LayerColor* alerta = pantalla->fondoAlerta.get();
    javaAnswers("invitablesFB", Value(ValueMap{{"amigos", Value(ValueVector{})}}));
    EXPECT_FALSE(pantalla->hayCargando);
    EXPECT_EQ(pantalla->fondoAlerta.get(), alerta);
    EXPECT_EQ(pantalla->listaInvitar.get(), nullptr);
    // A single overlay shows that no second popup was stacked under or over the first.
    EXPECT_EQ(overlays(), 1);
}

TEST_F(AlertasSocialTest, ALateDialogAnswerAfterTheInvitationWasLeftClosesNoOtherPopup) {
    pantalla->mostrarAlertaInvitarAmigos();
    javaAnswers("invitablesFB", Value(ValueMap{{"amigos", Value(ValueVector{})}}));
    tapPicture("bt_verde.png");
    // The button leaves one answer waited for. The back arrow must remove it, or a late answer
    // could act on whatever popup is up by then.
    EXPECT_EQ(grupos(), std::vector<std::string>{"AlertarSelectors/peticionMandada"});

    // The back arrow leaves the invitation before the dialog answers; its answer goes with it.
    tap(pantalla->btPrincipal.get());
    advance(0.25);
    EXPECT_FALSE(pantalla->hayPopup);
    EXPECT_EQ(pantalla->cancelaciones, 1);
    EXPECT_TRUE(grupos().empty());

    // Opens an unrelated alert on the same screen, the one a late answer would wrongly close. The
    // cancellation count staying at 1 shows that its closing code did not run either.
    pantalla->accion = "OTRA";
    pantalla->mostrarAlerta("error_fb", "", "", "");
    javaAnswers("peticionMandada");
    advance(0.5);
    EXPECT_TRUE(pantalla->hayAlertaEnPantalla());
    EXPECT_EQ(pantalla->cancelaciones, 1);
}

TEST_F(AlertasSocialTest, AScreenThatGoesDuringItsLoginLetsTheForegroundCheckAgainAndHearsNoAnswer) {
    pantalla->loginFB();
    ASSERT_TRUE(Constantes::LOGANDO_FB);
    // The field is deliberately not assigned: it still names the screen that is leaving, and the
    // test does not read it again. The frame that follows lets the change of scene take effect.
    open<PantallaPrueba>(PantallaPrueba::createScene(true, "otra"));
    frames(1);
    EXPECT_FALSE(Constantes::LOGANDO_FB);
    javaAnswers("loginFBCompleto", Value(ValueMap{{"idFB", Value("99")}}));
    // A login answer that was heard would have posted guardar_id_fb, so no request at all means
    // that nobody was listening.
    EXPECT_EQ(http().requests().size(), 0u);
}

TEST_F(AlertasSocialTest, OnTheDesktopEveryFlowEndsInsteadOfWaitingForASocialNetwork) {
    // From here on the answers come from this host, so the test only advances time instead of
    // calling javaAnswers.
    bridge::Channel::getInstance().setHost(std::make_shared<bridge::DesktopHost>());
    pantalla->loginFB();
    advance(0.1);
    EXPECT_FALSE(pantalla->hayCargando);
    EXPECT_FALSE(Constantes::LOGANDO_FB);
    EXPECT_TRUE(alertaCon(texto("error_fb")));
    pantalla->ocultarAlerta(nullptr, 0);

    // A share finds no login, tries one, and tells the player.
    pantalla->capturarPantalla(true);
    // Time for the whole chain to run out: the capture, the share's answer, the login it starts
    // and that login's failure.
    advance(0.2);
    EXPECT_FALSE(pantalla->hayCargando);
    EXPECT_EQ(findByPicture("cabecera_texto.png"), nullptr);
    EXPECT_TRUE(alertaCon(texto("error_fb")));
    pantalla->ocultarAlerta(nullptr, 0);

    // The invitation finds nobody; inviting nobody closes it.
    pantalla->mostrarAlertaInvitarAmigos();
    advance(0.1);
    ASSERT_TRUE(pantalla->hayAlertaEnPantalla());
    EXPECT_NE(findLabelByText(texto("error_buscar_amigos")), nullptr);
    tapPicture("bt_verde.png");
    advance(0.4);
    EXPECT_FALSE(pantalla->hayPopup);
    // With the three flows over, nothing is left waiting for an answer.
    EXPECT_TRUE(JavaBridge::entries().empty());
}

}  // namespace
}  // namespace torvi_test
