#include "accounts/PantallaLogin.h"

#include "frame/PantallaProvisional.h"

engine::Scene* PantallaLogin::createScene() {
    return PantallaProvisional::escena(create());
}

PantallaLogin* PantallaLogin::create() {
    auto* pantalla = new PantallaLogin();
    if (!pantalla->init()) {
        delete pantalla;
        return nullptr;
    }
    pantalla->autorelease();
    return pantalla;
}

bool PantallaLogin::init() {
    PantallaBase::init();
    PantallaProvisional::montar(this, "PantallaLogin");
    return true;
}
