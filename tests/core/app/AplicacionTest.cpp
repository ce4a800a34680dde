// The start of the app through the driver: a new device, a registered player, a notification
// that opened the app, and the way back from the background.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "accounts/PantallaEntrada.h"
#include "accounts/PantallaMenu.h"
#include "core/app/Aplicacion.h"
#include "core/app/PantallaSplash.h"
#include "core/bridge/JavaBridge.h"
#include "core/config/Constantes.h"
#include "core/records/DatosPartida.h"
#include "core/records/JugadaPendiente.h"
#include "core/records/Partidas.h"
#include "core/store/BDLocal.h"
#include "frame/PantallaBase.h"
#include "lobby/PantallaPrincipal.h"
#include "platform/bridge/Channel.h"
#include "platform/bridge/DesktopHost.h"
#include "platform/engine/2d/Sprite.h"
#include "platform/engine/io/FileUtils.h"
#include "platform/engine/scene/Application.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/GLView.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/TransitionFade.h"
#include "play/boards/PantallaTablero.h"
#include "play/boards/PantallaTableroBase.h"
#include "play/rounds/PantallaPartida.h"
#include "support/Frames.h"
#include "support/LogCapture.h"
#include "support/SceneDriver.h"
#include "support/WidgetDriver.h"
#include "support/app/ScreenTest.h"

namespace torvi_test {
namespace {

using engine::Value;
using engine::ValueMap;

// A board that only counts its cheat reports.
class TableroContador : public PantallaTableroBase {
public:
    // The counter is handed over before init. The qualified call runs the init of PantallaBase and
    // skips that of the board classes, so no game data is needed. The scene holds the board after
    // addChild, and autorelease gives up the reference from new. The tag goes on the scene, where
    // a board's scene is recognised.
    static engine::Scene* createScene(int* informes) {
        auto* tablero = new TableroContador();
        tablero->informes_ = informes;
        tablero->PantallaBase::init();
        tablero->autorelease();
        engine::Scene* escena = engine::Scene::create();
        escena->setTag(PantallaBase::TAG_ESCENA_TABLERO);
        escena->addChild(tablero);
        return escena;
    }
    void mandarDatosTrampas() override { ++*informes_; }
    void onAceptarComodin() override {}

private:
    // Borrowed from the test, which reads the count directly; the int has to stay alive as long as
    // a report can arrive.
    int* informes_ = nullptr;
};

class AplicacionTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        engine::Application::getInstance().setDelegate(&app);
    }
    // Takes the delegate away while app still exists; the fixture destroys app afterwards, and the
    // application must not keep a pointer to it.
    void TearDown() override {
        engine::Application::getInstance().setDelegate(nullptr);
        ScreenTest::TearDown();
    }

    // A fatal assertion inside a helper leaves only the helper, so a test calling this goes on to
    // its own checks after a failed launch.
    void lanzar() { ASSERT_TRUE(engine::Application::getInstance().launch()); }
    // A device on which a player has signed in: the first run is long past.
    void jugadorRegistrado() {
        // Writes the first-run values before signing in, so that they cannot overwrite the
        // account.
        BDLocal::escribirValoresIniciales(true);
        signIn();
    }
    static engine::Scene* escena() { return engine::Director::getInstance().getRunningScene(); }
    // Null when the running scene is not a fade, which lets the tests use it both as a question
    // and to read the fade's settings.
    static engine::TransitionFade* fundido() { return dynamic_cast<engine::TransitionFade*>(escena()); }
    int enviados(const std::string& nombre) { return static_cast<int>(java().messagesNamed(nombre).size()); }
    // Lists the registered Java handlers as group/selector. The suffix marks those without a
    // target object, a difference the splash tests rely on.
    std::vector<std::string> entradas() {
        std::vector<std::string> nombres;
        for (const auto& e : JavaBridge::entries())
            nombres.push_back(e.group + "/" + e.selector + (e.hasTarget ? "" : " (no target)"));
        return nombres;
    }

    Aplicacion app;
};

