/*
 * Fills the menu screen from a table of rows, each pairing an icon and a text key with an action
 * that opens another scene. MenuPantalla::montar receives the table and the way back to the main
 * screen, and returns the touch handling, to which the two social icons are then added.
 */
#include "accounts/PantallaMenu.h"

#include "accounts/PantallaAjustes.h"
#include "accounts/PantallaMenuAmigosEnemigos.h"
#include "core/config/Constantes.h"
#include "core/store/BDLocal.h"
#include "frame/CreacionPantalla.h"
#include "frame/EtiquetasPopup.h"
#include "frame/MenuPantalla.h"
#include "lobby/PantallaAjustesEstadisticas.h"
#include "lobby/PantallaMenuRanking.h"
#include "lobby/PantallaPrincipal.h"
#include "lobby/PantallaTerminadas.h"
#include "platform/engine/2d/Sprite.h"
#include "platform/engine/scene/Application.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scene.h"

namespace {

// The scene is an argument, so it is built before the replacement starts. Since the calls sit
// inside the row actions, no destination is created until its row is touched.
void ir(engine::Scene* escena) {
    engine::Director::getInstance().replaceScene(escena);
}

}  // namespace

engine::Scene* PantallaMenu::createScene() {
    return CreacionPantalla::escena(create());
}

PantallaMenu* PantallaMenu::create() {
    return CreacionPantalla::crear<PantallaMenu>();
}

bool PantallaMenu::init() {
    visibleSize = engine::Director::getInstance().getVisibleSize();
    // The totals always show the stored own id, read when the row is touched.
    MenuPantalla::Montado menu = MenuPantalla::montar(
        this, "menu",
        {
            {"bt_ajuste_juego.png", "ajustes", [] { ir(PantallaAjustes::createScene()); }},
            {"ico_ajustes_amigos.png", "amigos_enemigos", [] { ir(PantallaMenuAmigosEnemigos::createScene()); }},
            {"ico_ajustes_estadis.png", "estadisticas",
             [] { ir(PantallaAjustesEstadisticas::createScene(BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO))); }},
            {"ico_brelquist_menu.png", "partidas_terminadas", [] { ir(PantallaTerminadas::createScene(false)); }},
            {"ico_ranking.png", "ranking", [] { ir(PantallaMenuRanking::createScene()); }},
            // Only the two icons of the last row are touchable.
            {"", "siguenos_en", {}, 1, 190},
        },
        [] { ir(PantallaPrincipal::createScene(0, nullptr)); });

    // The last row of the table has an empty action, so its two icons register their own touches
    // here. They share the height 155, at 280 and 390 across, and each address is read at the
    // touch, not when the menu is built.
    menu.toques.anadir(EtiquetasPopup::imagen(this, "ico_fb.png", engine::Vec2(280, 155)),
                       [] { engine::Application::getInstance().openURL(Constantes::URL_FACEBOOK.get()); });
    menu.toques.anadir(EtiquetasPopup::imagen(this, "ico_tw.png", engine::Vec2(390, 155)),
                       [] { engine::Application::getInstance().openURL(Constantes::URL_TWITTER.get()); });
    return true;
}
