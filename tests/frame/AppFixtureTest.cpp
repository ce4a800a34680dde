// The fixture and driver that the tests of whole screens stand on.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/bridge/JavaBridge.h"
#include "core/config/Constantes.h"
#include "core/net/HacerPeticion.h"
#include "core/records/Usuario.h"
#include "core/store/BDLocal.h"
#include "core/util/ImagenFB.h"
#include "core/util/Utilidades.h"
#include "frame/PantallaPrueba.h"
#include "platform/engine/base/Random.h"
#include "platform/engine/network/HttpClient.h"
#include "platform/engine/scene/Application.h"
#include "play/session/ObjPhoton.h"
#include "support/app/ScreenTest.h"

namespace torvi_test {
namespace {

// Makes the inherited reset public, so that a plain TEST can call it without running the fixture's
// own set-up.
struct Reset : ScreenTest {
    using ScreenTest::resetProcessWide;
};

// Every part is first moved away from its starting value, and then one call has to bring them all
// back. A part that the reset forgets keeps the value given here and fails its own check.
TEST(AppFixtureReset, PutsEveryProcessWidePartBackAsANewProcessHasIt) {
    // The first draw after seeding with 1 is the reference. Two draws are taken before the reset,
    // so the last check holds only if the generator starts again from that same point.
    engine::Random::seed(1);
    int firstDraw = engine::Random::next();

    JavaBridge::addSelector("grupo", "respuesta", [](engine::Node*, const engine::Value&) {});
    ObjPhoton::crearSiNoExiste();
    engine::Application::getInstance().setCurrentLanguage("en");
    // The table may already hold the Spanish texts. Dropping it makes the next lookup load it for
    // the new language, and the assertion below proves that the switch took effect before the
    // reset is tried.
    Utilidades::resetTextTableForTests();
    ASSERT_EQ(Utilidades::obtenerCadenaIdioma("aceptar"), "OK");
    int rutas = 0;
    // The route captures a local counter by reference. The reset must remove it, or a later test
    // could call into a variable that no longer exists.
    Utilidades::instalarRutaNotificacion([&](const std::string&) { ++rutas; });
    Constantes::LOGANDO_FB = true;
    Constantes::tiempoReal = true;
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO, "ana");
    engine::Random::next();

    Reset::resetProcessWide();

    EXPECT_TRUE(JavaBridge::entries().empty());
    EXPECT_EQ(ObjPhoton::getInstance(), nullptr);
    EXPECT_EQ(engine::Application::getInstance().getCurrentLanguage(), "es");
    EXPECT_EQ(Utilidades::obtenerCadenaIdioma("aceptar"), "Aceptar");
    Utilidades::irPantallaNotificacion("12");
    EXPECT_EQ(rutas, 0);
    EXPECT_FALSE(Constantes::LOGANDO_FB);
    EXPECT_FALSE(Constantes::tiempoReal);
    EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO), "");
    EXPECT_EQ(engine::Random::next(), firstDraw);
}

// The suite name is part of the picture path expected in the last test, so renaming this class
// changes that path too.
class AppFixture : public ScreenTest {};

// A peer and the app's own client meet in one room of the simulated cloud, which delivers its
// messages as frames run.
TEST_F(AppFixture, TheCloudAndThePeersMoveWithTheFramesAndMeetTheAppsClient) {
    Jugador& bob = peer("bob");
    bob.conectar();
    // The call is made as bob, so whatever it stores goes to bob's own store and leaves the app's
    // alone.
    bob.como([&] { bob.listener.createRoom("sala", false, true, 0); });
    EXPECT_GT(cloud->pendingFor(bob.id()), 0u);  // nothing moves between frames

    // The app's own client, serviced by the screen showing.
    open<PantallaPrueba>(PantallaPrueba::createScene());
    LoadBalancingListener* app = ObjPhoton::crearSiNoExiste()->getListener();
    app->connect("ana");
    // The room must exist in the cloud before the app asks to join it, so these frames cannot be
    // saved.
    advance(0.1);
    EXPECT_EQ(bob.sala().getName(), "sala");
    app->joinRoom("sala");
    advance(0.1);

    // Both are in one room of the app's application id: the peer heard the app come in.
    EXPECT_EQ(bob.sala().getPlayerCount(), 2);
    EXPECT_EQ(bob.guardado(BDLocal::BD_LOCAL_ID_ROOM), "sala");
    // The cloud counts whole milliseconds and the director counts seconds: 0.25 s would read as
    // 250. Both clocks have to move together.
    EXPECT_EQ(cloud->now(), std::llround(engine::Director::getInstance().getTotalTime() * 1000));
    // The peer's stored room never took the app's place in the store.
    EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO), "");
}

