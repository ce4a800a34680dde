/*
 * Builds one menu row for each kind of ranking and passes the rows to MenuPantalla with the action
 * for going back; rows and way back alike replace the running scene.
 */
#include "lobby/PantallaMenuRanking.h"

#include "accounts/PantallaMenu.h"
#include "frame/CreacionPantalla.h"
#include "frame/MenuPantalla.h"
#include "lobby/PantallaRanking.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scene.h"

namespace {

void ir(engine::Scene* escena) {
    engine::Director::getInstance().replaceScene(escena);
}

}  // namespace

engine::Scene* PantallaMenuRanking::createScene() {
    return CreacionPantalla::escena(create());
}

PantallaMenuRanking* PantallaMenuRanking::create() {
    return CreacionPantalla::crear<PantallaMenuRanking>();
}

bool PantallaMenuRanking::init() {
    visibleSize = engine::Director::getInstance().getVisibleSize();
    std::vector<MenuPantalla::Fila> filas;
    // The kinds must be consecutive integers, since the loop counts from the first to the last.
    // Each row's action copies `tipo`; a reference would outlive the loop variable it points to.
    for (int tipo = PantallaRanking::TIPO_GANADAS; tipo <= PantallaRanking::TIPO_PORCENTAJE; ++tipo) {
        // The first icon is drawn a little smaller.
        filas.push_back({"ico_ranking.png", PantallaRanking::clave(tipo),
                         [tipo] { ir(PantallaRanking::createScene(tipo)); },
                         tipo == PantallaRanking::TIPO_GANADAS ? 0.9f : 1.0f});
    }
    MenuPantalla::montar(this, "ranking", filas, [] { ir(PantallaMenu::createScene()); });
    return true;
}
