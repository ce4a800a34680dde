// The three menus of accounts (the menu, the settings menu, the friends and enemies menu) and the
// menu layout they share: where each row, the back icon and the back key lead, and how touches
// and the back key behave under the loading indicator and a popup.
#include <functional>
#include <string>
#include <vector>

#include "accounts/PantallaAjustes.h"
#include "accounts/PantallaAjustesJuego.h"
#include "accounts/PantallaAjustesUsuario.h"
#include "accounts/PantallaMenu.h"
#include "accounts/PantallaMenuAmigosEnemigos.h"
#include "accounts/PantallaNuevaPartidaAmigos.h"
#include "core/config/Constantes.h"
#include "core/util/Utilidades.h"
#include "lobby/PantallaAjustesEstadisticas.h"
#include "lobby/PantallaMenuRanking.h"
#include "lobby/PantallaPrincipal.h"
#include "lobby/PantallaTerminadas.h"
#include "platform/engine/2d/Sprite.h"
#include "platform/engine/base/Settings.h"
#include "support/LogCapture.h"
#include "support/app/ScreenTest.h"

namespace torvi_test {
namespace {

std::string T(const char* clave) {
    return Utilidades::obtenerCadenaIdioma(clave);
}

// A picture file, or else the text of a key.
bool tocar(const std::string& que) {
    return que.ends_with(".png") ? tapPicture(que) : tapText(T(que.c_str()));
}

using Escena = std::function<engine::Scene*()>;
using Llegada = std::function<bool()>;

const Escena kMenu = [] { return PantallaMenu::createScene(); };
const Escena kAjustes = [] { return PantallaAjustes::createScene(); };
const Escena kAmigos = [] { return PantallaMenuAmigosEnemigos::createScene(); };

class MenuTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        signIn(7, "ana");
    }

    Alertas* abrir(const Escena& menu) { return open<Alertas>(menu()); }

    // Whether a screen of that class shows.
    template <class Pantalla>
    static Llegada en() {
        return [] { return showing<Pantalla>() != nullptr; };
    }
    // Whether the friends (or the enemies) list shows, with the friends and enemies menu as its
    // way back.
    static Llegada lista(bool amigos) {
        return [amigos] {
            auto* lista = showing<PantallaNuevaPartidaAmigos>();
            return lista && lista->getSoyAmigo() == amigos && lista->getDondeVolver() == true;
        };
    }
};

// A row opens its screen whether its caption, its icon or its background is touched: both lie
// on the background, which takes the touch.
TEST_F(MenuTest, EveryRowOpensItsScreen) {
    struct Caso {
        Escena menu;
        std::string tocar;
        Llegada llegada;
    };
    const std::vector<Caso> casos = {
        {kMenu, "ajustes", en<PantallaAjustes>()},
        {kMenu, "ico_ajustes_amigos.png", en<PantallaMenuAmigosEnemigos>()},
        {kMenu, "estadisticas",
         [] {
             // The player's own totals.
             auto* totales = showing<PantallaAjustesEstadisticas>();
             return totales && totales->getIdUsuario() == 7;
         }},
        {kMenu, "ico_brelquist_menu.png", en<PantallaTerminadas>()},
        {kMenu, "ranking", en<PantallaMenuRanking>()},
        {kAjustes, "usuario", en<PantallaAjustesUsuario>()},
        {kAjustes, "bt_ajuste_juego.png", en<PantallaAjustesJuego>()},
        // The lists are opened to lead back to this menu.
        {kAmigos, "lista_amigos", lista(true)},
        {kAmigos, "ico_enemigos.png", lista(false)},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.tocar);
        ASSERT_NE(abrir(caso.menu), nullptr);
        EXPECT_TRUE(tocar(caso.tocar));
        advance(0.1);
        EXPECT_TRUE(caso.llegada()) << sceneTree();
    }

    // A touch on the background beside the caption counts too.
    abrir(kMenu);
    EXPECT_TRUE(tapAt(engine::Vec2(440, 350)));
    advance(0.1);
    EXPECT_NE(showing<PantallaTerminadas>(), nullptr);
}

TEST_F(MenuTest, TheBackIconAndTheBackKeyLeadToTheParent) {
    const std::vector<std::pair<Escena, Llegada>> casos = {
        {kMenu, en<PantallaPrincipal>()},
        {kAjustes, en<PantallaMenu>()},
        {kAmigos, en<PantallaMenu>()},
    };
    for (const auto& [menu, padre] : casos) {
        abrir(menu);
        EXPECT_TRUE(tapPicture("ico_volver.png"));
        advance(0.1);
        EXPECT_TRUE(padre()) << sceneTree();

        LogCapture log;
        abrir(menu);
        backKey();
        advance(0.1);
        EXPECT_TRUE(padre()) << sceneTree();
        EXPECT_TRUE(log.contains("ESCAPE"));
        EXPECT_TRUE(log.contains("ATRAS"));
    }
}

