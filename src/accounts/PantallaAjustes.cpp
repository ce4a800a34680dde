/*
 * Builds the settings menu as three rows, two that open a settings screen and one that logs out.
 * Each move goes through ir, which replaces the running scene, so a way back builds a new screen
 * and does not return to a kept one.
 */
#include "accounts/PantallaAjustes.h"

#include "accounts/PantallaAjustesJuego.h"
#include "accounts/PantallaAjustesUsuario.h"
#include "accounts/PantallaEntrada.h"
#include "accounts/PantallaMenu.h"
#include "core/bridge/JavaBridge.h"
#include "core/store/BDLocal.h"
#include "frame/CreacionPantalla.h"
#include "frame/MenuPantalla.h"
#include "platform/engine/io/UserDefault.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scene.h"

namespace {

void ir(engine::Scene* escena) {
    engine::Director::getInstance().replaceScene(escena);
}

}  // namespace

engine::Scene* PantallaAjustes::createScene() {
    return CreacionPantalla::escena(create());
}

PantallaAjustes* PantallaAjustes::create() {
    return CreacionPantalla::crear<PantallaAjustes>();
}

bool PantallaAjustes::init() {
    visibleSize = engine::Director::getInstance().getVisibleSize();
    // Only the log-out row captures the screen, as cerrarSesion is a member; the other actions
    // need no state.
    MenuPantalla::montar(this, "ajustes",
                         {
                             {"bt_ajuste_usuario.png", "usuario", [] { ir(PantallaAjustesUsuario::createScene()); }},
                             {"bt_ajuste_juego.png", "juego", [] { ir(PantallaAjustesJuego::createScene()); }},
                             {"bt_ajuste_logout.png", "salir_de_la_cuenta", [this] { cerrarSesion(); }},
                         },
                         [] { ir(PantallaMenu::createScene()); });
    return true;
}

void PantallaAjustes::cerrarSesion() {
    // The id is read before anything is cleared.
    engine::ValueMap parametros;
    parametros["idUsuario"] = engine::Value(BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO));
    JavaBridge::send("logoutFB", engine::Value(parametros));

    // The clear must come before the two writes below, which it would otherwise wipe. They leave
    // the first-run flag at false and the id at -1 for the entry screen opened last.
    engine::UserDefault::getInstance().clearAll();
    BDLocal::setFalseForKey(BDLocal::BD_LOCAL_VALORES_INICIALES);
    BDLocal::setIntForKey(BDLocal::BD_LOCAL_ID_USUARIO, -1);
    JavaBridge::removeSelectorsInGroup("RefrescarSelector");
    ir(PantallaEntrada::createScene());
}
