#include "lobby/PantallaMenuRanking.h"

#include <new>

#include "accounts/PantallaMenu.h"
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
    engine::Scene* escena = engine::Scene::create();
    if (PantallaMenuRanking* pantalla = create()) escena->addChild(pantalla);
    return escena;
}

PantallaMenuRanking* PantallaMenuRanking::create() {
    auto* pantalla = new (std::nothrow) PantallaMenuRanking();
    if (!pantalla) return nullptr;
    if (!pantalla->init()) {
        delete pantalla;
        return nullptr;
    }
    pantalla->autorelease();
    return pantalla;
}

bool PantallaMenuRanking::init() {
    visibleSize = engine::Director::getInstance().getVisibleSize();
    std::vector<MenuPantalla::Fila> filas;
    for (int tipo = PantallaRanking::TIPO_GANADAS; tipo <= PantallaRanking::TIPO_PORCENTAJE; ++tipo) {
        // The first icon is drawn a little smaller.
        filas.push_back({"ico_ranking.png", PantallaRanking::clave(tipo),
                         [tipo] { ir(PantallaRanking::createScene(tipo)); },
                         tipo == PantallaRanking::TIPO_GANADAS ? 0.9f : 1.0f});
    }
    MenuPantalla::montar(this, "ranking", filas, [] { ir(PantallaMenu::createScene()); });
    return true;
}