// Follows a first launch along its timeline: 0.45 s of silence, the question for the device id
// once 0.5 s have passed, a fade of 0.5 s to the entry screen, and an answer that arrives only
// then.
TEST_F(AplicacionTest, ANewDeviceGetsTheFirstRunValuesTheSplashAndThenTheEntryScreen) {
    // The launch sets the search order itself.
    engine::FileUtils::getInstance().setSearchResolutionsOrder({});
    lanzar();

    auto& director = engine::Director::getInstance();
    engine::GLView* vista = director.getOpenGLView();
    ASSERT_NE(vista, nullptr);
    EXPECT_EQ(vista->getViewName(), "Torvi");
    EXPECT_EQ(vista->getFrameSize(), engine::Size(480, 800));
    EXPECT_EQ(vista->getDesignResolutionSize(), engine::Size(480, 800));
    EXPECT_EQ(vista->getResolutionPolicy(), engine::ResolutionPolicy::EXACT_FIT);
    EXPECT_EQ(director.getContentScaleFactor(), 1.0f);
    engine::GLContextAttrs atributos = engine::GLView::getGLContextAttrs();
    // The seven values are compared as one list, in the order red, green, blue, alpha, depth,
    // stencil and multisampling.
    EXPECT_EQ(std::vector<int>({atributos.redBits, atributos.greenBits, atributos.blueBits, atributos.alphaBits,
                                atributos.depthBits, atributos.stencilBits, atributos.multisamplingCount}),
              std::vector<int>({8, 8, 8, 8, 24, 8, 0}));
    EXPECT_EQ(engine::FileUtils::getInstance().getSearchResolutionsOrder(),
              (std::vector<std::string>{"img", "img/letras", "img/letras_avatar", "fonts"}));
    // All first-run values are read back as text, whatever type they are later read as, so a key
    // added to the list is covered without a change here.
    for (const auto& [clave, valor] : BDLocal::valoresIniciales(true))
        EXPECT_EQ(BDLocal::getStringForKey(clave), valor) << clave;

    // The splash: its picture in the middle, and nothing asked for 0.5 s.
    ASSERT_NE(showing<PantallaSplash>(), nullptr);
    engine::Node* fondo = findByPicture("splash.jpg");
    ASSERT_NE(fondo, nullptr);
    EXPECT_EQ(fondo->getPosition(), engine::Vec2(240, 400));
    saveShot("splash");
    // Stays just below the 0.5 s of the splash; the further 0.1 s below make 0.55 s and pass it.
    advance(0.45);
    EXPECT_TRUE(java().messages().empty());
    EXPECT_EQ(fundido(), nullptr);

    // Then the device id is asked for and the fade starts at once, without the answer.
    LogCapture log;
    advance(0.1);
    ASSERT_EQ(enviados("getUID"), 1);
    EXPECT_TRUE(javaSent("getUID")->params.isNull());
    // The handler has no target, so it does not depend on the splash, which is destroyed before
    // the late answer comes in.
    EXPECT_EQ(entradas(), std::vector<std::string>{"PantallaSplashSelectors/getUID (no target)"});
    ASSERT_NE(fundido(), nullptr);
    EXPECT_EQ(fundido()->getDuration(), 0.5f);
    EXPECT_EQ(fundido()->getFadeColor(), engine::Color3B::BLACK);
    // Slightly longer than the fade, so the entry screen is the running scene and the splash is
    // gone.
    advance(0.55);
    EXPECT_NE(showing<PantallaEntrada>(), nullptr);
    EXPECT_TRUE(log.contains("destruye splash"));

    // An answer that comes after the fade is still stored.
    javaAnswers("getUID", Value(ValueMap{{"locale", Value("es_ES")}, {"UID", Value("dispositivo-9")}}));
    EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_PAIS), "es_ES");
    EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_UID), "dispositivo-9");
    // The answer uses up its handler, and the check after it shows that a late answer does not
    // change the screen.
    EXPECT_TRUE(entradas().empty());
    EXPECT_NE(showing<PantallaEntrada>(), nullptr);
    saveShot();
}