TEST_F(MenuTest, TheSocialIconsOpenTheGamesPagesAndTheMenuStays) {
    engine::Settings::set(Constantes::URL_FACEBOOK.name(), "https://red.example/torvi");
    abrir(kMenu);
    EXPECT_TRUE(tapPicture("ico_fb.png"));
    EXPECT_TRUE(tapPicture("ico_tw.png"));
    advance(0.1);
    EXPECT_EQ(openedUrls(), (std::vector<std::string>{"https://red.example/torvi", Constantes::URL_TWITTER.get()}));
    EXPECT_NE(showing<PantallaMenu>(), nullptr);

    // The rest of their row is no target: its caption and its background do nothing.
    EXPECT_FALSE(tapText(T("siguenos_en")));
    EXPECT_FALSE(tapAt(engine::Vec2(460, 150)));
    advance(0.1);
    EXPECT_NE(showing<PantallaMenu>(), nullptr);
    EXPECT_EQ(openedUrls().size(), 2u);
    saveShot();
}

TEST_F(MenuTest, WithTheLoadingIndicatorUpNothingReacts) {
    for (const Escena& menu : {kMenu, kAjustes, kAmigos}) {
        Alertas* pantalla = abrir(menu);
        pantalla->mostrarCargando();
        EXPECT_FALSE(tapPicture("ico_volver.png"));
        EXPECT_FALSE(tapPicture("sec.png"));
        LogCapture log;
        backKey();
        advance(0.5);
        EXPECT_EQ(showing<Alertas>(), pantalla);
        EXPECT_TRUE(log.contains("CANCEL"));
        EXPECT_FALSE(log.contains("ATRAS"));
    }
    EXPECT_TRUE(java().messagesNamed("ponerVisibleBanner").empty());
    EXPECT_TRUE(openedUrls().empty());
}

TEST_F(MenuTest, WithAPopupUpTheBackKeyClosesItAndTheMenuStays) {
    for (const Escena& menu : {kMenu, kAjustes, kAmigos}) {
        Alertas* pantalla = abrir(menu);
        pantalla->mostrarAlerta("ERROR_CONEXION", "", "", "");
        advance(0.5);
        // The rows wait for the popup.
        EXPECT_FALSE(tapAt(engine::Vec2(440, 650)));
        std::size_t banners = java().messagesNamed("ponerVisibleBanner").size();
        backKey();
        EXPECT_EQ(java().messagesNamed("ponerVisibleBanner").size(), banners + 1);
        EXPECT_TRUE(pantalla->hayAlertaEnPantalla());
        advance(0.3);
        EXPECT_FALSE(pantalla->hayPopup);
        EXPECT_EQ(showing<Alertas>(), pantalla);
        // Then the back key leaves.
        const engine::WeakRef<Alertas> anterior(pantalla);
        backKey();
        advance(0.1);
        EXPECT_NE(showingInPlaceOf(anterior), nullptr);
    }
}

TEST_F(MenuTest, TheMenusLookAsAPlayerExpects) {
    abrir(kMenu);
    // Six rows 100 apart from 650 down, and the closing line 55 below the last.
    std::vector<float> filas;
    for (engine::Node* fila : findAllByPicture("sec.png")) filas.push_back(fila->getPositionY());
    EXPECT_EQ(filas, (std::vector<float>{650, 550, 450, 350, 250, 150}));
    std::vector<float> lineas;
    for (engine::Node* linea : findAllByPicture("pie.png")) lineas.push_back(linea->getPositionY());
    EXPECT_EQ(lineas, (std::vector<float>{705, 95}));
    engine::Label* titulo = findLabelByText(T("menu"));
    ASSERT_NE(titulo, nullptr);
    EXPECT_EQ(titulo->getPosition(), engine::Vec2(240, 765));
    EXPECT_EQ(titulo->getSystemFontSize(), 40);
    EXPECT_EQ(findLabelByText(T("siguenos_en"))->getPosition(), engine::Vec2(190, 150));
    EXPECT_EQ(findByPicture("ico_ranking.png")->getPosition(), engine::Vec2(55, 255));
    saveShot("menu");

    abrir(kAjustes);
    EXPECT_EQ(findAllByPicture("sec.png").size(), 3u);
    EXPECT_EQ(findAllByPicture("pie.png").back()->getPositionY(), 395);
    saveShot("ajustes");

    abrir(kAmigos);
    EXPECT_EQ(findAllByPicture("pie.png").back()->getPositionY(), 495);
    saveShot("amigos");
}

}  // namespace
}  // namespace torvi_test
