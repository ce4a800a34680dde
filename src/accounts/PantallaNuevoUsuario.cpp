#include "accounts/PantallaNuevoUsuario.h"

#include "frame/PantallaProvisional.h"

engine::Scene* PantallaNuevoUsuario::createScene() {
    return PantallaProvisional::escena(create());
}

PantallaNuevoUsuario* PantallaNuevoUsuario::create() {
    auto* pantalla = new PantallaNuevoUsuario();
    if (!pantalla->init()) {
        delete pantalla;
        return nullptr;
    }
    pantalla->autorelease();
    return pantalla;
}

bool PantallaNuevoUsuario::init() {
    PantallaBase::init();
    PantallaProvisional::montar(this, "PantallaNuevoUsuario");
    return true;
}