// Both values are changed after the first run was written; a launch that wrote them again would
// bring back the sound or lose the 12.
TEST_F(AplicacionTest, ALaterLaunchWritesNoFirstRunValueAgain) {
    BDLocal::escribirValoresIniciales(true);
    BDLocal::setFalseForKey(BDLocal::BD_LOCAL_SONIDO);
    BDLocal::setIntForKey("PUNTUAR_APP", 12);
    lanzar();
    EXPECT_FALSE(BDLocal::getBoolForKey(BDLocal::BD_LOCAL_SONIDO));
    EXPECT_EQ(BDLocal::getIntForKey("PUNTUAR_APP"), 12);
}

// Sends a text where a map is expected. Nothing may be stored in either round, and only with the
// tutorial flag does the answer start another fade.
TEST_F(AplicacionTest, ADeviceIdAnswerThatIsNoMapStoresNothingAndGoesOnOnlyWithTheInitialTutorialFlag) {
    for (bool tutorial : {false, true}) {
        SCOPED_TRACE(tutorial ? "tutorial flag set" : "no tutorial flag");
        // Each round starts from a fresh process state, and the delegate is set again after the
        // reset so that the launch reaches app.
        ScreenTest::resetProcessWide();
        engine::Application::getInstance().setDelegate(&app);
        if (tutorial) BDLocal::setTrueForKey("MOSTRAR_TUTO_INICIAL");
        lanzar();
        // Covers the 0.5 s wait and the 0.5 s fade, so the answer arrives on the entry screen.
        advance(1.2);
        ASSERT_NE(showing<PantallaEntrada>(), nullptr);
        // Opened only now, so that the line looked for below can come only from handling the
        // answer.
        LogCapture log;
        javaAnswers("getUID", Value("sin datos"));
        EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_UID), "");
        EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_PAIS), "");
        EXPECT_EQ(log.contains("sale directo"), tutorial);
        EXPECT_EQ(fundido() != nullptr, tutorial) << "a second fade to the entry screen";
    }
}

// With a stored account the splash asks for a notification instead of the device id and stays
// until the answer comes; even 30 s without one start no fade.
TEST_F(AplicacionTest, ARegisteredPlayerWaitsOnTheSplashForTheNotificationAnswerHoweverLongItTakes) {
    jugadorRegistrado();
    lanzar();
    advance(0.6);
    ASSERT_EQ(enviados("mirarNotificacion"), 1);
    EXPECT_EQ(enviados("getUID"), 0);
    // This handler does have a target, unlike the one for getUID: the splash is still there to
    // receive the answer.
    EXPECT_EQ(entradas(), std::vector<std::string>{"PantallaSplashSelectors/recibirNotificacion"});
    advance(30);
    EXPECT_NE(showing<PantallaSplash>(), nullptr) << "no time-out";
    EXPECT_EQ(fundido(), nullptr);
}

