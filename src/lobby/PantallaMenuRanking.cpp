#include "lobby/PantallaMenuRanking.h"

#include "frame/PantallaProvisional.h"

engine::Scene* PantallaMenuRanking::createScene() {
    return PantallaProvisional::escena(create());
}

PantallaMenuRanking* PantallaMenuRanking::create() {
    auto* pantalla = new PantallaMenuRanking();
    if (!pantalla->init()) {
        delete pantalla;
        return nullptr;
    }
    pantalla->autorelease();
    return pantalla;
}

bool PantallaMenuRanking::init() {
    PantallaProvisional::montar(this, "PantallaMenuRanking");
    return true;
}
