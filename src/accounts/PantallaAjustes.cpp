#include "accounts/PantallaAjustes.h"

#include "frame/PantallaProvisional.h"

engine::Scene* PantallaAjustes::createScene() {
    return PantallaProvisional::escena(create());
}

PantallaAjustes* PantallaAjustes::create() {
    auto* pantalla = new PantallaAjustes();
    if (!pantalla->init()) {
        delete pantalla;
        return nullptr;
    }
    pantalla->autorelease();
    return pantalla;
}

bool PantallaAjustes::init() {
    PantallaProvisional::montar(this, "PantallaAjustes");
    return true;
}