TEST_F(AplicacionTest, TheNotificationAnswerOpensItsGameOrTheMainScreen) {
    struct Caso {
        const char* nombre;
        Value respuesta;
        bool partida;   // the game's screen, else the main screen
        bool fundido_;  // through a fade
    };
    // A map leads on at once: to the game if it holds an id, else to the main screen. Anything
    // that is not a map goes to the main screen through a fade, so the bare text "123" opens no
    // game although it equals the id in the first row.
    const std::vector<Caso> casos = {
        {"a game id", Value(ValueMap{{"ID_PARTIDA", Value("123")}, {"ID_JUGADOR", Value("8")}}), true, false},
        {"an empty game id", Value(ValueMap{{"ID_PARTIDA", Value("")}}), false, false},
        {"an empty map", Value(ValueMap{}), false, false},
        {"null", Value(), false, true},
        {"a text", Value("123"), false, true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        ScreenTest::resetProcessWide();
        engine::Application::getInstance().setDelegate(&app);
        jugadorRegistrado();
        lanzar();
        advance(0.6);
        javaAnswers("recibirNotificacion", caso.respuesta);
        // Checked before any frame is advanced, while a fade would still be the running scene.
        EXPECT_EQ(fundido() != nullptr, caso.fundido_);
        if (fundido()) {
            EXPECT_EQ(fundido()->getDuration(), 0.5f);
        }
        // Outlasts the 0.5 s fade, so the target screen itself is looked at in every row.
        advance(0.6);
        EXPECT_EQ(showing<PantallaPartida>() != nullptr, caso.partida);
        EXPECT_EQ(showing<PantallaPrincipal>() != nullptr, !caso.partida);
        // The empty check has to come first, since [0] may not be read on an empty list. The
        // splash must not leave its handler at the head of the list.
        EXPECT_TRUE(JavaBridge::entries().empty() || JavaBridge::entries()[0].group != PantallaSplash::GRUPO);
    }
}

TEST_F(AplicacionTest, TheDesktopJavaSideAnswersTheNotificationQuestionSoTheSplashGoesOn) {
    jugadorRegistrado();
    auto anfitrion = std::make_shared<bridge::DesktopHost>();
    // Set before the launch, because the splash puts its question through the host. No answer is
    // given by hand in this test, so it can only come from DesktopHost.
    bridge::Channel::getInstance().setHost(anfitrion);
    lanzar();
    advance(1.3);
    EXPECT_NE(showing<PantallaPrincipal>(), nullptr);
}

TEST_F(AplicacionTest, BackgroundStopsTheFrameLoopAndForegroundStartsItAgain) {
    lanzar();
    auto& director = engine::Director::getInstance();
    engine::Application::getInstance().enterBackground();
    EXPECT_FALSE(director.isAnimating());
    EXPECT_TRUE(director.isPaused());
    double antes = director.getTotalTime();
    // Four times the splash's wait: if time still ran, the splash would have asked its question by
    // now.
    advance(2);
    EXPECT_EQ(director.getTotalTime(), antes) << "no frame runs in the background";
    EXPECT_NE(showing<PantallaSplash>(), nullptr);

    LogCapture log;
    engine::Application::getInstance().enterForeground();
    EXPECT_TRUE(log.contains("ForeGround"));
    EXPECT_TRUE(director.isAnimating());
    EXPECT_FALSE(director.isPaused());
    // No frame had run before the pause, so the whole 0.5 s wait is still ahead and 0.6 s are
    // enough to pass it.
    advance(0.6);
    EXPECT_EQ(enviados("getUID"), 1) << "the splash goes on where it stopped";
}

// Coming back does one of three things: a board reports, the main or entry screen asks for a
// notification, or nothing happens. The rows without an account or during a social login show that
// either condition silences both.
TEST_F(AplicacionTest, ComingBackABoardSendsItsCheatReportAndATaggedScreenAsksForANotification) {
    int informes = 0;
    struct Caso {
        const char* nombre;
        std::function<engine::Scene*()> escena;
        bool cuenta;
        bool logandoFB;
        int informes;
        int preguntas;
    };
    const std::vector<Caso> casos = {
        {"a board", [&] { return TableroContador::createScene(&informes); }, true, false, 1, 0},
        {"the main screen", [] { return PantallaPrincipal::createScene(0, nullptr); }, true, false, 0, 1},
        {"the entry screen", [] { return PantallaEntrada::createScene(); }, true, false, 0, 1},
        {"an untagged screen", [] { return PantallaMenu::createScene(); }, true, false, 0, 0},
        {"the splash", [] { return PantallaSplash::scene(); }, true, false, 0, 0},
        {"a board without an account", [&] { return TableroContador::createScene(&informes); }, false, false, 0, 0},
        {"the main screen without an account", [] { return PantallaPrincipal::createScene(0, nullptr); }, false, false,
         0, 0},
        {"a board during a social login", [&] { return TableroContador::createScene(&informes); }, true, true, 0, 0},
        {"the main screen during a social login", [] { return PantallaPrincipal::createScene(0, nullptr); }, true, true,
         0, 0},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        ScreenTest::resetProcessWide();
        informes = 0;
        // The account has to be stored before the scene is made, since the screen can read it
        // while it is built.
        if (caso.cuenta) jugadorRegistrado();
        boot(caso.escena());
        // Assigned in every row, also when false, so that the value of an earlier row cannot carry
        // over.
        Constantes::LOGANDO_FB = caso.logandoFB;
        // Only the difference is checked, so a question already asked while opening the screen
        // does not count.
        int antes = enviados("mirarNotificacion");
        // No frame is advanced between these calls and the checks, so the reaction has to happen
        // within enterForeground itself.
        engine::Application::getInstance().enterBackground();
        engine::Application::getInstance().enterForeground();
        EXPECT_EQ(informes, caso.informes);
        EXPECT_EQ(enviados("mirarNotificacion") - antes, caso.preguntas);
    }
}

// During a fade the running scene is the transition, not the tagged main screen under it, so no
// notification is asked for although an account is stored.
TEST_F(AplicacionTest, ATransitionShowingWhenTheAppComesBackIsLeftAlone) {
    jugadorRegistrado();
    boot(PantallaPrincipal::createScene(0, nullptr));
    engine::Director::getInstance().replaceScene(engine::TransitionFade::create(0.5f, PantallaEntrada::createScene()));
    // The change of scene takes effect with the next frame; one frame makes the fade the running
    // scene without finishing it.
    frames(1);
    ASSERT_NE(fundido(), nullptr);
    engine::Application::getInstance().enterForeground();
    EXPECT_EQ(enviados("mirarNotificacion"), 0);
}

// Uses a real board. Opening it keeps the turn in a file for game 77, and coming back posts that
// kept turn as toma_jugada.
TEST_F(AplicacionTest, ComingBackToATurnBasedBoardSendsItsPendingMoveAsTheCheatReport) {
    jugadorRegistrado();
    Partidas juego;
    juego.deserialize(
        R"({"idPartida":"77","estado":1,"ganador":-1,"tuturno":1,"ronda":2,"intentos":2,"idContrincante":9,)"
        R"("nombreContrincante":"leo","jugador2":"leo","palabra":"perro","idioma":"es",)"
        R"("puntosPartida1":["100","50","0","0"],"puntosPartida2":["80","30","0","0"],"palabrasPuestas":[],)"
        R"("puntosVerde":["0","0","0","0"],"puntosNaranja":"","posComodin":4,"comodinDescubierto":0,)"
        R"("numComodin0":0,"numComodin1":0,"numComodin2":0,"numComodin3":0,"mediaPalNaranja":"-----",)"
        R"("verdesComodin":[],"palabraResuelta":""})");
    DatosPartida* datos = juego.getDatosListas(juego.getDocumento());
    ASSERT_NE(datos, nullptr);
    open<PantallaTablero>(PantallaTablero::createScene(datos));
    // The test gives up its own reference only after the board has been opened with the data.
    datos->release();
    advance(0.5);
    // Here -1 means that no such request is waiting; after the return the same call must give an
    // index of 0 or more.
    ASSERT_EQ(http().pendingWithAction("toma_jugada"), -1) << "nothing is sent while the turn runs";
    ASSERT_TRUE(std::filesystem::exists(JugadaPendiente::rutaFichero("77"))) << "opening the board kept the turn";

    LogCapture log;
    engine::Application::getInstance().enterBackground();
    engine::Application::getInstance().enterForeground();
    advance(0.05);
    EXPECT_TRUE(log.contains("Es tablero"));
    int jugada = http().pendingWithAction("toma_jugada");
    // Has to stop the test, because the index is used on the request list in the next line.
    ASSERT_GE(jugada, 0) << "the kept turn goes to the server";
    EXPECT_EQ(http().requests()[jugada].member("idPartida"), "77");
    // A board reports its turn instead of asking for a notification; the two reactions exclude
    // each other.
    EXPECT_EQ(enviados("mirarNotificacion"), 0);
    saveShot();
}

}  // namespace
}  // namespace torvi_test
