// The social-network friends: the login first when no social id is stored, the rows of the Java
// side's answers, and a game with a friend, turn-based or real time through the friend's lookup.
#include <string>

#include "accounts/EntornoRivales.h"
#include "accounts/PantallaNuevaPartida.h"
#include "accounts/PantallaNuevaPartidaAmigosFB.h"
#include "core/bridge/JavaBridge.h"
#include "core/config/Constantes.h"
#include "core/records/Amigo.h"
#include "core/store/BDLocal.h"
#include "core/util/ImagenFB.h"
#include "lobby/PantallaPrincipal.h"
#include "platform/engine/ui/ListView.h"
#include "play/session/ObjPhoton.h"
#include "support/LogCapture.h"

namespace torvi_test {
namespace {

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

// The picture address is built from the id, so a test can work out the whole entry, and the log
// line about it, from the id and the name alone.
Value amigo(const std::string& id, const std::string& nombre) {
    return ValueMap{{"id", Value(id)}, {"name", Value(nombre)}, {"picture", Value("https://fotos/" + id + ".jpg")}};
}

// The list sits under the key "amigos"; a map without that key is a separate case in the table of
// answers below.
Value amigos(ValueVector lista) {
    return ValueMap{{"amigos", Value(std::move(lista))}};
}

// Each test opens the screen through abrir() or abrirConAmigos(), then plays the other side
// itself: javaAnswers() for the Java side, http() for the game server. Both openers store the
// screen in pantalla, which vista() reads.
class PantallaNuevaPartidaAmigosFBTest : public EntornoRivales {
protected:
    // With a social id stored, a newly opened screen asks for the friends at once. The login test
    // overwrites the id before it opens anything.
    void SetUp() override {
        EntornoRivales::SetUp();
        BDLocal::setStringForKey(BDLocal::BD_LOCAL_ID_FB, "fb-ana");
    }
    PantallaNuevaPartidaAmigosFB* abrir() {
        pantalla = open<PantallaNuevaPartidaAmigosFB>(PantallaNuevaPartidaAmigosFB::createScene());
        return pantalla;
    }
    // Opens the screen and lets the Java side answer with bob and carla.
    PantallaNuevaPartidaAmigosFB* abrirConAmigos() {
        if (!abrir()) return nullptr;
        // No advance() follows, unlike in the lists that come over HTTP: the tests touch rows
        // straight after this, so the list has to be built by the time javaAnswers() returns.
        javaAnswers("getAmigosFB", amigos({amigo("fb-bob", "bob"), amigo("fb-carla", "carla")}));
        return pantalla;
    }
    // Null until an answer has produced a list. It reads pantalla unchecked, so a screen must have
    // been opened first.
    engine::ui::ListView* vista() const { return pantalla->getLista(); }
    // Looks in the bridge rather than at the screen, so it can also be asked once the screen has
    // gone.
    static bool grupoRegistrado() {
        for (const auto& entrada : JavaBridge::entries())
            if (entrada.group == PantallaNuevaPartidaAmigosFB::GRUPO) return true;
        return false;
    }

    // The screen opened last, not owned here. Once a test has left that screen the pointer must
    // not be followed; a WeakRef or showing() serves from then on.
    PantallaNuevaPartidaAmigosFB* pantalla = nullptr;
};

// Without a social id the login runs first; its success opens the screen anew, which then asks
// the Java side for the friends.
TEST_F(PantallaNuevaPartidaAmigosFBTest, WithoutASocialIdTheLoginComesFirstAndThenTheFriends) {
    // Gives Alertas the means to build this screen, which the reopening after the login needs. It
    // is installed before the login can finish.
    Alertas::instalarPantallaAmigosFB([] { return PantallaNuevaPartidaAmigosFB::createScene(); });
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_ID_FB, "");
    LogCapture registro;
    ASSERT_NE(abrir(), nullptr);
    // The screen before the login and the one after it have the same class, so showing() could not
    // tell them apart. showingInPlaceOf() compares against this reference.
    const engine::WeakRef<PantallaNuevaPartidaAmigosFB> anterior(pantalla);
    EXPECT_TRUE(registro.contains("id FB = "));
    EXPECT_NE(javaSent("loginFB"), nullptr);
    EXPECT_TRUE(java().messagesNamed("amigosFB").empty());
    EXPECT_TRUE(pantalla->fbAmigos);

