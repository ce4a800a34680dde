#include "accounts/PantallaMenuAmigosEnemigos.h"

#include "frame/PantallaProvisional.h"

engine::Scene* PantallaMenuAmigosEnemigos::createScene() {
    return PantallaProvisional::escena(create());
}

PantallaMenuAmigosEnemigos* PantallaMenuAmigosEnemigos::create() {
    auto* pantalla = new PantallaMenuAmigosEnemigos();
    if (!pantalla->init()) {
        delete pantalla;
        return nullptr;
    }
    pantalla->autorelease();
    return pantalla;
}

bool PantallaMenuAmigosEnemigos::init() {
    PantallaProvisional::montar(this, "PantallaMenuAmigosEnemigos");
    return true;
}