TEST_F(AppFixture, RequestsAreAnsweredByActionOrAddressWhateverTheirOrder) {
    signIn();
    ImagenFB* foto = ImagenFB::crear("user.jpg");
    open<PantallaPrueba>(PantallaPrueba::createScene())->addChild(foto);
    std::string respuesta;
    // Copies the response bytes into a string that outlives the callback, so the answer can be
    // compared after the frames have run.
    auto anota = [&](engine::network::HttpClient*, engine::network::HttpResponse* r) {
        const auto& datos = *r->getResponseData();
        respuesta = std::string(datos.begin(), datos.end());
    };
    Usuario login;
    login.setAccion(Constantes::ACCION_LOGIN);
    login.setNombre("ana");
    login.setPass("secreta");
    // The picture is asked for before the login, which puts the login at index 1 of the recorded
    // requests. The checks on its body depend on that order.
    foto->cargar("https://fotos.example/1234/picture?type=square", false, "");
    HacerPeticion::peticion(login.serialize(), anota);

    // Answering an action that nobody requested is a mistake in the test and throws. The call is
    // repeated below to read the message, which must name the requests that are waiting.
    EXPECT_THROW(http().respondToAction("datos_principal", "{}"), std::logic_error);
    try {
        http().respondToAction("datos_principal", "{}");
    } catch (const std::logic_error& error) {
        EXPECT_NE(std::string(error.what()).find("accion \"login\""), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("fotos.example/1234"), std::string::npos) << error.what();
    }
    // The picture went out first; the login is still found by its action.
    EXPECT_EQ(http().pendingWithUrl("/1234/"), 0);
    EXPECT_EQ(http().pendingWithAction("login"), 1);
    std::vector<std::string> nombres;
    // The member names are collected in the order of the body, so this pins the order as well as
    // the set. The test fills in only the first three; the others are added on the way out.
    for (const auto& [nombre, valor] : FakeHttp::members(http().requests()[1].body)) nombres.push_back(nombre);
    EXPECT_EQ(nombres, (std::vector<std::string>{"accion", "nombre", "pass", "version", "deviceID", "token"}));
    EXPECT_EQ(http().requests()[1].member("token"), "ficha-1");

    http().respondToAction("login", R"({"correcto":"true"})");
    // The callback runs from a frame, not from inside respondToAction, so time has to pass before
    // the answer can be read.
    advance(0.05);
    EXPECT_EQ(respuesta, R"({"correcto":"true"})");
    http().failUrl("fotos.example");
    EXPECT_EQ(http().unanswered(), 0u);
    // A body that is valid JSON but not an object has no named members and gives an empty list.
    EXPECT_TRUE(FakeHttp::members("[1, 2]").empty());
}

TEST_F(AppFixture, ATapOnWhatIsNotThereFailsWithTheSceneAndTheShotLandsInTheBuildTree) {
    open<PantallaPrueba>(PantallaPrueba::createScene());
    // The helpers report a failure without stopping the test. Each expectation swallows that one
    // failure and looks for the given words in its message.
    EXPECT_NONFATAL_FAILURE(tapText("Nada"), "no label shows \"Nada\"; the scene:\nengine::Scene");
    EXPECT_NONFATAL_FAILURE(tapPicture("nada.png"), "nothing shows the picture \"nada.png\"");
    EXPECT_NONFATAL_FAILURE(javaSent("getUID"), "the app sent no \"getUID\"");

    std::string shot = saveShot();
    auto expected = std::filesystem::path(TORVI_ASSET_DIR).parent_path() / "shots" /
                    "AppFixture.ATapOnWhatIsNotThereFailsWithTheSceneAndTheShotLandsInTheBuildTree.png";
    EXPECT_EQ(shot, expected.string());
    std::ifstream png(shot, std::ios::binary);
    // A PNG file starts with one non-text byte followed by the letters PNG, hence the three
    // characters from offset 1. The zeroed buffer makes a missing or empty file fail the
    // comparison.
    char signature[8] = {};
    png.read(signature, 8);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
}

}  // namespace
}  // namespace torvi_test
