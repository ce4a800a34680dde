#include "accounts/PantallaRecuperarClave.h"

#include "frame/PantallaProvisional.h"

engine::Scene* PantallaRecuperarClave::createScene() {
    return PantallaProvisional::escena(create());
}

PantallaRecuperarClave* PantallaRecuperarClave::create() {
    auto* pantalla = new PantallaRecuperarClave();
    if (!pantalla->init()) {
        delete pantalla;
        return nullptr;
    }
    pantalla->autorelease();
    return pantalla;
}

bool PantallaRecuperarClave::init() {
    PantallaProvisional::montar(this, "PantallaRecuperarClave");
    return true;
}
