// The ranking menu and the four top lists: what each list asks the server, what it shows for
// the replies it may get, its failure, its way back and its screenshot share.
#include <string>
#include <vector>

#include "accounts/PantallaMenu.h"
#include "core/store/BDLocal.h"
#include "core/util/Utilidades.h"
#include "frame/Alertas.h"
#include "lobby/PantallaMenuRanking.h"
#include "lobby/PantallaRanking.h"
#include "platform/engine/2d/Label.h"
#include "platform/engine/io/FileUtils.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ListView.h"
#include "support/app/ScreenTest.h"

namespace torvi_test {
namespace {

// Expected texts are looked up by key, not written out, so a changed translation does not break
// these tests. A key that is wrong in both the screen and the test would not be noticed here.
std::string T(const char* clave) {
    return Utilidades::obtenerCadenaIdioma(clave);
}

// The texts of a node's labels, in drawing order.
std::vector<std::string> textos(engine::Node* nodo) {
    // Nodes that are not labels are skipped and the order is kept, so callers can compare a row by
    // position. A label added to a row lengthens its result and changes the expected tables.
    std::vector<std::string> resultado;
    for (engine::Label* etiqueta : findAllOfType<engine::Label>(nodo)) resultado.push_back(etiqueta->getString());
    return resultado;
}

class RankingTest : public ScreenTest {
protected:
    // The base set-up runs before the sign-in. The id 7 given here is the idUsuario that the
    // request test expects in the body.
    void SetUp() override {
        ScreenTest::SetUp();
        signIn(7, "ana");
    }

    // Opens the top list of that kind from the ranking menu, as the player does.
    PantallaRanking* desdeElMenu(int tipo) {
        open<PantallaMenuRanking>(PantallaMenuRanking::createScene());
        // A failed tap is only recorded, because the fatal ASSERT macros cannot be used in a
        // function that returns a value. The caller therefore has to check the returned pointer
        // before using it.
        EXPECT_TRUE(tapText(T(PantallaRanking::clave(tipo))));
        advance(0.1);
        return showing<PantallaRanking>();
    }

    // A top list of that kind, answered with the reply.
    PantallaRanking* conRespuesta(int tipo, const std::string& respuesta) {
        // The screen is opened before the reply is given, since the reply answers a request by its
        // action name. The time advanced afterwards lets the screen handle it, so callers can
        // check the finished list at once.
        PantallaRanking* lista = open<PantallaRanking>(PantallaRanking::createScene(tipo));
        http().respondToAction(PantallaRanking::accion(tipo), respuesta);
        advance(0.1);
        return lista;
    }

