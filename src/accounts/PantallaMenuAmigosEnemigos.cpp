/*
 * Builds a two-row menu whose rows open the same list screen, told apart by the boolean they pass:
 * true for friends, false for enemies. Both rows also pass VOLVER_AQUI, whose nonzero value makes
 * that screen come back here instead of going to the new-game menu. Each move replaces the running
 * scene with a newly built one.
 */
#include "accounts/PantallaMenuAmigosEnemigos.h"

#include "accounts/PantallaMenu.h"
#include "accounts/PantallaNuevaPartidaAmigos.h"
#include "frame/CreacionPantalla.h"
#include "frame/MenuPantalla.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scene.h"

namespace {

void ir(engine::Scene* escena) {
    engine::Director::getInstance().replaceScene(escena);
}

}  // namespace

engine::Scene* PantallaMenuAmigosEnemigos::createScene() {
    return CreacionPantalla::escena(create());
}

PantallaMenuAmigosEnemigos* PantallaMenuAmigosEnemigos::create() {
    return CreacionPantalla::crear<PantallaMenuAmigosEnemigos>();
}

bool PantallaMenuAmigosEnemigos::init() {
    visibleSize = engine::Director::getInstance().getVisibleSize();
    // The last callback is this menu's own way back.
    MenuPantalla::montar(this, "amigos_enemigos",
                         {
                             {"ico_ajustes_amigos.png", "lista_amigos",
                              [] { ir(PantallaNuevaPartidaAmigos::createScene(true, VOLVER_AQUI)); }},
                             {"ico_enemigos.png", "lista_enemigos",
                              [] { ir(PantallaNuevaPartidaAmigos::createScene(false, VOLVER_AQUI)); }},
                         },
                         [] { ir(PantallaMenu::createScene()); });
    return true;
}