    // The login ends in two replies: the Java side reports the social id and the name, then the
    // game server confirms that it has stored the id.
    javaAnswers("loginFBCompleto", ValueMap{{"idFB", Value("fb-ana")}, {"nombre", Value("Ana")}});
    http().respondToAction("guardar_id_fb", R"({"correcto":"true","idFB":"fb-ana"})");
    advance(0.1);
    auto* nueva = showingInPlaceOf(anterior);
    ASSERT_NE(nueva, nullptr);
    // The first screen had sent no "amigosFB", as checked above, so this single message comes from
    // the new one.
    EXPECT_EQ(java().messagesNamed("amigosFB").size(), 1u);
    EXPECT_TRUE(nueva->hayCargando);
    EXPECT_TRUE(grupoRegistrado());
}

// Every case gets a fresh screen, but messages and requests add up over the whole test. Each count
// is therefore compared with its value just before the step.
TEST_F(PantallaNuevaPartidaAmigosFBTest, TheJavaSidesAnswerGivesTheRowsOrAnotherLogin) {
    struct Caso {
        const char* nombre;
        Value respuesta;
        std::vector<std::string> filas;  // empty: no list
        // Whether the answer makes the screen start the login again.
        bool otroLogin;
    };
    // In the first case three entries give two rows, because the text between the two friends is
    // skipped. An empty list and a map without "amigos" both give the one message row.
    const Caso casos[] = {
        {"friends",
         amigos({amigo("fb-bob", "bob"), Value("no map"), amigo("fb-carla", "carla")}),
         {"bob", "carla"},
         false},
        {"no friend", amigos({}), {T("error_buscar_amigos")}, false},
        {"a map without the list", ValueMap{{"otros", Value(1)}}, {T("error_buscar_amigos")}, false},
        {"null: no usable login", Value(), {}, true},
        {"anything else", Value("raro"), {}, false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        ASSERT_NE(abrir(), nullptr);
        EXPECT_TRUE(pantalla->hayCargando);
        EXPECT_TRUE(grupoRegistrado());
        // The null case leaves one "loginFB" behind, so the case after it starts from 1 and must
        // still be at 1 after its answer, a difference of 0.
        const std::size_t logins = java().messagesNamed("loginFB").size();
        javaAnswers("getAmigosFB", caso.respuesta);
        EXPECT_FALSE(grupoRegistrado()) << "the answer takes its group away";
        EXPECT_EQ(java().messagesNamed("loginFB").size() - logins, caso.otroLogin ? 1u : 0u);
        EXPECT_EQ(pantalla->fbAmigos, caso.otroLogin);
        if (caso.otroLogin) {
            EXPECT_TRUE(pantalla->hayCargando) << "the login's own indicator";
        } else {
            EXPECT_FALSE(pantalla->hayCargando);
        }
        // The null and the unexpected answer build no list, so there is no row to measure or
        // touch.
        if (caso.filas.empty()) {
            EXPECT_EQ(vista(), nullptr);
            continue;
        }
        ASSERT_NE(vista(), nullptr);
        EXPECT_EQ(vista()->getContentSize(), engine::Size(480, 610));
        EXPECT_EQ(filas(vista()), caso.filas);
        const int antes = envios("partida_con_usuario_fb");
        // Row 0 is bob in the first case and sends one request. In the cases with the message row
        // the same touch picks nobody and sends none.
        tocarFila(vista(), 0);
        EXPECT_EQ(envios("partida_con_usuario_fb") - antes, caso.filas[0] == "bob" ? 1 : 0);
    }
}

// Each friend's row: the name at (260, 20), the profile picture anchored at its corner so that
// it lies under the frame, where it stays when it arrives; an id that may not go into an address
// gets the letter avatar.
TEST_F(PantallaNuevaPartidaAmigosFBTest, EachRowShowsTheFriendsPicture) {
    LogCapture registro;
    ASSERT_NE(abrir(), nullptr);
    javaAnswers("getAmigosFB", amigos({amigo("fb-bob", "bob"), amigo("../carla", "carla")}));
    EXPECT_TRUE(registro.contains("amigos value #0: fb-bob nombre bob, picture https://fotos/fb-bob.jpg"));
    EXPECT_EQ(findLabelByText("bob")->getPosition(), engine::Vec2(260, 20));
    // The predicate accepts nothing but ImagenFB nodes, which makes the static_cast valid. If none
    // is found the null passes through to the assertion.
    auto* foto = static_cast<ImagenFB*>(findFirst(
        [](const engine::Node* n) { return dynamic_cast<const ImagenFB*>(n) != nullptr; }, vista()->getItem(0)));
    ASSERT_NE(foto, nullptr);
    EXPECT_EQ(foto->getAnchorPoint(), engine::Vec2(0, 0));
    EXPECT_EQ(foto->getPosition(), engine::Vec2(25, 10));
    EXPECT_FLOAT_EQ(foto->getScale(), 0.6f);
    EXPECT_FLOAT_EQ(findByPicture("fondo_avatar_fb_listado.png", vista()->getItem(0))->getScale(), 0.8f);
    llegaFoto("fb-bob");
    EXPECT_TRUE(foto->isVisible());
    // The box starts at the corner (25, 10), and its centre at (55, 40) is 30 further each way. It
    // is thus 60 wide and high, which at scale 0.6 means a picture of 100 by 100.
    const engine::Rect caja = foto->getBoundingBox();
    EXPECT_EQ(engine::Vec2(caja.getMidX(), caja.getMidY()), engine::Vec2(55, 40)) << "under the frame at (55, 38)";
    // The letter comes from the name "carla", not from the id, which starts with a dot.
    EXPECT_NE(findByPicture("avatar_c.png", vista()->getItem(1)), nullptr);
    // A negative result means that no pending request has "carla" in its address.
    EXPECT_LT(http().pendingWithUrl("carla"), 0);
    // The friend whose id cannot be fetched is still kept in the list. The user id is 0 because
    // the Java side knows only the social id.
    ASSERT_EQ(pantalla->amigosInvitables.size(), 2u);
    EXPECT_EQ(pantalla->amigosInvitables[0]->idUsuario, 0);
    EXPECT_EQ(pantalla->amigosInvitables[0]->idFB, "fb-bob");
    saveShot();
}

// The turn-based game goes without the loading indicator; a second tap while it is made makes
// no second game.
TEST_F(PantallaNuevaPartidaAmigosFBTest, ATurnBasedTapAsksOnceForAGameWithoutTheLoadingIndicator) {
    ASSERT_NE(abrirConAmigos(), nullptr);
    tocarFila(vista(), 1);
    auto partidas = peticiones("partida_con_usuario_fb");
    ASSERT_EQ(partidas.size(), 1u);
    // The game is asked for by social id, since no user id is known here. The body is compared as
    // one string, so the order of its members counts too.
    EXPECT_EQ(partidas[0].body,
              std::string(R"({"idUsuario":42,"idFB":"fb-carla","idioma":"es","accion":"partida_con_usuario_fb",)") +
                  comunes() + "}");
    EXPECT_FALSE(pantalla->hayCargando);
    EXPECT_EQ(eventos(), std::vector<std::string>{"PARTIDA TURNOS"});
    // Both rows are tried: a pending game blocks the whole screen, not just the friend it was
    // asked for.
    tocarFila(vista(), 0);
    tocarFila(vista(), 1);
    EXPECT_EQ(envios("partida_con_usuario_fb"), 1);

    // A refusal ends the pending game, so after the alert is closed the next tap sends request
    // number two.
    http().respondToAction("partida_con_usuario_fb", R"({"correcto":"false","mensaje":"no juega"})");
    advance(0.5);
    EXPECT_EQ(alerta(), "no juega");
    cerrarAlerta();
    tocarFila(vista(), 0);
    EXPECT_EQ(envios("partida_con_usuario_fb"), 2);
    partidaAceptada("partida_con_usuario_fb");
    // Type 0 is the arrival with a turn-based game; the real-time test below expects 2.
    EXPECT_TRUE(principalDeTipo(0));
}

// In real time the game server first says who the friend is in the game; the notice goes to
// that user id, and the main screen makes the room for the friend's account name.
TEST_F(PantallaNuevaPartidaAmigosFBTest, ARealTimeTapLooksTheFriendUpAndTheMainScreenMakesTheRoom) {
    modoTiempoReal(true);
    ASSERT_NE(abrirConAmigos(), nullptr);
    conectarTiempoReal();
    tocarFila(vista(), 0);
    auto consultas = peticiones("partida_nombrefb");
    ASSERT_EQ(consultas.size(), 1u);
    EXPECT_EQ(consultas[0].body,
              std::string(R"({"idUsuario":42,"idFB":"fb-bob","accion":"partida_nombrefb",)") + comunes() + "}");
    EXPECT_FALSE(pantalla->hayCargando);
    tocarFila(vista(), 1);
    EXPECT_EQ(envios("partida_nombrefb"), 1) << "one lookup at a time";

    // The account name differs from the "bob" of the row, so the check on the room can tell which
    // of the two names was used.
    http().respondToAction("partida_nombrefb",
                           R"({"correcto":"true","nombre":"roberto","idFB":"fb-bob","idUsuario":9})");
    advance(0.1);
    auto avisos = peticiones("aviso_partida_tiempo_real");
    ASSERT_EQ(avisos.size(), 1u);
    EXPECT_EQ(avisos[0].body, std::string(R"({"idUsuario":42,"nombre":"ana","idJugador2":9,"idioma":"es",)") +
                                  R"("accion":"aviso_partida_tiempo_real",)" + comunes() + "}");
    auto vistos = eventos();
    // The first two events are fixed in their order; the main screen may add more after them.
    ASSERT_GE(vistos.size(), 2u);
    EXPECT_EQ(vistos[0], "PARTIDA REAL");
    EXPECT_EQ(vistos[1], "PARTIDA REAL AMIGO FB");
    EXPECT_TRUE(principalDeTipo(2));
    EXPECT_FALSE(salaParaAmigo("roberto").empty()) << "the room carries the friend's account name";
}

TEST_F(PantallaNuevaPartidaAmigosFBTest, ALookupThatFailsOrFindsTheConnectionGoneSendsNoNotice) {
    struct Caso {
        const char* nombre;
        // Cuts the real-time connection after the tap, when the lookup is already on its way.
        bool desconectar;
        std::string respuesta;  // empty: no connection
        std::string alerta;
    };
    const Caso casos[] = {
        {"connection lost meanwhile", true, R"({"correcto":"true","nombre":"bob","idUsuario":9})",
         T("error_conexion_appwrap")},
        {"refused", false, R"({"correcto":"false","mensaje":"sin cuenta"})", "sin cuenta"},
        {"no reply", false, "", T("ERROR_CONEXION")},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        modoTiempoReal(true);
        ASSERT_NE(abrirConAmigos(), nullptr);
        conectarTiempoReal();
        tocarFila(vista(), 0);
        // The lookup itself succeeds in this case, so the connection has to be checked again when
        // the reply arrives, not just at the tap.
        if (caso.desconectar) desconectarTiempoReal();
        if (caso.respuesta.empty()) {
            http().failAction("partida_nombrefb");
        } else {
            http().respondToAction("partida_nombrefb", caso.respuesta);
        }
        advance(0.6);
        EXPECT_EQ(alerta(), caso.alerta);
        EXPECT_EQ(envios("aviso_partida_tiempo_real"), 0);
        EXPECT_EQ(showing<PantallaNuevaPartidaAmigosFB>(), pantalla);
        // The real-time client outlives the screen. Without the reset the next case would start
        // with the client this one left, disconnected in the first case.
        ObjPhoton::resetForTests();
    }
}

// A lookup reply without "idUsuario" names the player's own id, and the notice goes there.
TEST_F(PantallaNuevaPartidaAmigosFBTest, ALookupReplyWithoutAUserIdSendsTheNoticeToTheOwnId) {
    modoTiempoReal(true);
    ASSERT_NE(abrirConAmigos(), nullptr);
    conectarTiempoReal();
    tocarFila(vista(), 0);
    http().respondToAction("partida_nombrefb", R"({"correcto":"true","nombre":"bob"})");
    advance(0.1);
    auto avisos = peticiones("aviso_partida_tiempo_real");
    ASSERT_EQ(avisos.size(), 1u);
    EXPECT_EQ(avisos[0].member("idJugador2"), "42");
}

// The back icon and the back key lead to the new-game menu; an answer after the screen has gone
// reaches nobody.
TEST_F(PantallaNuevaPartidaAmigosFBTest, LeavingDropsALateAnswer) {
    for (bool tecla : {false, true}) {
        SCOPED_TRACE(tecla ? "back key" : "back icon");
        // The answered list has taken the loading indicator down, so neither way out has to wait
        // for it.
        ASSERT_NE(abrirConAmigos(), nullptr);
        if (tecla) {
            backKey();
        } else {
            tapPicture("ico_volver.png");
        }
        advance(0.1);
        EXPECT_NE(showing<PantallaNuevaPartida>(), nullptr);
    }
    ASSERT_NE(abrir(), nullptr);
    // Confirms that the group was there, so its absence after leaving shows that leaving removed
    // it.
    ASSERT_TRUE(grupoRegistrado());
    // The answer is still outstanding, so the indicator is taken down by hand; while it is up the
    // back key would not leave the screen.
    pantalla->ocultarCargando();
    backKey();
    advance(0.1);
    ASSERT_NE(showing<PantallaNuevaPartida>(), nullptr);
    EXPECT_FALSE(grupoRegistrado());
    javaAnswers("getAmigosFB", amigos({amigo("fb-bob", "bob")}));
    EXPECT_NE(showing<PantallaNuevaPartida>(), nullptr);
    // The menu still showing is not enough: a late answer must not have built a list on top of it
    // either.
    EXPECT_TRUE(findAllOfType<engine::ui::ListView>().empty());
}

}  // namespace
}  // namespace torvi_test