    // Gives null when the scene holds no list view, which the failure test relies on.
    engine::ui::ListView* lista() { return findOfType<engine::ui::ListView>(); }
};

TEST_F(RankingTest, EachRowOfTheMenuAsksForItsTopList) {
    const std::vector<std::string> acciones = {"obtener_estadis_top_ganadas", "obtener_estadis_top_puntos",
                                               "obtener_estadis_top_paneles", "obtener_estadis_top_porcentaje"};
    // Kinds run from 1 to 4 while the vector starts at 0, so kind 3 is checked against
    // acciones[2], "obtener_estadis_top_paneles".
    for (int tipo = 1; tipo <= 4; ++tipo) {
        SCOPED_TRACE(tipo);
        PantallaRanking* pantalla = desdeElMenu(tipo);
        ASSERT_NE(pantalla, nullptr) << sceneTree();
        EXPECT_EQ(pantalla->getTipo(), tipo);
        // No reply is given in this test, so the loading indicator must still be up.
        EXPECT_TRUE(pantalla->hayCargando);
        using M = FakeHttp::Member;
        // The whole body is compared, so a member added to the request or dropped from it fails
        // here, not just a wrong action.
        EXPECT_EQ(FakeHttp::members(http().last().body), (std::vector<M>{{"idUsuario", "7"},
                                                                         {"accion", acciones[tipo - 1]},
                                                                         {"version", "1"},
                                                                         {"deviceID", "dispositivo-1"},
                                                                         {"token", "ficha-1"}}));
    }
}

TEST_F(RankingTest, TheListShowsThePlayersPlaceAndOneRowPerListedPlayer) {
    struct Caso {
        const char* nombre;
        int tipo;
        std::string respuesta;
        // The position and the total are the texts as shown, after formatting, not the values sent
        // by the server.
        std::string posicion;
        std::string total;
        // One entry per row, each holding its labels in drawing order: place, name with a leading
        // space, and value.
        std::vector<std::vector<std::string>> filas;
    };
    // The replies mix numbers and texts because both must be accepted: "1500" becomes "1.500" and
    // 42 stays "42". A position of 0 means unranked and shows the total instead, so 0 of 1234
    // reads "1.234". Shares drop their decimals without rounding: 66.7 gives "66 %", not "67 %". A
    // name without a value keeps its row and shows "0", and a reply without names gives no rows.
    const std::vector<Caso> casos = {
        {"ranked, values as numbers and texts",
         1,
         R"({"correcto":"true","posicionUsuario":7,"totalUsu":"1234","listaNombres":["ana","leo"],)"
         R"("listaNumPartidasGanadas":["1500",42]})",
         "7",
         "1.234",
         {{"1", " ana", "1.500"}, {"2", " leo", "42"}}},
        {"unranked: shown as the last",
         2,
         R"({"correcto":"true","posicionUsuario":0,"totalUsu":1234,"listaNombres":["eva"],)"
         R"("listaNumPartidasGanadas":[1234567]})",
         "1.234",
         "1.234",
         {{"1", " eva", "1.234.567"}}},
        {"shares with decimals",
         4,
         R"({"correcto":"true","posicionUsuario":"2","totalUsu":3,"listaNombres":["ana","leo"],)"
         R"("listaNumPartidasGanadas":[66.7,"50"]})",
         "2",
         "3",
         {{"1", " ana", "66 %"}, {"2", " leo", "50 %"}}},
        {"a value missing",
         3,
         R"({"correcto":"true","posicionUsuario":1,"totalUsu":1,"listaNombres":["ana"]})",
         "1",
         "1",
         {{"1", " ana", "0"}}},
        {"no names", 3, R"({"correcto":"true","posicionUsuario":1,"totalUsu":1})", "1", "1", {}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        PantallaRanking* pantalla = conRespuesta(caso.tipo, caso.respuesta);
        EXPECT_FALSE(pantalla->hayCargando);
        // The label is matched as one string, so the colon and the two spaces after it are part of
        // what is checked.
        EXPECT_NE(findLabelByText(T("ranking_tu_posicion_es") + ":  " + caso.posicion), nullptr) << sceneTree();
        EXPECT_NE(findLabelByText(T("ranking_total_usuarios") + ":  " + caso.total), nullptr);
        EXPECT_NE(findLabelByText(T(PantallaRanking::clave(caso.tipo))), nullptr);
        EXPECT_NE(findLabelByText(T(PantallaRanking::claveValor(caso.tipo))), nullptr);
        // The list view must exist even when the reply names nobody; only its rows are absent
        // then.
        ASSERT_NE(lista(), nullptr);
        std::vector<std::vector<std::string>> filas;
        for (engine::ui::Widget* fila : lista()->getItems()) filas.push_back(textos(fila));
        // Comparing the full table also catches surplus rows and a wrong order.
        EXPECT_EQ(filas, caso.filas);
    }
}

TEST_F(RankingTest, TheTopListLooksAsAPlayerExpects) {
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_ID_FB, "55");
    conRespuesta(2, R"({"correcto":"true","posicionUsuario":3,"totalUsu":"15320",)"
                    R"("listaNombres":["marta","leo","ana","noa","ivan","sara","tomas"],)"
                    R"("listaNumPartidasGanadas":[98310,"75200",61005,40200,38150,12000,9050]})");
    engine::Label* titulo = findLabelByText(T("top_puntos"));
    ASSERT_NE(titulo, nullptr);
    EXPECT_EQ(titulo->getSystemFontSize(), 26);
    EXPECT_EQ(titulo->getPosition(), engine::Vec2(240, 765));
    engine::Label* posicion = findLabelByText(T("ranking_tu_posicion_es") + ":  3");
    EXPECT_EQ(posicion->getTextColor(), engine::Color4B(255, 127, 0, 255));
    EXPECT_EQ(posicion->getPosition(), engine::Vec2(310, 645));
    EXPECT_EQ(lista()->getPosition(), engine::Vec2(0, 70));
    EXPECT_EQ(lista()->getContentSize(), engine::Size(480, 455));
    // The points column stands further left than the others.
    engine::Label* valor = findLabelByText("98.310");
    ASSERT_NE(valor, nullptr);
    EXPECT_EQ(valor->getPosition(), engine::Vec2(400, 25));
    // The cast gives null if the row is not a button, so the next check also fixes the row's type.
    auto* fila = dynamic_cast<engine::ui::Button*>(lista()->getItem(0));
    ASSERT_NE(fila, nullptr);
    // Both states use the same picture, so pressing a row does not swap its image.
    EXPECT_EQ(fila->getPressedFile(), fila->getNormalFile());
    saveShot();
}

TEST_F(RankingTest, AFailedListShowsOneAlertAndOnlyItsBackground) {
    PantallaRanking* pantalla = open<PantallaRanking>(PantallaRanking::createScene(1));
    // The mensaje value is a language key, not a finished text: the alert must show its
    // translation.
    http().respondToAction("obtener_estadis_top_ganadas", R"({"correcto":"false","mensaje":"old_token"})");
    advance(0.5);
    EXPECT_FALSE(pantalla->hayCargando);
    EXPECT_TRUE(pantalla->hayAlertaEnPantalla());
    EXPECT_NE(findLabelByText(T("old_token")), nullptr);
    EXPECT_EQ(findByPicture("ico_volver.png"), nullptr);
    EXPECT_EQ(findByPicture("bt_share.png"), nullptr);
    EXPECT_EQ(lista(), nullptr);
    EXPECT_EQ(http().requests().size(), 1u) << "nothing is sent again";

    // The back key first closes the alert, as its button would, then leads to the menu.
    backKey();
    advance(0.3);
    EXPECT_FALSE(pantalla->hayPopup);
    // The same screen object is still showing, so the first press did no more than close the
    // alert.
    EXPECT_EQ(showing<PantallaRanking>(), pantalla);
    backKey();
    advance(0.1);
    EXPECT_NE(showing<PantallaMenuRanking>(), nullptr);

    // No reply at all shows the connection error.
    open<PantallaRanking>(PantallaRanking::createScene(3));
    http().failAction("obtener_estadis_top_paneles");
    advance(0.5);
    EXPECT_NE(findByPicture("alerta_sin_conexion.png"), nullptr);
}

TEST_F(RankingTest, TheBackIconTheBackKeyAndTheMenusWayBack) {
    conRespuesta(1, R"({"correcto":"true","posicionUsuario":1,"totalUsu":1})");
    // The list's icons do not wait for popups.
    showing<PantallaRanking>()->mostrarAlerta("hola", "", "", "");
    EXPECT_TRUE(tapPicture("ico_volver.png"));
    advance(0.1);
    ASSERT_NE(showing<PantallaMenuRanking>(), nullptr);

    conRespuesta(4, R"({"correcto":"true","posicionUsuario":1,"totalUsu":1})");
    backKey();
    advance(0.1);
    // Fatal on purpose, because the next step calls a method on the menu it finds.
    ASSERT_NE(showing<PantallaMenuRanking>(), nullptr);

    // The menu's rows wait for popups and the loading indicator; its back leads to the menu.
    showing<PantallaMenuRanking>()->mostrarCargando();
    EXPECT_FALSE(tapText(T("top_puntos")));
    showing<PantallaMenuRanking>()->ocultarCargando();
    EXPECT_TRUE(tapPicture("ico_volver.png"));
    advance(0.1);
    EXPECT_NE(showing<PantallaMenu>(), nullptr);
    // The icon has already left the ranking menu, so it is opened anew to check that the back key
    // reaches the same screen.
    open<PantallaMenuRanking>(PantallaMenuRanking::createScene());
    // The f suffix matters: the scale is compared exactly, and the double 0.9 differs from the
    // float 0.9f.
    EXPECT_EQ(findByPicture("ico_ranking.png")->getScale(), 0.9f);
    backKey();
    advance(0.1);
    EXPECT_NE(showing<PantallaMenu>(), nullptr);
}

TEST_F(RankingTest, SharingWithASocialIdPostsAScreenshotWithTheHeaderStrip) {
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_ID_FB, "55");
    PantallaRanking* pantalla = conRespuesta(1, R"({"correcto":"true","posicionUsuario":1,"totalUsu":1,)"
                                                R"("listaNombres":["ana"],"listaNumPartidasGanadas":[3]})");
    EXPECT_TRUE(tapPicture("bt_share.png"));
    EXPECT_NE(javaSent("quitarPublicidad"), nullptr);
    // The strip is read before the next frame runs, so the tap itself must have created it.
    engine::Node* tira = pantalla->cabeceraCompartir.get();
    ASSERT_NE(tira, nullptr);
    EXPECT_EQ(tira->getPosition(), engine::Vec2(240, 40));
    EXPECT_EQ(tira->getScale(), 1.0f);
    // The capture file and the share message are checked only after a frame has run.
    frames(1);
    std::string captura = engine::FileUtils::getInstance().getWritablePath() + Alertas::FICHERO_CAPTURA;
    EXPECT_TRUE(engine::FileUtils::getInstance().isFileExist(captura));
    const TestJavaHost::Message* mensaje = javaSent("compartirFBcaptura");
    ASSERT_NE(mensaje, nullptr);
    EXPECT_EQ(mensaje->params.asValueMap().at("texto").asString(), T("TXT_COMPARTIR_RESULTADO"));
    // With a social id stored, the share must not ask for a login.
    EXPECT_TRUE(java().messagesNamed("loginFB").empty());
}

TEST_F(RankingTest, SharingWithoutASocialIdLogsThePlayerInFirst) {
    PantallaRanking* pantalla = conRespuesta(1, R"({"correcto":"true","posicionUsuario":1,"totalUsu":1})");
    // Set to true beforehand so that finding it false afterwards proves that the tap cleared it.
    pantalla->fbAmigos = true;
    EXPECT_TRUE(tapPicture("bt_share.png"));
    EXPECT_NE(javaSent("loginFB"), nullptr);
    EXPECT_FALSE(pantalla->fbAmigos) << "the login ends in the share";
    // No share has begun at this point: neither the message sent ahead of a capture nor the header
    // strip may exist yet.
    EXPECT_TRUE(java().messagesNamed("quitarPublicidad").empty());
    EXPECT_EQ(pantalla->cabeceraCompartir.get(), nullptr);
}

}  // namespace
}  // namespace torvi_test
