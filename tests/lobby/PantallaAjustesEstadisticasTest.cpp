// A player's totals: the request for the shown player, the numbers and shares drawn from the
// reply, the failure alert, the way back chosen by the id the screen was opened with, and the
// screenshot share.
#include <string>
#include <vector>

#include "accounts/PantallaMenu.h"
#include "accounts/PantallaNuevaPartidaAmigos.h"
#include "core/store/BDLocal.h"
#include "core/util/Utilidades.h"
#include "frame/Alertas.h"
#include "lobby/PantallaAjustesEstadisticas.h"
#include "platform/engine/2d/Label.h"
#include "platform/engine/io/FileUtils.h"
#include "support/app/ScreenTest.h"

namespace torvi_test {
namespace {

std::string T(const char* clave) {
    return Utilidades::obtenerCadenaIdioma(clave);
}

// The text of the label placed at that point, or "-" when there is none.
std::string textoEn(float x, float y) {
    for (engine::Label* etiqueta : findAllOfType<engine::Label>())
        if (etiqueta->getPosition() == engine::Vec2(x, y)) return etiqueta->getString();
    return "-";
}

class EstadisticasTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        signIn(7, "ana");
    }

    PantallaAjustesEstadisticas* abrir(int id) {
        return open<PantallaAjustesEstadisticas>(PantallaAjustesEstadisticas::createScene(id));
    }

    PantallaAjustesEstadisticas* conRespuesta(int id, const std::string& respuesta) {
        PantallaAjustesEstadisticas* pantalla = abrir(id);
        http().respondToAction("obtener_estadis_totales", respuesta);
        advance(0.1);
        return pantalla;
    }
};

TEST_F(EstadisticasTest, TheRequestNamesTheShownPlayer) {
    PantallaAjustesEstadisticas* pantalla = abrir(42);
    EXPECT_TRUE(pantalla->hayCargando);
    using M = FakeHttp::Member;
    EXPECT_EQ(FakeHttp::members(http().last().body), (std::vector<M>{{"idUsuario", "42"},
                                                                     {"accion", "obtener_estadis_totales"},
                                                                     {"version", "1"},
                                                                     {"deviceID", "dispositivo-1"},
                                                                     {"token", "ficha-1"}}));
    // Building the screen leaves the banner alone.
    EXPECT_TRUE(java().messages().empty()) << java().names();
}

TEST_F(EstadisticasTest, TheTotalsAndTheSharesOfWonAndLostGames) {
    struct Caso {
        std::string respuesta;
        // Played, won, lost, words, points; then the shares of won and lost games.
        std::vector<std::string> valores;
        std::string ganadas;
        std::string perdidas;
    };
    const std::vector<Caso> casos = {
        {R"("partidasGanadas":3,"partidasPerdidas":1,"palabras":9,"puntos":1500)",
         {"4", "3", "1", "9", "1500"},
         "75",
         "25"},
        // Truncated: the two need not add up to 100.
        {R"("partidasGanadas":1,"partidasPerdidas":2,"palabras":0,"puntos":0)", {"3", "1", "2", "0", "0"}, "33", "66"},
        {R"("partidasGanadas":0,"partidasPerdidas":0,"palabras":0,"puntos":0)", {"0", "0", "0", "0", "0"}, "0", "0"},
        // Counts as texts read as numbers; a missing member reads 0.
        {R"("partidasGanadas":"12","partidasPerdidas":"4","puntos":"880")", {"16", "12", "4", "0", "880"}, "75", "25"},
        // Beyond what a share of int arithmetic would hold.
        {R"("partidasGanadas":2000000000,"partidasPerdidas":0)",
         {"2000000000", "2000000000", "0", "0", "0"},
         "100",
         "0"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.respuesta);
        PantallaAjustesEstadisticas* pantalla = conRespuesta(7, R"({"correcto":"true",)" + caso.respuesta + "}");
        EXPECT_FALSE(pantalla->hayCargando);
        std::vector<std::string> valores;
        for (float y : {645, 580, 515, 450, 385}) valores.push_back(textoEn(440, y));
        EXPECT_EQ(valores, caso.valores);
        EXPECT_EQ(textoEn(415, 616), caso.ganadas);
        EXPECT_EQ(textoEn(415, 551), caso.perdidas);
    }
    std::vector<std::string> rotulos;
    for (float y : {645, 580, 515, 450, 385}) rotulos.push_back(textoEn(50, y));
    EXPECT_EQ(rotulos, (std::vector<std::string>{T("partidas_jugadas"), T("partidas_ganadas"), T("partidas_perdidas"),
                                                 T("paneles_resueltos"), T("puntos")}));
}

