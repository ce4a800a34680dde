#include "accounts/PantallaAjustesUsuario.h"

#include "frame/PantallaProvisional.h"

engine::Scene* PantallaAjustesUsuario::createScene() {
    return PantallaProvisional::escena(create());
}

PantallaAjustesUsuario* PantallaAjustesUsuario::create() {
    auto* pantalla = new PantallaAjustesUsuario();
    if (!pantalla->init()) {
        delete pantalla;
        return nullptr;
    }
    pantalla->autorelease();
    return pantalla;
}

bool PantallaAjustesUsuario::init() {
    PantallaProvisional::montar(this, "PantallaAjustesUsuario");
    return true;
}