TEST_F(EstadisticasTest, TheTotalsLookAsAPlayerExpects) {
    conRespuesta(7, R"({"correcto":"true","partidasGanadas":58,"partidasPerdidas":23,"palabras":196,)"
                    R"("puntos":"48250"})");
    EXPECT_NE(findByPicture("estadisticas.png"), nullptr);
    EXPECT_EQ(findLabelByText(T("estadisticas"))->getSystemFontSize(), 40);
    EXPECT_EQ(findLabelByText(T("paneles_resueltos"))->getSystemFontSize(), 22);
    EXPECT_EQ(findLabelByText("71")->getSystemFontSize(), 28);
    saveShot();
}

TEST_F(EstadisticasTest, AFailureShowsOneCautionAlertAndTheBackKeyWaitsForIt) {
    PantallaAjustesEstadisticas* pantalla = abrir(7);
    http().respondToAction("obtener_estadis_totales", R"({"correcto":"false","mensaje":"Usuario desconocido"})");
    advance(0.5);
    EXPECT_FALSE(pantalla->hayCargando);
    EXPECT_NE(findLabelByText("Usuario desconocido"), nullptr);
    EXPECT_NE(findByPicture("caution_ico.png"), nullptr);
    EXPECT_EQ(findByPicture("estadisticas.png"), nullptr);
    EXPECT_EQ(http().requests().size(), 1u) << "nothing is sent again";

    // While the alert is up the back key and the back icon do nothing ...
    backKey();
    EXPECT_FALSE(tapPicture("ico_volver.png"));
    advance(0.5);
    EXPECT_EQ(showing<PantallaAjustesEstadisticas>(), pantalla);
    EXPECT_TRUE(pantalla->hayAlertaEnPantalla());
    // ... and once its button closed it, the back key leads back.
    tapText(T("aceptar"));
    advance(0.3);
    EXPECT_FALSE(pantalla->hayPopup);
    backKey();
    advance(0.1);
    EXPECT_NE(showing<PantallaMenu>(), nullptr);
}

TEST_F(EstadisticasTest, TheWayBackIsChosenByTheIdTheScreenWasOpenedWith) {
    struct Caso {
        int id;
        bool icono;
        bool alMenu;
    };
    for (const Caso& caso :
         {Caso{7, true, true}, Caso{7, false, true}, Caso{42, true, false}, Caso{42, false, false}}) {
        SCOPED_TRACE(std::to_string(caso.id) + (caso.icono ? " icon" : " key"));
        // The reply names another player: it does not decide.
        conRespuesta(caso.id, R"({"correcto":"true","idUsuario":99,"partidasGanadas":1})");
        if (caso.icono) {
            EXPECT_TRUE(tapPicture("ico_volver.png"));
        } else {
            backKey();
        }
        advance(0.1);
        EXPECT_EQ(showing<PantallaMenu>() != nullptr, caso.alMenu) << sceneTree();
        // The friends list, whose own way back is the new-game menu.
        auto* amigos = showing<PantallaNuevaPartidaAmigos>();
        EXPECT_EQ(amigos != nullptr, !caso.alMenu);
        if (amigos) {
            EXPECT_TRUE(amigos->getSoyAmigo());
            EXPECT_FALSE(amigos->getDondeVolver());
        }
    }
    // While the loading indicator is up neither leads away.
    abrir(7);
    backKey();
    EXPECT_FALSE(tapPicture("ico_volver.png"));
    advance(0.1);
    EXPECT_NE(showing<PantallaAjustesEstadisticas>(), nullptr);
}

TEST_F(EstadisticasTest, TheShareIconPostsAScreenshotWithTheStripEvenWhileLoading) {
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_ID_FB, "55");
    PantallaAjustesEstadisticas* pantalla = abrir(7);
    ASSERT_TRUE(pantalla->hayCargando);
    EXPECT_TRUE(tapPicture("bt_share.png"));
    EXPECT_NE(javaSent("quitarPublicidad"), nullptr);
    engine::Node* tira = pantalla->cabeceraCompartir.get();
    ASSERT_NE(tira, nullptr);
    EXPECT_EQ(tira->getPosition(), engine::Vec2(240, 195));
    EXPECT_EQ(tira->getScale(), 2.0f);
    http().respondToAction("obtener_estadis_totales", R"({"correcto":"true","partidasGanadas":5})");
    frames(1);
    EXPECT_TRUE(engine::FileUtils::getInstance().isFileExist(engine::FileUtils::getInstance().getWritablePath() +
                                                             Alertas::FICHERO_CAPTURA));
    EXPECT_NE(javaSent("compartirFBcaptura"), nullptr);

    // Without a social id the player logs in first.
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_ID_FB, "");
    pantalla = abrir(7);
    EXPECT_TRUE(tapPicture("bt_share.png"));
    EXPECT_NE(javaSent("loginFB"), nullptr);
    EXPECT_EQ(pantalla->cabeceraCompartir.get(), nullptr);
}

}  // namespace
}  // namespace torvi_test
